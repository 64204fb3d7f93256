#include "content/Content.h"

#include "content/EffectTemplates.h"
#include "content/PlayScene.h"
#include "content/TitleScene.h"
#include "engine/World.h"

namespace content {

void RegisterAll(eng::World& world) {
    EffectTemplates::Register(world);
    world.GetScenes().Register(PlayScene::NAME, PlayScene::Build);
    world.GetScenes().Register(TitleScene::NAME, TitleScene::Build);
}

const char* StartScene() { return PlayScene::NAME; }

}  // namespace content
