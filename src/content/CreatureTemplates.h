#pragma once
// Templates of the passing creatures ("Bird", "Bear", "Chicken", "Citrus", "Cloud", "Icecream",
// "Snowman"): the picture with its frames, the hit area a tap's ray finds, the behaviour with its
// tuning values, and for the bird its reward picture.

namespace eng {
class World;
}
struct LifeTuning;

namespace content {

class CreatureTemplates {
public:
    static void Register(eng::World& world, const LifeTuning& tuning);
};

}  // namespace content
