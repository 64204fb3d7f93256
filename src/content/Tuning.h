#pragma once
// Puts the designers' tuning values from assets/data/play.json on the play scene's objects.

namespace eng {
class World;
}
class GameManager;

namespace content {

void ApplyPlayTuning(GameManager& manager, eng::World& world);

}  // namespace content
