/*
 * Loads the tuning for creatures and effects and fills a world with the game's templates and
 * scenes. Templates are registered at once, while scenes are registered as build functions to be
 * called later, so a scene can count on the templates being there.
 */
#include "content/Content.h"

#include "content/AttackerTemplates.h"
#include "content/CreatureTemplates.h"
#include "content/EffectTemplates.h"
#include "content/PlayScene.h"
#include "content/PoolTemplates.h"
#include "content/ShopContent.h"
#include "content/StartupScene.h"
#include "content/TitleScene.h"
#include "data/LifeTuning.h"
#include "engine/World.h"

namespace content {

void RegisterAll(eng::World& world) {
    // Read once, so a bad value is reported once however often the play scene is built.
    const LifeTuning life = LifeTuning::Load(world.GetResources().Root() / "data" / "life.json");
    // The pool templates must be in place before a play scene is built, because its pooling
    // manager fills the pools as soon as it is added.
    EffectTemplates::Register(world, life);
    PoolTemplates::Register(world, life);
    CreatureTemplates::Register(world, life);
    AttackerTemplates::Register(world, life);
    ShopContent::Register(world);
    // The tuning is a local here, so the builder keeps its own copy for every later build.
    world.GetScenes().Register(PlayScene::NAME,
                               [life](eng::World& w, eng::Object& root) { PlayScene::Build(w, root, life); });
    world.GetScenes().Register(TitleScene::NAME, TitleScene::Build);
    world.GetScenes().Register(StartupScene::NAME, StartupScene::Build);
}

const char* StartScene() { return StartupScene::NAME; }

const char* PlaySceneName() { return PlayScene::NAME; }

}  // namespace content
