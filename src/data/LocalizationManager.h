#pragma once
// The one table of localized texts, kept for the whole run. The language is chosen once, from the
// system locale (or the command line), when the first manager is created; a manager that arrives
// with a later scene removes itself, so the first table stays in use.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Task.h"

class LocalizationManager : public eng::Component {
public:
    static inline LocalizationManager* instance = nullptr;
    // A locale or language name ("ko_KR.UTF-8", "ko", "C"); the app sets it from --lang or the
    // environment before the first manager is created.
    static inline std::string systemLanguage = "en";
    // Empty: the table is read from the asset folder's data/. A URL (file:// or http://): it is
    // fetched off the main thread through the world's web client, as a packaged folder that is
    // only reachable by URL needs.
    static inline std::string packagedDataUrl;

    static constexpr const char* MISSING_TEXT = "Localized text not found";
    static constexpr const char* ENGLISH_FILE = "localizedText_en";
    static constexpr const char* KOREAN_FILE = "localizedText_ko";
    static constexpr const char* EXTENSION = ".json";

    int nLanguage = 0;  // 0 English, 1 Korean

    std::string GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }
    void SetLanguage(const std::string& fileName);
    void LoadLocalizedText(const std::string& fileName);
    eng::Task<> LoadLocalizedTextOnAndroid(std::string fileName);
    std::size_t Size() const { return localizedText.size(); }

    // Korean when the language part of a locale name ("ko", "ko_KR.UTF-8@euro") is Korean.
    static bool IsKorean(std::string_view locale);
    static bool SystemIsKorean() { return IsKorean(systemLanguage); }
    // The locale as desktop programs read it: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string LanguageFromEnvironment();

protected:
    void Awake() override;
    void OnDestroy() override;

    using Table = std::map<std::string, std::string, std::less<>>;
    // Adds one file's items to `table`, in file order, the first of a repeated key kept; false
    // (logged, naming `source`) when the text is not a table. Any bytes are safe to hand it.
    static bool ParseTable(std::string_view text, const std::string& source, Table& table, bool logKeys = false);

private:
    Table localizedText;
    bool isReady = false;
    std::string missingTextString = MISSING_TEXT;
};
