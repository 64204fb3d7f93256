#pragma once
// The binding of a start control: a click hands the scene name to the title's LoadScene, or loads
// the scene at once where there is no opening to play. On a keyboard, its keys press it as a tap does.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Subscription.h"

namespace eng {
class Button;
}  // namespace eng

class LoadScene;

class SceneButton : public eng::Component {
public:
    std::string sceneName;
    LoadScene* loader = nullptr;  // of the same scene
    std::vector<eng::Key> keys;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Button* button = nullptr;
    eng::Subscription click;
};
