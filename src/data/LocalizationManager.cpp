#include "data/LocalizationManager.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

void LocalizationManager::Awake() {
    if (instance && instance != this) {
        GetObject().Destroy();
        return;
    }
    instance = this;
    GetWorld().DontDestroyOnLoad(GetObject());
    std::string file = "localizedText_en";
    if (systemLanguage.rfind("ko", 0) == 0) {
        nLanguage = 1;
        file = "localizedText_ko";
    }
    SetLanguage(file + ".json");
}

void LocalizationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText.clear();
    const auto path = GetWorld().GetResources().Root() / "data" / fileName;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        if (json.is_object() && json.contains("items") && json["items"].is_array()) {
            for (const auto& item : json["items"]) {
                if (item.is_object() && item.value("key", nlohmann::json()).is_string() &&
                    item.value("value", nlohmann::json()).is_string()) {
                    localizedText.emplace(item["key"].get<std::string>(), item["value"].get<std::string>());
                }
            }
            eng::Log::Info("Data loaded, dictionary contains: " + std::to_string(localizedText.size()) + " entries");
        } else {
            eng::Log::Error("localized text file is not valid: " + path.string());
        }
    } else {
        eng::Log::Error("Cannot find file!");
        eng::Log::Error("localized text file not found: " + path.string());
    }
    isReady = true;
}

std::string LocalizationManager::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return "en";
}
