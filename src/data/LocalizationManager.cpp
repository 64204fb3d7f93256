/*
 * Loads one JSON table of key and value strings and answers lookups from it. Awake makes the first
 * manager the shared instance, picks the file from the system locale and calls SetLanguage, which
 * either reads the file at once or starts a routine that may wait for a web request. Both ways end
 * in ParseTable, which fills localizedText, and then set isReady. With the routine, lookups can
 * run before the table is filled, so callers should ask GetIsReady first.
 */
#include "data/LocalizationManager.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Utf8.h"
#include "engine/WebRequest.h"
#include "engine/World.h"

namespace {

constexpr const char* NOT_FOUND = "Cannot find file!";
constexpr const char* URL_TAG = "[texts] fetching";

// Gives nullopt only when the file cannot be opened. An empty file gives an empty string, which
// ParseTable then reports as a malformed table rather than a missing one.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointer refers into item, so it must not outlive the parsed document. A member that is
// absent or not a string gives null.
const nlohmann::json* StringMember(const nlohmann::json& item, const char* name) {
    const auto it = item.find(name);
    return it != item.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

void LocalizationManager::Awake() {
    // The return matters as much as the removal: a second manager must not replace the instance or
    // load a table of its own.
    if (instance && instance != this) {
        GetObject().Destroy();
        return;
    }
    instance = this;
    GetWorld().DontDestroyOnLoad(GetObject());
    std::string file = ENGLISH_FILE;
    if (SystemIsKorean()) {
        nLanguage = 1;
        file = KOREAN_FILE;
    }
    SetLanguage(file + EXTENSION);
}

void LocalizationManager::OnDestroy() {
    // A duplicate that removes itself also ends up here, and must not clear the pointer to the
    // manager still in use.
    if (instance == this) instance = nullptr;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    // The table's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

void LocalizationManager::SetLanguage(const std::string& fileName) {
    if (packagedDataUrl.empty()) {
        LoadLocalizedText(fileName);
    } else {
        StartRoutine(LoadLocalizedTextOnAndroid(fileName));
    }
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText.clear();
    const auto path = GetWorld().GetResources().Root() / "data" / fileName;
    if (const auto text = ReadWholeFile(path)) {
        if (ParseTable(*text, path.string(), localizedText)) {
            eng::Log::Info("Data loaded, dictionary contains: " + std::to_string(localizedText.size()) + " entries");
        }
    } else {
        eng::Log::Error(NOT_FOUND);
        eng::Log::Error("localized text file not found: " + path.string());
    }
    // Set after a failed load too, so whoever waits for the table is not held forever. The table
    // is then empty and lookups give the missing text.
    isReady = true;
}

// The file name is taken by value because the coroutine can outlast its caller's string; a
// reference could dangle after the first wait.
eng::Task<> LocalizationManager::LoadLocalizedTextOnAndroid(std::string fileName) {
    localizedText.clear();
    const std::string path = packagedDataUrl + "/" + fileName;
    std::optional<std::string> text;
    // Only a path with a scheme goes through the web client; any other is opened as a plain file.
    if (path.find("://") != std::string::npos) {
        eng::Log::Info(std::string(URL_TAG) + "\n" + path);
        if (eng::WebClient* web = GetWorld().Web()) {
            const auto request = std::make_unique<eng::WebRequest>(*web, path);
            // The lambda's reference to request stays good across the wait because the coroutine
            // frame owns it.
            co_await eng::WaitUntil{[&request] { return request->Done(); }};
            eng::WebResponse answer = request->Take();
            if (answer.ok) {
                text = std::move(answer.body);
            } else {
                eng::Log::Error(answer.error);
            }
        } else {
            eng::Log::Error("no web client in this world to fetch " + path + "; give the world one");
        }
    } else {
        text = ReadWholeFile(path);
    }
    if (!text) {
        eng::Log::Error(NOT_FOUND);
    } else {
        ParseTable(*text, path, localizedText, true);
    }
    isReady = true;
}

bool LocalizationManager::ParseTable(std::string_view text, const std::string& source, Table& table, bool logKeys) {
    // One stray byte must not cost the whole table: it shows as U+FFFD instead.
    const auto json = nlohmann::json::parse(eng::Utf8::Sanitize(text), nullptr, false);
    // The parser is told not to throw, so bad text gives a discarded value. That is not an object,
    // and is turned away below together with arrays and plain values.
    const auto items = json.is_object() ? json.find("items") : json.end();
    if (!json.is_object() || items == json.end() || !items->is_array()) {
        eng::Log::Error("localized text file " + source +
                        " is not a JSON object with an \"items\" array; fix the file");
        return false;
    }
    for (const auto& item : *items) {
        const nlohmann::json* key = item.is_object() ? StringMember(item, "key") : nullptr;
        const nlohmann::json* value = item.is_object() ? StringMember(item, "value") : nullptr;
        // An entry without both strings is skipped without a log line, and the rest of the table
        // still loads.
        if (!key || !value) continue;
        // The first entry of a repeated key wins, so a later copy cannot silently change a label.
        if (!table.emplace(key->get<std::string>(), value->get<std::string>()).second) {
            eng::Log::Error("localized text file " + source + " repeats the key " + key->get<std::string>());
            continue;
        }
        if (logKeys) eng::Log::Info("KEYS:" + key->get<std::string>());
    }
    return true;
}

bool LocalizationManager::IsKorean(std::string_view locale) {
    // The language is the part before the territory, codeset and modifier: "ko" in "ko_KR.UTF-8@euro".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    // The length test keeps longer names that merely start with "ko" from matching, while "KO" and
    // "ko-KR" do match. The casts are needed because tolower is undefined for negative char
    // values.
    return language.size() == 2 && std::tolower(static_cast<unsigned char>(language[0])) == 'k' &&
           std::tolower(static_cast<unsigned char>(language[1])) == 'o';
}

std::string LocalizationManager::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset: with LC_ALL empty and LANG
        // "ko_KR.UTF-8", the result is "ko_KR.UTF-8".
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return "en";
}
