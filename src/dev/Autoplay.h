#pragma once
// A bot that plays the game as a player would: it reads the scene as a player reads the screen,
// and acts only through touches and taps on the headless platform's pointer, in logical screen
// pixels, so every click it makes goes through the same event path as a finger's.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "dev/AutoplayReport.h"
#include "engine/Random.h"
#include "engine/Vector.h"
#include "items/ItemManager.h"

namespace eng {
class Button;
class Object;
class Platform;
class World;
}  // namespace eng
namespace headless {
class HeadlessPlatform;
}

class Autoplay {
public:
    // How the bot plays: the quick player the tables are tuned against, or a newcomer with one
    // finger who rubs slower, rests between strokes and is slower to see a bird.
    enum class Profile { Quick, Casual };
    struct Settings {
        int untilLevel = 0;          // stop once this level (1-based) is cleared and stored; 0 or 90: play to the title
        std::uint64_t seed = 1;      // varies the bot's own pace and finger count, not the game
        double levelTimeout = 1800;  // simulated seconds one level may take before the bot gives up
        Profile profile = Profile::Quick;
    };
    // The command line's name of a profile ("default", "casual"); nullopt for any other.
    static std::optional<Profile> ProfileNamed(const std::string& name);

    Autoplay(headless::HeadlessPlatform& platform, eng::World& world, std::ostream& out, Settings settings);

    // Frames go through this platform instead (an input recorder wrapping the headless one); it
    // must outlive the bot.
    void StepThrough(eng::Platform& through) { stepper = &through; }

    // Plays until the goal; false (with Error() naming the level) when a level stalls.
    bool Run();
    const std::string& Error() const { return error; }
    const AutoplayReport& Report() const { return report; }
    bool ReachedTitle() const { return reachedTitle; }

private:
    enum class Finished { No, Goal, Stalled };
    Finished Step();
    void Frame();
    void Tap(eng::Vec2 screen);
    void LiftFingers();
    bool DismissPopup();
    bool TapThroughTheEnd();  // the congratulation's OK, once it shows
    bool TapBird();
    bool UseItem();
    bool Shop();
    bool PlanErrand();
    void RunErrand();
    void ScrollToward(eng::Vec2 target);
    bool TapButton(const eng::Button* button);
    void Rub();
    void RestBetweenStrokes();
    void FeverTap();
    void NoteLevel();
    bool StopsAtGoal() const;
    std::optional<eng::Vec2> ScreenOf(const eng::Object& object);
    eng::Vec2 IceCenter();

    headless::HeadlessPlatform& platform;
    eng::World& world;
    eng::Platform* stepper = nullptr;
    std::ostream& out;
    Settings settings;
    // The numbers of one way of playing; see the profiles in Autoplay.cpp.
    struct Pace {
        int maxFingers;              // fingers are drawn from 1..maxFingers for each level
        float amplitude;             // screen pixels either side of the ice's centre
        float minStroke, maxStroke;  // seconds of one back-and-forth stroke
        int minStrokes, maxStrokes;  // strokes of one rub before the finger lifts; 0: it never does
        float minRest, maxRest;      // seconds the finger stays up between rubs
        int birdLookFrames;          // frames between looks at the sky
        int tapPauseFrames;          // frames after a tap before the bot looks again
        int feverTapPauseFrames;     // frames after a fever tap, on top of its own two
    };
    static const Pace& PaceOf(Profile profile);

    const Pace& style;
    eng::Random pace;
    AutoplayReport report;
    std::string error;
    int lastLevel = -1;  // the game's 0-based level index last seen in play
    double levelStart = 0.0;
    int itemsUsed = 0;
    int fingers = 1;
    double rubPhase = 0.0;
    double strokesLeft = 0.0;  // of the current rub, in turns of rubPhase
    eng::Vec2 rubCenter{};     // where the block was when the fingers went down
    bool rubbing = false;
    int waitFrames = 0;  // a human's pause after a tap before looking again
    bool reachedTitle = false;

    // A trip to the shop for one glove or one item pack: open it, pick the tab, scroll to the entry,
    // buy (and equip a glove), then go back.
    struct Errand {
        int tab = -1;  // -1: no errand
        int index = 0;
        bool bought = false;
        int steps = 0;
    };
    Errand errand;
    double nextShopping = 0.0;  // when the bot looks at the prices again
    // By item kind: when its button is worth another press.
    std::array<double, ItemManager::ITEM_KINDS> itemRetry{};
};
