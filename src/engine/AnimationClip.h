#pragma once
// A small keyframe clip defined by content: tracks of scale, rotation, alpha, position offset and
// sprite frames, plus named events at given times. Values between keys are interpolated linearly.
#include <string>
#include <vector>

#include "engine/Vector.h"

namespace eng {

struct Sprite;

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<Keyframe<Vec3>> scale;
    std::vector<Keyframe<float>> rotation;        // degrees about z
    std::vector<Keyframe<float>> alpha;           // of the object's graphic or group
    std::vector<Keyframe<Vec2>> offset;           // added to the anchored position at Play
    std::vector<Keyframe<const Sprite*>> frames;  // holds each frame until the next key
    std::vector<Keyframe<std::string>> events;

    // Evenly timed sprite frames over the clip's length.
    static AnimationClip Flipbook(std::string name, const std::vector<const Sprite*>& sprites, float fps,
                                  bool loop = true);
};

}  // namespace eng
