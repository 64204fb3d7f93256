#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "app/AssetFolder.h"
#include "app/DataFolder.h"
#include "app/FolderLock.h"
#include "app/MainLoop.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "data/ClientData.h"
#include "data/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/AdsManager.h"
#include "services/GameServiceManager.h"
#if ICERUB_HAS_SDL
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/PlatformError.h"
#include "platform/sdl/RenderBench.h"
#include "platform/sdl/SdlWindowPlatform.h"
#include "platform/sdl/SyntheticScene.h"
#endif

namespace {

std::filesystem::path AssetDirFor(const Options& options, const char* argv0) {
    return options.assetsDir.empty() ? DataFolder::AssetsNextTo(argv0) : std::filesystem::path(options.assetsDir);
}

eng::WorldOptions WorldOptionsFor(const Options& options, const char* argv0, eng::AudioBackend* audio) {
    eng::WorldOptions w;
    w.assetDir = AssetDirFor(options, argv0);
    w.prefsFile = DataFolder::Resolve(options.dataDir) / FolderLock::STORE_FILE;
    w.seed = options.seed.value_or(static_cast<std::uint64_t>(std::random_device{}()));
    w.audio = audio;
    return w;
}

// Settings the game reads from outside the world: the language and the tutorial-flag folder.
void ApplyEnvironment(const Options& options) {
    LocalizationManager::systemLanguage =
        options.language.empty() ? LocalizationManager::LanguageFromEnvironment() : options.language;
    ClientData::SetDataFolder(DataFolder::Resolve(options.dataDir));
    AdsManager::network = AdsManager::NetworkNamed(options.ads);
    GameServiceManager::dataFolder = DataFolder::Resolve(options.dataDir);
    GameServiceManager::target = options.leaderboard;
}

void StartContent(eng::World& world) {
    content::RegisterAll(world);
    if (world.GetScenes().Has(content::StartScene())) world.LoadScene(content::StartScene());
}

int Fail(const char* message) {
    std::fprintf(stderr, "icerub: %s\n", message);
    return 1;
}

#if ICERUB_HAS_SDL

// Draws the world as it stands into a PNG; false (logged) when it could not.
bool DrawPng(eng::World& world, const std::filesystem::path& file) {
    try {
        sdl::OffscreenCanvas canvas;
        canvas.Draw(world);
        if (canvas.SavePng(file.string())) return true;
        eng::Log::Error("cannot write the screenshot " + file.string());
    } catch (const sdl::PlatformError& e) {
        eng::Log::Error(e.what());
    }
    return false;
}

// The last frame of a headless run as a PNG.
int SaveScreenshot(eng::World& world, const std::string& file) {
    if (!DrawPng(world, file)) return Fail(("cannot write the screenshot " + file).c_str());
    std::printf("icerub headless: screenshot saved to %s\n", file.c_str());
    return 0;
}

ScriptRunner::Screenshot ScriptScreenshots() { return DrawPng; }

int RunWindow(const Options& options, const char* argv0) {
    sdl::SdlWindowPlatform::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.screenshotDir = DataFolder::Resolve(options.dataDir);
    std::unique_ptr<sdl::SdlWindowPlatform> platform;
    try {
        platform = std::make_unique<sdl::SdlWindowPlatform>(window);
    } catch (const sdl::PlatformError& e) {
        return Fail(e.what());
    }
    eng::World world(WorldOptionsFor(options, argv0, &platform->Audio()));
    StartContent(world);
    MainLoop::RunFrames(*platform, world, options.frames.value_or(-1));
    return 0;
}

int RunBench(const Options& options, const char* argv0) {
    eng::WorldOptions world = WorldOptionsFor(options, argv0, nullptr);
    world.prefsFile.clear();  // measuring must not touch the player's progress
    const auto setup = [](eng::World& w) -> std::string {
        StartContent(w);
        if (w.GetScenes().Has(content::StartScene())) return content::StartScene();
        sdl::SyntheticScene::Build(w);
        return "synthetic";
    };
    try {
        std::fputs(sdl::RenderBench::Describe(sdl::RenderBench::Run(world, setup)).c_str(), stdout);
    } catch (const sdl::PlatformError& e) {
        return Fail(e.what());
    }
    return 0;
}

#else

int SaveScreenshot(eng::World&, const std::string&) { return Fail("this build has no renderer for --screenshot"); }
ScriptRunner::Screenshot ScriptScreenshots() { return {}; }
int RunWindow(const Options&, const char*) { return Fail("no window backend in this build; run with --headless"); }
int RunBench(const Options&, const char*) { return Fail("no window backend in this build to measure"); }

#endif

int RunScript(const Options& options, headless::HeadlessPlatform& platform, eng::World& world) {
    std::error_code ec;
    // A folder opens as an empty stream here, which would run nothing and claim success.
    if (std::filesystem::is_directory(options.script, ec)) {
        std::fprintf(stderr, "icerub: script %s is a folder; pass a script file\n", options.script.c_str());
        return 2;
    }
    std::ifstream file(options.script);
    if (!file) {
        std::fprintf(stderr, "icerub: cannot read script %s\n", options.script.c_str());
        return 2;
    }
    ScriptRunner runner(platform, world, std::cout);
    runner.SetScreenshot(ScriptScreenshots());
    if (!runner.Run(file)) {
        std::fprintf(stderr, "icerub: %s: %s\n", options.script.c_str(), runner.Error().c_str());
        return 1;
    }
    return options.screenshot.empty() ? 0 : SaveScreenshot(world, options.screenshot);
}

int RunHeadless(const Options& options, const char* argv0) {
    headless::HeadlessPlatform platform;
    eng::World world(WorldOptionsFor(options, argv0, &platform.Audio()));
    StartContent(world);
    if (!options.script.empty()) return RunScript(options, platform, world);
    const long long frames = options.frames.value_or(600);
    MainLoop::RunFrames(platform, world, frames);
    std::printf("icerub headless: %lld frames, %.2f s, scene \"%s\", %zu components\n", frames, world.Time().time,
                world.GetScenes().Current().c_str(), world.LiveComponentCount());
    return options.screenshot.empty() ? 0 : SaveScreenshot(world, options.screenshot);
}

}  // namespace

int App::Run(const Options& options, const char* argv0) {
    ApplyEnvironment(options);
    if (options.bench) return RunBench(options, argv0);
    if (const std::string problem = AssetFolder::Problem(AssetDirFor(options, argv0)); !problem.empty()) {
        return Fail(problem.c_str());
    }
    // Held for the whole run: a second copy on the same folder stops here.
    const FolderLock dataFolder(DataFolder::Resolve(options.dataDir));
    if (!dataFolder.Error().empty()) return Fail(dataFolder.Error().c_str());
    if (options.headless) return RunHeadless(options, argv0);
    return RunWindow(options, argv0);
}
