#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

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
Values Minus(const Values& a, const Values& b) {
    Values out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] - b.v[i];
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

// Each shake its own noise, from its id.
std::uint32_t ShakeSeed(std::uint64_t id) { return static_cast<std::uint32_t>(id * 2654435761u); }

// The default and the linear curve without a call; the progress here always lies in 0..1.
inline float Eased(Ease ease, float progress) {
    if (ease == Ease::OutQuad) return progress * (2 - progress);
    if (ease == Ease::Linear) return progress;
    return Evaluate(ease, progress);
}

}  // namespace

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease ease) {
    if (!tweens) return *this;
    const std::size_t i = tweens->FindTrack(id);
    if (i != Tweens::NO_TRACK) tweens->hot[i].ease = ease;
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (!tweens) return *this;
    const std::size_t i = tweens->FindTrack(id);
    if (i == Tweens::NO_TRACK) return *this;
    Tweens::Cold& c = tweens->cold[i];
    c.loops = loops == 0 ? 1 : loops;
    c.loopType = type;
    tweens->hot[i].reversed = type == LoopType::Yoyo && c.loopsDone % 2 != 0;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (!tweens) return *this;
    const std::size_t i = tweens->FindTrack(id);
    if (i == Tweens::NO_TRACK) return *this;
    tweens->cold[i].delay = std::max(0.0f, seconds);
    if (seconds > 0) tweens->hot[i].state = Tweens::State::Full;  // the delay is waited out the long way
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (!tweens) return *this;
    const std::size_t i = tweens->FindTrack(id);
    if (i != Tweens::NO_TRACK) tweens->cold[i].CallsMade().onComplete = std::move(fn);
    return *this;
}

void TweenRef::Kill(bool complete) {
    if (!tweens) return;
    const std::size_t i = tweens->FindTrack(id);
    if (i != Tweens::NO_TRACK) tweens->Finish(i, complete);
}

bool TweenRef::IsActive() const { return tweens && tweens->FindTrack(id) != Tweens::NO_TRACK; }

// ---- Tweens ----

Tweens::Calls& Tweens::Cold::CallsMade() {
    if (!calls) calls = std::make_unique<Calls>();
    return *calls;
}

// Offset of a shake at progress t: random points, vibrato per unit of progress, fading out, zero at the end.
inline Vec3 Tweens::ShakeSegment::OffsetAt(std::uint32_t seed, int vibrato, float t, Vec3 strength, int axes) {
    if (t >= 1.0f) return {};
    const float segments = static_cast<float>(std::max(1, vibrato));
    const float position = t * segments;
    const int now = static_cast<int>(position);
    const float f = position - static_cast<float>(now);
    const float fade = 1.0f - t;
    if (now != step) Enter(seed, now, axes);
    const Vec3 p = Lerp(start, end, f);
    return {p.x * strength.x * fade, p.y * strength.y * fade, p.z * strength.z * fade};
}

// The next segment starts where this one ended, so moving on forward hashes only its end.
void Tweens::ShakeSegment::Enter(std::uint32_t seed, int now, int axes) {
    const auto point = [&](int at, int axis) { return at == 0 || axis >= axes ? 0.0f : Noise(seed, at, axis); };
    const auto at = [&](int segment) { return Vec3{point(segment, 0), point(segment, 1), point(segment, 2)}; };
    start = now == step + 1 ? end : at(now);
    end = at(now + 1);
    step = now;
}

TweenRef Tweens::Start(Object& target, Channel channel, Values to, float duration, Ease ease) {
    Hot h;
    h.target = target.Id();
    h.object = &target;
    h.duration = duration;
    h.ease = ease;
    h.channel = channel;
    Cold c;
    c.id = nextId++;
    c.to = to;
    c.createdFrame = world.Time().frameCount;
    hot.push_back(h);
    cold.push_back(std::move(c));
    return TweenRef(this, cold.back().id);
}

std::size_t Tweens::FindTrack(std::uint64_t id) {
    auto it = std::lower_bound(cold.begin(), cold.end(), id, [](const Cold& c, std::uint64_t v) { return c.id < v; });
    if (it == cold.end() || it->id != id) return NO_TRACK;
    const auto i = static_cast<std::size_t>(it - cold.begin());
    if (hot[i].state == State::Ended || !world.Resolve(hot[i].target)) return NO_TRACK;
    return i;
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
    hot.back().params.hop = {power, std::max(1, jumps)};
    return ref;
}

// A shake's end values are its strength; where it starts is where it ends.
TweenRef Tweens::AnchorShake(Object& target, float duration, Vec2 strength, int vibrato) {
    TweenRef ref = Start(target, Channel::AnchorShake, Pack<Values>(strength.x, strength.y), duration, Ease::Linear);
    hot.back().params.shake = {ShakeSeed(cold.back().id), vibrato};
    return ref;
}

TweenRef Tweens::LocalShake(Object& target, float duration, Vec3 strength, int vibrato) {
    TweenRef ref =
        Start(target, Channel::LocalShake, Pack<Values>(strength.x, strength.y, strength.z), duration, Ease::Linear);
    hot.back().params.shake = {ShakeSeed(cold.back().id), vibrato};
    return ref;
}

TweenRef Tweens::ColorTo(Object& target, Color& field, Color to, float duration) {
    TweenRef ref = Start(target, Channel::Color, Pack<Values>(to.r, to.g, to.b, to.a), duration);
    hot.back().params.color = &field;
    return ref;
}

TweenRef Tweens::AlphaTo(Object& target, Color& field, float to, float duration) {
    return FloatTo(target, field.a, to, duration);
}

TweenRef Tweens::FloatTo(Object& target, float& field, float to, float duration) {
    TweenRef ref = Start(target, Channel::Float, Pack<Values>(to), duration);
    hot.back().params.value = &field;
    return ref;
}

TweenRef Tweens::Value(Object& target, float from, float to, float duration, std::function<void(float)> setter) {
    TweenRef ref = Start(target, Channel::Setter, Pack<Values>(to), duration);
    cold.back().CallsMade().setter = std::move(setter);
    hot.back().from = Pack<Values>(from);
    hot.back().delta = Minus(cold.back().to, hot.back().from);
    return ref;
}

void Tweens::KillAll(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    // By index, and the size read each time: a completion may start tweens on the same target.
    for (std::size_t i = 0; i < hot.size(); ++i) {
        if (hot[i].state != State::Ended && hot[i].target == id) Finish(i, complete);
    }
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(hot.begin(), hot.end(), [this](const Hot& h) {
        return h.state != State::Ended && world.Resolve(h.target) != nullptr;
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

// A moved, turned or scaled object moves every world matrix below it; a childless one has nothing
// below it, which spares the walk up from the memo's object.
inline void Tweens::ForgetMatrixBelow(const Object& moved) {
    if (memo.matrixOf &&
        (memo.matrixOf == &moved || (moved.ChildCount() != 0 && memo.matrixOf->IsDescendantOf(moved)))) {
        memo.matrixOf = nullptr;
    }
}

template <class Visit>
decltype(auto) Tweens::OnChannel(Channel channel, Visit&& visit) {
    using C = Channel;
    switch (channel) {
        case C::AnchorPos: return visit(std::integral_constant<C, C::AnchorPos>{});
        case C::LocalPos: return visit(std::integral_constant<C, C::LocalPos>{});
        case C::Scale: return visit(std::integral_constant<C, C::Scale>{});
        case C::Rotation: return visit(std::integral_constant<C, C::Rotation>{});
        case C::Color: return visit(std::integral_constant<C, C::Color>{});
        case C::Float: return visit(std::integral_constant<C, C::Float>{});
        case C::WorldPos: return visit(std::integral_constant<C, C::WorldPos>{});
        case C::Jump: return visit(std::integral_constant<C, C::Jump>{});
        case C::AnchorShake: return visit(std::integral_constant<C, C::AnchorShake>{});
        case C::LocalShake: return visit(std::integral_constant<C, C::LocalShake>{});
        case C::Setter: break;
    }
    return visit(std::integral_constant<C, C::Setter>{});
}

// Each channel mixes only the lanes it writes. A shake's progress is not eased: its offsets fade
// with progress itself.
template <Tweens::Channel C>
inline void Tweens::ApplyAs(std::size_t i, float progress) {
    Hot& h = hot[i];
    if constexpr (C == Channel::Setter) {
        RunSetter(i, progress);
    } else if constexpr (C == Channel::Color) {
        const float e = Eased(h.ease, progress);
        *h.params.color = {h.At(0, e), h.At(1, e), h.At(2, e), h.At(3, e)};
    } else if constexpr (C == Channel::Float) {
        *h.params.value = h.At(0, Eased(h.ease, progress));
        memo.Forget();  // the field may be any layout's
    } else {
        RectTransform& rt = h.object->Transform();
        if constexpr (C == Channel::AnchorShake || C == Channel::LocalShake) {
            constexpr int AXES = C == Channel::AnchorShake ? 2 : 3;
            const Vec3 offset =
                cold[i].segment.OffsetAt(h.params.shake.seed, h.params.shake.vibrato, progress, XYZ(h.delta), AXES);
            if constexpr (C == Channel::AnchorShake) {
                rt.anchoredPosition = XY(h.from) + offset.XY();
            } else {
                rt.SetLocalPositionIn(XYZ(h.from) + offset, ParentRectOf(*h.object));
            }
        } else {
            const float e = Eased(h.ease, progress);
            const auto at = [&h, e](int lane) { return h.At(lane, e); };
            if constexpr (C == Channel::AnchorPos) {
                rt.anchoredPosition = {at(0), at(1)};
            } else if constexpr (C == Channel::LocalPos) {
                rt.SetLocalPositionIn({at(0), at(1), at(2)}, ParentRectOf(*h.object));
            } else if constexpr (C == Channel::Scale) {
                rt.localScale = {at(0), at(1), at(2)};
            } else if constexpr (C == Channel::Rotation) {
                rt.localEulerAngles = {at(0), at(1), at(2)};
            } else if constexpr (C == Channel::WorldPos) {
                const Vec3 local = ParentInverseOf(*h.object).Apply(Vec3{at(0), at(1), at(2)});
                rt.SetLocalPositionIn(local, ParentRectOf(*h.object));
            } else if constexpr (C == Channel::Jump) {
                const float hops = progress * static_cast<float>(h.params.hop.jumps);
                const float hop = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
                rt.anchoredPosition = Vec2{at(0), at(1)} + Vec2{0, h.params.hop.power * 4.0f * hop * (1 - hop)};
            }
        }
        ForgetMatrixBelow(*h.object);
    }
}

// A lone track: the plain channels inline, the shaped ones (a world move, a jump, a shake, a
// setter) out of line, which keeps the step's loop small. Forced inline: as a call it costs tracks
// of mixed kinds, stepped one by one, a third more.
[[gnu::always_inline]] inline void Tweens::Apply(std::size_t i, float progress) {
    using C = Channel;
    switch (hot[i].channel) {
        case C::AnchorPos: return ApplyAs<C::AnchorPos>(i, progress);
        case C::LocalPos: return ApplyAs<C::LocalPos>(i, progress);
        case C::Scale: return ApplyAs<C::Scale>(i, progress);
        case C::Rotation: return ApplyAs<C::Rotation>(i, progress);
        case C::Color: return ApplyAs<C::Color>(i, progress);
        case C::Float: return ApplyAs<C::Float>(i, progress);
        default: return ApplyShaped(i, progress);
    }
}

void Tweens::ApplyShaped(std::size_t i, float progress) {
    OnChannel(hot[i].channel, [&](auto c) { ApplyAs<decltype(c)::value>(i, progress); });
}

void Tweens::RunSetter(std::size_t i, float progress) {
    const Hot& h = hot[i];
    const float value = h.At(0, Eased(h.ease, progress));
    // The calls live on the heap, not in the track: tweens the setter starts may move the track, but
    // not the setter, and nothing frees a track's calls before the end of the step.
    const Calls* calls = cold[i].calls.get();
    memo.Forget();  // the setter may change any layout
    if (calls && calls->setter) calls->setter(value);
}

// Start values are read when a tween first runs, so a delayed tween starts from where its target is then.
void Tweens::CaptureStart(std::size_t i) {
    Hot& h = hot[i];
    const RectTransform& rt = h.object->Transform();
    const auto three = [](Vec3 v) { return Pack<Values>(v.x, v.y, v.z); };
    switch (h.channel) {
        case Channel::AnchorPos:
        case Channel::Jump:
        case Channel::AnchorShake: h.from = Pack<Values>(rt.anchoredPosition.x, rt.anchoredPosition.y); break;
        case Channel::LocalPos:
        case Channel::LocalShake: h.from = three(rt.LocalPosition()); break;
        case Channel::WorldPos: h.from = three(rt.Position()); break;
        case Channel::Scale: h.from = three(rt.localScale); break;
        case Channel::Rotation: h.from = three(rt.localEulerAngles); break;
        case Channel::Color: {
            const Color& c = *h.params.color;
            h.from = Pack<Values>(c.r, c.g, c.b, c.a);
            break;
        }
        case Channel::Float: h.from = Pack<Values>(*h.params.value); break;
        case Channel::Setter: return;  // its start was given, and its change known, when it was made
    }
    const bool shakes = h.channel == Channel::AnchorShake || h.channel == Channel::LocalShake;
    h.delta = shakes ? cold[i].to : Minus(cold[i].to, h.from);
}

bool Tweens::Advance(std::size_t i, float dt) {
    Hot& h = hot[i];
    Cold& c = cold[i];
    if (c.delay > 0) {
        c.delay -= dt;
        if (c.delay > 0) return false;
        dt = -c.delay;  // the rest of the frame goes to the tween itself
        c.delay = 0;
    }
    if (!c.started) {
        CaptureStart(i);
        c.started = true;
    }
    h.state = h.duration > 0 ? State::MidRun : State::Full;
    h.elapsed += dt;
    while (true) {
        const bool forward = c.loopType == LoopType::Restart || c.loopsDone % 2 == 0;
        if (h.duration <= 0 || h.elapsed >= h.duration) {
            const float leftover = h.duration <= 0 ? 0 : h.elapsed - h.duration;
            ++c.loopsDone;
            if (c.loops >= 0 && c.loopsDone >= c.loops) {
                Apply(i, forward ? 1.0f : 0.0f);
                return true;
            }
            h.elapsed = leftover;
            if (h.duration <= 0) return false;  // an endless zero-length loop advances one run per frame
            continue;
        }
        h.reversed = !forward;
        const float p = h.elapsed / h.duration;
        Apply(i, forward ? p : 1.0f - p);
        return false;
    }
}

void Tweens::Finish(std::size_t i, bool callBack) {
    if (hot[i].state == State::Ended) return;
    hot[i].state = State::Ended;
    if (!callBack) return;
    Cold& c = cold[i];
    if (!c.started) CaptureStart(i);
    auto fn = c.calls ? std::move(c.calls->onComplete) : nullptr;
    const bool targetAlive = world.Resolve(hot[i].target) != nullptr;
    memo.Forget();  // called from game code, which may have changed any layout since the last step
    // The last use of the track: a setter may start tweens, which can move it.
    if (targetAlive) Apply(i, c.loopType == LoopType::Yoyo && c.loops % 2 == 0 ? 0.0f : 1.0f);
    memo.Forget();  // the callback may change any layout
    if (fn && targetAlive) fn();
}

void Tweens::EraseEnded() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hot.size(); ++i) {
        if (hot[i].state == State::Ended) continue;
        if (kept != i) {
            hot[kept] = hot[i];
            cold[kept] = std::move(cold[i]);
        }
        ++kept;
    }
    hot.erase(hot.begin() + static_cast<std::ptrdiff_t>(kept), hot.end());
    cold.erase(cold.begin() + static_cast<std::ptrdiff_t>(kept), cold.end());
}

// Killed, or the target died: the track ends without calling back.
inline bool Tweens::EndIfGone(Hot& h) {
    if (h.state != State::Ended && world.Resolve(h.target)) return false;
    h.state = State::Ended;
    return true;
}

template <class ApplyFn>
inline bool Tweens::StepTrack(std::size_t i, float dt, ApplyFn apply) {
    Hot& h = hot[i];
    if (EndIfGone(h)) return true;
    if (world.IsPaused(*h.object)) return false;  // it stands where it is, and resumes from there
    if (h.state == State::MidRun) {
        // The usual case: no delay, no start to read, a length above zero, no run's end to cross.
        const float elapsed = h.elapsed + dt;
        if (!(elapsed >= h.duration)) {
            h.elapsed = elapsed;
            const float p = elapsed / h.duration;
            apply(h.reversed ? 1.0f - p : p);
            return false;
        }
    }
    if (!Advance(i, dt)) return false;
    hot[i].state = State::Ended;
    std::function<void()> fn = cold[i].calls ? std::move(cold[i].calls->onComplete) : nullptr;
    if (fn) {
        memo.Forget();
        fn();  // may add tweens; the track is only reached by its index after this
    }
    return true;
}

template <Tweens::Channel C>
std::size_t Tweens::StepBatch(std::size_t i, std::size_t end, float dt, bool& anyEnded) {
    for (; i < end && hot[i].channel == C; ++i) {
        anyEnded = StepTrack(i, dt, [this, i](float progress) { ApplyAs<C>(i, progress); }) || anyEnded;
    }
    return i;
}

void Tweens::Step(float dt) {
    const std::uint64_t frame = world.Time().frameCount;
    const std::size_t count = hot.size();
    // Tracks are appended in start order, so those started this frame (first advanced on the next)
    // are the last ones: one look back from the end instead of a test per track.
    std::size_t firstNew = count;
    while (firstNew > 0 && cold[firstNew - 1].createdFrame >= frame) --firstNew;
    bool anyEnded = false;
    memo.Forget();  // the frame's code has run since the last step
    // Runs of one kind go as a batch; a track between others of other kinds goes alone, through
    // one switch, as a batch of one would cost more.
    for (std::size_t i = 0; i < firstNew;) {
        if (i + 1 < firstNew && hot[i + 1].channel == hot[i].channel) {
            i = OnChannel(hot[i].channel,
                          [&](auto c) { return StepBatch<decltype(c)::value>(i, firstNew, dt, anyEnded); });
        } else {
            anyEnded = StepTrack(i, dt, [this, i](float progress) { Apply(i, progress); }) || anyEnded;
            ++i;
        }
    }
    for (std::size_t i = firstNew; i < count; ++i) anyEnded = EndIfGone(hot[i]) || anyEnded;
    // A tween a callback ended after its turn is erased on the next step.
    if (anyEnded) EraseEnded();
}

}  // namespace eng
