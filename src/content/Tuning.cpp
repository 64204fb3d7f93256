/*
 * One function reads play.json into the game manager's tuning; the other copies values from an
 * already loaded PlayTuning and reads no file itself.
 */
#include "content/Tuning.h"

#include "data/PlayTuning.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "items/ItemManager.h"

namespace content {

void ApplyPlayTuning(GameManager& g, eng::World& world) {
    g.tuning = PlayTuning::Load(world.GetResources().Root() / "data" / "play.json");
}

void ApplyItemTuning(ItemManager& items, const PlayTuning& t) {
    items.cooltime_Torch = t.cooltime_Torch;
    items.cooltime_Santa = t.cooltime_Santa;
    items.cooltime_Penguin = t.cooltime_Penguin;
    items.cooltime_Sun = t.cooltime_Sun;
    // Assigning replaces each list whole, so its length follows the tuning and a second call
    // appends nothing.
    items.duration.assign(t.duration.begin(), t.duration.end());
    items.getItemPer.assign(t.getItemPer.begin(), t.getItemPer.end());
    items.getItem.assign(t.getItem.begin(), t.getItem.end());
}

}  // namespace content
