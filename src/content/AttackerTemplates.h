#pragma once
// Templates of the summoned attackers ("Santa", "Penguin", "Sun") and of the penguin's burst
// ("EffPenguinAttack"), laid out for the generated art, with their tuning values.

namespace eng {
class World;
}
struct LifeTuning;

namespace content {

class AttackerTemplates {
public:
    static void Register(eng::World& world, const LifeTuning& tuning);
};

}  // namespace content
