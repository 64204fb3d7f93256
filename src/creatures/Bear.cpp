/*
 * Puts the bear at a fixed spot, plays its one-shot animation and moves it only while isMove is
 * set.
 */
#include "creatures/Bear.h"

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

void Bear::Start() {
    // With posNum 0, a roll of 1 gives the left and 0 the right.
    const int r = Rng().Range(0, 2);
    Transform().anchoredPosition = {posNum < r ? -SPOT_X : SPOT_X, posY};
}

void Bear::Update() {
    ChangeSp(false);
    if (isMove) Move();
    DestroyOverDistance();
}

void Bear::SetMove(bool move) {
    isMove = move;
    moveDir = {-1, 0, 0};
}
