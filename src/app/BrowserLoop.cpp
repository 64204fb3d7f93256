#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "content/PlayScene.h"
#include "content/TitleScene.h"
#include "dev/ScriptRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/web/PackArrivals.h"

namespace {

// A script's frames a page plays between two pictures: fast enough that a long script ends soon,
// short enough that the page stays responsive (a headless frame takes well under a millisecond).
constexpr long long SCRIPT_FRAMES_PER_SLICE = 30;

// A script playing in the page: the headless platform steps the world, the window only shows it.
struct Script {
    std::unique_ptr<headless::HeadlessPlatform> platform;
    std::ifstream file;
    std::ostringstream printed;  // the snapshot lines, handed to the page after each slice
    std::unique_ptr<ScriptRunner> runner;
    eng::Input ignored;  // the window's own input: the script alone plays
    bool done = false;
};

struct Running {
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<eng::World> world;  // after the platform: it goes first
    std::unique_ptr<Script> script;     // after the world: its runner refers to it
    int firstBand = -1;                 // whose packs the page fetches first, -1 once it started
    bool fetchingRest = false;
};

Running running;

// The data folder's changes reach IndexedDB after the frame that made them (tools/web/storage.js).
void FlushStore() {
    EM_ASM({
        if (Module.icerubStore) Module.icerubStore.flush();
    });
}

// IndexedDB refusing the data folder is the page's full disk or failing one: the play screen says
// so as the desktop does, until a later write goes through.
eng::Prefs::SaveProblem StoreProblem() {
    switch (EM_ASM_INT({
        var s = Module.icerubStore;
        if (!s || !s.error) return 0;
        var words = String(s.error.name || '') + String(s.error.message || s.error);
        return words.toLowerCase().indexOf('quota') >= 0 ? 1 : 2;
    })) {
        case 0: return eng::Prefs::SaveProblem::None;
        case 1: return eng::Prefs::SaveProblem::DiskFull;
        default: return eng::Prefs::SaveProblem::Failing;
    }
}

void Stop() {
    emscripten_cancel_main_loop();
    FlushStore();
    eng::Log::Info("the game has stopped");
    running.script.reset();
    running.world.reset();
    running.platform.reset();
}

void Frame(void*) {
    eng::Platform& platform = *running.platform;
    eng::World& world = *running.world;
    if (!platform.BeginFrame(world.GetInput()) || world.QuitRequested()) return Stop();
    eng::MainLoop::RunOneFrame(platform, world);
    FlushStore();
    // Nothing competes with what the title needs, then with what the first level needs: the page
    // fetches what play needs once the title shows, and the rest once play has begun.
    const std::string& scene = world.GetScenes().Current();
    if (running.firstBand >= 0 && scene == content::TitleScene::NAME) {
        web::PackArrivals::StartFetching(std::exchange(running.firstBand, -1));
    } else if (running.firstBand < 0 && !running.fetchingRest && scene == content::PlayScene::NAME) {
        running.fetchingRest = true;
        web::PackArrivals::FetchRest();
    }
    world.GetPrefs().SetBackingProblem(StoreProblem());
}

// The lines the script printed since the last slice, appended to the page's <pre id="snapshots">.
void HandOverPrinted(Script& script) {
    const std::string text = script.printed.str();
    if (text.empty()) return;
    script.printed.str({});
    EM_ASM({ window.icerub.appendSnapshots(UTF8ToString($0)); }, text.c_str());
}

void TellPageScriptEnded(const std::string& error) {
    EM_ASM({ window.icerub.finishScript(UTF8ToString($0)); }, error.c_str());
}

void Finish(Script& script) {
    script.done = true;
    const std::string& error = script.runner->Error();
    if (!error.empty()) eng::Log::Error("the script stopped at " + error);
    TellPageScriptEnded(error);
}

void ScriptFrame(void*) {
    Script& script = *running.script;
    eng::World& world = *running.world;
    if (!running.platform->BeginFrame(script.ignored)) return Stop();
    if (!script.done && !script.runner->Advance(script.file, SCRIPT_FRAMES_PER_SLICE)) {
        HandOverPrinted(script);  // every snapshot is on the page before it hears of the end
        Finish(script);
    }
    HandOverPrinted(script);
    running.platform->EndFrame(world);
    FlushStore();
    world.GetPrefs().SetBackingProblem(StoreProblem());
}

}  // namespace

// The page's window.icerub.snapshot(): the script runner's state line of the running game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* icerub_snapshot() {
    static std::string last;
    last = running.world ? ScriptRunner::SnapshotOf(*running.world) : std::string("null");
    return last.c_str();
}

// The page's window.icerub.text(name): what the named object's text shows now, "" while it is
// hidden or missing (the save notice, the leaderboard's lines), searched in the scene and in what
// outlives scenes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* icerub_text(const char* name) {
    static std::string last;
    last.clear();
    if (!running.world) return last.c_str();
    for (eng::Object* root : {&running.world->SceneRoot(), &running.world->PersistentRoot()}) {
        const eng::Object* found = root->Find(name);
        const auto* text = found ? found->GetComponent<eng::Text>() : nullptr;
        if (text && text->IsActiveAndEnabled()) {
            last = text->text;
            break;
        }
    }
    return last.c_str();
}

// The page's window.icerub.clock(): the game's seconds so far, which stand still while it is paused.
extern "C" EMSCRIPTEN_KEEPALIVE double icerub_clock() { return running.world ? running.world->Time().time : 0.0; }

void BrowserLoop::Start(std::unique_ptr<eng::Platform> platform, std::unique_ptr<eng::World> world, int firstBand) {
    running = {std::move(platform), std::move(world), nullptr, firstBand};
    // 0 frames a second: the browser's animation frames; no simulated endless loop, so this returns.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
}

void BrowserLoop::StartScript(std::unique_ptr<eng::Platform> window,
                              std::unique_ptr<headless::HeadlessPlatform> scripted, std::unique_ptr<eng::World> world,
                              std::ifstream file, ScriptRunner::Screenshot screenshot) {
    auto script = std::make_unique<Script>();
    script->platform = std::move(scripted);
    script->file = std::move(file);
    script->runner = std::make_unique<ScriptRunner>(*script->platform, *world, script->printed);
    script->runner->SetScreenshot(std::move(screenshot));
    running = {std::move(window), std::move(world), std::move(script)};
    emscripten_set_main_loop_arg(ScriptFrame, nullptr, 0, 0);
}

void BrowserLoop::FailScript(const std::string& why) { TellPageScriptEnded(why); }

#endif
