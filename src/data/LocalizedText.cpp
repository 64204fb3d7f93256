/*
 * Fills a text label from the string table, either early through ApplyIfReady or at Start,
 * whichever comes first with success.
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
        // The bounds test lets a lone backslash at the end through unchanged.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

bool LocalizedText::ApplyIfReady() {
    const LocalizationManager* texts = LocalizationManager::instance;
    auto* label = GetObject().GetComponent<eng::Text>();
    if (!texts || !texts->GetIsReady() || !label) return false;
    label->SetText(ForLabel(texts->GetLocalizedValue(key)));
    // Set only after the text is in place, so a failed early attempt still leaves the work to
    // Start.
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
    // With no manager the label shows the same words as for an unknown key.
    label->SetText(ForLabel(texts ? texts->GetLocalizedValue(key) : LocalizationManager::MISSING_TEXT));
}
