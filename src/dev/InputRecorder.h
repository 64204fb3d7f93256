#pragma once
// Writes the player's input as a script the headless runner replays frame for frame: the seed, the
// raw pointer events and key presses, each after an `at N` line naming how many frames had run.
// It sits between the main loop and a backend, so the window and headless runs record alike.
// While recording, every frame that is not paused covers the fixed step a replay uses; a paused
// frame (the window lost focus) covers none, and the script says so with a `step` line.
#include <cstdint>
#include <ostream>

#include "engine/Platform.h"
#include "engine/TouchTracker.h"

class InputRecorder final : public eng::Platform {
public:
    static constexpr float FIXED_STEP = 1.0f / 60.0f;

    // Listens to `pointer` (the tracker the backend feeds) until destroyed.
    InputRecorder(eng::Platform& inner, eng::TouchTracker& pointer, std::ostream& out, std::uint64_t seed);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool BeginFrame(eng::Input& input) override;
    float FrameDelta() override;
    void EndFrame(eng::World& world) override;
    eng::AudioBackend& Audio() override { return inner.Audio(); }

    // Writes the closing `at` line, so the replay runs to the same last frame, and flushes;
    // false when the file could not be written whole.
    bool Finish();

private:
    void OnPointer(eng::TouchTracker::Action action, int fingerId, eng::Vec2 screen);
    std::ostream& Line();  // a line of the current frame, after its `at` line

    eng::Platform& inner;
    eng::TouchTracker& pointer;
    std::ostream& out;
    long long framesRun = 0;
    long long markedFrame = -1;  // the last frame an `at` line was written for
    float step = FIXED_STEP;     // the step the replay is on
};
