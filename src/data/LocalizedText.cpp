/*
 * Puts table strings on text labels, turning written line breaks into real ones and numbered marks
 * into values. A label gets its string either early through ApplyIfReady or at Start, and the
 * applied flag lets the early call win, so text that other code set in between survives.
 */
#include "data/LocalizedText.h"

#include "data/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"

std::string LocalizedText::ForLabel(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The bounds test comes before the look at the next character, so a lone backslash at the
        // end is copied as it stands.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string LocalizedText::Label(std::string_view key) {
    const LocalizationManager* words = LocalizationManager::instance;
    return words ? ForLabel(words->GetLocalizedValue(key)) : std::string(key);
}

std::string LocalizedText::Fill(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted value, so a value that itself contains "{0}"
        // cannot loop forever. "{1}: {0}" with 5 and Gold becomes "Gold: 5".
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

bool LocalizedText::ApplyIfReady() {
    const LocalizationManager* texts = LocalizationManager::instance;
    auto* label = GetObject().GetComponent<eng::Text>();
    if (!texts || !texts->GetIsReady() || !label) return false;
    label->SetText(ForLabel(texts->GetLocalizedValue(key)));
    applied = true;
    return true;
}

void LocalizedText::Start() {
    if (applied) return;
    auto* label = GetObject().GetComponent<eng::Text>();
    if (!label) {
        eng::Log::Error("LocalizedText on " + GetObject().Name() + " has no text label beside it; add an eng::Text");
        return;
    }
    const LocalizationManager* texts = LocalizationManager::instance;
    // With no manager the label shows the missing-text message rather than staying as built.
    label->SetText(ForLabel(texts ? texts->GetLocalizedValue(key) : LocalizationManager::MISSING_TEXT));
}
