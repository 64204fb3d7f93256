#include "content/Tuning.h"

#include "data/PlayTuning.h"
#include "engine/World.h"
#include "game/GameManager.h"

namespace content {

void ApplyPlayTuning(GameManager& g, eng::World& world) {
    g.tuning = PlayTuning::Load(world.GetResources().Root() / "data" / "play.json");
}

}  // namespace content
