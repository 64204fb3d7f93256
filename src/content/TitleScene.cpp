#include "content/TitleScene.h"

#include "content/ArtPaths.h"
#include "content/PlayScene.h"
#include "content/SceneKit.h"
#include "data/LocalizationManager.h"
#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "title/SceneButton.h"

namespace content {

void TitleScene::Build(eng::World& world, eng::Object& sceneRoot) {
    const SceneKit kit(world.GetResources());
    eng::Object& title = sceneRoot.CreateChild("Title");
    title.CreateChild("Camera").AddComponent<eng::Camera>();
    auto& music = title.CreateChild("BGM").AddComponent<eng::AudioSource>();
    music.clip = world.GetResources().GetClip(art::MUSIC_TITLE);
    music.loop = true;
    music.playOnAwake = true;
    music.SetVolume(SavedProgress(world.GetPrefs()).BgmVolume());

    eng::Object& ui = kit.Node(title, "UI", {}, {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT});
    ui.AddComponent<eng::Canvas>();
    const float scale = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
    ui.Transform().localScale = {scale, scale, 1};

    eng::Image& back = kit.Panel(ui, "imgTitleBackground", {1, 1, 1, 1});
    back.sprite = kit.Sprite(art::TITLE_BACKGROUND);
    kit.Image(ui, "imgTitle", art::TITLE_LOGO, {0, 1100}, {1800, 840});
    const bool korean = LocalizationManager::systemLanguage.rfind("ko", 0) == 0;
    kit.Image(ui, "imgTouch", art::TITLE_TOUCH_TEXT[korean ? 1 : 0], {0, -1350}, {1440, 220});

    // The whole screen is the start control.
    eng::Image& touch = kit.Panel(ui, "btnStart", eng::Color::Clear());
    touch.raycastTarget = true;
    auto& button = touch.GetObject().AddComponent<eng::Button>();
    button.targetGraphic = &touch;
    touch.GetObject().AddComponent<SceneButton>().sceneName = PlayScene::NAME;
}

}  // namespace content
