/*
 * Wraps a backend and turns what it feeds the game into script lines as it happens. Pointer events
 * arrive through the tracker's listener, keys are read after the inner frame begins, and step
 * changes are noted when the delta is asked for. Every event line goes through Line, which first
 * writes an `at` line if the frame count has moved since the last one; EndFrame advances that
 * count.
 */
#include "dev/InputRecorder.h"

#include "dev/ScriptFormat.h"
#include "engine/Input.h"

namespace {

const char* ActionWord(eng::TouchTracker::Action action) {
    switch (action) {
        case eng::TouchTracker::Action::Down: return "down";
        case eng::TouchTracker::Action::Move: return "move";
        case eng::TouchTracker::Action::Up: return "up";
        case eng::TouchTracker::Action::CancelAll: return "cancel";
    }
    return "cancel";
}

}  // namespace

InputRecorder::InputRecorder(eng::Platform& inner, eng::TouchTracker& pointer, std::ostream& out, std::uint64_t seed)
    : inner(inner), pointer(pointer), out(out) {
    out << "# Ice Rub input recording; replay: icerub --headless --script FILE\n"
        << "seed " << seed << '\n';
    pointer.SetListener([this](eng::TouchTracker::Action a, int id, eng::Vec2 p) { OnPointer(a, id, p); });
}

// The listener captures `this`, so it must go before the recorder does.
InputRecorder::~InputRecorder() { pointer.SetListener({}); }

std::ostream& InputRecorder::Line() {
    if (markedFrame != framesRun) {
        out << "at " << framesRun << '\n';
        markedFrame = framesRun;
    }
    return out;
}

void InputRecorder::OnPointer(eng::TouchTracker::Action action, int fingerId, eng::Vec2 screen) {
    if (action == eng::TouchTracker::Action::CancelAll) {
        Line() << "cancel\n";
        return;
    }
    Line() << ActionWord(action) << ' ' << fingerId << ' ' << ScriptFormat::FromScreen(screen) << '\n';
}

bool InputRecorder::BeginFrame(eng::Input& input) {
    if (!inner.BeginFrame(input)) return false;
    for (eng::Key key : input.KeysDown()) Line() << "press " << ScriptFormat::KeyName(key) << '\n';
    return true;
}

float InputRecorder::FrameDelta() {
    // The measured time is dropped: 0.021 s is recorded and played as 1/60 s, and only zero stays
    // zero.
    const float delta = inner.FrameDelta() > 0.0f ? FIXED_STEP : 0.0f;
    if (delta != step) {
        Line() << "step " << ScriptFormat::Number(delta) << '\n';
        step = delta;
    }
    return delta;
}

void InputRecorder::EndFrame(eng::World& world) {
    inner.EndFrame(world);
    ++framesRun;
}

bool InputRecorder::Finish() {
    Line();
    out.flush();
    return static_cast<bool>(out);
}
