#pragma once
// A world with the real content and generated assets for the game benchmarks, every tutorial
// seen so no hint holds the play scene up, and the log kept quiet.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/Content.h"
#include "data/ClientData.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

inline std::unique_ptr<eng::World> BenchWorld(eng::Platform& platform, const std::string& folderName) {
    eng::Log::SetEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Data.txt") << "1=1=1=1=1=1=1=1=1\n";
    ClientData::SetDataFolder(folder);
    eng::WorldOptions options;
    options.assetDir = ICERUB_TEST_ASSET_DIR;
    options.audio = &platform.Audio();
    auto world = std::make_unique<eng::World>(options);
    content::RegisterAll(*world);
    return world;
}
