/*
 * Ties a click on the Button beside it to a scene change, and sends the keyboard through that same
 * button, so tap and key share one path.
 */
#include "title/SceneButton.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "title/LoadScene.h"

void SceneButton::Start() {
    button = GetObject().GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error("SceneButton on " + GetObject().Name() + " has no Button beside it; add one");
        return;
    }
    click = button->OnClick().Subscribe([this] {
        if (loader) {
            loader->LoadSceneByName(sceneName);
        } else {
            GetWorld().LoadScene(sceneName);
        }
    });
}

void SceneButton::Update() {
    // Start leaves this null when the object has no Button.
    if (!button) return;
    const eng::Input& input = GetInput();
    for (eng::Key key : keys) {
        if (input.GetKeyDown(key)) {
            button->Press();
            // One press a frame, even when two of the keys go down together.
            return;
        }
    }
}
