#pragma once
// The one table of localized texts, kept for the whole run. The language is chosen once, from the
// system language (or the command line), when the first manager is created.
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

class LocalizationManager : public eng::Component {
public:
    static inline LocalizationManager* instance = nullptr;
    // "ko..." selects Korean, anything else English; the app sets it from --lang or the locale.
    static inline std::string systemLanguage = "en";

    int nLanguage = 0;  // 0 English, 1 Korean

    std::string GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }
    void SetLanguage(const std::string& fileName) { LoadLocalizedText(fileName); }
    void LoadLocalizedText(const std::string& fileName);

    // The system language as the process environment gives it (LC_ALL, LC_MESSAGES, LANG).
    static std::string LanguageFromEnvironment();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::string, std::less<>> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
};
