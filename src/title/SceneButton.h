#pragma once
// Loads a scene when the button on its object is clicked.
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

class SceneButton : public eng::Component {
public:
    std::string sceneName;

protected:
    void Start() override {
        if (auto* button = GetObject().GetComponent<eng::Button>()) {
            click = button->OnClick().Subscribe([this] { GetWorld().LoadScene(sceneName); });
        }
    }

private:
    eng::Subscription click;
};
