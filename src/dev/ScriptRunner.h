#pragma once
// Plays a headless input script, one command a line, against a running world:
//   frames N | drag X1 Y1 X2 Y2 N | touch ID began|moved|ended X Y | mouse down|up X Y | tap X Y
//   key K | click NAME | snapshot | screenshot FILE | # comment
// and the commands a recording is written in, which wait for the next frame instead of running one:
//   seed N | at FRAME | down|move|up ID X Y | cancel | press K | step SECONDS
// Coordinates are logical screen pixels with the origin at the top left, as in a screenshot.
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace eng {
class Platform;
class Prefs;
class World;
}  // namespace eng
namespace headless {
class HeadlessPlatform;
}

class ScriptWords;

class ScriptRunner {
public:
    using Screenshot = std::function<bool(eng::World&, const std::filesystem::path&)>;

    ScriptRunner(headless::HeadlessPlatform& platform, eng::World& world, std::ostream& out)
        : platform(platform), world(world), out(out) {}

    // The longest frame step a script may ask for, the window's own limit for one frame.
    static constexpr float MAX_STEP = 0.1f;

    // Frames go through this platform instead (an input recorder wrapping the headless one); it
    // must outlive the runner.
    void StepThrough(eng::Platform& through) { stepper = &through; }

    // Without a screenshot function the screenshot command is an error.
    void SetScreenshot(Screenshot fn) { screenshot = std::move(fn); }

    // Runs every line; false (with `error` set to "line N: ...") at the first bad command.
    bool Run(std::istream& script);
    // Plays on until about `frames` more frames have run, so that a web page, whose every animation
    // frame must return, plays a script a slice at a time (a long wait is split between slices).
    // True while lines remain; false at the end or at a bad command (then Error() says which).
    bool Advance(std::istream& script, long long frames);
    const std::string& Error() const { return error; }

    // The state line printed by `snapshot`.
    std::string Snapshot() const { return SnapshotOf(world); }
    // The same of any world (the web page asks for it between frames).
    static std::string SnapshotOf(eng::World& world);
    // What the store holds of the progress, as JSON: level, gold, gloves, items, volumes, and
    // whether changes are still waiting to reach the disk. The snapshot's "stored" field.
    static std::string StoredProgress(eng::Prefs& prefs);

private:
    struct Commands;  // the table of script words, in ScriptRunner.cpp

    bool Execute(const std::string& line);
    void Frames(long long n);
    // Frames that may be left for the next slice.
    void Wait(long long n);
    void PayWaiting();
    bool Fail(const std::string& why);

    headless::HeadlessPlatform& platform;
    eng::World& world;
    std::ostream& out;
    Screenshot screenshot;
    eng::Platform* stepper = nullptr;
    long long framesRun = 0;
    long long waiting = 0;    // frames a wait still owes
    long long sliceLeft = 0;  // frames the current slice may still run
    int lineNumber = 0;
    std::string error;
};
