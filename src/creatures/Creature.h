#pragma once
// Base of every character that crosses or visits the play screen: straight travel in world units
// along its own axes, a frame animation (a repeating cycle, or a one-shot rise and fall that ends
// the creature), removal once it is well off screen, and the touch contract the play controller
// calls through Action() when a tap's 2D ray hits the creature's collider.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/Vector.h"
#include "rules/ScConst.h"

namespace eng {
class Image;
class RectTransform;
struct Sprite;
}  // namespace eng

class Creature : public eng::Component {
public:
    static constexpr float DEFAULT_MOVE_SPEED = 2.7f;
    static constexpr float REMOVE_DISTANCE = 2000.0f;  // anchored x beyond which it has left

    float MoveSpeed = DEFAULT_MOVE_SPEED;  // world units a second; 0 or less stands still
    float SpChangeDelay = 0.1f;            // seconds a frame stays
    float BackDelay = 4.0f;                // longest pause at the top of the one-shot (at least 2)
    bool isTouch = false;
    int itemIndex = ScConst::GOLD;
    int amount = 0;
    std::vector<const eng::Sprite*> Sp;
    eng::Image* img = nullptr;
    eng::RectTransform* rect = nullptr;
    bool isChange = false;
    eng::Event<> onTouched;

    void Move();
    // Starts the frame animation once; later calls change nothing.
    virtual void ChangeSp(bool isRepeat);
    virtual void Action() {}
    virtual void DestroyOverDistance();
    void DestroyThisObject();
    // Whether a tap would still get a reaction.
    virtual bool CanBeTouched() const { return !isTouch; }

    int NowSpNum() const { return nowSpNum; }
    int Direction() const { return direction; }

protected:
    void Update() override;
    // The reaction of every creature without a reward: the touched handlers run once.
    void TouchOnce();
    eng::Task<> changeSpRepeat();
    // How long a frame of the repeating cycle stays; one delay for all unless a creature times each.
    virtual float FrameDelay(int /*frame*/) const { return SpChangeDelay; }
    eng::Task<> changeSpOnce();
    void Show(int frame);

    int nowSpNum = 0;
    int direction = ScConst::LEFT;
    eng::Vec3 moveDir{};
};
