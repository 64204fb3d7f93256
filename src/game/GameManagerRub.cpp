// GameManager: turning touches into rubs, the damage formula, glove abilities, the hand and the
// tap on a creature.
#include <algorithm>
#include <cmath>

#include "creatures/Creature.h"
#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/ScConst.h"
#include "items/ItemManager.h"
#include "scenery/PoolingManager.h"

namespace {

constexpr int MAX_HP = 999999999;
constexpr float RUB_PIXEL_FACTOR = 7.0f;  // damage per pixel moved, times glove power, over sensitivity
constexpr int FEVER_TAP_FACTOR = 10000;   // a fever tap is worth this many glove powers, over sensitivity
constexpr int DESKTOP_RUB_FACTOR = 100;
constexpr int CRUSH_ODDS = 1000;  // glove 4: one rub in this many crushes the block
constexpr float CRUSH_SHARE = 0.8f;
constexpr float SCORE_COLOR_SECONDS = 0.22f;
const eng::Vec2 HAND_OFFSET{-25.0f, 40.0f};  // the glove sits above-left of the finger

}  // namespace

// ---- rub paths ----

void GameManager::Rub_Mobile() {
    // The clear is tested before any damage is dealt, so a block emptied by a touch is noticed at
    // the next call.
    if (resHp <= 0) ActionClearGame();
    if (isAction) return;
    const int power = GetGlovePower();
    for (const eng::Touch& touch : GetInput().Touches()) {
        // A fever counts new taps, otherwise only moving fingers count. Each touch that qualifies
        // makes its own TouchRes call.
        if (isFever) {
            if (touch.phase != eng::TouchPhase::Began) continue;
            TouchRes(static_cast<int>(static_cast<float>(power * FEVER_TAP_FACTOR) / tuning.rubSensivity));
        } else {
            if (touch.phase != eng::TouchPhase::Moved) continue;
            const float moved = touch.deltaPosition.Length();
            // Ten pixels with glove power 3 and sensitivity 2 give 10 * 7 * 3 / 2 = 105; the cast
            // drops any fraction.
            TouchRes(static_cast<int>(moved * RUB_PIXEL_FACTOR * static_cast<float>(power) / tuning.rubSensivity));
        }
    }
}

// In a fever only the press itself is a rub, otherwise each call while the button is held, whether
// the pointer moves or not.
void GameManager::Rub_PC() {
    const eng::Input& input = GetInput();
    const bool rubbing = isFever ? input.GetMouseButtonDown(0) : input.GetMouseButton(0);
    if (rubbing) Rub_PC_();
}

void GameManager::Rub_PC_() {
    if (resHp <= 0) ActionClearGame();
    if (isAction) return;
    // Power 3 and sensitivity 2 give 3 * 100 / 2 = 150. A fever uses the same factor here and
    // gains only through FeverValue.
    TouchRes(static_cast<int>(static_cast<float>(GetGlovePower() * DESKTOP_RUB_FACTOR) / tuning.rubSensivity));
}

// Turns one rub into effects and damage, and the order counts: CheckFever runs before FeverValue
// reads isFever, and ShowTouchEff may take a witch bat's damage from resHp before the rub's own is
// subtracted.
void GameManager::TouchRes(int resRubValue) {
    CheckSound();
    CheckFever();
    ShowTouchEff();
    ActivateHitAnim();
    int damage = 0;
    // A crush takes its share of what is left: with 1000 remaining it removes 800 and leaves 200.
    // It replaces the normal damage, so fever and torch add nothing.
    if (nowHand == ScConst::GLOVE_CRUSHER && Rng().Range(0, CRUSH_ODDS) == 0) {
        damage = static_cast<int>(static_cast<float>(resHp) * CRUSH_SHARE);
    } else {
        const float f = FeverValue();
        const float t = TorchValue();
        // The product is cut to a whole number twice, after the fever and after the torch: 7 with
        // factors 1.5 and 2 becomes 10, then 20, not 21.
        damage = static_cast<int>(t * static_cast<float>(static_cast<int>(f * static_cast<float>(resRubValue))));
    }
    DamageOnce(damage);
}

// Shared by rubs, bats and the light strike. Reaching zero does not start the clear here; the rub
// methods do that when they next find resHp at zero.
void GameManager::DamageOnce(int nDamage) {
    // Widened so that the subtraction cannot overflow an int. With 5 left, a damage of 12 gives
    // -7, which the clamp raises to 0.
    const long long next = static_cast<long long>(resHp) - nDamage;
    resHp = static_cast<int>(std::clamp<long long>(next, 0, MAX_HP));
    ShowScore(resHp);
    ChangeIceSp();
}

int GameManager::GetGlovePower() const {
    return AssetManager::gAssetManager ? AssetManager::gAssetManager->GetGlovePower(nowHand) : 1;
}

float GameManager::FeverValue() {
    const bool upgraded = FlagSet(ClientData::UPGRADE_FEVER);
    // Drawn even outside a fever, where 1 is returned instead. In a fever, a draw of 3.5 with
    // UnicornFeverValue at 2 gives 7.
    const float drawn = upgraded ? Rng().Range(3.0f, 4.0f) : Rng().Range(1.5f, 2.0f);
    return isFever ? drawn * UnicornFeverValue : 1.0f;
}

// Besides returning the factor, this brings the score colour in line with the torch, so TouchRes
// relies on it for more than damage. The factor is 2 under a torch, or 6 once ControlHand has set
// UnicornItemValue to 3.
float GameManager::TorchValue() {
    ChangeScoreColor();
    return itemManager && itemManager->usingTorch ? UnicornItemValue * 2.0f : 1.0f;
}

void GameManager::ChangeScoreColor() {
    if (!txScore) return;
    const bool torch = itemManager && itemManager->usingTorch;
    // isScoreColorChange holds the state last tweened to, so the tween starts once per switch and
    // not again at each rub.
    if (torch == isScoreColorChange) return;
    isScoreColorChange = torch;
    Tween()
        .ColorTo(txScore->GetObject(), txScore->color, torch ? scoreChangeColor : scoreOriginColor, SCORE_COLOR_SECONDS)
        .SetEase(eng::Ease::Linear);
}

// ---- glove abilities ----

void GameManager::ControlHand() {
    // Everything is reset first, so a glove's bonus is gone at the first call after another glove
    // is put on. Readers of these fields see the values of the latest call.
    WitchValue = 0;
    LightValue = 0;
    starValue = 0;
    santaValueAttackRatio = 1;
    santaValueAttackTimePlus = 0;
    SnackValue = 1;
    UnicornItemValue = 1;
    UnicornFeverValue = 1;
    switch (nowHand) {
        case ScConst::GLOVE_STAR: starValue = 7; break;
        case ScConst::GLOVE_SANTA:
            santaValueAttackRatio = 2;
            santaValueAttackTimePlus = 5;
            break;
        case ScConst::GLOVE_LIGHT: {
            // The strike is showing exactly while the one light effect is out of its pool; a pool
            // that was never filled shows no strike, so it must not deal damage every tick.
            PoolingManager* pools = PoolingManager::gPoolingManager;
            if (pools && pools->LightStrikeShowing()) {
                LightValue = Rng().Range(tuning.minLightValue, tuning.maxLightValue + 1);
                DamageOnce(LightValue);
            }
            break;
        }
        case ScConst::GLOVE_QUESTION:
            questionTimer += Time().deltaTime;
            if (questionTimer >= tuning.questionDelay) {
                questionTimer = 0;
                // Gold comes in 80 of 100 cases. The other 20 are split again at 55 and 90, which
                // makes 11 percent for SANTA, 7 for PENGUIN and 2 for SUN overall.
                if (Rng().Range(0, 100) < 80) {
                    GetItem_Animation(ScConst::GOLD, Rng().Range(5, 51), {0, 0, 0});
                } else {
                    const int gift = Rng().Range(0, 100);
                    if (gift < 55) {
                        PlayClip(ScConst::CLIP_SANTA);
                        CreateItem(ScConst::SANTA);
                    } else if (gift < 90) {
                        CreateItem(ScConst::PENGUIN);
                    } else {
                        CreateItem(ScConst::SUN);
                    }
                }
            }
            break;
        case ScConst::GLOVE_SNACK: SnackValue = 10; break;
        case ScConst::GLOVE_UNICORN:
            UnicornItemValue = 3;
            UnicornFeverValue = 2;
            break;
        default: break;
    }
}

void GameManager::ShowTouchEff() {
    PoolingManager* pools = PoolingManager::gPoolingManager;
    if (!pools) return;
    // Advances only when this method is called, and TouchRes calls it per rub, so time without
    // rubbing does not count towards the next effect.
    touchEffTimer += Time().deltaTime;
    if (touchEffTimer >= tuning.touchEffDelay) {
        touchEffPos = {Rng().Range(-500.0f, 500.0f), Rng().Range(-150.0f, 150.0f), -100.0f};
        // Integer division picks the effect set: level 45 gives 45 / 30 = 1. If no object comes
        // back, the timer stays full and the next call asks again.
        eng::Object* eff = pools->GetTouchEff(nowLevel / ScConst::LEVELS_PER_RUB_EFFECT);
        if (!eff) return;
        eff->Transform().anchoredPosition = touchEffPos.XY();
        eff->SetActive(true);
        touchEffTimer = 0;
    }
    if (isFever) {
        eng::Object* eff = pools->GetTouchEffFever();
        if (!eff) return;
        if (gameCamera) {
            const eng::Vec2 pointer = GetInput().MousePosition();
            eng::Vec3 p = gameCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
            p.z = 10;
            eff->Transform().SetPosition(p);
        }
        eff->SetActive(true);
        if (nowHand == ScConst::GLOVE_GOLDEN) GetItem_Animation(ScConst::GOLD, Rng().Range(5, 10), {0, 0, 0});
    }
    if (nowHand == ScConst::GLOVE_LIGHT) {
        createLightTimer += Time().deltaTime;
        if (createLightTimer >= createLightDelay) {
            eng::Object* eff = pools->GetTouchEffLight();
            if (!eff) return;
            // Switching this object on is what starts the strike: ControlHand deals its damage for
            // as long as the pool reports it showing.
            eff->SetActive(true);
            createLightDelay = Rng().Range(tuning.minCreateLightDelay, tuning.maxCreateLightDelay);
            createLightTimer = 0;
        }
    } else if (nowHand == ScConst::GLOVE_WITCH) {
        // Of the 100 outcomes, 0 brings the special bat and 1 to 9 the normal one, so a rub has a
        // 1 and a 9 percent chance.
        const int roll = Rng().Range(0, 100);
        if (roll >= 10) return;
        const bool special = roll == 0;
        eng::Object* bat = special ? pools->GetTouchEffBatSpecial() : pools->GetTouchEffBatNormal();
        if (!bat) return;
        bat->Transform().SetLocalPosition({Rng().Range(-400.0f, 400.0f), Rng().Range(-400.0f, 400.0f), 0});
        bat->SetActive(true);
        Tween().LocalMove(*bat, {Rng().Range(-800.0f, 800.0f), Rng().Range(-800.0f, 800.0f), 0}, 1.0f);
        const int batDamage = Rng().Range(tuning.minDamageWitchValue, tuning.maxDamageWitchValue);
        WitchValue = special ? 2 * batDamage : batDamage;
        DamageOnce(WitchValue);
        if (special) GetItem_Animation(ScConst::GOLD, 50, {0, 0, 0});
    }
}

// ---- the hand ----

void GameManager::ShowHand() {
    if (!imgHand) return;
    eng::Object& hand = imgHand->GetObject();
    if (!GetInput().GetMouseButton(0)) {
        if (hand.ActiveSelf()) HideHand();
        return;
    }
    const eng::Vec2 pointer = GetInput().MousePosition() + HAND_OFFSET;
    const eng::Sprite* glove = AssetManager::gAssetManager ? AssetManager::gAssetManager->GetSpGlove(nowHand) : nullptr;
    if (imgHand->sprite != glove) {
        imgHand->sprite = glove;
        imgHand->color = eng::Color::White();
    }
    if (gameCamera) {
        eng::Vec3 p = gameCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
        p.z = 0;
        hand.Transform().SetPosition(p);
    }
    hand.SetActive(true);
    // A direct index without a range test: nowHand must be a valid slot of handEff whenever the
    // button is held.
    eng::Object* effect = handEff[static_cast<std::size_t>(nowHand)];
    const bool torchShown = imgTorch && imgTorch->ActiveSelf();
    if (!torchShown && effect && !effect->ActiveSelf()) effect->SetActive(true);
}

void GameManager::HideHand() {
    if (imgHand) imgHand->GetObject().SetActive(false);
}

// Changes how the hand looks and leaves nowHand alone. A negative n restores glove 0 without a
// torch and ignores useTorch. ItemManager passes true on lighting a torch and false, with nowHand,
// when it ends.
void GameManager::SetHand(int n, bool useTorch) {
    if (!imgHand) return;
    const AssetManager* assets = AssetManager::gAssetManager;
    if (n < 0) {
        imgHand->SetEnabled(true);
        imgHand->sprite = assets ? assets->GetSpGlove(0) : nullptr;
        if (imgTorch) imgTorch->SetActive(false);
        return;
    }
    imgHand->SetEnabled(!useTorch);
    imgHand->sprite = assets ? assets->GetSpGlove(n) : nullptr;
    if (imgTorch) imgTorch->SetActive(useTorch);
    // Glove effects are only switched off here; ShowHand turns the one for nowHand back on at a
    // press once the torch object is hidden.
    if (useTorch) {
        for (eng::Object* e : handEff) {
            if (e) e->SetActive(false);
        }
    }
}

void GameManager::SetNowHand(int n) {
    for (eng::Object* e : handEff) {
        if (e) e->SetActive(false);
    }
    if (n >= 0 && n < static_cast<int>(handEff.size()) && handEff[static_cast<std::size_t>(n)]) {
        handEff[static_cast<std::size_t>(n)]->SetActive(true);
    }
    nowHand = n;
}

void GameManager::ActivateHitAnim() {
    if (animIce && !animIce->Enabled()) animIce->SetEnabled(true);
}

void GameManager::StopHitAnim() {
    if (animIce && animIce->Enabled()) animIce->SetEnabled(false);
}

// ---- pointer tests ----

void GameManager::RayCast() {
    if (!GetInput().GetMouseButtonUp(0) || !gameCamera) return;
    ray = gameCamera->ScreenPointToRay(GetInput().MousePosition());
    hit = eng::Physics2D::Raycast(GetWorld(), ray.origin.XY(), ray.direction.XY());
    if (!hit) return;
    if (auto* creature = hit.collider->GetObject().GetComponent<Creature>()) creature->Action();
}

bool GameManager::IsPointerOverUI(eng::Vec2 touchPos) const {
    return GetWorld().GetUiEvents().IsPointerOverUI(touchPos);
}

eng::Vec2 GameManager::WorldToCanvasPosition(const eng::Camera& cam, eng::Vec3 pos,
                                             const eng::RectTransform& rect) const {
    // Scales the viewport fraction to the rectangle and moves the origin to its centre: x of 0.75
    // on a width of 800 gives 600 - 400 = 200.
    const eng::Vec3 v = cam.WorldToViewportPoint(pos);
    const eng::Vec2 size = rect.Size();
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}
