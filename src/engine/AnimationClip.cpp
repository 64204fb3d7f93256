/*
 * Turns a list of sprites into a clip with one evenly spaced frame key per sprite.
 */
#include "engine/AnimationClip.h"

namespace eng {

AnimationClip AnimationClip::Flipbook(std::string name, const std::vector<const Sprite*>& sprites, float fps,
                                      bool loop) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    const float step = fps > 0 ? 1.0f / fps : 0.1f;
    for (std::size_t i = 0; i < sprites.size(); ++i) clip.frames.push_back({step * static_cast<float>(i), sprites[i]});
    // Three sprites at 10 fps get keys at 0, 0.1 and 0.2 and a length of 0.3, so the last one also
    // shows for a full step.
    clip.length = step * static_cast<float>(sprites.empty() ? 1 : sprites.size());
    return clip;
}

}  // namespace eng
