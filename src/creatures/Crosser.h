#pragma once
// A creature that enters at a random side at a random height, crosses the screen cycling its
// frames, reacts to one touch and is removed past the far edge. Subclasses differ in which way
// their picture faces and in what a touch gives.
#include "creatures/Creature.h"

class Crosser : public Creature {
public:
    static constexpr float ENTRY_X = 1400.0f;

    float minPosY = 300.0f, maxPosY = 1000.0f;  // anchored y range of the crossing

    void Action() override { TouchOnce(); }

protected:
    void Start() final;
    void Update() override;
    // Work before placing, such as finding widgets.
    virtual void Prepare() {}
    // The x scale for the side entered from: 1 for a picture that faces the way it travels.
    virtual float Facing(int side) const { return side == ScConst::LEFT ? 1.0f : -1.0f; }
};
