#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "app/MainLoop.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"

namespace {

struct Running {
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<eng::World> world;  // after the platform: it goes first
};

Running running;

// The data folder's changes reach IndexedDB after the frame that made them (tools/web/storage.js).
void FlushStore() {
    EM_ASM({
        if (Module.icerubStore) Module.icerubStore.flush();
    });
}

void Stop() {
    emscripten_cancel_main_loop();
    FlushStore();
    eng::Log::Info("the game has stopped");
    running.world.reset();
    running.platform.reset();
}

void Frame(void*) {
    eng::Platform& platform = *running.platform;
    eng::World& world = *running.world;
    if (!platform.BeginFrame(world.GetInput()) || world.QuitRequested()) return Stop();
    MainLoop::RunOneFrame(platform, world);
    FlushStore();
}

}  // namespace

// The page's window.icerub.snapshot(): the script runner's state line of the running game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* icerub_snapshot() {
    static std::string last;
    last = running.world ? ScriptRunner::SnapshotOf(*running.world) : std::string("null");
    return last.c_str();
}

void BrowserLoop::Start(std::unique_ptr<eng::Platform> platform, std::unique_ptr<eng::World> world) {
    running = {std::move(platform), std::move(world)};
    // 0 frames a second: the browser's animation frames; no simulated endless loop, so this returns.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
}

#endif
