#include "content/Tuning.h"

#include "data/PlayTuning.h"
#include "engine/World.h"
#include "game/GameManager.h"

namespace content {

void ApplyPlayTuning(GameManager& g, eng::World& world) {
    const PlayTuning t = PlayTuning::Load(world.GetResources().Root() / "data" / "play.json");
    g.feverDecrease = t.feverDecrease;
    g.rubSensivity = t.rubSensivity;
    g.touchEffDelay = t.touchEffDelay;
    g.minCreateDelay = t.minCreateDelay;
    g.maxCreateDelay = t.maxCreateDelay;
    g.santaDamage = t.santaDamage;
    g.santaDuration = t.santaDuration;
    g.penguinDamage = t.penguinDamage;
    g.sunDamage = t.sunDamage;
    g.sunAttackDelay = t.sunAttackDelay;
    g.minCreateAdsDelay = t.minCreateAdsDelay;
    g.maxCreateAdsDelay = t.maxCreateAdsDelay;
    g.minAnimDuration = t.minAnimDuration;
    g.maxAnimDuration = t.maxAnimDuration;
    g.easyAnimType = t.easyAnimType;
    g.minCreateLightDelay = t.minCreateLightDelay;
    g.maxCreateLightDelay = t.maxCreateLightDelay;
    g.minLightValue = t.minLightValue;
    g.maxLightValue = t.maxLightValue;
    g.minDamageWitchValue = t.minDamageWitchValue;
    g.maxDamageWitchValue = t.maxDamageWitchValue;
    g.questionDelay = t.questionDelay;
}

}  // namespace content
