#pragma once
// Tweens: timed changes of a position, scale, rotation, colour, alpha or any float, with easing,
// loops and a completion callback. A tween belongs to its target object and dies with it without
// calling back. Durations are seconds; a tween started during a frame first advances on the next.
// A tween of a paused target does not advance until the pause ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/ObjectId.h"
#include "engine/RectTransform.h"
#include "engine/Vector.h"

namespace eng {

class Object;
class Tweens;
class World;

enum class LoopType { Restart, Yoyo };

// A weak handle to a tween; every call on a finished or killed tween does nothing.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweens* owner, std::uint64_t id) : tweens(owner), id(id) {}

    TweenRef& SetEase(Ease ease);
    // loops counts every run including the first; -1 loops forever.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& SetDelay(float seconds);
    TweenRef& OnComplete(std::function<void()> fn);
    // Ends the tween; with complete it jumps to the end value and calls back first.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    Tweens* tweens = nullptr;
    std::uint64_t id = 0;
};

class Tweens {
public:
    explicit Tweens(World& world) : world(world) {}

    TweenRef AnchorMove(Object& target, Vec2 to, float duration);
    TweenRef LocalMove(Object& target, Vec3 to, float duration);
    TweenRef Move(Object& target, Vec3 worldTo, float duration);
    TweenRef Scale(Object& target, Vec3 to, float duration);
    TweenRef Rotate(Object& target, Vec3 eulerTo, float duration);
    // Arcs of the given height (canvas units) from the anchored position to `to`.
    TweenRef AnchorJump(Object& target, Vec2 to, float power, int jumps, float duration);
    // Shakes the anchored position around where it is and returns there.
    TweenRef AnchorShake(Object& target, float duration, Vec2 strength, int vibrato = 10);
    TweenRef LocalShake(Object& target, float duration, Vec3 strength, int vibrato = 10);
    // Colour and alpha of a field that lives on the target (a widget's colour, a group's alpha).
    TweenRef ColorTo(Object& target, Color& field, Color to, float duration);
    TweenRef AlphaTo(Object& target, Color& field, float to, float duration);
    TweenRef FloatTo(Object& target, float& field, float to, float duration);
    // Drives any setter from `from` to `to`.
    TweenRef Value(Object& target, float from, float to, float duration, std::function<void(float)> setter);

    void KillAll(const Object& target, bool complete = false);
    std::size_t ActiveCount() const;

    void Step(float dt);  // engine phase: advance, apply, complete
    void Clear() {
        hot.clear();
        cold.clear();
    }

private:
    friend class TweenRef;
    // What a tween drives. Every channel shares one track layout and one start path; the channel
    // only decides how the eased progress is read from and written to the target.
    enum class Channel : std::uint8_t {
        AnchorPos,
        LocalPos,
        Scale,
        Rotation,
        Color,
        Float,
        WorldPos,
        Jump,
        AnchorShake,
        LocalShake,
        Setter
    };
    // A track in mid-run needs nothing but its clock and its values, so the step takes the short way
    // for it; a full step waits out a delay, reads the start values, or runs a zero-length loop.
    enum class State : std::uint8_t { Full, MidRun, Ended };
    // Up to four floats: a position or scale (x, y, z), a colour (r, g, b, a), or one value.
    struct Values {
        float v[4] = {0, 0, 0, 0};
    };
    // What shapes a jump or a shake besides its end values, kept in the track a step walks.
    struct Hop {
        float power;  // canvas units
        int jumps;
    };
    struct ShakeParams {
        std::uint32_t seed;
        int vibrato;
    };
    // The two random points a shake moves between in its current segment. They change a few times a
    // run, so most steps reuse them instead of hashing six.
    struct ShakeSegment {
        int step = -1;
        Vec3 start, end;
        // axes: 2 for a shake of the anchored position, whose z is never written.
        Vec3 OffsetAt(std::uint32_t seed, int vibrato, float t, Vec3 strength, int axes);
        void Enter(std::uint32_t seed, int now, int axes);
    };
    struct Calls {
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };
    // Everything a mid-run step reads (a shake also its segment), so the step walks one dense array
    // in order. The rest of a track lives at the same index in `cold`.
    struct Hot {
        // First and aligned, so mixing them is one vector operation.
        alignas(16) Values from;
        Values delta;  // the end minus the start once started (a shake's strength), so a step only mixes
        ObjectId target;
        Object* object = nullptr;
        union {
            Color* color;       // Channel::Color
            float* value;       // Channel::Float
            Hop hop;            // Channel::Jump
            ShakeParams shake;  // Channel::AnchorShake, Channel::LocalShake
        } params{nullptr};
        float elapsed = 0;
        float duration = 0;
        Ease ease = Ease::OutQuad;
        Channel channel = Channel::AnchorPos;
        State state = State::Full;
        bool reversed = false;  // the backward run of a yoyo

        // One lane of the values at eased progress e.
        float At(int lane, float e) const { return from.v[lane] + delta.v[lane] * e; }
    };
    // Read when a track starts, crosses a run's end, or is changed or killed by its handle.
    struct Cold {
        std::uint64_t id = 0;
        std::uint64_t createdFrame = 0;
        Values to;
        float delay = 0;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        bool started = false;
        ShakeSegment segment;
        // Most tweens call nothing back: their calls live apart, so a track stays small.
        std::unique_ptr<Calls> calls;
        Calls& CallsMade();
    };
    // The parent rect and world matrix a batch of sibling tracks would each ask the whole parent
    // chain for. Pure tweens never change a rect, so the rect holds until code that could runs (a
    // setter, a float field, a callback); the matrix also goes when a tween moves its object's line.
    struct ParentMemo {
        const Object* rectOf = nullptr;
        LocalRect rect;
        const Object* matrixOf = nullptr;
        Affine2D inverseWorld;
        void Forget() { rectOf = matrixOf = nullptr; }
    };
    static constexpr std::size_t NO_TRACK = static_cast<std::size_t>(-1);

    TweenRef Start(Object& target, Channel channel, Values to, float duration, Ease ease = Ease::OutQuad);
    // The index of a live track, or NO_TRACK. Indices hold until the next step's end erases ended
    // tracks; code a track calls may start others, which only append.
    std::size_t FindTrack(std::uint64_t id);
    void CaptureStart(std::size_t i);
    // Calls visit with the channel as a compile-time constant, so what follows has no switch.
    template <class Visit>
    static decltype(auto) OnChannel(Channel channel, Visit&& visit);
    // Writes one track's values at this progress into its target.
    template <Channel C>
    void ApplyAs(std::size_t i, float progress);
    void Apply(std::size_t i, float progress);
    void ApplyShaped(std::size_t i, float progress);
    void RunSetter(std::size_t i, float progress);
    // Advances track i, writing through apply(progress); true when it ended.
    template <class ApplyFn>
    bool StepTrack(std::size_t i, float dt, ApplyFn apply);
    // Steps the run of tracks of channel C from i on (to end at most); returns where the run ends.
    // Tracks keep their order, so a batch writes and calls back exactly as one by one would.
    template <Channel C>
    std::size_t StepBatch(std::size_t i, std::size_t end, float dt, bool& anyEnded);
    void ForgetMatrixBelow(const Object& moved);
    const LocalRect& ParentRectOf(const Object& object);
    const Affine2D& ParentInverseOf(const Object& object);
    bool Advance(std::size_t i, float dt);  // true when the tween has finished all its loops
    void Finish(std::size_t i, bool callBack);
    bool EndIfGone(Hot& h);
    void EraseEnded();

    World& world;
    std::vector<Hot> hot;
    std::vector<Cold> cold;
    ParentMemo memo;
    std::uint64_t nextId = 1;
};

}  // namespace eng
