#include "content/StartupScene.h"

#include "content/ArtPaths.h"
#include "content/SceneKit.h"
#include "data/LocalizationManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "leaderboard/GameServiceManager.h"
#include "title/StartupManager.h"

namespace content {

void StartupScene::Build(eng::World& world, eng::Object& sceneRoot) {
    const SceneKit kit(world.GetResources());
    eng::Object& startup = sceneRoot.CreateChild("Startup");
    startup.CreateChild("Camera").AddComponent<eng::Camera>();
    // While a fetched table is on its way the screen shows the title's sky, not a black window.
    eng::Object& ui =
        kit.Node(startup, "UI", {}, {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT});
    ui.AddComponent<eng::Canvas>();
    const float scale = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
    ui.Transform().localScale = {scale, scale, 1};
    kit.Panel(ui, "imgStartupBackground", {1, 1, 1, 1}).sprite = kit.Sprite(art::TITLE_BACKGROUND);

    // The managers that outlive the scene: the table first, so the start-up finds it.
    startup.CreateChild("LocalizationManager").AddComponent<LocalizationManager>();
    startup.CreateChild("GameServiceManager").AddComponent<GameServiceManager>();
    startup.CreateChild("StartupManager").AddComponent<StartupManager>();
}

}  // namespace content
