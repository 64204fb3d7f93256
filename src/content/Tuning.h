#pragma once
// Puts the designers' tuning values from assets/data/play.json on the play scene's objects.

namespace eng {
class World;
}
class GameManager;
class ItemManager;
struct PlayTuning;

namespace content {

void ApplyPlayTuning(GameManager& manager, eng::World& world);
// The item manager's cooldowns, burn time, reward weights and starting found flags.
void ApplyItemTuning(ItemManager& items, const PlayTuning& tuning);

}  // namespace content
