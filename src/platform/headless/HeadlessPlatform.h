#pragma once
// The backend with no display and no sound card: a fixed frame step, input from a script or a
// test through the same touch tracker the window uses, and a recording audio backend.
#include "engine/Platform.h"
#include "engine/TouchTracker.h"
#include "platform/headless/RecordingAudio.h"

namespace headless {

class HeadlessPlatform final : public eng::Platform {
public:
    static constexpr float DEFAULT_DELTA = 1.0f / 60.0f;

    explicit HeadlessPlatform(float frameDelta = DEFAULT_DELTA) : delta(frameDelta) {}

    // Scripted input for the next frame.
    eng::TouchTracker& Pointer() { return tracker; }
    void PressKey(eng::Key key) { pendingKeys.push_back(key); }

    bool BeginFrame(eng::Input& input) override;
    float FrameDelta() override { return delta; }
    // A replayed recording sets the step its frames had (0 while the window was paused).
    void SetFrameDelta(float seconds) { delta = seconds; }
    void EndFrame(eng::World&) override {}
    RecordingAudio& Audio() override { return audio; }

private:
    float delta;
    eng::TouchTracker tracker;
    std::vector<eng::Key> pendingKeys;
    RecordingAudio audio;
};

}  // namespace headless
