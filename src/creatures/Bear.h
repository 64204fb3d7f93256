#pragma once
// The ad creature of the first band: it pops up out of an ice hole in place, stays a moment,
// sinks and is gone. At a level clear it is sent sliding away while it sinks.
#include "creatures/Creature.h"

class Bear : public Creature {
public:
    static constexpr float SPOT_X = 750.0f;

    int posNum = 0;  // 0 a random side, 1 or more the right, -1 or less the left
    float posY = -950.0f;
    bool isMove = false;

    void Action() override { TouchOnce(); }
    void SetMove(bool move);
    void SetMoveSpeed(float f) { MoveSpeed = f; }

protected:
    void Start() override;
    void Update() override;
};
