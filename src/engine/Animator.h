#pragma once
// Plays one of its content-defined states on its object. Enabling it restarts the default state;
// disabling it freezes the pose, or with restoreOnDisable puts back what its clips moved. A sprite
// is put back only while it is still the animator's own frame: one the game set since stays.
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace eng {

class Animator : public Component {
public:
    std::vector<AnimationClip> states;
    std::string defaultState;  // the first state when empty
    bool restoreOnDisable = false;

    // Restarts the named state from its beginning; an unknown state is logged and ignored.
    void Play(std::string_view state);
    const std::string& CurrentState() const { return current; }
    float StateTime() const { return time; }
    bool IsFinished() const { return finished; }

    Event<const std::string&>& OnAnimationEvent() { return onEvent; }
    Event<const std::string&>& OnStateFinished() { return onFinished; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const AnimationClip* Find(std::string_view state) const;
    void CaptureBase();
    void Apply(const AnimationClip& clip, float t);
    void Restore();

    std::string current;
    float time = 0;
    bool finished = false;
    bool fromStart = false;  // the first step after Play also fires the events keyed at time 0
    bool hasBase = false;
    Vec3 baseScale{1, 1, 1};
    Vec3 baseEuler{};
    Vec2 basePosition{};
    float baseAlpha = 1;
    const Sprite* baseSprite = nullptr;
    // What the clips have changed since the base was captured; nothing else is restored.
    struct Moved {
        bool scale = false, rotation = false, position = false, alpha = false;
        const Sprite* frame = nullptr;  // the last frame shown, null when no frame was
    } moved;
    Event<const std::string&> onEvent;
    Event<const std::string&> onFinished;
};

}  // namespace eng
