#pragma once
// The sun an item or a glove summons: drifts in from a side, raises its sunglasses, fires two
// beams at the ice for two seconds (a hit every sunAttackDelay), lowers the sunglasses and drifts
// back out the way it came. Touches do nothing to it.
#include <vector>

#include "creatures/Creature.h"
#include "engine/Task.h"

namespace eng {
class Image;
class Object;
struct Template;
}  // namespace eng
class SunRotate;

class Sun : public Creature {
public:
    static constexpr float ENTRY_X = 1400.0f;
    static constexpr float STOP_X = 800.0f;  // it stops once this close to the centre
    static constexpr float LEAVING_SPEED = 7.0f;
    static constexpr float HURRY_SPEED = 10.0f;  // at this speed or more it neither drifts nor fires
    static constexpr float FIRE_SECONDS = 2.0f;

    float posY = 1000.0f;
    std::vector<const eng::Sprite*> spFace;  // calm, in between, firing
    // The parts of the template, by object: the engine's transforms do not lead back to theirs.
    eng::Object* back = nullptr;
    eng::Image* backImage = nullptr;
    eng::Object* border = nullptr;
    eng::Object* face = nullptr;
    eng::Object* sunglasses = nullptr;
    const eng::Template* attackEff = nullptr;
    float timer = 0;
    bool isAttack = false;
    bool isFire = false;

    void DestroyOverDistance() override;
    int Hits() const { return hits; }
    // "entering", "preparing", "firing", "cooling" or "leaving", for reports.
    const char* StateName() const;
    bool CanBeTouched() const override { return false; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SunMove();
    void Attack();
    eng::Task<> AttackMotion();
    eng::Task<> SunglassesUp();
    void StartFiring();
    void StopFiring();
    void ShowFace(int n);
    void SetRotators(float speed);
    void AddBeam(eng::Vec2 place);
    float Side() const { return direction == ScConst::LEFT ? 1.0f : -1.0f; }

    bool counted = false;
    bool fired = false;
    int hits = 0;
};
