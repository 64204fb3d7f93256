/*
 * Looks up the reward picture before the bird is placed, fills in the reward through SetItem, and
 * on the first touch announces it, plays the sound and picture animation, and speeds the bird up.
 */
#include "creatures/Bird.h"

#include "data/AssetManager.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"

void Bird::Prepare() {
    eng::Object* item = GetObject().FindPath("Item/imgItem");
    imgItem = item ? item->GetComponent<eng::Image>() : nullptr;
    if (!imgItem)
        eng::Log::Error("bird \"" + GetObject().Name() +
                        "\" has no image at \"Item/imgItem\": its reward is not shown; add it to the template");
}

// The wait matters because Prepare sets imgItem during the start step; before that the picture
// could not be filled in.
eng::Task<> Bird::SetItem(int itemIndex_, int amount_) {
    while (!HasStarted()) co_await eng::NextFrame{};
    itemIndex = itemIndex_;
    if (imgItem && AssetManager::gAssetManager) imgItem->sprite = AssetManager::gAssetManager->GetSpItem(itemIndex);
    amount = amount_;
}

void Bird::Action() {
    if (isTouch) return;
    const eng::Vec2 at = rect ? rect->anchoredPosition : Transform().anchoredPosition;
    onTouched.Invoke(itemIndex, amount, {at.x, at.y, 0});
    if (GameManager::gGameManager) GameManager::gGameManager->PlayClip(ScConst::CLIP_BIRD);
    if (imgItem) {
        if (auto* anim = imgItem->GetObject().GetComponent<eng::Animator>()) {
            anim->SetEnabled(true);
            anim->Play("action");
        }
    }
    // Only the speed changes, so the bird flies on and is still removed past the edge.
    MoveSpeed = TOUCHED_SPEED;
    isTouch = true;
}
