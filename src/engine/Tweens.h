#pragma once
// Tweens: timed changes of a position, scale, rotation, colour, alpha or any float, with easing,
// loops and a completion callback. A tween belongs to its target object and dies with it without
// calling back. Durations are seconds; a tween started during a frame first advances on the next.
// A tween of a paused target does not advance until the pause ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Vector.h"

namespace eng {

class Object;
class Tweens;
class TweenTracks;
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
    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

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
    void Clear();

private:
    friend class TweenRef;
    TweenRef Made(std::uint64_t id) { return TweenRef(this, id); }

    std::unique_ptr<TweenTracks> tracks;  // the layout and the stepping, kept out of callers' sight
};

}  // namespace eng
