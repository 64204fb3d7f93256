/*
 * Keeps only the name of a requested scene until TakePending collects it, so a later valid Load
 * replaces an earlier one.
 */
#include "engine/Scenes.h"

#include "engine/Log.h"

namespace eng {

void Scenes::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        return;
    }
    pending = std::string(name);
}

const Scenes::Builder* Scenes::Find(std::string_view name) const {
    auto it = builders.find(name);
    return it == builders.end() ? nullptr : &it->second;
}

}  // namespace eng
