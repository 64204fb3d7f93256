#pragma once
// A bird that carries a reward (an item or gold) across the sky and hands it over when tapped.
#include "creatures/Crosser.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/Vector.h"

class Bird : public Crosser {
public:
    static constexpr float TOUCHED_SPEED = 8.0f;

    eng::Image* imgItem = nullptr;
    // Reward kind, amount and the bird's anchored position (z 0); separate from the plain
    // onTouched of the base, which a bird never raises.
    eng::Event<int, int, eng::Vec3> onTouched;

    // Gives the bird its reward as soon as its start step has found the reward picture.
    eng::Task<> SetItem(int itemIndex, int amount);
    void Action() override;
    void SetMoveSpeed(float f) { MoveSpeed = f; }
    void SetTouch(bool /*isTouch: every caller wants an untouchable bird*/) { isTouch = true; }

protected:
    void Prepare() override;
};
