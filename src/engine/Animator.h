#pragma once
// Plays one of its content-defined states on its object. Enabling it restarts the default state;
// disabling it freezes the pose (or restores the pose it found, with restoreOnDisable).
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
    Event<const std::string&> onEvent;
    Event<const std::string&> onFinished;
};

}  // namespace eng
