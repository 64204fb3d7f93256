#pragma once
// The title's start: the logo and the door start their opening animations, the touch prompt goes,
// and the chosen scene follows once the door has swung open.
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace eng {
class Animator;
class AudioSource;
class Object;
}  // namespace eng

class LoadScene : public eng::Component {
public:
    static constexpr float OPENING_SECONDS = 1.5f;

    // Objects of the same scene, so they live exactly as long as this component.
    eng::Animator* animTitle = nullptr;
    eng::Animator* animDoor = nullptr;
    eng::Object* objTouch = nullptr;
    eng::AudioSource* sfxDoor = nullptr;  // the door's creak, at the player's effect volume

    void LoadSceneByName(const std::string& strSceneName);
    eng::Task<> LoadSceneAfterSecond(std::string strSceneName, float fDelay);
    bool IsOpening() const { return opening; }

private:
    bool opening = false;
};
