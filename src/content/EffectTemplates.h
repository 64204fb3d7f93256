#pragma once
// Templates of the one-off effects the play controller creates: the level-clear banner.

namespace eng {
class World;
}
struct LifeTuning;

namespace content {

class EffectTemplates {
public:
    static void Register(eng::World& world, const LifeTuning& tuning);
};

}  // namespace content
