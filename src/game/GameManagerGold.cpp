// GameManager: the gold balance, the payment of rewards, and the play scene's sounds.
#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "data/AssetManager.h"
#include "data/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/NumberFormat.h"
#include "items/ItemManager.h"
#include "popups/PopupManager.h"
#include "rules/GloveAbilities.h"
#include "rules/Rewards.h"
#include "rules/ScConst.h"
#include "scenery/PoolingManager.h"
#include "shop/ShopManager.h"

namespace {

// Keeps the gold balance, pays rewards into it and plays the scene's sounds. A gold reward goes
// from GetItem_Animation to AniGold, which sends it out as pooled coins. A coin's worth sits in
// goldInFlight until it lands, then moves into the balance, which SettingGold clamps, shows and
// saves. CreditCoinsInFlight pays whatever is still in the air, so the in-flight totals must
// change with each coin sent and landed. For rub and fever sounds the effects source's volume
// serves as the on/off switch.
constexpr int MAX_GOLD = SavedProgress::MAX_GOLD;
constexpr float RUB_SOUND_INTERVAL = 0.2f;
constexpr float RUB_VOLUME = 0.33f;
constexpr float FEVER_VOLUME = 0.5f;

}  // namespace

// ---- balance ----

void GameManager::SettingGold() {
    gold = std::clamp(gold, 0, MAX_GOLD);
    if (txGold) txGold->text = NumberFormat::Grouped(gold);
    // Coins still landing while the shop is open can make a price payable.
    if (ShopManager* shop = ShopManager::gShopManager; shop && shop->IsOpenShop()) shop->ShowPrices();
    SaveGold();
}

void GameManager::SaveGold() { Progress().SaveGold(gold); }

void GameManager::SetGold(int n) {
    // Only the lower bound is applied here; SettingGold applies MAX_GOLD.
    gold = std::max(n, 0);
    SettingGold();
    SaveGold();
}

// Another kind has no key, so it stores nothing.
void GameManager::SaveItem(int type, int amount) { Progress().SetItemCount(type, amount); }

// ---- rewards ----

void GameManager::GetItem_Animation(int itemIndex, int amount, eng::Vec3 startPosition) {
    if (itemIndex >= ScConst::TORCH && itemIndex <= ScConst::SUN) {
        if (itemManager) itemManager->AddItemCount(itemIndex, amount);
        return;
    }
    if (itemIndex != ScConst::GOLD) return;
    const rules::CoinSplit coins = rules::SplitCoins(amount);
    AniGold(coins.hundreds, rules::COIN_WORTHS[0], startPosition);
    AniGold(coins.tens, rules::COIN_WORTHS[1], startPosition);
    AniGold(coins.ones, rules::COIN_WORTHS[2], startPosition);
}

void GameManager::AniGold(int n, int nn, eng::Vec3 startPosition) {
    PoolingManager* pools = PoolingManager::gPoolingManager;
    eng::Vec2 p = startPosition.XY();
    long long unpooled = 0;
    for (int i = 0; i < n; ++i) {
        eng::Object* coin = pools ? pools->GetGold() : nullptr;
        if (!coin) {
            // Paid at once instead: a reward must not vanish because a thousand coins are already out.
            unpooled += nn;
            continue;
        }
        coin->SetActive(true);
        // Each offset starts from the previous coin's place, not from the start position, so a
        // long run of coins wanders outward.
        p = p + eng::Vec2{Rng().Range(-100.0f, 100.0f), Rng().Range(-100.0f, 100.0f)};
        coin->Transform().anchoredPosition = p;
        const float duration = Rng().Range(tuning.minAnimDuration, tuning.maxAnimDuration);
        coinsInFlight += 1;
        goldInFlight += nn;
        Tween().LocalMove(*coin, targetPosition, duration).SetEase(tuning.easyAnimType).OnComplete([this, coin, nn] {
            // The worth leaves the in-flight totals in the same callback that adds it to the
            // balance, so a coin is never counted twice or lost between the two. Each landing also
            // saves the balance through SettingGold.
            coinsInFlight -= 1;
            goldInFlight -= nn;
            coin->SetActive(false);
            PlayClip(ScConst::CLIP_GOLD, 0.7f);
            PulseGoldIcon();
            gold += nn;
            SettingGold();
        });
    }
    if (unpooled > 0) {
        // The sum is made in long long and capped before it is narrowed, so a large payment cannot
        // overflow the int balance.
        gold = static_cast<int>(std::min<long long>(gold + unpooled, MAX_GOLD));
        PulseGoldIcon();
        SettingGold();
    }
}

void GameManager::PulseGoldIcon() {
    if (!imgMainGold) return;
    if (auto* anim = imgMainGold->GetObject().GetComponent<eng::Animator>()) {
        if (!anim->Enabled()) anim->SetEnabled(true);
        anim->Play("action");
    }
}

// Coins still flying when the scene ends were earned: they are paid with one save. After a reset
// of all progress the store no longer holds a balance (every level start writes one), and paying
// them would bring back gold the player chose to erase.
void GameManager::CreditCoinsInFlight() {
    if (goldInFlight <= 0) return;
    eng::Prefs& store = GetWorld().GetPrefs();
    if (!store.HasKey(SavedProgress::GOLD)) return;
    // This writes to the store without raising `gold`, so a SaveGold call made afterwards would
    // put the lower balance back. Clearing the totals below makes a second call pay nothing.
    Progress().SaveGold(static_cast<int>(std::min<long long>(gold + goldInFlight, MAX_GOLD)));
    goldInFlight = 0;
    coinsInFlight = 0;
}

int GameManager::BirdItem() {
    if (itemManager && itemManager->IsGetItemOne() && rules::BirdCarriesItem(Rng().Range(0, rules::ROLL_SIDES)))
        return itemManager->GetItemPercent();
    return ScConst::GOLD;
}

void GameManager::ShowAdPopUp() {
    PopupManager* popups = PopupManager::gPopupManager;
    if (!popups) return;
    if (eng::Object* popup = popups->GetPopup(ScConst::ADS)) {
        if (eng::Object* label = popup->Find("txReward")) {
            if (auto* text = label->GetComponent<eng::Text>())
                text->text = NumberFormat::Grouped(AdsManager::RewardGold(nowLevel));
        }
    }
    popups->ShowPopup(ScConst::ADS);
}

void GameManager::TouchEff_Bird(eng::Vec3 position) {
    PoolingManager* pools = PoolingManager::gPoolingManager;
    eng::Object* eff = pools ? pools->GetTouchBirdEff() : nullptr;
    if (!eff) return;
    eff->SetActive(true);
    eff->Transform().anchoredPosition = position.XY();
}

// ---- sound ----

void GameManager::PlayClip(ScConst::Clip n, float /*pitch: every effect plays at the source's own pitch*/) {
    if (!sfx || !AssetManager::gAssetManager) return;
    sfx->PlayOneShot(AssetManager::gAssetManager->GetClips(n));
}

void GameManager::CheckSound() {
    rubSoundTimer += Time().deltaTime;
    // The interval limits rub clips to about five a second. With calls 0.07 s apart the timer
    // reads 0.07, 0.14, 0.21, so the third call plays. Fever clips are not held back by this
    // timer.
    if (rubSoundTimer >= RUB_SOUND_INTERVAL) {
        PlayRubClip();
        rubSoundTimer = 0;
    }
    if (isFever) PlayFeverClip();
}

void GameManager::PlayRubClip() {
    if (!rub || !AssetManager::gAssetManager) return;
    // The effects volume is tested only for being above 0: at 0.1 or at 1.0 the rub source still
    // plays at RUB_VOLUME.
    rub->SetVolume(sfx && sfx->Volume() > 0 ? RUB_VOLUME : 0.0f);
    rub->pitch = Rng().Range(0.7f, 1.1f);
    rub->PlayOneShot(AssetManager::gAssetManager->GetRubClips(Rng().Range(0, ScConst::RUB_CLIP_CHOICES)));
}

float GameManager::FeverSourceVolume() const { return sfx && sfx->Volume() > 0 ? FEVER_VOLUME : 0.0f; }

// Fever's own sound under its whole time: a mouse held down through it makes no taps.
void GameManager::StartFeverLoop() {
    const AssetManager* assets = AssetManager::gAssetManager;
    if (!fever || !assets || !assets->GetFeverLoop()) return;
    fever->SetVolume(FeverSourceVolume());
    fever->clip = assets->GetFeverLoop();
    fever->loop = true;
    fever->Play();
}

void GameManager::StopFeverLoop() {
    if (fever) fever->Stop();
}

void GameManager::PlayFeverClip() {
    if (!fever || !AssetManager::gAssetManager) return;
    const auto& clips = AssetManager::gAssetManager->GetFeverClips();
    if (clips.empty()) return;
    fever->SetVolume(FeverSourceVolume());
    fever->PlayOneShot(clips[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(clips.size())))]);
}
