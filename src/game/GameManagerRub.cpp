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
#include "items/ItemManager.h"
#include "rules/Bands.h"
#include "rules/Fever.h"
#include "rules/GloveAbilities.h"
#include "rules/RubDamage.h"
#include "rules/ScConst.h"
#include "scenery/PoolingManager.h"

namespace {

constexpr float SCORE_COLOR_SECONDS = 0.22f;
const eng::Vec2 HAND_OFFSET{-25.0f, 40.0f};  // the glove sits above-left of the finger

}  // namespace

// ---- rub paths ----

void GameManager::Rub_Mobile() {
    // The hit points are tested before the touches are read, so ice used up in the loop below
    // meets this test on the next call.
    if (resHp <= 0) ActionClearGame();
    if (isAction) return;
    const int power = GetGlovePower();
    for (const eng::Touch& touch : GetInput().Touches()) {
        // In a fever a finger counts once, on the frame it lands; otherwise it counts on each
        // frame it moves, by the distance moved. Every finger that qualifies lands its own hit.
        if (isFever) {
            if (touch.phase != eng::TouchPhase::Began) continue;
            TouchRes(rules::FeverTapValue(power, tuning.rubSensivity));
        } else {
            if (touch.phase != eng::TouchPhase::Moved) continue;
            TouchRes(rules::MoveRubValue(touch.deltaPosition.Length(), power, tuning.rubSensivity));
        }
    }
}

// The mouse follows the same split: a fever wants separate clicks, while outside it a held button
// rubs on every frame, even when the pointer stands still.
void GameManager::Rub_PC() {
    const eng::Input& input = GetInput();
    const bool rubbing = isFever ? input.GetMouseButtonDown(0) : input.GetMouseButton(0);
    if (rubbing) Rub_PC_();
}

void GameManager::Rub_PC_() {
    if (resHp <= 0) ActionClearGame();
    if (isAction) return;
    TouchRes(rules::DesktopRubValue(GetGlovePower(), tuning.rubSensivity));
}

// One hit from start to end. ShowTouchEff is more than show: it may release a bat that deals
// damage, so the hit points read further down can already be lower than on entry.
void GameManager::TouchRes(int resRubValue) {
    CheckSound();
    CheckFever();
    ShowTouchEff();
    ActivateHitAnim();
    const int odds = rules::AbilityOf(nowHand).crushOdds;
    // The upper end of an integer draw is left out, so odds of 4 draw 0 to 3 and crush one hit in
    // four. Odds of 0 mean no such ability, and the test before the draw keeps an empty range from
    // being drawn.
    if (odds > 0 && Rng().Range(0, odds) == 0) {
        DamageOnce(rules::CrushDamage(resHp));
        // A crush replaces the ordinary damage, so the fever and torch factors are neither drawn
        // nor applied for this hit.
        return;
    }
    const float f = FeverValue();
    const float t = TorchValue();
    DamageOnce(rules::RubDamage(resRubValue, f, t));
}

// Rubs, crushes, light strikes and bats all lower the hit points through here. The new value is
// stored first, so the score is shown from what is left.
void GameManager::DamageOnce(int nDamage) {
    resHp = rules::HitPointsAfter(resHp, nDamage);
    ShowScore(resHp);
    ChangeIceSp();
}

// Without loaded assets the power falls back to 1, so rubbing still works.
int GameManager::GetGlovePower() const {
    return AssetManager::gAssetManager ? AssetManager::gAssetManager->GetGlovePower(nowHand) : 1;
}

float GameManager::FeverValue() {
    // Drawn outside fever too, so the random sequence of a run does not hang on when fevers fall.
    const rules::FactorRange range = rules::FeverFactorRange(FlagSet(ClientData::UPGRADE_FEVER));
    return rules::FeverFactor(isFever, Rng().Range(range.min, range.max), gloveAbility.feverFactor);
}

// Besides giving the factor, this brings the score colour into line with the torch, so the colour
// turns with a hit and not at the moment the torch is lit or burns out.
float GameManager::TorchValue() {
    ChangeScoreColor();
    return rules::TorchFactor(itemManager && itemManager->usingTorch, gloveAbility.itemFactor);
}

void GameManager::ChangeScoreColor() {
    if (!txScore) return;
    const bool torch = itemManager && itemManager->usingTorch;
    // isScoreColorChange remembers which colour was last asked for. Without this test every hit
    // under a torch would start the fade again.
    if (torch == isScoreColorChange) return;
    isScoreColorChange = torch;
    Tween()
        .ColorTo(txScore->GetObject(), txScore->color, torch ? scoreChangeColor : scoreOriginColor, SCORE_COLOR_SECONDS)
        .SetEase(eng::Ease::Linear);
}

// ---- glove abilities ----

// The glove's factors are taken once a tick, so a glove equipped in the shop acts from the next.
void GameManager::ControlHand() {
    gloveAbility = rules::AbilityOf(nowHand);
    if (gloveAbility.lightStrikes) StrikeLight();
    if (gloveAbility.sendsGifts) SendQuestionGift();
}

// The strike is showing exactly while the one light effect is out of its pool; a pool that was
// never filled shows no strike, so it must not deal damage every tick.
void GameManager::StrikeLight() {
    PoolingManager* pools = PoolingManager::gPoolingManager;
    // The 1 is added because the draw leaves out its upper end; with it maxLightValue itself can
    // come up.
    if (pools && pools->LightStrikeShowing()) DamageOnce(Rng().Range(tuning.minLightValue, tuning.maxLightValue + 1));
}

void GameManager::SendQuestionGift() {
    questionTimer += Time().deltaTime;
    if (questionTimer < tuning.questionDelay) return;
    // The timer restarts from zero, so time beyond the delay is dropped and at most one gift comes
    // per call.
    questionTimer = 0;
    if (rules::GiftIsGold(Rng().Range(0, rules::ROLL_SIDES))) {
        GetItem_Animation(ScConst::GOLD, Rng().Range(rules::GIFT_GOLD_MIN, rules::GIFT_GOLD_END), {0, 0, 0});
        return;
    }
    // A second, separate roll picks the attacker. It goes straight to CreateItem and not through
    // ItemManager::UseItem, so no unit is spent and no cooldown starts.
    const ScConst::Item attacker = rules::GiftAttacker(Rng().Range(0, rules::ROLL_SIDES));
    if (attacker == ScConst::SANTA) PlayClip(ScConst::CLIP_SANTA);
    CreateItem(attacker);
}

void GameManager::ShowTouchEff() {
    PoolingManager* pools = PoolingManager::gPoolingManager;
    if (!pools) return;
    // TouchRes drives this timer, so it adds up time spent rubbing, not time passed.
    touchEffTimer += Time().deltaTime;
    if (touchEffTimer >= tuning.touchEffDelay) {
        touchEffPos = {Rng().Range(-500.0f, 500.0f), Rng().Range(-150.0f, 150.0f), -100.0f};
        eng::Object* eff = pools->GetTouchEff(rules::RubEffectSetOf(nowLevel));
        // Leaving before the reset keeps the timer full, so the next hit tries again at once.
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
        // The coins come on each fever hit that got an effect from the pool.
        if (rules::AbilityOf(nowHand).feverCoins) {
            GetItem_Animation(ScConst::GOLD, Rng().Range(rules::FEVER_COINS_MIN, rules::FEVER_COINS_END), {0, 0, 0});
        }
    }
    const rules::GloveAbility& ability = rules::AbilityOf(nowHand);
    if (ability.lightStrikes) {
        createLightTimer += Time().deltaTime;
        if (createLightTimer >= createLightDelay) {
            eng::Object* eff = pools->GetTouchEffLight();
            if (!eff) return;
            eff->SetActive(true);
            // A new random wait is drawn after each light, so strikes keep no steady beat. The
            // light shown here is what lets StrikeLight deal its damage.
            createLightDelay = Rng().Range(tuning.minCreateLightDelay, tuning.maxCreateLightDelay);
            createLightTimer = 0;
        }
    } else if (ability.releasesBats) {
        // Bats have no timer: each hit rolls for one.
        ReleaseBat(*pools);
    }
}

// A bat is shown flying off, and strikes as it goes.
void GameManager::ReleaseBat(PoolingManager& pools) {
    const rules::Bat kind = rules::BatFor(Rng().Range(0, rules::ROLL_SIDES));
    if (kind == rules::Bat::None) return;
    const bool special = kind == rules::Bat::Special;
    eng::Object* bat = special ? pools.GetTouchEffBatSpecial() : pools.GetTouchEffBatNormal();
    // With no bat to show, neither the damage nor the gold is given.
    if (!bat) return;
    bat->Transform().SetLocalPosition({Rng().Range(-400.0f, 400.0f), Rng().Range(-400.0f, 400.0f), 0});
    bat->SetActive(true);
    Tween().LocalMove(*bat, {Rng().Range(-800.0f, 800.0f), Rng().Range(-800.0f, 800.0f), 0}, 1.0f);
    DamageOnce(rules::BatDamage(kind, Rng().Range(tuning.minDamageWitchValue, tuning.maxDamageWitchValue)));
    if (special) GetItem_Animation(ScConst::GOLD, rules::SPECIAL_BAT_GOLD, {0, 0, 0});
}

// ---- the hand ----

void GameManager::ShowHand() {
    if (!imgHand) return;
    eng::Object& hand = imgHand->GetObject();
    if (!GetInput().GetMouseButton(0)) {
        if (hand.ActiveSelf()) HideHand();
        return;
    }
    // The offset is added in screen units before the camera converts the point: a pointer at (300,
    // 200) puts the glove at (275, 240).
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
    eng::Object* effect = handEff[static_cast<std::size_t>(nowHand)];
    // SetHand turns the glove effects off when a torch is lit; this test keeps them from coming
    // back while it burns.
    const bool torchShown = imgTorch && imgTorch->ActiveSelf();
    if (!torchShown && effect && !effect->ActiveSelf()) effect->SetActive(true);
}

void GameManager::HideHand() {
    if (imgHand) imgHand->GetObject().SetActive(false);
}

void GameManager::SetHand(int n, bool useTorch) {
    if (!imgHand) return;
    const AssetManager* assets = AssetManager::gAssetManager;
    // A negative n puts the basic glove's picture back and hides the torch, but leaves nowHand as
    // it is.
    if (n < 0) {
        imgHand->SetEnabled(true);
        imgHand->sprite = assets ? assets->GetSpGlove(0) : nullptr;
        if (imgTorch) imgTorch->SetActive(false);
        return;
    }
    imgHand->SetEnabled(!useTorch);
    imgHand->sprite = assets ? assets->GetSpGlove(n) : nullptr;
    if (imgTorch) imgTorch->SetActive(useTorch);
    if (useTorch) {
        for (eng::Object* e : handEff) {
            if (e) e->SetActive(false);
        }
    }
}

void GameManager::SetNowHand(int n) {
    // All effects go off first, so at most one glove's effect stays lit. An n outside the table
    // lights none.
    for (eng::Object* e : handEff) {
        if (e) e->SetActive(false);
    }
    if (n >= 0 && n < static_cast<int>(handEff.size()) && handEff[static_cast<std::size_t>(n)]) {
        handEff[static_cast<std::size_t>(n)]->SetActive(true);
    }
    nowHand = n;
}

void GameManager::ActivateHitAnim() {
    hitSinceTick = true;
    if (animIce && !animIce->Enabled()) animIce->SetEnabled(true);
}

void GameManager::StopHitAnim() {
    if (animIce && animIce->Enabled()) animIce->SetEnabled(false);
}

// ---- pointer tests ----

void GameManager::RayCast() {
    // A tap counts on release, and only the collider the ray reports is asked for a creature.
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
    const eng::Vec3 v = cam.WorldToViewportPoint(pos);
    const eng::Vec2 size = rect.Size();
    // Viewport fractions run from the corner, canvas positions from the centre. On an 800 by 600
    // canvas (0.5, 0.5) gives (0, 0) and (1, 1) gives (400, 300).
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}
