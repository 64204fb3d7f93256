#include "engine/TweenTracks.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

using Channel = TweenTracks::Channel;
using Values = TweenTracks::Values;
using Hot = TweenTracks::Hot;
using Cold = TweenTracks::Cold;
using ParentMemo = TweenTracks::ParentMemo;

// More shake points than any run could show a frame each; the bound keeps a wild vibrato from
// asking for a table the size of memory.
constexpr int MAX_SHAKE_SEGMENTS = 1000;

Vec2 XY(const Values& p) { return {p.v[0], p.v[1]}; }
Vec3 XYZ(const Values& p) { return {p.v[0], p.v[1], p.v[2]}; }
Values Minus(const Values& a, const Values& b) {
    Values out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] - b.v[i];
    return out;
}

// A cheap hash for the shake points, so each shake gets its own from its seed alone.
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

std::uint32_t ShakeSeed(std::uint64_t id) { return static_cast<std::uint32_t>(id * 2654435761u); }

// The default and the linear curve without a call; the progress here always lies in 0..1.
inline float Eased(Ease ease, float progress) {
    if (ease == Ease::OutQuad) return progress * (2 - progress);
    if (ease == Ease::Linear) return progress;
    return Evaluate(ease, progress);
}

// Offset of a shake at progress t: vibrato segments a run between its random points, fading out,
// zero at the end. The first point is zero, so a shake leaves its start without a jump.
inline Vec3 ShakeOffset(const TweenTracks::Shake& shake, float t, Vec3 strength) {
    if (t >= 1.0f) return {};
    const float position = t * shake.segments;
    const int now = std::clamp(static_cast<int>(position), 0, shake.lastSegment);
    const float f = position - static_cast<float>(now);
    const float fade = 1.0f - t;
    const Vec3 p = Lerp(shake.points[now], shake.points[now + 1], f);
    return {p.x * strength.x * fade, p.y * strength.y * fade, p.z * strength.z * fade};
}

// ---- one row of operations per channel ----
//
// Start: the values a track reads from its target when it first runs. Change: what a step mixes
// in, from the end values and the start. Write: the values at a progress, into the target.
// MOVES_OBJECT: the write moves, turns or scales the object, so world matrices below it change.
// OUTSIDE_CODE: the write may change any layout (a float anywhere, a setter's code).

struct Eases {
    static constexpr bool GIVEN_START = false;
    static constexpr bool MOVES_OBJECT = true;
    static constexpr bool OUTSIDE_CODE = false;
    static Values Change(const Values& to, const Values& from) { return Minus(to, from); }
};

// A shake's end values are its strength, and its progress is not eased: the offsets fade with
// progress itself.
struct Shakes : Eases {
    static Values Change(const Values& strength, const Values&) { return strength; }
};

template <Channel C>
struct Row;

template <>
struct Row<Channel::AnchorPos> : Eases {
    static Values Start(const Hot& h) { return Values::Of(h.object->Transform().anchoredPosition); }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        const float e = Eased(h.ease, progress);
        h.object->Transform().anchoredPosition = {h.At(0, e), h.At(1, e)};
    }
};

template <>
struct Row<Channel::LocalPos> : Eases {
    static Values Start(const Hot& h) { return Values::Of(h.object->Transform().LocalPosition()); }
    static void Write(Hot& h, const Cold&, ParentMemo& memo, float progress) {
        const float e = Eased(h.ease, progress);
        h.object->Transform().SetLocalPositionIn({h.At(0, e), h.At(1, e), h.At(2, e)}, memo.RectOf(*h.object));
    }
};

template <>
struct Row<Channel::Scale> : Eases {
    static Values Start(const Hot& h) { return Values::Of(h.object->Transform().localScale); }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        const float e = Eased(h.ease, progress);
        h.object->Transform().localScale = {h.At(0, e), h.At(1, e), h.At(2, e)};
    }
};

template <>
struct Row<Channel::Rotation> : Eases {
    static Values Start(const Hot& h) { return Values::Of(h.object->Transform().localEulerAngles); }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        const float e = Eased(h.ease, progress);
        h.object->Transform().localEulerAngles = {h.At(0, e), h.At(1, e), h.At(2, e)};
    }
};

template <>
struct Row<Channel::Color> : Eases {
    static constexpr bool MOVES_OBJECT = false;
    static Values Start(const Hot& h) {
        const Color& c = *h.params.color;
        return Values::Of(c.r, c.g, c.b, c.a);
    }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        const float e = Eased(h.ease, progress);
        *h.params.color = {h.At(0, e), h.At(1, e), h.At(2, e), h.At(3, e)};
    }
};

template <>
struct Row<Channel::Float> : Eases {
    static constexpr bool MOVES_OBJECT = false;
    static constexpr bool OUTSIDE_CODE = true;  // the field may be any layout's
    static Values Start(const Hot& h) { return Values::Of(*h.params.value); }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        *h.params.value = h.At(0, Eased(h.ease, progress));
    }
};

template <>
struct Row<Channel::WorldPos> : Eases {
    static Values Start(const Hot& h) { return Values::Of(h.object->Transform().Position()); }
    static void Write(Hot& h, const Cold&, ParentMemo& memo, float progress) {
        const float e = Eased(h.ease, progress);
        const Vec3 local = memo.InverseOf(*h.object).Apply(Vec3{h.At(0, e), h.At(1, e), h.At(2, e)});
        h.object->Transform().SetLocalPositionIn(local, memo.RectOf(*h.object));
    }
};

// Its ease shapes the way across; each hop is a parabola of the raw progress.
template <>
struct Row<Channel::Jump> : Eases {
    static Values Start(const Hot& h) { return Row<Channel::AnchorPos>::Start(h); }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        const float e = Eased(h.ease, progress);
        const float hops = progress * static_cast<float>(h.params.hop.jumps);
        const float hop = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
        h.object->Transform().anchoredPosition =
            Vec2{h.At(0, e), h.At(1, e)} + Vec2{0, h.params.hop.power * 4.0f * hop * (1 - hop)};
    }
};

template <>
struct Row<Channel::AnchorShake> : Shakes {
    static Values Start(const Hot& h) { return Row<Channel::AnchorPos>::Start(h); }
    static void Write(Hot& h, const Cold&, ParentMemo&, float progress) {
        const Vec3 offset = ShakeOffset(h.params.shake, progress, XYZ(h.delta));
        h.object->Transform().anchoredPosition = XY(h.from) + offset.XY();
    }
};

template <>
struct Row<Channel::LocalShake> : Shakes {
    static Values Start(const Hot& h) { return Row<Channel::LocalPos>::Start(h); }
    static void Write(Hot& h, const Cold&, ParentMemo& memo, float progress) {
        const Vec3 offset = ShakeOffset(h.params.shake, progress, XYZ(h.delta));
        h.object->Transform().SetLocalPositionIn(XYZ(h.from) + offset, memo.RectOf(*h.object));
    }
};

// Its start was given, and its change known, when it was made.
template <>
struct Row<Channel::Setter> : Eases {
    static constexpr bool GIVEN_START = true;
    static constexpr bool MOVES_OBJECT = false;
    static constexpr bool OUTSIDE_CODE = true;
    static void Write(Hot& h, const Cold& c, ParentMemo&, float progress) {
        const float value = h.At(0, Eased(h.ease, progress));
        // The calls live on the heap, not in the track: tweens the setter starts may move the
        // track, but not the setter, and nothing frees a track's calls before the end of the step.
        const TweenTracks::Calls* calls = c.calls.get();
        if (calls && calls->setter) calls->setter(value);
    }
};

// Calls visit with the channel as a compile-time constant, so what follows has no switch.
template <class Visit>
[[gnu::always_inline]] inline decltype(auto) OnChannel(Channel channel, Visit&& visit) {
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

}  // namespace

// ---- the memo of parent layouts ----

inline bool TweenTracks::ParentMemo::Holds(const Object* of, std::uint64_t ofGeneration, const Object& object) const {
    return ofGeneration == generation && of == object.Parent();
}

inline const LocalRect& TweenTracks::ParentMemo::RectOf(const Object& object) {
    if (!Holds(rectOf, rectGeneration, object)) ReadRect(object);
    return rect;
}

inline const Affine2D& TweenTracks::ParentMemo::InverseOf(const Object& object) {
    if (!Holds(matrixOf, matrixGeneration, object)) ReadInverse(object);
    return inverseWorld;
}

void TweenTracks::ParentMemo::ReadRect(const Object& object) {
    rect = object.Transform().ParentRect();
    rectOf = object.Parent();
    rectGeneration = rectOf ? generation : 0;
}

void TweenTracks::ParentMemo::ReadInverse(const Object& object) {
    const Object* parent = object.Parent();
    inverseWorld = parent ? parent->Transform().WorldMatrix().Inverse() : Affine2D{};
    matrixOf = parent;
    matrixGeneration = parent ? generation : 0;
}

// A moved, turned or scaled object moves every world matrix below it; a childless one has nothing
// below it, which spares the walk up from the memo's object.
inline void TweenTracks::ParentMemo::Moved(const Object& object) {
    if (matrixOf && (matrixOf == &object || (object.ChildCount() != 0 && matrixOf->IsDescendantOf(object)))) {
        matrixOf = nullptr;
    }
}

// ---- starting and handling tracks ----

TweenTracks::Calls& TweenTracks::Cold::CallsMade() {
    if (!calls) calls = std::make_unique<Calls>();
    return *calls;
}

std::uint64_t TweenTracks::Start(Object& target, Channel channel, Values to, float duration, Ease ease, Params params) {
    Hot h;
    h.target = target.Id();
    h.object = &target;
    h.duration = duration;
    h.ease = ease;
    h.channel = channel;
    h.params = params;
    Cold c;
    c.id = nextId++;
    c.to = to;
    c.createdFrame = world.Time().frameCount;
    hot.push_back(h);
    cold.push_back(std::move(c));
    return cold.back().id;
}

// The points are drawn now, not as the shake runs, so a step never hashes; an axis the shake does
// not move (an anchored shake's z) stays zero, as does the first point.
std::uint64_t TweenTracks::StartShake(Object& target, Channel channel, Values strength, float duration, int vibrato) {
    const int segments = std::clamp(vibrato, 1, MAX_SHAKE_SEGMENTS);
    const int axes = channel == Channel::AnchorShake ? 2 : 3;
    const std::uint64_t id = Start(target, channel, strength, duration, Ease::Linear);
    const std::uint32_t seed = ShakeSeed(id);
    const std::size_t first = shakePoints.size();
    const Vec3* before = shakePoints.data();
    shakePoints.resize(first + static_cast<std::size_t>(segments) + 1);
    for (int at = 1; at <= segments; ++at) {
        float* point = &shakePoints[first + static_cast<std::size_t>(at)].x;
        for (int axis = 0; axis < axes; ++axis) point[axis] = Noise(seed, at, axis);
    }
    hot.back().params.shake = {nullptr, static_cast<float>(segments), segments - 1};
    cold.back().shakeFirst = first;
    if (shakePoints.data() == before) {
        hot.back().params.shake.points = &shakePoints[first];
    } else {
        PointShakes();  // the array moved
    }
    return id;
}

std::uint64_t TweenTracks::StartSetter(Object& target, float from, float to, float duration,
                                       std::function<void(float)> setter) {
    const std::uint64_t id = Start(target, Channel::Setter, Values::Of(to), duration);
    cold.back().CallsMade().setter = std::move(setter);
    hot.back().from = Values::Of(from);
    hot.back().delta = Minus(cold.back().to, hot.back().from);
    return id;
}

std::size_t TweenTracks::FindTrack(std::uint64_t id) const {
    auto it = std::lower_bound(cold.begin(), cold.end(), id, [](const Cold& c, std::uint64_t v) { return c.id < v; });
    if (it == cold.end() || it->id != id) return NO_TRACK;
    const auto i = static_cast<std::size_t>(it - cold.begin());
    if (hot[i].state == State::Ended || !world.Resolve(hot[i].target)) return NO_TRACK;
    return i;
}

void TweenTracks::SetEase(std::uint64_t id, Ease ease) {
    const std::size_t i = FindTrack(id);
    if (i != NO_TRACK) hot[i].ease = ease;
}

void TweenTracks::SetLoops(std::uint64_t id, int loops, LoopType type) {
    const std::size_t i = FindTrack(id);
    if (i == NO_TRACK) return;
    Cold& c = cold[i];
    c.loops = loops == 0 ? 1 : loops;
    c.loopType = type;
    hot[i].reversed = type == LoopType::Yoyo && c.loopsDone % 2 != 0;
}

void TweenTracks::SetDelay(std::uint64_t id, float seconds) {
    const std::size_t i = FindTrack(id);
    if (i == NO_TRACK) return;
    cold[i].delay = std::max(0.0f, seconds);
    if (seconds > 0) hot[i].state = State::Full;  // the delay is waited out the long way
}

void TweenTracks::OnComplete(std::uint64_t id, std::function<void()> fn) {
    const std::size_t i = FindTrack(id);
    if (i != NO_TRACK) cold[i].CallsMade().onComplete = std::move(fn);
}

void TweenTracks::Kill(std::uint64_t id, bool complete) {
    const std::size_t i = FindTrack(id);
    if (i != NO_TRACK) Finish(i, complete);
}

bool TweenTracks::IsActive(std::uint64_t id) const { return FindTrack(id) != NO_TRACK; }

void TweenTracks::KillAll(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    // By index, and the size read each time: a completion may start tweens on the same target.
    for (std::size_t i = 0; i < hot.size(); ++i) {
        if (hot[i].state != State::Ended && hot[i].target == id) Finish(i, complete);
    }
}

std::size_t TweenTracks::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(hot.begin(), hot.end(), [this](const Hot& h) {
        return h.state != State::Ended && world.Resolve(h.target) != nullptr;
    }));
}

void TweenTracks::Clear() {
    hot.clear();
    cold.clear();
    shakePoints.clear();
}

// ---- stepping ----

template <Channel C>
inline void TweenTracks::ApplyAs(std::size_t i, float progress) {
    Hot& h = hot[i];
    Row<C>::Write(h, cold[i], memo, progress);
    if constexpr (Row<C>::OUTSIDE_CODE) memo.NewGeneration();
    if constexpr (Row<C>::MOVES_OBJECT) memo.Moved(*h.object);
}

// A lone track, or one at a run's end: the channel's row through the one switch. Forced inline: as
// a call it costs tracks of mixed kinds, stepped one by one, a third more.
[[gnu::always_inline]] inline void TweenTracks::Apply(std::size_t i, float progress) {
    OnChannel(hot[i].channel, [&](auto c) { ApplyAs<decltype(c)::value>(i, progress); });
}

// Start values are read when a tween first runs, so a delayed tween starts from where its target is then.
void TweenTracks::CaptureStart(std::size_t i) {
    Hot& h = hot[i];
    OnChannel(h.channel, [&](auto c) {
        using R = Row<decltype(c)::value>;
        if constexpr (!R::GIVEN_START) {
            h.from = R::Start(h);
            h.delta = R::Change(cold[i].to, h.from);
        }
    });
}

bool TweenTracks::Advance(std::size_t i, float dt) {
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

// A completion is code outside the engine: whatever it changed, nothing remembered before it holds.
inline void TweenTracks::CallBack(const std::function<void()>& fn) {
    fn();
    memo.NewGeneration();
}

// Called by a handle, from code that may have changed any layout since the last step.
void TweenTracks::Finish(std::size_t i, bool callBack) {
    if (hot[i].state == State::Ended) return;
    hot[i].state = State::Ended;
    if (!callBack) return;
    Cold& c = cold[i];
    if (!c.started) CaptureStart(i);
    auto fn = c.calls ? std::move(c.calls->onComplete) : nullptr;
    const bool targetAlive = world.Resolve(hot[i].target) != nullptr;
    memo.NewGeneration();
    // The last use of the track: a setter may start tweens, which can move it.
    if (targetAlive) Apply(i, c.loopType == LoopType::Yoyo && c.loops % 2 == 0 ? 0.0f : 1.0f);
    if (fn && targetAlive) CallBack(fn);
}

void TweenTracks::EraseEnded() {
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
    if (!shakePoints.empty()) PackShakePoints();
}

namespace {
bool IsShake(Channel channel) { return channel == Channel::AnchorShake || channel == Channel::LocalShake; }
std::size_t PointCount(const TweenTracks::Shake& shake) { return static_cast<std::size_t>(shake.lastSegment) + 2; }
}  // namespace

void TweenTracks::PackShakePoints() {
    std::size_t packed = 0;
    for (std::size_t i = 0; i < hot.size(); ++i) {
        if (!IsShake(hot[i].channel)) continue;
        const auto from = shakePoints.begin() + static_cast<std::ptrdiff_t>(cold[i].shakeFirst);
        const auto count = static_cast<std::ptrdiff_t>(PointCount(hot[i].params.shake));
        std::copy(from, from + count, shakePoints.begin() + static_cast<std::ptrdiff_t>(packed));
        cold[i].shakeFirst = packed;
        packed += static_cast<std::size_t>(count);
    }
    shakePoints.resize(packed);
    PointShakes();
}

void TweenTracks::PointShakes() {
    for (std::size_t i = 0; i < hot.size(); ++i) {
        if (IsShake(hot[i].channel)) hot[i].params.shake.points = shakePoints.data() + cold[i].shakeFirst;
    }
}

// Killed, or the target died: the track ends without calling back.
[[gnu::always_inline]] inline bool TweenTracks::EndIfGone(Hot& h) {
    if (h.state != State::Ended && world.Resolve(h.target)) return false;
    h.state = State::Ended;
    return true;
}

template <class ApplyFn>
inline bool TweenTracks::StepTrack(std::size_t i, float dt, ApplyFn apply) {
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
    if (fn) CallBack(fn);  // may add tweens; the track is only reached by its index after this
    return true;
}

template <Channel C>
std::size_t TweenTracks::StepBatch(std::size_t i, std::size_t end, float dt, bool& anyEnded) {
    for (; i < end && hot[i].channel == C; ++i) {
        anyEnded = StepTrack(i, dt, [this, i](float progress) { ApplyAs<C>(i, progress); }) || anyEnded;
    }
    return i;
}

void TweenTracks::Step(float dt) {
    const std::uint64_t frame = world.Time().frameCount;
    const std::size_t count = hot.size();
    // Tracks are appended in start order, so those started this frame (first advanced on the next)
    // are the last ones: one look back from the end instead of a test per track.
    std::size_t firstNew = count;
    while (firstNew > 0 && cold[firstNew - 1].createdFrame >= frame) --firstNew;
    bool anyEnded = false;
    memo.NewGeneration();  // the frame's code has run since the last step
    // Runs of one kind go as a batch; a track between others of other kinds goes alone, as a batch
    // of one would cost more.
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
