/*
 * Runs a text script against the headless platform, one command per line, and describes the game's
 * state as JSON. Advance reads lines only while no frames are owed and the current slice has some
 * left; Execute looks the first word up in the command table, and the handler parses the rest
 * through ScriptWords. Handlers act on the platform's pointer, keys or the world, then either run
 * frames at once or leave them to be paid by Wait. A failure stores its reason in `error`, which
 * Advance prefixes with the line number.
 */
#include "dev/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "creatures/Creature.h"
#include "creatures/Penguin.h"
#include "creatures/Santa.h"
#include "creatures/Sun.h"
#include "data/SavedProgress.h"
#include "dev/ScriptFormat.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Object.h"
#include "engine/ParseNumber.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "items/ItemManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "popups/PopupManager.h"
#include "shop/ShopManager.h"

namespace {

using eng::TouchTracker;
using PointerCall = void (TouchTracker::*)(int, eng::Vec2);

// The active button of an object with this name, anywhere in the world.
eng::Button* FindButton(eng::Object& root, const std::string& name) {
    // Depth first, children before later siblings; the root itself is not tested. A match that is
    // inactive or has no button does not end the search, so a second object of the same name can
    // still be found.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        eng::Object& child = *root.Child(i);
        if (child.Name() == name && child.ActiveInHierarchy()) {
            if (auto* b = child.GetComponent<eng::Button>()) return b;
        }
        if (eng::Button* deeper = FindButton(child, name)) return deeper;
    }
    return nullptr;
}

std::string TextOf(eng::World& world, const char* name) {
    eng::Object* o = world.SceneRoot().Find(name);
    const auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    // A missing object and one without text both read as an empty string, so a snapshot never
    // fails for want of a label.
    return t ? t->text : std::string();
}

// A word is a value only when all of it is: "10abc" is not 10, and "nan" is no coordinate.
bool ParseWord(const std::string& word, std::string& value) {
    // Chosen over the template for strings, so a name or file is taken as it stands and cannot
    // fail to parse.
    value = word;
    return true;
}

template <typename Number>
bool ParseWord(const std::string& word, Number& value) {
    return eng::ParseNumber(word, value);
}

}  // namespace

// Reads one word per value, then insists the line holds nothing more; the first word that does
// not fit is kept for the error message.
class ScriptWords {
public:
    explicit ScriptWords(std::istringstream& in) : in(in) {}

    template <typename... Values>
    bool Read(Values&... values) {
        // The fold runs left to right and stops at the first value that fails, so `offending`
        // names the earliest bad word. With no values it is just the check that the line has
        // ended.
        return (ReadOne(values) && ...) && AtEnd();
    }
    const std::string& Offending() const { return offending; }
    // A usage line, naming the word that did not fit when there was one.
    std::string Usage(const std::string& form) const {
        return (offending.empty() ? std::string() : "bad value '" + offending + "'; ") + "usage: " + form;
    }

private:
    template <typename Value>
    bool ReadOne(Value& value) {
        std::string word;
        // A missing word leaves `offending` empty, so the message shows only the usage.
        if (!(in >> word)) return false;
        if (ParseWord(word, value)) return true;
        offending = word;
        return false;
    }
    // A surplus word counts as an error: `tap 10 20 30` is refused with '30' as the bad value.
    bool AtEnd() {
        std::string word;
        if (!(in >> word) || word[0] == '#') return true;  // the rest of the line may be a comment
        offending = word;
        return false;
    }

    // The same stream Execute took the command word from, so reading goes on right after it.
    std::istringstream& in;
    std::string offending;
};

// Always returns false, so a handler can end with `return r.Fail(...)`.
bool ScriptRunner::Fail(const std::string& why) {
    error = why;
    return false;
}

// Runs all n frames at once, even past the end of the slice. A `drag` of 10 steps takes 12 frames;
// with 5 left in the slice, sliceLeft ends at -7, and the command is never cut in half.
void ScriptRunner::Frames(long long n) {
    // With a stepper set, frames go through it instead of the platform itself, while pointer and
    // key commands still act on the platform.
    eng::Platform& through = stepper ? *stepper : static_cast<eng::Platform&>(platform);
    for (long long i = 0; i < n; ++i) {
        through.BeginFrame(world.GetInput());
        eng::MainLoop::RunOneFrame(through, world);
        ++framesRun;
    }
    sliceLeft -= n;
}

// For frames that may be split over several Advance calls, unlike those of Frames.
void ScriptRunner::Wait(long long n) {
    waiting += n;
    PayWaiting();
}

void ScriptRunner::PayWaiting() {
    // Pays what the slice allows. With 100 owed and a slice of 30, 30 run now and 70 stay for
    // later calls. The inner max keeps an overrun slice from giving a negative count.
    const long long now = std::min(waiting, std::max(sliceLeft, 0LL));
    waiting -= now;
    Frames(now);
}

// What each script word does. A handler reads its values (a bad line says its usage) and runs
// the frames its command takes; the commands of a recording wait for the next frame instead.
struct ScriptRunner::Commands {
    using Handler = bool (*)(ScriptRunner&, ScriptWords&, const std::string& command);

    // Each word maps to a handler of one signature, so a new command needs only a function and an
    // entry here. The template arguments let words that differ only in the frames run or the
    // tracker method share a handler.
    static const std::map<std::string, Handler, std::less<>>& Table() {
        static const std::map<std::string, Handler, std::less<>> table{
            {"frames", &FramesCommand},
            {"drag", &Drag},
            {"touch", &Touch},
            {"mouse", &Mouse},
            {"tap", &Tap},
            {"key", &Key<1>},
            {"click", &Click},
            {"video", &Video},
            {"snapshot", &SnapshotCommand},
            {"screenshot", &Shot},
            // a recording's
            {"at", &At},
            {"down", &Pointer<&TouchTracker::Down>},
            {"move", &Pointer<&TouchTracker::Move>},
            {"up", &Pointer<&TouchTracker::Up>},
            {"cancel", &Cancel},
            {"press", &Key<0>},
            {"step", &Step},
            {"seed", &Seed},
        };
        return table;
    }

private:
    static bool Usage(ScriptRunner& r, const ScriptWords& words, const std::string& form) {
        return r.Fail(words.Usage(form));
    }
    // Null for an unknown name, which the caller turns into an error. The pointer stays valid
    // because the table is static.
    static const eng::Key* KeyNamed(const std::string& name) {
        const auto it = ScriptFormat::Keys().find(name);
        return it == ScriptFormat::Keys().end() ? nullptr : &it->second;
    }

    static bool FramesCommand(ScriptRunner& r, ScriptWords& words, const std::string&) {
        long long n = 0;
        // A negative count would lengthen the slice in Frames instead of using it up, so it is
        // refused; 0 is allowed and runs nothing.
        if (!words.Read(n) || n < 0) return Usage(r, words, "frames N");
        r.Wait(n);
        return true;
    }
    // Takes N + 2 frames: one for the press, N for the moves and one for the release. From x 0 to
    // 100 with N = 4, the moves land on 25, 50, 75 and 100. N must be at least 1, since it
    // divides.
    static bool Drag(ScriptRunner& r, ScriptWords& words, const std::string&) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int n = 0;
        if (!words.Read(x1, y1, x2, y2, n) || n < 1) return Usage(r, words, "drag X1 Y1 X2 Y2 N");
        auto& pointer = r.platform.Pointer();
        pointer.Down(0, ScriptFormat::ToScreen(x1, y1));
        r.Frames(1);
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            pointer.Move(0, ScriptFormat::ToScreen(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
            r.Frames(1);
        }
        pointer.Up(0, ScriptFormat::ToScreen(x2, y2));
        r.Frames(1);
        return true;
    }
    static bool Touch(ScriptRunner& r, ScriptWords& words, const std::string&) {
        static const std::map<std::string, PointerCall, std::less<>> PHASES{
            {"began", &TouchTracker::Down}, {"moved", &TouchTracker::Move}, {"ended", &TouchTracker::Up}};
        // The script gives the finger's id, so several touches can be held at once; `drag`,
        // `mouse` and `tap` all use finger 0.
        int id = 0;
        std::string phase;
        float x = 0, y = 0;
        if (!words.Read(id, phase, x, y)) return Usage(r, words, "touch ID began|moved|ended X Y");
        const auto call = PHASES.find(phase);
        if (call == PHASES.end()) return r.Fail("touch phase must be began, moved or ended, not '" + phase + "'");
        (r.platform.Pointer().*call->second)(id, ScriptFormat::ToScreen(x, y));
        r.Frames(1);
        return true;
    }
    static bool Mouse(ScriptRunner& r, ScriptWords& words, const std::string&) {
        std::string action;
        float x = 0, y = 0;
        if (!words.Read(action, x, y) || (action != "down" && action != "up")) {
            return Usage(r, words, "mouse down|up X Y");
        }
        auto& pointer = r.platform.Pointer();
        (pointer.*(action == "down" ? &TouchTracker::Down : &TouchTracker::Up))(0, ScriptFormat::ToScreen(x, y));
        r.Frames(1);
        return true;
    }
    static bool Tap(ScriptRunner& r, ScriptWords& words, const std::string&) {
        float x = 0, y = 0;
        if (!words.Read(x, y)) return Usage(r, words, "tap X Y");
        auto& pointer = r.platform.Pointer();
        // The press and the release fall in separate frames, so the game runs a frame with the
        // finger down before it is lifted.
        pointer.Down(0, ScriptFormat::ToScreen(x, y));
        r.Frames(1);
        pointer.Up(0, ScriptFormat::ToScreen(x, y));
        r.Frames(1);
        return true;
    }
    // `key` presses and runs a frame; a recording's `press` waits for the next one.
    template <int frames>
    static bool Key(ScriptRunner& r, ScriptWords& words, const std::string& command) {
        std::string name;
        if (!words.Read(name)) return Usage(r, words, command + " K");
        const eng::Key* key = KeyNamed(name);
        if (!key) return r.Fail("unknown key '" + name + "'");
        r.platform.PressKey(*key);
        r.Frames(frames);
        return true;
    }
    static bool Click(ScriptRunner& r, ScriptWords& words, const std::string&) {
        std::string name;
        if (!words.Read(name)) return Usage(r, words, "click NAME");
        // The current scene is searched first, so its button wins over one of the same name under
        // the persistent root.
        eng::Button* button = FindButton(r.world.SceneRoot(), name);
        if (!button) button = FindButton(r.world.PersistentRoot(), name);
        if (!button) return r.Fail("no active button named '" + name + "'");
        // Presses the button directly, with no pointer event, so its place on the screen does not
        // matter.
        button->Press();
        r.Frames(1);
        return true;
    }
    // What the "Ads" popup's button does: play the loaded rewarded video, if there is one.
    static bool Video(ScriptRunner& r, ScriptWords&, const std::string&) {
        if (AdsManager::gAdsManager) AdsManager::gAdsManager->ShowRewardBasedVideo();
        // The frame runs even without an ads manager, so the command always takes the same time.
        r.Frames(1);
        return true;
    }
    // Flushed, so a watcher sees each state the moment it is printed, even if the run dies.
    static bool SnapshotCommand(ScriptRunner& r, ScriptWords&, const std::string&) {
        r.out << r.Snapshot() << std::endl;
        return true;
    }
    static bool Shot(ScriptRunner& r, ScriptWords& words, const std::string&) {
        std::string file;
        if (!words.Read(file)) return Usage(r, words, "screenshot FILE");
        // The callback may be unset, so it is tested before the call. No frame is run: the picture
        // shows the world as the last command left it.
        if (!r.screenshot) return r.Fail("screenshots need the SDL renderer, which this build lacks");
        if (!r.screenshot(r.world, file)) return r.Fail("could not write screenshot " + file);
        return true;
    }

    // ---- the commands of a recording ----

    static bool At(ScriptRunner& r, ScriptWords& words, const std::string&) {
        // The number is a total since the start, not a distance: after 120 frames, `at 150` waits
        // for 30. `at 120` then waits for none, while `at 100` is an error because frames cannot
        // be undone.
        long long frame = 0;
        if (!words.Read(frame) || frame < 0) return Usage(r, words, "at FRAME");
        if (frame < r.framesRun) {
            return r.Fail("frame " + std::to_string(frame) + " has passed; " + std::to_string(r.framesRun) +
                          " frames ran");
        }
        r.Wait(frame - r.framesRun);
        return true;
    }
    template <PointerCall call>
    static bool Pointer(ScriptRunner& r, ScriptWords& words, const std::string& command) {
        int id = 0;
        // Read as doubles, unlike the commands above, because the flip in ToScreen gives back the
        // recorded float exactly only from the full decimal value.
        double x = 0, y = 0;
        if (!words.Read(id, x, y)) return Usage(r, words, command + " ID X Y");
        (r.platform.Pointer().*call)(id, ScriptFormat::ToScreen(x, y));
        return true;
    }
    static bool Cancel(ScriptRunner& r, ScriptWords& words, const std::string&) {
        if (!words.Read()) return Usage(r, words, "cancel");
        r.platform.Pointer().CancelAll();
        return true;
    }
    static bool Step(ScriptRunner& r, ScriptWords& words, const std::string&) {
        float seconds = 0;
        // Zero is valid: it replays a paused frame. The new step holds for all later frames until
        // another `step` line.
        if (!words.Read(seconds) || seconds < 0.0f || seconds > MAX_STEP) {
            return Usage(r, words, "step SECONDS (0 to 0.1)");
        }
        r.platform.SetFrameDelta(seconds);
        return true;
    }
    static bool Seed(ScriptRunner& r, ScriptWords& words, const std::string&) {
        std::uint64_t seed = 0;
        if (!words.Read(seed)) return Usage(r, words, "seed N");
        // A seed cannot take effect once frames have run, so a late line is an error rather than
        // ignored.
        if (r.framesRun > 0) return r.Fail("seed must come before the first frame");
        // The world was seeded before the script ran; a different seed would replay another game.
        const std::uint64_t running = r.world.Rng().SeedValue();
        if (seed != running) {
            return r.Fail("recorded with seed " + std::to_string(seed) + " but the game runs with seed " +
                          std::to_string(running) + "; drop --seed or pass --seed " + std::to_string(seed));
        }
        return true;
    }
};

// With the largest possible slice, Advance gives up only at the end of the script or on an error,
// and `error` tells the two apart.
bool ScriptRunner::Run(std::istream& script) {
    while (Advance(script, std::numeric_limits<long long>::max())) {}
    return error.empty();
}

// Runs up to `frames` frames, a little more if a command overruns. True means the slice is used up
// and the script may go on; false means it has ended or failed. The owed frames and the line
// number carry over, so each call must pass the same stream.
bool ScriptRunner::Advance(std::istream& script, long long frames) {
    sliceLeft = frames;
    PayWaiting();
    std::string line;
    // The next line is read only once all owed frames have run, so events after an `at` line land
    // on exactly that frame.
    while (waiting == 0 && sliceLeft > 0) {
        if (!std::getline(script, line)) return false;
        ++lineNumber;
        if (!Execute(line)) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::Execute(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    // Blank lines and comments succeed without running a frame.
    if (!(in >> command) || command[0] == '#') return true;
    const auto& table = Commands::Table();
    const auto handler = table.find(command);
    if (handler == table.end()) return Fail("unknown command '" + command + "'");
    ScriptWords words(in);
    return handler->second(*this, words, command);
}

namespace {

// The item buttons, the torch and the summoned attackers with the phase each is in.
void AddItemState(nlohmann::json& j, const std::vector<Creature*>& creatures) {
    // Without a game manager or its item manager, the three item keys are left out, but
    // `attackers` is written in any case, if only as an empty list.
    if (const GameManager* g = GameManager::gGameManager; g && g->itemManager) {
        const ItemManager& items = *g->itemManager;
        nlohmann::json fill = nlohmann::json::array(), enabled = nlohmann::json::array();
        for (int n = 0; n < ItemManager::ITEM_KINDS; ++n) {
            fill.push_back(items.CoolTimeFill(n));
            const eng::Button* b = items.btnItem[static_cast<std::size_t>(n)];
            // A slot without a button reads as disabled.
            enabled.push_back(b && b->CanPress());
        }
        j["itemCooldown"] = fill;
        j["itemEnabled"] = enabled;
        j["usingTorch"] = items.UsingTorch();
    }
    nlohmann::json attackers = nlohmann::json::array();
    for (const Creature* c : creatures) {
        // Inactive creatures stay in the tree, so they must be skipped here. Creatures of other
        // classes get no entry in this list.
        if (!c->GetObject().ActiveInHierarchy()) continue;
        if (const auto* s = dynamic_cast<const Santa*>(c))
            attackers.push_back({{"kind", "Santa"}, {"state", s->StateName()}});
        if (const auto* p = dynamic_cast<const Penguin*>(c))
            attackers.push_back({{"kind", "Penguin"}, {"state", p->StateName()}});
        if (const auto* s = dynamic_cast<const Sun*>(c))
            attackers.push_back({{"kind", "Sun"}, {"state", s->StateName()}});
    }
    j["attackers"] = attackers;
}

// Reads the progress through the prefs, not from the live managers, so a test can compare what is
// stored with what the game shows.
nlohmann::json StoredJson(eng::Prefs& prefs) {
    const SavedProgress progress(prefs);
    nlohmann::json gloves = nlohmann::json::array();
    for (int n = 0; n < ScConst::MAX_GLOVE_COUNT; ++n) gloves.push_back(progress.GloveState(n));
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < static_cast<int>(SavedProgress::ITEM_KEYS.size()); ++n) items.push_back(progress.ItemCount(n));
    return {{"level", progress.LoadLevel()},
            {"gold", progress.LoadGold()},
            {"gloves", gloves},
            {"items", items},
            {"bgm", progress.BgmVolume()},
            {"sfx", progress.SfxVolume()},
            {"pending", prefs.HasPending()}};
}

}  // namespace

std::string ScriptRunner::StoredProgress(eng::Prefs& prefs) { return StoredJson(prefs).dump(); }

std::string ScriptRunner::SnapshotOf(eng::World& world) {
    nlohmann::json j;
    j["frame"] = world.Time().frameCount;
    j["scene"] = world.GetScenes().Current();
    // Managers that do not exist leave their keys out, so a reader must not expect `level` or
    // `shop` in every scene.
    const GameManager* g = GameManager::gGameManager;
    if (g) {
        j["level"] = g->GetLevel();
        j["resHp"] = g->GetResHp();
        j["gold"] = g->gold;
        j["nowHand"] = g->nowHand;
        j["isFever"] = g->IsFever();
        j["rubTimer"] = g->rubTimer;
        j["isAction"] = g->isAction;
        j["isGameClear"] = g->IsGameClear();
        j["santaCount"] = g->santaCount;
        j["penguinCount"] = g->penguinCount;
        j["sunCount"] = g->sunCount;
        j["coinsInFlight"] = g->CoinsInFlight();
        j["feverTimeLeft"] = g->FeverTimeLeft();
    }
    const PopupManager* popups = PopupManager::gPopupManager;
    // Written as null when no popup is open, so the key is always there. The shop's tab does the
    // same for a negative index.
    j["popup"] = popups && popups->IsOpenPopup() ? nlohmann::json(popups->OpenPopupId()) : nlohmann::json(nullptr);
    if (const ShopManager* shop = ShopManager::gShopManager) {
        const int tab = shop->OpenTab();
        j["shop"] = {{"open", shop->IsOpenShop()}, {"tab", tab >= 0 ? nlohmann::json(tab) : nlohmann::json(nullptr)}};
        j["gloves"] = shop->buyGlove;
    }
    const SavedProgress progress(world.GetPrefs());
    j["items"] = {progress.ItemCount(0), progress.ItemCount(1), progress.ItemCount(2), progress.ItemCount(3)};
    std::vector<Creature*> creatures;
    world.SceneRoot().GetComponentsInChildren(creatures);
    nlohmann::json list = nlohmann::json::array();
    for (Creature* c : creatures) {
        if (!c->GetObject().ActiveInHierarchy()) continue;
        // The transform's own position, not flipped to a script's top-left origin, so it cannot be
        // pasted into a `tap` as it is.
        const eng::Vec2 p = c->Transform().anchoredPosition;
        list.push_back({{"kind", c->GetObject().Name()}, {"x", p.x}, {"y", p.y}, {"touchable", c->CanBeTouched()}});
    }
    j["creatures"] = list;
    AddItemState(j, creatures);
    const RewardedVideo* video = AdsManager::gAdsManager ? AdsManager::gAdsManager->Video() : nullptr;
    // Showing is tested before loaded, so a video that is both reads as "showing"; one that is
    // neither reads as "none", as does a missing manager.
    j["video"] = !video ? "none" : video->IsShowing() ? "showing" : video->IsLoaded() ? "loaded" : "none";
    eng::World& w = world;
    j["txLevel"] = TextOf(w, "txLevel");
    j["txScore"] = TextOf(w, "txScore");
    j["txGold"] = TextOf(w, "txGold");
    j["stored"] = StoredJson(world.GetPrefs());
    // Dumped without indentation, so each snapshot is a single line of output.
    return j.dump();
}
