#pragma once
// The penguin an item or a glove summons: crosses the screen bobbing up and down and strikes the
// ice whenever its animation shows the attack frame (the sprite named "1"), at most once a
// second, with a burst of ice on itself. At the hurry speed of a level clear it only leaves.
#include <vector>

#include "creatures/Creature.h"
#include "engine/Task.h"
#include "engine/Vector.h"

class Penguin : public Creature {
public:
    static constexpr float ENTRY_X = 1400.0f;
    static constexpr float LEAVING_SPEED = 10.0f;  // at this speed or more it neither bobs nor strikes
    static constexpr float BOB_HEIGHT = 200.0f;    // either side of its centre height
    static constexpr float ATTACK_INTERVAL = 1.0f;
    static constexpr const char* ATTACK_FRAME = "1";

    float minPosY = -300.0f, maxPosY = 300.0f;
    std::vector<float> SpsChangeDelay;  // each frame's own time, by frame number
    float setPosY = 0;
    eng::Vec3 upAndDownDir{0, -1, 0};
    bool isUp = false;
    float timer = 0;

    void SetMoveSpeed(float f) { MoveSpeed = f; }
    int Attacks() const { return attacks; }
    // "crossing" or "leaving", for reports.
    const char* StateName() const { return MoveSpeed >= LEAVING_SPEED ? "leaving" : "crossing"; }
    bool CanBeTouched() const override { return false; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Each frame stays for its own time; a frame without one keeps the common delay.
    float FrameDelay(int frame) const override;

private:
    void UpAndDown();
    void Attack();

    bool counted = false;
    int attacks = 0;
};
