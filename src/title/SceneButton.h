#pragma once
// The binding of a start control: a click hands the scene name to the title's LoadScene, or loads
// the scene at once where there is no opening to play.
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"

class LoadScene;

class SceneButton : public eng::Component {
public:
    std::string sceneName;
    LoadScene* loader = nullptr;  // of the same scene

protected:
    void Start() override;

private:
    eng::Subscription click;
};
