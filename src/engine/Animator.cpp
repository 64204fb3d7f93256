/*
 * Advances one state's clip each frame and writes its sampled tracks onto the object. Enabling
 * captures the object's pose as the base and plays the default state; each update then moves the
 * clock, fires the events it passed and applies the new pose. Applying also notes which properties
 * the clips have touched, so that a restore puts back just those. The base has to be taken before
 * the first pose is applied, because offsets are added to it.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

namespace {

// Needs at least one key, with times in rising order. Outside the keys the nearest end value
// holds; between keys at 0 and 2, t = 0.5 blends with f = 0.25.
template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float t) {
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe<T>& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return Lerp(prev->value, next->value, f);
}

// Sprites cannot be blended, so the last key at or before t wins: keys at 0, 0.1 and 0.2 with t =
// 0.15 show the second. Before the first key the first sprite shows.
const Sprite* SampleFrame(const std::vector<Keyframe<const Sprite*>>& keys, float t) {
    const Sprite* s = keys.front().value;
    for (const auto& k : keys) {
        if (k.time <= t) s = k.value;
    }
    return s;
}

}  // namespace

const AnimationClip* Animator::Find(std::string_view state) const {
    for (const auto& clip : states) {
        if (clip.name == state) return &clip;
    }
    return nullptr;
}

void Animator::CaptureBase() {
    RectTransform& rt = Transform();
    baseScale = rt.localScale;
    baseEuler = rt.localEulerAngles;
    basePosition = rt.anchoredPosition;
    // A group takes precedence over a graphic here, in Apply and in Restore; the three must agree,
    // or the saved alpha would go back to a different component.
    if (auto* group = GetObject().GetComponent<CanvasGroup>()) {
        baseAlpha = group->alpha;
    } else if (auto* g = GetObject().GetComponent<Graphic>()) {
        baseAlpha = g->color.a;
    }
    if (auto* image = GetObject().GetComponent<Image>()) baseSprite = image->sprite;
    moved = {};
    hasBase = true;
}

void Animator::Play(std::string_view state) {
    const AnimationClip* clip = Find(state);
    if (!clip) {
        Log::Error("animator on \"" + GetObject().Name() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    // A change of state keeps the base already captured; taking it again in mid-clip would count
    // the current offset twice.
    if (!hasBase) CaptureBase();
    current = clip->name;
    time = 0;
    finished = false;
    fromStart = true;
    Apply(*clip, 0);
}

void Animator::OnEnable() {
    if (states.empty()) return;
    // Captured anew on each enable, and before Play, which writes the first pose over these
    // values.
    CaptureBase();
    Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::OnDisable() {
    if (restoreOnDisable && hasBase) Restore();
}

void Animator::Restore() {
    RectTransform& rt = Transform();
    if (moved.scale) rt.localScale = baseScale;
    if (moved.rotation) rt.localEulerAngles = baseEuler;
    if (moved.position) rt.anchoredPosition = basePosition;
    if (moved.alpha) {
        if (auto* group = GetObject().GetComponent<CanvasGroup>()) {
            group->alpha = baseAlpha;
        } else if (auto* g = GetObject().GetComponent<Graphic>()) {
            g->color.a = baseAlpha;
        }
    }
    auto* image = GetObject().GetComponent<Image>();
    if (image && moved.frame && image->sprite == moved.frame) image->sprite = baseSprite;
    moved = {};
}

void Animator::Apply(const AnimationClip& clip, float t) {
    RectTransform& rt = Transform();
    // The flags add up over all states played since the last capture or restore, so a property
    // moved by an earlier clip is still put back when the current clip has no track for it.
    moved.scale = moved.scale || !clip.scale.empty();
    moved.rotation = moved.rotation || !clip.rotation.empty();
    moved.position = moved.position || !clip.offset.empty();
    moved.alpha = moved.alpha || !clip.alpha.empty();
    if (!clip.scale.empty()) rt.localScale = Sample(clip.scale, t);
    if (!clip.rotation.empty()) rt.localEulerAngles.z = Sample(clip.rotation, t);
    if (!clip.offset.empty()) rt.anchoredPosition = basePosition + Sample(clip.offset, t);
    if (!clip.alpha.empty()) {
        const float a = Sample(clip.alpha, t);
        if (auto* group = GetObject().GetComponent<CanvasGroup>()) {
            group->alpha = a;
        } else if (auto* g = GetObject().GetComponent<Graphic>()) {
            g->color.a = a;
        }
    }
    if (!clip.frames.empty()) {
        if (auto* image = GetObject().GetComponent<Image>()) moved.frame = image->sprite = SampleFrame(clip.frames, t);
    }
}

void Animator::Update() {
    const AnimationClip* clip = Find(current);
    if (!clip || finished) return;
    // Events fire when their time is after the start of the step, so a start of 0 would miss those
    // keyed at 0; -1 lets them in on the first step.
    const float before = fromStart ? -1.0f : time;
    fromStart = false;
    time += GetWorld().Time().deltaTime;
    // Keeps the divisor of fmod above zero for a clip of length 0.
    const float length = std::max(clip->length, 1e-4f);
    // Events whose time was passed in this step, including across a loop's wrap.
    auto fireBetween = [&](float from, float to) {
        for (const auto& e : clip->events) {
            if (e.time > from && e.time <= to) onEvent.Invoke(e.value);
        }
    };
    // With length 1, a step from 0.9 to 1.1 fires the events in (0.9, 1], wraps to 0.1, then fires
    // those from 0 up to 0.1.
    if (time >= length) {
        fireBetween(before, length);
        if (clip->loop) {
            time = std::fmod(time, length);
            fireBetween(-1.0f, time);
        } else {
            time = length;
            // The end state and last pose are set before listeners are told, and nothing runs
            // after them, so a listener can Play another state without having it overwritten.
            finished = true;
            Apply(*clip, length);
            onFinished.Invoke(clip->name);
            return;
        }
    } else {
        fireBetween(before, time);
    }
    Apply(*clip, time);
}

}  // namespace eng
