/*
 * Plays a text script against the headless platform and the world, one command per line. Run feeds
 * lines to Execute, which parses the arguments through Words, changes the pointer, keys or
 * objects, and lets Frames step the world so that the change takes effect. Failures travel back as
 * false with the reason in error, to which Run adds the line number. Snapshot reads the managers'
 * shared instances and the scene, and gives the state as JSON for the output stream.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MainLoop.h"
#include "creatures/Creature.h"
#include "data/SavedProgress.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "popups/PopupManager.h"
#include "services/AdsManager.h"

namespace {

// Script coordinates have their origin at the top left; the engine's at the bottom left.
eng::Vec2 ToScreen(float x, float y) { return {x, eng::Input::SCREEN_HEIGHT - y}; }

// Built on the first call and shared afterwards. Letters are accepted in either case, so "a" and
// "A" give the same key, while the longer names must match exactly.
const std::map<std::string, eng::Key>& KeyNames() {
    static const std::map<std::string, eng::Key> names = [] {
        std::map<std::string, eng::Key> m;
        for (char c = 'A'; c <= 'Z'; ++c) {
            m[std::string(1, c)] = static_cast<eng::Key>(c);
            m[std::string(1, static_cast<char>(c - 'A' + 'a'))] = static_cast<eng::Key>(c);
        }
        m["Escape"] = eng::Key::Escape;
        m["Space"] = eng::Key::Space;
        m["Enter"] = eng::Key::Enter;
        m["F11"] = eng::Key::F11;
        m["F12"] = eng::Key::F12;
        return m;
    }();
    return names;
}

// The active button of an object with this name, anywhere in the world.
eng::Button* FindButton(eng::Object& root, const std::string& name) {
    // Depth first, parents before their children. A matching object that is inactive or has no
    // button does not end the search: its own children are still visited, then its siblings.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        eng::Object& child = *root.Child(i);
        if (child.Name() == name && child.ActiveInHierarchy()) {
            if (auto* b = child.GetComponent<eng::Button>()) return b;
        }
        if (eng::Button* deeper = FindButton(child, name)) return deeper;
    }
    return nullptr;
}

// A missing object or one without a Text gives an empty string, so a snapshot can be taken in
// scenes that lack these labels.
std::string TextOf(eng::World& world, const char* name) {
    eng::Object* o = world.SceneRoot().Find(name);
    const auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : std::string();
}

// A word is a value only when all of it is: "10abc" is not 10, and "nan" is no coordinate.
bool ParseWord(const std::string& word, std::string& value) {
    value = word;
    return true;
}

// A std::string argument takes the plain overload above, since a non-template wins over an equally
// good template; numbers land here.
template <typename Number>
bool ParseWord(const std::string& word, Number& value) {
    const char* end = word.data() + word.size();
    // from_chars stops at the first character it cannot use and still reports success, hence the
    // check on stop below: "10abc" stops at the "a", short of end.
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars reads "nan" and "inf" as valid floating-point numbers, so they have to be
        // turned away separately.
        if (ec == std::errc() && !std::isfinite(value)) return false;
    }
    return ec == std::errc() && stop == end;
}

// Reads one word per value, then insists the line holds nothing more; the first word that does
// not fit is kept for the error message.
class Words {
public:
    explicit Words(std::istringstream& in) : in(in) {}

    template <typename... Values>
    bool Read(Values&... values) {
        // The fold runs left to right and stops at the first failure, so words are matched to
        // values in argument order and the offending word is the earliest bad one.
        return (ReadOne(values) && ...) && AtEnd();
    }
    const std::string& Offending() const { return offending; }

private:
    template <typename Value>
    bool ReadOne(Value& value) {
        std::string word;
        // A line that ends too soon leaves offending empty, which is how the usage message tells a
        // missing word from a bad one.
        if (!(in >> word)) return false;
        if (ParseWord(word, value)) return true;
        offending = word;
        return false;
    }
    bool AtEnd() {
        std::string word;
        if (!(in >> word) || word[0] == '#') return true;  // the rest of the line may be a comment
        offending = word;
        return false;
    }

    std::istringstream& in;
    std::string offending;
};

}  // namespace

// Returns false so that a command can record its reason and give up in one return statement.
bool ScriptRunner::Fail(const std::string& why) {
    error = why;
    return false;
}

void ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        platform.BeginFrame(world.GetInput());
        MainLoop::RunOneFrame(platform, world);
    }
}

// Stops at the first line that fails; what earlier lines did to the world stays done. Blank and
// comment lines are counted too, so the reported number matches the line in the script.
bool ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!Execute(line)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

// Runs one line. Arguments are checked before anything is sent to the platform or the world, so a
// malformed line changes nothing and runs no frame.
bool ScriptRunner::Execute(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command) || command[0] == '#') return true;
    auto& pointer = platform.Pointer();
    Words words(in);
    auto args = [&](auto&... values) { return words.Read(values...); };
    // A usage line, naming the word that did not fit when there was one.
    auto usage = [&](const std::string& form) {
        const std::string& bad = words.Offending();
        return Fail((bad.empty() ? std::string() : "bad value '" + bad + "'; ") + "usage: " + form);
    };

    if (command == "frames") {
        long long n = 0;
        if (!args(n) || n < 0) return usage("frames N");
        Frames(n);
    } else if (command == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int n = 0;
        if (!args(x1, y1, x2, y2, n) || n < 1) return usage("drag X1 Y1 X2 Y2 N");
        pointer.Down(0, ToScreen(x1, y1));
        Frames(1);
        // Starts at 1 because the press already covered the starting point, and ends with t at
        // exactly 1. "drag 0 0 100 0 4" moves to x 25, 50, 75 and 100, taking six frames with the
        // press and the release.
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            pointer.Move(0, ToScreen(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
            Frames(1);
        }
        pointer.Up(0, ToScreen(x2, y2));
        Frames(1);
    } else if (command == "touch") {
        int id = 0;
        std::string phase;
        float x = 0, y = 0;
        // Each touch line runs a frame of its own, so two fingers put down by two lines land one
        // frame apart. ID 0 is the pointer that drag, mouse and tap also use.
        if (!args(id, phase, x, y)) return usage("touch ID began|moved|ended X Y");
        if (phase == "began") {
            pointer.Down(id, ToScreen(x, y));
        } else if (phase == "moved") {
            pointer.Move(id, ToScreen(x, y));
        } else if (phase == "ended") {
            pointer.Up(id, ToScreen(x, y));
        } else {
            return Fail("touch phase must be began, moved or ended, not '" + phase + "'");
        }
        Frames(1);
    } else if (command == "mouse") {
        std::string action;
        float x = 0, y = 0;
        if (!args(action, x, y) || (action != "down" && action != "up")) return usage("mouse down|up X Y");
        if (action == "down") {
            pointer.Down(0, ToScreen(x, y));
        } else {
            pointer.Up(0, ToScreen(x, y));
        }
        Frames(1);
    } else if (command == "tap") {
        float x = 0, y = 0;
        if (!args(x, y)) return usage("tap X Y");
        pointer.Down(0, ToScreen(x, y));
        // A frame between press and release lets the world step while the pointer is down.
        Frames(1);
        pointer.Up(0, ToScreen(x, y));
        Frames(1);
    } else if (command == "key") {
        std::string name;
        if (!args(name)) return usage("key K");
        auto it = KeyNames().find(name);
        if (it == KeyNames().end()) return Fail("unknown key '" + name + "'");
        platform.PressKey(it->second);
        Frames(1);
    } else if (command == "click") {
        std::string name;
        if (!args(name)) return usage("click NAME");
        // The current scene is searched first, so its button wins over one of the same name under
        // the persistent root.
        eng::Button* button = FindButton(world.SceneRoot(), name);
        if (!button) button = FindButton(world.PersistentRoot(), name);
        if (!button) return Fail("no active button named '" + name + "'");
        // Calls the button directly, with no pointer involved, so the script need not know where
        // it lies on the screen.
        button->Press();
        Frames(1);
    } else if (command == "video") {
        // What the "Ads" popup's button does: play the loaded rewarded video, if there is one.
        if (AdsManager::gAdsManager) AdsManager::gAdsManager->ShowRewardBasedVideo();
        // The frame runs whether or not there was an ads manager to ask.
        Frames(1);
    } else if (command == "snapshot") {
        // Runs no frame: it shows the state the last command left.
        out << Snapshot() << '\n';
    } else if (command == "screenshot") {
        std::string file;
        if (!args(file)) return usage("screenshot FILE");
        if (!screenshot) return Fail("screenshots need the SDL renderer, which this build lacks");
        if (!screenshot(world, file)) return Fail("could not write screenshot " + file);
    } else {
        return Fail("unknown command '" + command + "'");
    }
    return true;
}

std::string ScriptRunner::Snapshot() const {
    nlohmann::json j;
    j["frame"] = world.Time().frameCount;
    j["scene"] = world.GetScenes().Current();
    const GameManager* g = GameManager::gGameManager;
    // Without a game manager, as in a scene that has none, these keys are left out altogether
    // rather than set to zero.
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
    // The key is present in either case; null means that no popup is open.
    j["popup"] = popups && popups->IsOpenPopup() ? nlohmann::json(popups->OpenPopupId()) : nlohmann::json(nullptr);
    const SavedProgress progress(world.GetPrefs());
    j["items"] = {progress.ItemCount(0), progress.ItemCount(1), progress.ItemCount(2), progress.ItemCount(3)};
    std::vector<Creature*> creatures;
    world.SceneRoot().GetComponentsInChildren(creatures);
    // Made an array explicitly, so that a scene without creatures prints [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (Creature* c : creatures) {
        if (!c->GetObject().ActiveInHierarchy()) continue;
        // This is the position relative to the creature's anchor, not the top-left script
        // coordinates that tap and drag take.
        const eng::Vec2 p = c->Transform().anchoredPosition;
        list.push_back({{"kind", c->GetObject().Name()}, {"x", p.x}, {"y", p.y}, {"touchable", c->CanBeTouched()}});
    }
    j["creatures"] = list;
    const RewardedVideo* video = AdsManager::gAdsManager ? AdsManager::gAdsManager->Video() : nullptr;
    // Showing is tested before loaded, so a playing video reports "showing" whatever its loaded
    // state. "none" covers both no video object and one with nothing loaded.
    j["video"] = !video ? "none" : video->IsShowing() ? "showing" : video->IsLoaded() ? "loaded" : "none";
    eng::World& w = world;
    j["txLevel"] = TextOf(w, "txLevel");
    j["txScore"] = TextOf(w, "txScore");
    j["txGold"] = TextOf(w, "txGold");
    // Dumped without indentation, so a snapshot fills one line of output.
    return j.dump();
}
