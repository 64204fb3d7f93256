#pragma once
// Templates of the one-off effects the play controller creates: the level-clear banner.

namespace eng {
class World;
}

namespace content {

class EffectTemplates {
public:
    static void Register(eng::World& world);
};

}  // namespace content
