/*
 * Brings a figure in from a random side, hops it to a random spot and removes it after a timed
 * stay. Update walks it until Move starts the jump tween, whose completion calls Land; Land starts
 * the coroutine that waits, fades and ends in EndStay. A second coroutine swaps the pictures
 * meanwhile. The counted flag tracks its share of the game manager's count, which EndStay or
 * OnDestroy gives back, whichever comes first.
 */
#include "creatures/Santa.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "popups/PopupManager.h"

namespace {

bool HeldUp() {
    const GameManager* game = GameManager::gGameManager;
    const PopupManager* popups = PopupManager::gPopupManager;
    return (game && game->isAction) || (popups && popups->IsOpenPopup());
}

}  // namespace

void Santa::Start() {
    // Anchored at the parent's bottom centre, pivot at the feet, so the heights are foot heights.
    eng::RectTransform& r = Transform();
    r.pivot = {0.5f, 0.0f};
    r.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    img = GetObject().GetComponent<eng::Image>();
    rect = &r;
    direction = Rng().Range(0, 2) == 0 ? ScConst::LEFT : ScConst::RIGHT;
    const bool fromLeft = direction == ScConst::LEFT;
    const float landingY = Rng().Range(minPosY, maxPosY);
    const float walkingY = Rng().Range(minPosY, maxPosY);
    r.anchoredPosition = {fromLeft ? -ENTRY_X : ENTRY_X, walkingY};
    destination = {Rng().Range(-LANDING_SPREAD, LANDING_SPREAD), landingY, 0};
    r.localScale = {fromLeft ? 1.0f : -1.0f, 1, 1};
    moveDir = {fromLeft ? 1.0f : -1.0f, 0, 0};
    santaNum = Rng().Range(0, 2);
}

void Santa::Update() {
    Move();
    ChangeSp();
}

void Santa::Move() {
    if (MoveSpeed <= 0 || isAttack || HeldUp()) return;
    const float x = Transform().anchoredPosition.x;
    // The window works from both sides: with destination.x at 100 the hop may start anywhere from
    // -200 to 400, so near -200 when coming from the left and near 400 from the right. The random
    // offset then shifts the landing: -250 would put it at -150.
    if (x >= destination.x - JUMP_WINDOW && x <= destination.x + JUMP_WINDOW) {
        const float offset = static_cast<float>(Rng().Range(-300, 300));
        Tween()
            .AnchorJump(GetObject(), {destination.x + offset, destination.y}, JUMP_HEIGHT, 1, JUMP_SECONDS)
            .OnComplete([this] { Land(); });
        // Set at take-off, not at landing: from the next frame Move returns early, so no second
        // jump can start, and FramesNow already picks the attack pictures.
        isAttack = true;
    }
    Transform().Translate(moveDir * (MoveSpeed * Time().deltaTime));
}

void Santa::ChangeSp() {
    if (isChange) return;
    isChange = true;
    StartRoutine(ChangeSpRepeat());
}

void Santa::Land() {
    changeTimer = 0;
    nowSpNum = 0;
    if (santaSp && !santaSp->empty() && img) img->sprite = santaSp->front();
    landed = true;
    counted = true;
    if (GameManager* game = GameManager::gGameManager) game->AddCount_Santa(GetObject());
    StartRoutine(DestroyWaitForSec());
}

eng::Task<> Santa::DestroyWaitForSec() {
    float timer = 0;
    for (;;) {
        timer += Time().deltaTime;
        const GameManager* game = GameManager::gGameManager;
        // Read afresh every frame, so a changed duration also applies to a Santa that has already
        // landed. With no game manager the stay is 0 and the fade begins at once.
        const int stay = game ? game->GetSantaDuration() : 0;
        if (timer >= static_cast<float>(stay)) break;
        co_await eng::NextFrame{};
    }
    fading = true;
    if (!group) {
        EndStay();
        co_return;
    }
    Tween().FloatTo(GetObject(), group->alpha, 0.0f, FADE_SECONDS).SetEase(eng::Ease::Linear).OnComplete([this] {
        EndStay();
    });
}

void Santa::EndStay() {
    if (counted && GameManager::gGameManager) GameManager::gGameManager->DecreaseCount_Santa();
    // Cleared before the destroy, so OnDestroy does not lower the count a second time.
    counted = false;
    DestroyThisObject();
}

// Destroyed another way (a scene change mid-fade): the count must still come down once.
void Santa::OnDestroy() {
    if (counted && GameManager::gGameManager) GameManager::gGameManager->DecreaseCount_Santa();
    counted = false;
}

const std::vector<const eng::Sprite*>& Santa::FramesNow() const {
    if (isAttack) return santaNum == 0 ? spAttack_1 : spAttack_2;
    return santaNum == 0 ? spRun_1 : spRun_2;
}

// As in every frame cycle, the set's last entry closes the loop and is never shown itself.
eng::Task<> Santa::ChangeSpRepeat() {
    changeTimer = SpChangeDelay;
    santaSp = nullptr;
    for (;;) {
        changeTimer -= Time().deltaTime;
        if (changeTimer <= 0) {
            nowSpNum += 1;
            santaSp = &FramesNow();
            const int length = static_cast<int>(santaSp->size());
            // With five entries the index runs from 0 to 3, because 4 meets length - 1 and wraps.
            // An empty set also gives 0, and the next check then keeps it from being read.
            if (nowSpNum >= length - 1) nowSpNum = 0;
            if (img && nowSpNum < length) img->sprite = (*santaSp)[static_cast<std::size_t>(nowSpNum)];
            changeTimer = SpChangeDelay;
        }
        co_await eng::NextFrame{};
    }
}

const char* Santa::StateName() const {
    if (fading) return "fading";
    if (landed) return "attacking";
    return isAttack ? "jumping" : "walking";
}
