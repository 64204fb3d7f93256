/*
 * Moves a creature, plays its frames in a coroutine and destroys it once it is far past the side
 * opposite its entry. Both animation routines step the shared nowSpNum and draw through Show. The
 * isChange flag lets subclasses call ChangeSp on every update while only the first call starts a
 * routine.
 */
#include "creatures/Creature.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace {

constexpr float MIN_PAUSE = 2.0f;
// The frame before the top is held a little longer, on the way up and down.
constexpr float HOLD_EXTRA_MIN = 0.14f;
constexpr float HOLD_EXTRA_MAX = 0.22f;

}  // namespace

void Creature::Update() {
    Move();
    ChangeSp(true);
}

void Creature::Move() {
    if (MoveSpeed <= 0) return;
    Transform().Translate(moveDir * (MoveSpeed * Time().deltaTime));
}

void Creature::ChangeSp(bool isRepeat) {
    if (isChange) return;
    isChange = true;
    StartRoutine(isRepeat ? changeSpRepeat() : changeSpOnce());
}

void Creature::DestroyOverDistance() {
    if (!rect) return;
    const float x = rect->anchoredPosition.x;
    // The direction is the side entered from, so a creature from the LEFT leaves at positive x.
    if ((direction == ScConst::LEFT && x >= REMOVE_DISTANCE) ||
        (direction == ScConst::RIGHT && x <= -REMOVE_DISTANCE)) {
        DestroyThisObject();
    }
}

void Creature::DestroyThisObject() { GetObject().Destroy(); }

void Creature::TouchOnce() {
    if (isTouch) return;
    onTouched.Invoke();
    isTouch = true;
}

void Creature::Show(int frame) {
    if (img && frame >= 0 && frame < static_cast<int>(Sp.size())) img->sprite = Sp[static_cast<std::size_t>(frame)];
}

// Frames 0 .. Length-2 in turn: the wrap comes at Length-1, so templates repeat frame 0 at the end.
eng::Task<> Creature::changeSpRepeat() {
    // The delay is fetched again after each step, so a subclass can time frames separately through
    // FrameDelay.
    float changeTimer = FrameDelay(nowSpNum);
    const int length = static_cast<int>(Sp.size());
    for (;;) {
        changeTimer -= Time().deltaTime;
        if (changeTimer <= 0) {
            nowSpNum += 1;
            if (nowSpNum >= length - 1) nowSpNum = 0;
            Show(nowSpNum);
            changeTimer = FrameDelay(nowSpNum);
        }
        co_await eng::NextFrame{};
    }
}

// With five frames and nowSpNum at 0, it shows 1 to 4, pauses, shows 4 again, then 3, 2 and 1; the
// step to 0 destroys the creature instead of drawing.
eng::Task<> Creature::changeSpOnce() {
    bool isBack = false;
    float changeTimer = SpChangeDelay;
    const int length = static_cast<int>(Sp.size());
    for (;;) {
        changeTimer -= Time().deltaTime;
        if (changeTimer > 0) {
            co_await eng::NextFrame{};
            continue;
        }
        nowSpNum += isBack ? -1 : 1;
        if (isBack && nowSpNum < 1) {
            DestroyThisObject();
            co_return;
        }
        if (!isBack && nowSpNum >= length) {
            // Taking the larger value keeps the range valid when BackDelay is under 2; the pause
            // is then exactly 2 seconds.
            co_await eng::Seconds{Rng().Range(MIN_PAUSE, std::max(MIN_PAUSE, BackDelay))};
            isBack = true;
            nowSpNum = length - 1;
        }
        Show(nowSpNum);
        changeTimer = SpChangeDelay;
        if (nowSpNum == length - 2) changeTimer += Rng().Range(HOLD_EXTRA_MIN, HOLD_EXTRA_MAX);
        co_await eng::NextFrame{};
    }
}
