#pragma once
// Templates of the pooled effects and the flying coin: each a picture that plays its frames over
// its time out and carries the ScEnable that sends it back to its pool.

namespace eng {
class World;
}
struct LifeTuning;

namespace content {

class PoolTemplates {
public:
    static void Register(eng::World& world, const LifeTuning& tuning);
};

}  // namespace content
