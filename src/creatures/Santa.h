#pragma once
// The Santa an item or a glove summons: walks in from a side, hops onto the block, and while it
// rides there the play controller melts the block in proportion to the Santas counted; after its
// stay it fades out and removes itself. Touches do nothing to it.
#include <vector>

#include "creatures/Creature.h"
#include "engine/Task.h"
#include "engine/Vector.h"

namespace eng {
class CanvasGroup;
}

class Santa : public Creature {
public:
    static constexpr float ENTRY_X = 1400.0f;
    static constexpr float LANDING_SPREAD = 150.0f;  // landing spots lie this far either side of the centre
    static constexpr float JUMP_WINDOW = 300.0f;     // it hops once this close to its spot
    static constexpr float JUMP_HEIGHT = 100.0f;
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.5f;

    float minPosY = 1250.0f, maxPosY = 1500.0f;  // feet height above the bottom of the parent
    eng::Vec3 destination{};
    std::vector<const eng::Sprite*> spRun_1, spRun_2, spAttack_1, spAttack_2;
    int santaNum = 0;
    bool isAttack = false;
    float changeTimer = 0;
    const std::vector<const eng::Sprite*>* santaSp = nullptr;
    eng::CanvasGroup* group = nullptr;  // faded at the end of the stay

    void Move();
    void ChangeSp();
    // Counted by the play controller from landing until the fade ends.
    bool IsCounted() const { return counted; }
    // The play controller has already taken this Santa out of its count.
    void Uncount() { counted = false; }
    // "walking", "jumping", "attacking" or "fading", for reports.
    const char* StateName() const;
    bool CanBeTouched() const override { return false; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Land();
    void EndStay();
    eng::Task<> DestroyWaitForSec();
    eng::Task<> ChangeSpRepeat();
    const std::vector<const eng::Sprite*>& FramesNow() const;

    bool counted = false;
    bool landed = false;
    bool fading = false;
};
