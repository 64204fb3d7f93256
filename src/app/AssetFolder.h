#pragma once
// The packaged asset folder a run starts from. Without the generator's manifest the game would
// open on a white screen with every text missing, so a run checks it before anything else.
#include <filesystem>
#include <string>

#include "engine/Resources.h"

class AssetFolder {
public:
    static constexpr const char* MANIFEST = eng::Resources::MANIFEST;

    // Empty when the folder can be used; otherwise one line naming it and how to build the assets.
    static std::string Problem(const std::filesystem::path& folder);
};
