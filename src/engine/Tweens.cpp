/*
 * Turns the public tween calls into tracks: a Tweens method packs its end values into up to four
 * floats, picks a channel and hands both to TweenTracks, which does the stepping. The id that
 * comes back is wrapped with the Tweens pointer into a TweenRef, whose calls find the track by
 * that id. The pointer is raw, so a ref must not be used once its Tweens is gone.
 */
#include "engine/Tweens.h"

#include <algorithm>

#include "engine/TweenTracks.h"

namespace eng {

namespace {

using Channel = TweenTracks::Channel;
using Values = TweenTracks::Values;

}  // namespace

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease ease) {
    // A default-made ref has no owner, so the call is skipped and a chain still carries on through
    // *this.
    if (tweens) tweens->tracks->SetEase(id, ease);
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (tweens) tweens->tracks->SetLoops(id, loops, type);
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (tweens) tweens->tracks->SetDelay(id, seconds);
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (tweens) tweens->tracks->OnComplete(id, std::move(fn));
    return *this;
}

void TweenRef::Kill(bool complete) {
    if (tweens) tweens->tracks->Kill(id, complete);
}

bool TweenRef::IsActive() const { return tweens && tweens->tracks->IsActive(id); }

// ---- Tweens ----

Tweens::Tweens(World& world) : tracks(std::make_unique<TweenTracks>(world)) {}
// Defaulted here, where TweenTracks is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
Tweens::~Tweens() = default;

TweenRef Tweens::AnchorMove(Object& target, Vec2 to, float duration) {
    return Made(tracks->Start(target, Channel::AnchorPos, Values::Of(to.x, to.y), duration));
}

TweenRef Tweens::LocalMove(Object& target, Vec3 to, float duration) {
    return Made(tracks->Start(target, Channel::LocalPos, Values::Of(to), duration));
}

TweenRef Tweens::Move(Object& target, Vec3 worldTo, float duration) {
    return Made(tracks->Start(target, Channel::WorldPos, Values::Of(worldTo), duration));
}

TweenRef Tweens::Scale(Object& target, Vec3 to, float duration) {
    return Made(tracks->Start(target, Channel::Scale, Values::Of(to), duration));
}

TweenRef Tweens::Rotate(Object& target, Vec3 eulerTo, float duration) {
    return Made(tracks->Start(target, Channel::Rotation, Values::Of(eulerTo), duration));
}

TweenRef Tweens::AnchorJump(Object& target, Vec2 to, float power, int jumps, float duration) {
    TweenTracks::Params hop{};
    // A count below 1 becomes 1, so 0 still gives one arc. The assignment makes hop the union's
    // live member, which has to match Channel::Jump below.
    hop.hop = {power, std::max(1, jumps)};
    return Made(tracks->Start(target, Channel::Jump, Values::Of(to.x, to.y), duration, Ease::Linear, hop));
}

TweenRef Tweens::AnchorShake(Object& target, float duration, Vec2 strength, int vibrato) {
    return Made(
        tracks->StartShake(target, Channel::AnchorShake, Values::Of(strength.x, strength.y), duration, vibrato));
}

TweenRef Tweens::LocalShake(Object& target, float duration, Vec3 strength, int vibrato) {
    return Made(tracks->StartShake(target, Channel::LocalShake, Values::Of(strength), duration, vibrato));
}

TweenRef Tweens::ColorTo(Object& target, Color& field, Color to, float duration) {
    TweenTracks::Params colour{};
    // Only the address is kept, so the field must stay in place and alive while the tween runs.
    colour.color = &field;
    return Made(
        tracks->Start(target, Channel::Color, Values::Of(to.r, to.g, to.b, to.a), duration, Ease::OutQuad, colour));
}

TweenRef Tweens::AlphaTo(Object& target, Color& field, float to, float duration) {
    // Runs as a float tween on the alpha member alone, so r, g and b are not written.
    return FloatTo(target, field.a, to, duration);
}

TweenRef Tweens::FloatTo(Object& target, float& field, float to, float duration) {
    TweenTracks::Params value{};
    value.value = &field;
    return Made(tracks->Start(target, Channel::Float, Values::Of(to), duration, Ease::OutQuad, value));
}

TweenRef Tweens::Value(Object& target, float from, float to, float duration, std::function<void(float)> setter) {
    // The start is passed in because a setter offers no value to read it from.
    return Made(tracks->StartSetter(target, from, to, duration, std::move(setter)));
}

void Tweens::KillAll(const Object& target, bool complete) { tracks->KillAll(target, complete); }

std::size_t Tweens::ActiveCount() const { return tracks->ActiveCount(); }

void Tweens::Step(float dt) { tracks->Step(dt); }

void Tweens::Clear() { tracks->Clear(); }

}  // namespace eng
