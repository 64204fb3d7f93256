// GameManager: the summoned attackers (Santa, the penguin, the sun): making them, counting them,
// the damage they deal, and clearing the landed Santas off a finished block.
#include <algorithm>
#include <string>
#include <vector>

#include "creatures/Santa.h"
#include "data/AssetManager.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "rules/Cooldowns.h"
#include "rules/RubDamage.h"
#include "scenery/PoolingManager.h"

namespace {

constexpr int SANTA_EFFECT_SET = 0;  // Santa's sparks are always the first set of rub effects
constexpr float ATTACK_EFF_SPREAD = 100.0f;
constexpr float ATTACK_EFF_DROP = 500.0f;  // below the ice's centre, where the Santas stand
constexpr const char* ICE_SHINE = "imgShiny";

// A count never drops below 0, whatever order its attackers report in.
void Lower(int& count) { count = std::max(count - 1, 0); }

}  // namespace

void GameManager::CreateItem(int character) {
    if (character < ScConst::SANTA || character > ScConst::SUN || !uiRoot) return;
    const AssetManager* assets = AssetManager::gAssetManager;
    const eng::Template* pf = assets ? assets->GetItem(character) : nullptr;
    if (!pf) {
        eng::Log::Error("item " + std::to_string(character) +
                        " has no attacker template: register \"Santa\", \"Penguin\" and \"Sun\"");
        return;
    }
    GetWorld().GetResources().Instantiate(pf, *uiRoot);
}

// ---- damage ----

void GameManager::ControlSanta() {
    if (isAction || santaCount <= 0) return;
    ShowAttackEff();
    ActivateHitAnim();
    const float f = FeverValue();
    DamageOnce(rules::SantaDamage(tuning.santaDamage, santaCount, GetGlovePower(), f, gloveAbility.santaAttackRatio,
                                  gloveAbility.itemFactor));
    if (resHp <= 0) ActionClearGame();
}

void GameManager::Attack_Penguin() { AttackOnce(ScConst::CLIP_PENGUIN, penguinCount, tuning.penguinDamage); }

void GameManager::Attack_Sun() { AttackOnce(ScConst::CLIP_SUN, sunCount, tuning.sunDamage); }

// One hit however many are out: the count only says whether any may hit.
void GameManager::AttackOnce(ScConst::Clip clip, int count, float damageFactor) {
    if (isAction || count < 1) return;
    PlayClip(clip);
    ActivateHitAnim();
    const float f = FeverValue();
    DamageOnce(rules::AttackerDamage(damageFactor, GetGlovePower(), f, gloveAbility.itemFactor));
    if (resHp < 1) ActionClearGame();
}

int GameManager::GetSantaDuration() const {
    return rules::SantaStaySeconds(tuning.santaDuration, gloveAbility.santaExtraSeconds);
}

void GameManager::ShowAttackEff() {
    attackEffTimer += Time().deltaTime;
    if (attackEffTimer < tuning.touchEffDelay) return;
    PoolingManager* pools = PoolingManager::gPoolingManager;
    eng::Object* eff = pools ? pools->GetTouchEff(SANTA_EFFECT_SET) : nullptr;
    if (!eff) return;
    attackEffPos = {Rng().Range(-ATTACK_EFF_SPREAD, ATTACK_EFF_SPREAD),
                    Rng().Range(-ATTACK_EFF_SPREAD, ATTACK_EFF_SPREAD) - ATTACK_EFF_DROP, 0};
    eff->Transform().anchoredPosition = attackEffPos.XY();
    eff->SetActive(true);
    attackEffTimer = 0;
}

// ---- counts ----

// Riding on the block carries a Santa off with it at the clear, and ResetSanta finds it there.
void GameManager::AddCount_Santa(eng::Object& santa) {
    santaCount += 1;
    if (imgIcePrev) santa.SetParent(imgIcePrev->GetObject(), true);
}

void GameManager::DecreaseCount_Santa() { Lower(santaCount); }
void GameManager::IncreaseCount_Penguin() { penguinCount += 1; }
void GameManager::DecreaseCount_Penguin() { Lower(penguinCount); }
void GameManager::IncreaseCount_Sun() { sunCount += 1; }
void GameManager::DecreaseCount_Sun() { Lower(sunCount); }

void GameManager::ResetSanta() {
    santaCount = 0;
    if (!imgIcePrev) return;
    std::vector<eng::Object*> riders;
    const eng::Object& ice = imgIcePrev->GetObject();
    for (std::size_t i = 0; i < ice.ChildCount(); ++i) {
        if (ice.Child(i)->Name() != ICE_SHINE) riders.push_back(ice.Child(i));
    }
    for (eng::Object* rider : riders) {
        // The count is already 0: a Santa taken off here must not report its end again.
        if (auto* santa = rider->GetComponent<Santa>()) santa->Uncount();
        rider->Destroy();
    }
}
