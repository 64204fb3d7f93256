#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/DataFolder.h"
#include "app/MainLoop.h"
#include "content/Content.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

eng::WorldOptions WorldOptionsFor(const Options& options, const char* argv0, eng::AudioBackend& audio) {
    eng::WorldOptions w;
    w.assetDir = options.assetsDir.empty() ? DataFolder::AssetsNextTo(argv0) : std::filesystem::path(options.assetsDir);
    w.prefsFile = DataFolder::Resolve(options.dataDir) / "prefs.sqlite3";
    w.seed = options.seed.value_or(static_cast<std::uint64_t>(std::random_device{}()));
    w.audio = &audio;
    return w;
}

void StartContent(eng::World& world) {
    content::RegisterAll(world);
    if (world.GetScenes().Has(content::StartScene())) world.LoadScene(content::StartScene());
}

int RunHeadless(const Options& options, const char* argv0) {
    eng::Log::SetEcho(false);
    headless::HeadlessPlatform platform;
    eng::World world(WorldOptionsFor(options, argv0, platform.Audio()));
    StartContent(world);
    const long long frames = options.frames.value_or(600);
    MainLoop::RunFrames(platform, world, frames);
    std::printf("icerub headless: %lld frames, %.2f s, scene \"%s\", %zu components\n", frames, world.Time().time,
                world.GetScenes().Current().c_str(), world.LiveComponentCount());
    return 0;
}

}  // namespace

int App::Run(const Options& options, const char* argv0) {
    if (options.headless) return RunHeadless(options, argv0);
    std::fprintf(stderr, "icerub: no window backend in this build; run with --headless\n");
    return 1;
}
