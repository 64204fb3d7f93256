#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

template <class Values>
Values Pack(float x, float y = 0, float z = 0, float w = 0) {
    return Values{{x, y, z, w}};
}
template <class Values>
Vec2 XY(const Values& p) {
    return {p.v[0], p.v[1]};
}
template <class Values>
Vec3 XYZ(const Values& p) {
    return {p.v[0], p.v[1], p.v[2]};
}
template <class Values>
Color Rgba(const Values& p) {
    return {p.v[0], p.v[1], p.v[2], p.v[3]};
}
template <class Values>
Values Mix(const Values& a, const Values& b, float t) {
    Values out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return out;
}

// A cheap hash for the shake offsets, so a shake needs no state besides its seed.
float Noise(std::uint32_t seed, int step, int axis) {
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(step) * 0x9E3779B9u) ^ (static_cast<std::uint32_t>(axis) * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

// Offset of a shake at progress t: random points, vibrato per unit of progress, fading out, zero at the end.
Vec3 ShakeOffset(std::uint32_t seed, int vibrato, float t, Vec3 strength) {
    if (t >= 1.0f) return {};
    const float segments = static_cast<float>(std::max(1, vibrato));
    const float position = t * segments;
    const int step = static_cast<int>(position);
    const float f = position - static_cast<float>(step);
    const float fade = 1.0f - t;
    auto axis = [&](int a, float s) {
        const float p0 = step == 0 ? 0.0f : Noise(seed, step, a);
        const float p1 = Noise(seed, step + 1, a);
        return Lerp(p0, p1, f) * s * fade;
    };
    return {axis(0, strength.x), axis(1, strength.y), axis(2, strength.z)};
}

// The default and the linear curve without a call; the progress here always lies in 0..1.
inline float Eased(Ease ease, float progress) {
    if (ease == Ease::OutQuad) return progress * (2 - progress);
    if (ease == Ease::Linear) return progress;
    return Evaluate(ease, progress);
}

}  // namespace

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease ease) {
    if (tweens) {
        if (auto* t = tweens->FindTrack(id)) t->ease = ease;
    }
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (tweens) {
        if (auto* t = tweens->FindTrack(id)) {
            t->loops = loops == 0 ? 1 : loops;
            t->loopType = type;
        }
    }
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (tweens) {
        if (auto* t = tweens->FindTrack(id)) t->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (tweens) {
        if (auto* t = tweens->FindTrack(id)) t->CallsMade().onComplete = std::move(fn);
    }
    return *this;
}

void TweenRef::Kill(bool complete) {
    if (!tweens) return;
    if (auto* t = tweens->FindTrack(id)) tweens->Finish(*t, complete);
}

bool TweenRef::IsActive() const { return tweens && tweens->FindTrack(id) != nullptr; }

// ---- Tweens ----

Tweens::Calls& Tweens::Track::CallsMade() {
    if (!calls) calls = std::make_unique<Calls>();
    return *calls;
}

TweenRef Tweens::Start(Object& target, Channel channel, Values to, float duration, Ease ease) {
    Track t;
    t.id = nextId++;
    t.channel = channel;
    t.target = target.Id();
    t.object = &target;
    t.to = to;
    t.duration = duration;
    t.ease = ease;
    t.createdFrame = world.Time().frameCount;
    t.shakeSeed = static_cast<std::uint32_t>(t.id * 2654435761u);
    tweens.push_back(std::move(t));
    return TweenRef(this, tweens.back().id);
}

Tweens::Track* Tweens::FindTrack(std::uint64_t id) {
    auto it =
        std::lower_bound(tweens.begin(), tweens.end(), id, [](const Track& t, std::uint64_t v) { return t.id < v; });
    if (it == tweens.end() || it->id != id || !it->alive) return nullptr;
    if (!world.Resolve(it->target)) return nullptr;
    return &*it;
}

TweenRef Tweens::AnchorMove(Object& target, Vec2 to, float duration) {
    return Start(target, Channel::AnchorPos, Pack<Values>(to.x, to.y), duration);
}

TweenRef Tweens::LocalMove(Object& target, Vec3 to, float duration) {
    return Start(target, Channel::LocalPos, Pack<Values>(to.x, to.y, to.z), duration);
}

TweenRef Tweens::Move(Object& target, Vec3 worldTo, float duration) {
    return Start(target, Channel::WorldPos, Pack<Values>(worldTo.x, worldTo.y, worldTo.z), duration);
}

TweenRef Tweens::Scale(Object& target, Vec3 to, float duration) {
    return Start(target, Channel::Scale, Pack<Values>(to.x, to.y, to.z), duration);
}

TweenRef Tweens::Rotate(Object& target, Vec3 eulerTo, float duration) {
    return Start(target, Channel::Rotation, Pack<Values>(eulerTo.x, eulerTo.y, eulerTo.z), duration);
}

TweenRef Tweens::AnchorJump(Object& target, Vec2 to, float power, int jumps, float duration) {
    TweenRef ref = Start(target, Channel::Jump, Pack<Values>(to.x, to.y), duration, Ease::Linear);
    tweens.back().shape = {power, std::max(1, jumps), 10};
    return ref;
}

// A shake's end values are its strength; where it starts is where it ends.
TweenRef Tweens::AnchorShake(Object& target, float duration, Vec2 strength, int vibrato) {
    TweenRef ref = Start(target, Channel::AnchorShake, Pack<Values>(strength.x, strength.y), duration, Ease::Linear);
    tweens.back().shape.vibrato = vibrato;
    return ref;
}

TweenRef Tweens::LocalShake(Object& target, float duration, Vec3 strength, int vibrato) {
    TweenRef ref =
        Start(target, Channel::LocalShake, Pack<Values>(strength.x, strength.y, strength.z), duration, Ease::Linear);
    tweens.back().shape.vibrato = vibrato;
    return ref;
}

TweenRef Tweens::ColorTo(Object& target, Color& field, Color to, float duration) {
    TweenRef ref = Start(target, Channel::Color, Pack<Values>(to.r, to.g, to.b, to.a), duration);
    tweens.back().color = &field;
    return ref;
}

TweenRef Tweens::AlphaTo(Object& target, Color& field, float to, float duration) {
    return FloatTo(target, field.a, to, duration);
}

TweenRef Tweens::FloatTo(Object& target, float& field, float to, float duration) {
    TweenRef ref = Start(target, Channel::Float, Pack<Values>(to), duration);
    tweens.back().value = &field;
    return ref;
}

TweenRef Tweens::Value(Object& target, float from, float to, float duration, std::function<void(float)> setter) {
    TweenRef ref = Start(target, Channel::Setter, Pack<Values>(to), duration);
    Track& t = tweens.back();
    t.CallsMade().setter = std::move(setter);
    t.from = Pack<Values>(from);
    return ref;
}

void Tweens::KillAll(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i].alive && tweens[i].target == id) Finish(tweens[i], complete);
    }
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [this](const Track& d) {
        return d.alive && world.Resolve(d.target) != nullptr;
    }));
}

const LocalRect& Tweens::ParentRectOf(const Object& object) {
    const Object* parent = object.Parent();
    if (memo.rectOf != parent || !parent) {
        memo.rect = object.Transform().ParentRect();
        memo.rectOf = parent;
    }
    return memo.rect;
}

const Affine2D& Tweens::ParentInverseOf(const Object& object) {
    const Object* parent = object.Parent();
    if (memo.matrixOf != parent || !parent) {
        memo.inverseWorld = parent ? parent->Transform().WorldMatrix().Inverse() : Affine2D{};
        memo.matrixOf = parent;
    }
    return memo.inverseWorld;
}

void Tweens::Apply(Track& t, float progress) {
    RectTransform& rt = t.object->Transform();
    const bool shakes = t.channel == Channel::AnchorShake || t.channel == Channel::LocalShake;
    const float e = shakes ? progress : Eased(t.ease, progress);
    const Values now = Mix(t.from, t.to, e);
    switch (t.channel) {
        case Channel::AnchorPos: rt.anchoredPosition = XY(now); break;
        case Channel::LocalPos: rt.SetLocalPositionIn(XYZ(now), ParentRectOf(*t.object)); break;
        case Channel::WorldPos: {
            const Vec3 local = ParentInverseOf(*t.object).Apply(XYZ(now));
            rt.SetLocalPositionIn(local, ParentRectOf(*t.object));
            break;
        }
        case Channel::Scale: rt.localScale = XYZ(now); break;
        case Channel::Rotation: rt.localEulerAngles = XYZ(now); break;
        case Channel::Jump: {
            const float hops = progress * static_cast<float>(t.shape.jumps);
            const float hop = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
            rt.anchoredPosition = XY(now) + Vec2{0, t.shape.power * 4.0f * hop * (1 - hop)};
            break;
        }
        case Channel::AnchorShake:
            rt.anchoredPosition = XY(t.from) + ShakeOffset(t.shakeSeed, t.shape.vibrato, e, XYZ(t.to)).XY();
            break;
        case Channel::LocalShake:
            rt.SetLocalPositionIn(XYZ(t.from) + ShakeOffset(t.shakeSeed, t.shape.vibrato, e, XYZ(t.to)),
                                  ParentRectOf(*t.object));
            break;
        case Channel::Color: *t.color = Rgba(now); break;
        case Channel::Float: *t.value = now.v[0]; break;
        case Channel::Setter: {
            // A copy runs: the setter may start tweens, which can move this one and its setter.
            const std::function<void(float)> setter = t.calls ? t.calls->setter : nullptr;
            memo.Forget();
            if (setter) setter(now.v[0]);
            return;  // the setter may have started tweens, which can move t: it is not touched again
        }
    }
    AfterApply(t);
}

// Keeps the parent memo true to the tree the next track sees.
void Tweens::AfterApply(const Track& t) {
    switch (t.channel) {
        case Channel::Color: return;
        case Channel::Float:
        case Channel::Setter: memo.Forget(); return;  // the field or setter may change any layout
        default:
            // A moved, turned or scaled object moves every world matrix below it.
            if (memo.matrixOf && (memo.matrixOf == t.object || memo.matrixOf->IsDescendantOf(*t.object))) {
                memo.matrixOf = nullptr;
            }
    }
}

// Start values are read when a tween first runs, so a delayed tween starts from where its target is then.
void Tweens::CaptureStart(Track& t) {
    const RectTransform& rt = t.object->Transform();
    const auto three = [](Vec3 v) { return Pack<Values>(v.x, v.y, v.z); };
    switch (t.channel) {
        case Channel::AnchorPos:
        case Channel::Jump:
        case Channel::AnchorShake: t.from = Pack<Values>(rt.anchoredPosition.x, rt.anchoredPosition.y); break;
        case Channel::LocalPos:
        case Channel::LocalShake: t.from = three(rt.LocalPosition()); break;
        case Channel::WorldPos: t.from = three(rt.Position()); break;
        case Channel::Scale: t.from = three(rt.localScale); break;
        case Channel::Rotation: t.from = three(rt.localEulerAngles); break;
        case Channel::Color: t.from = Pack<Values>(t.color->r, t.color->g, t.color->b, t.color->a); break;
        case Channel::Float: t.from = Pack<Values>(*t.value); break;
        case Channel::Setter: break;
    }
}

// Inline: called once per tween per step, from Step alone.
inline bool Tweens::Advance(Track& d, float dt) {
    if (d.delay > 0) {
        d.delay -= dt;
        if (d.delay > 0) return false;
        dt = -d.delay;  // the rest of the frame goes to the tween itself
        d.delay = 0;
    }
    if (!d.started) {
        CaptureStart(d);
        d.started = true;
    }
    d.elapsed += dt;
    while (true) {
        const bool forward = d.loopType == LoopType::Restart || d.loopsDone % 2 == 0;
        if (d.duration <= 0 || d.elapsed >= d.duration) {
            const float leftover = d.duration <= 0 ? 0 : d.elapsed - d.duration;
            ++d.loopsDone;
            if (d.loops >= 0 && d.loopsDone >= d.loops) {
                Apply(d, forward ? 1.0f : 0.0f);
                return true;
            }
            d.elapsed = leftover;
            if (d.duration <= 0) return false;  // an endless zero-length loop advances one run per frame
            continue;
        }
        const float p = d.elapsed / d.duration;
        Apply(d, forward ? p : 1.0f - p);
        return false;
    }
}

void Tweens::Finish(Track& d, bool callBack) {
    if (!d.alive) return;
    d.alive = false;
    if (callBack) {
        if (!d.started) CaptureStart(d);
        auto fn = d.calls ? std::move(d.calls->onComplete) : nullptr;
        const bool targetAlive = world.Resolve(d.target) != nullptr;
        memo.Forget();  // called from game code, which may have changed any layout since the last step
        // The last use of d: a setter may start tweens, which can move it.
        if (targetAlive) Apply(d, d.loopType == LoopType::Yoyo && d.loops % 2 == 0 ? 0.0f : 1.0f);
        memo.Forget();  // the callback may change any layout
        if (fn && targetAlive) fn();
    }
}

void Tweens::Step(float dt) {
    const std::uint64_t frame = world.Time().frameCount;
    const std::size_t count = tweens.size();
    bool anyEnded = false;
    memo.Forget();  // the frame's code has run since the last step
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens[i].alive || !world.Resolve(tweens[i].target)) {
            tweens[i].alive = false;  // killed, or the target died: no callback
            anyEnded = true;
            continue;
        }
        if (tweens[i].createdFrame >= frame) continue;
        if (Advance(tweens[i], dt)) {
            tweens[i].alive = false;
            anyEnded = true;
            std::function<void()> fn = tweens[i].calls ? std::move(tweens[i].calls->onComplete) : nullptr;
            if (fn) {
                memo.Forget();
                fn();  // may add tweens; do not touch tweens[i] after this
            }
        }
    }
    // A tween a callback ended after its turn is erased on the next step.
    if (anyEnded) std::erase_if(tweens, [](const Track& d) { return !d.alive; });
}

}  // namespace eng
