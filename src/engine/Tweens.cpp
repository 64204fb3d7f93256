#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

Color Pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Color Pack(Vec2 v) { return {v.x, v.y, 0, 0}; }
Vec3 Unpack3(const Color& c) { return {c.r, c.g, c.b}; }
Vec2 Unpack2(const Color& c) { return {c.r, c.g}; }

// A cheap hash for the shake offsets, so a shake needs no state besides its seed.
float Noise(std::uint32_t seed, int step, int axis) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(step) * 0x9E3779B9u) ^ (static_cast<std::uint32_t>(axis) * 0x85EBCA6Bu);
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

}  // namespace

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease ease) {
    if (tweens) {
        if (auto* d = tweens->FindData(id)) d->ease = ease;
    }
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (tweens) {
        if (auto* d = tweens->FindData(id)) {
            d->loops = loops == 0 ? 1 : loops;
            d->loopType = type;
        }
    }
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (tweens) {
        if (auto* d = tweens->FindData(id)) d->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (tweens) {
        if (auto* d = tweens->FindData(id)) d->onComplete = std::move(fn);
    }
    return *this;
}

void TweenRef::Kill(bool complete) {
    if (!tweens) return;
    if (auto* d = tweens->FindData(id)) tweens->Finish(*d, complete);
}

bool TweenRef::IsActive() const { return tweens && tweens->FindData(id) != nullptr; }

// ---- Tweens ----

TweenRef Tweens::Add(Data data) {
    data.id = nextId++;
    data.createdFrame = world.Time().frameCount;
    data.shakeSeed = static_cast<std::uint32_t>(data.id * 2654435761u);
    tweens.push_back(std::move(data));
    return TweenRef(this, tweens.back().id);
}

Tweens::Data* Tweens::FindData(std::uint64_t id) {
    auto it = std::lower_bound(tweens.begin(), tweens.end(), id, [](const Data& d, std::uint64_t v) { return d.id < v; });
    if (it == tweens.end() || it->id != id || !it->alive) return nullptr;
    if (!world.Resolve(it->target)) return nullptr;
    return &*it;
}

TweenRef Tweens::AnchorMove(Object& target, Vec2 to, float duration) {
    Data d;
    d.kind = Kind::AnchorPos;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(to);
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::LocalMove(Object& target, Vec3 to, float duration) {
    Data d;
    d.kind = Kind::LocalPos;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(to);
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::Move(Object& target, Vec3 worldTo, float duration) {
    Data d;
    d.kind = Kind::WorldPos;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(worldTo);
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::Scale(Object& target, Vec3 to, float duration) {
    Data d;
    d.kind = Kind::Scale;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(to);
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::Rotate(Object& target, Vec3 eulerTo, float duration) {
    Data d;
    d.kind = Kind::Rotation;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(eulerTo);
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::AnchorJump(Object& target, Vec2 to, float power, int jumps, float duration) {
    Data d;
    d.kind = Kind::Jump;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(to);
    d.power = power;
    d.jumps = std::max(1, jumps);
    d.duration = duration;
    d.ease = Ease::Linear;
    return Add(std::move(d));
}

TweenRef Tweens::AnchorShake(Object& target, float duration, Vec2 strength, int vibrato) {
    Data d;
    d.kind = Kind::AnchorShake;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(strength);
    d.vibrato = vibrato;
    d.duration = duration;
    d.ease = Ease::Linear;
    return Add(std::move(d));
}

TweenRef Tweens::LocalShake(Object& target, float duration, Vec3 strength, int vibrato) {
    Data d;
    d.kind = Kind::LocalShake;
    d.target = target.Id();
    d.object = &target;
    d.to = Pack(strength);
    d.vibrato = vibrato;
    d.duration = duration;
    d.ease = Ease::Linear;
    return Add(std::move(d));
}

TweenRef Tweens::ColorTo(Object& target, Color& field, Color to, float duration) {
    Data d;
    d.kind = Kind::Color;
    d.target = target.Id();
    d.object = &target;
    d.color = &field;
    d.to = to;
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::AlphaTo(Object& target, Color& field, float to, float duration) {
    Data d;
    d.kind = Kind::Float;
    d.target = target.Id();
    d.object = &target;
    d.value = &field.a;
    d.to = {to, 0, 0, 0};
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::FloatTo(Object& target, float& field, float to, float duration) {
    Data d;
    d.kind = Kind::Float;
    d.target = target.Id();
    d.object = &target;
    d.value = &field;
    d.to = {to, 0, 0, 0};
    d.duration = duration;
    return Add(std::move(d));
}

TweenRef Tweens::Value(Object& target, float from, float to, float duration, std::function<void(float)> setter) {
    Data d;
    d.kind = Kind::Setter;
    d.target = target.Id();
    d.object = &target;
    d.setter = std::move(setter);
    d.from = {from, 0, 0, 0};
    d.to = {to, 0, 0, 0};
    d.duration = duration;
    return Add(std::move(d));
}

void Tweens::KillAll(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i].alive && tweens[i].target == id) Finish(tweens[i], complete);
    }
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [this](const Data& d) {
        return d.alive && world.Resolve(d.target) != nullptr;
    }));
}

void Tweens::Apply(Data& d, float progress) {
    RectTransform& rt = d.object->Transform();
    const float e = (d.kind == Kind::AnchorShake || d.kind == Kind::LocalShake) ? progress : Evaluate(d.ease, progress);
    switch (d.kind) {
        case Kind::AnchorPos: rt.anchoredPosition = Lerp(Unpack2(d.from), Unpack2(d.to), e); break;
        case Kind::LocalPos: rt.SetLocalPosition(Lerp(Unpack3(d.from), Unpack3(d.to), e)); break;
        case Kind::WorldPos: rt.SetPosition(Lerp(Unpack3(d.from), Unpack3(d.to), e)); break;
        case Kind::Scale: rt.localScale = Lerp(Unpack3(d.from), Unpack3(d.to), e); break;
        case Kind::Rotation: rt.localEulerAngles = Lerp(Unpack3(d.from), Unpack3(d.to), e); break;
        case Kind::Jump: {
            const float hops = progress * static_cast<float>(d.jumps);
            const float hop = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
            rt.anchoredPosition = Lerp(Unpack2(d.from), Unpack2(d.to), e) + Vec2{0, d.power * 4.0f * hop * (1 - hop)};
            break;
        }
        case Kind::AnchorShake: {
            const Vec3 o = ShakeOffset(d.shakeSeed, d.vibrato, e, Unpack3(d.to));
            rt.anchoredPosition = Unpack2(d.from) + o.XY();
            break;
        }
        case Kind::LocalShake: rt.SetLocalPosition(Unpack3(d.from) + ShakeOffset(d.shakeSeed, d.vibrato, e, Unpack3(d.to))); break;
        case Kind::Color: *d.color = Lerp(d.from, d.to, e); break;
        case Kind::Float: *d.value = Lerp(d.from.r, d.to.r, e); break;
        case Kind::Setter: {
            // A copy runs: the setter may start tweens, which can move this one and its setter.
            const std::function<void(float)> setter = d.setter;
            setter(Lerp(d.from.r, d.to.r, e));
            break;
        }
    }
}

namespace {
// Start values are read when a tween first runs, so a delayed tween starts from where its target is then.
void CaptureStart(auto& d) {
    RectTransform& rt = d.object->Transform();
    using K = decltype(d.kind);
    switch (d.kind) {
        case K::AnchorPos:
        case K::Jump:
        case K::AnchorShake: d.from = Pack(rt.anchoredPosition); break;
        case K::LocalPos:
        case K::LocalShake: d.from = Pack(rt.LocalPosition()); break;
        case K::WorldPos: d.from = Pack(rt.Position()); break;
        case K::Scale: d.from = Pack(rt.localScale); break;
        case K::Rotation: d.from = Pack(rt.localEulerAngles); break;
        case K::Color: d.from = *d.color; break;
        case K::Float: d.from = {*d.value, 0, 0, 0}; break;
        case K::Setter: break;
    }
}
}  // namespace

// Inline: called once per tween per step, from Step alone.
inline bool Tweens::Advance(Data& d, float dt) {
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

void Tweens::Finish(Data& d, bool callBack) {
    if (!d.alive) return;
    d.alive = false;
    if (callBack) {
        if (!d.started) CaptureStart(d);
        auto fn = std::move(d.onComplete);
        const bool targetAlive = world.Resolve(d.target) != nullptr;
        // The last use of d: a setter may start tweens, which can move it.
        if (targetAlive) Apply(d, d.loopType == LoopType::Yoyo && d.loops % 2 == 0 ? 0.0f : 1.0f);
        if (fn && targetAlive) fn();
    }
}

void Tweens::Step(float dt) {
    const std::uint64_t frame = world.Time().frameCount;
    const std::size_t count = tweens.size();
    bool anyEnded = false;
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
            auto fn = std::move(tweens[i].onComplete);
            if (fn) fn();  // may add tweens; do not touch tweens[i] after this
        }
    }
    // A tween a callback ended after its turn is erased on the next step.
    if (anyEnded) std::erase_if(tweens, [](const Data& d) { return !d.alive; });
}

}  // namespace eng
