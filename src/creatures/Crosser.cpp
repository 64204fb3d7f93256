/*
 * Picks a random entry side, height and travel direction, then moves, animates and checks for
 * removal on each update. Prepare runs first, so subclasses have their widgets before placement.
 */
#include "creatures/Crosser.h"

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

void Crosser::Start() {
    Prepare();
    direction = Rng().Range(0, 2) == 0 ? ScConst::LEFT : ScConst::RIGHT;
    const bool fromLeft = direction == ScConst::LEFT;
    Transform().anchoredPosition = {fromLeft ? -ENTRY_X : ENTRY_X, Rng().Range(minPosY, maxPosY)};
    Transform().localScale = {Facing(direction), 1, 1};
    moveDir = {fromLeft ? 1.0f : -1.0f, 0, 0};
}

void Crosser::Update() {
    Move();
    ChangeSp(true);
    DestroyOverDistance();
}
