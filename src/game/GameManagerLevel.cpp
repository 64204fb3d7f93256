// GameManager: the life of one level — its start, the ice's melt stages, and the clear sequence.
#include <algorithm>
#include <array>

#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "data/LocalizationManager.h"
#include "data/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/PlayClock.h"
#include "items/ItemManager.h"
#include "leaderboard/GameServiceManager.h"
#include "popups/GameClearPopup.h"
#include "popups/PopupManager.h"
#include "rules/Bands.h"
#include "rules/LevelHints.h"
#include "rules/MeltStages.h"
#include "rules/ScConst.h"
#include "scenery/Artic.h"
#include "scenery/Cloud.h"
#include "scenery/Wave.h"

namespace {

// Runs a level from its start to the handover to the next one. StartGame launches a coroutine that
// waits for the pictures, shows a hint if one is due, sets up the labels and hit points, and
// finally subscribes PlayTick. ActionClearGame schedules five timed steps that slide the old block
// out, raise nowLevel, bring the new block in, save, and call StartGame again. isAction marks the
// clear sequence, and isGameClear stops its later steps after the last level.
constexpr float START_DELAY_AFTER_POPUP = 0.5f;
constexpr float NAME_FADE_SECONDS = 1.0f;
constexpr float NAME_HIDE_SECONDS = 0.22f;
constexpr float CURTAIN_SECONDS = 2.0f;
constexpr float BLOCK_MOVE_SECONDS = 1.0f;
constexpr float FADEOUT_SECONDS = 1.0f;
const eng::Vec2 ICE_PLACE{0, -200};
const eng::Vec2 ICE_LEAVES_TO{-2000, 0};
const eng::Vec2 ICE_ENTERS_FROM{2000, 0};
const eng::Vec2 BANNER_PLACE{0, 964};

std::string LocalizedLevelWord() {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue("txLevel") : std::string();
}

const AssetManager* Assets() { return AssetManager::gAssetManager; }

// The finished level's melt stages will not show again soon: their pixels can go now, except
// those the new level shows too.
void ReleaseFinishedIce(eng::Resources& resources, const AssetManager* assets, int level) {
    // Level 0 has no finished level before it, and without assets there is nothing to look up.
    if (!assets || level <= 0) return;
    for (int n = 0; n < AssetManager::STAGE_COUNT; ++n) {
        const eng::Sprite* stage = assets->GetSpIce(level - 1, n);
        bool shared = false;
        for (int m = 0; m < AssetManager::STAGE_COUNT && !shared; ++m) shared = assets->GetSpIce(level, m) == stage;
        if (stage && !shared) resources.ReleaseDecoded(*stage);
    }
}

}  // namespace

// Without ClientData a flag counts as not set, so features that wait for a tutorial stay locked.
bool GameManager::FlagSet(TutorialFlags::Flag flag) {
    return ClientData::gClientData && ClientData::gClientData->GetClientData(flag) == ScConst::CLEAR;
}

void GameManager::SetFlag(TutorialFlags::Flag flag) {
    if (ClientData::gClientData) ClientData::gClientData->SetClientData(flag, true);
}

// ---- level start ----

void GameManager::StartGame() { StartRoutine(StartGameSequence()); }

// Runs again for each level, because ClearStep5 calls StartGame. The order matters: the pictures
// must be there before the block is shown, and PlayTick is subscribed last so that no play happens
// during the waits.
eng::Task<> GameManager::StartGameSequence() {
    if (ClientData::gClientData && !ClientData::gClientData->IsCreateClientData()) {
        co_await ClientData::gClientData->SetCreateClientData();
    }
    co_await WaitForLevelPictures();
    CheckEvent_GameStart();
    if (isEventDelay) co_await DelayForStartGame();
    StartAction();
    SettingUI();
    // Fresh random delays for the level. The timers ControlCreature compares them with are not
    // reset here, so time already counted carries over from the level before.
    createDelay = Rng().Range(tuning.minCreateDelay, tuning.maxCreateDelay);
    createAdsDelay = Rng().Range(tuning.minCreateAdsDelay, tuning.maxCreateAdsDelay);
    createLightDelay = Rng().Range(tuning.minCreateLightDelay, tuning.maxCreateLightDelay);
    if (imgIcePrev && Assets()) {
        imgIcePrev->sprite = Assets()->GetSpIce(nowLevel, 0);
        // WaitForLevelPictures may have hidden the block, so it must be switched on again here.
        imgIcePrev->GetObject().SetActive(true);
    }
    if (itemManager) itemManager->CheckUsableItem();
    // ClearStep5 disposes this subscription before it starts the next level; otherwise two
    // PlayTick handlers could run in one frame.
    ITouch = EveryUpdate().Subscribe([this] { PlayTick(); });
    isEventDelay = false;
}

// A web page fetches the pictures of a band of levels in the background. A level whose pictures
// have not all come waits for them (its progress is saved already), with the label saying how far
// the download is; nothing can be rubbed until the ice shows.
eng::Task<> GameManager::WaitForLevelPictures() {
    const eng::Resources& resources = GetWorld().GetResources();
    if (!resources.Arrivals()) co_return;
    // The picture list is built anew each frame. The share is cut to a whole percentage, so 0.456
    // shows as 45%, and SettingUI later replaces the text with the level label.
    for (float come; (come = resources.ArrivalProgress(LevelPictures())) < 1.0f;) {
        if (imgIcePrev) imgIcePrev->GetObject().SetActive(false);  // the block shows once it has come
        const std::string word =
            LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue("txLoading") : "";
        ShowLevelLabel(word + " " + std::to_string(static_cast<int>(come * 100.0f)) + "%");
        co_await eng::NextFrame{};
    }
}

// The level's melt stages, its band's scenery, and every picture the scene holds.
std::vector<const eng::Sprite*> GameManager::LevelPictures() const {
    std::vector<const eng::Sprite*> pictures;
    if (const AssetManager* assets = Assets()) {
        for (int n = 0; n < AssetManager::STAGE_COUNT; ++n) pictures.push_back(assets->GetSpIce(nowLevel, n));
        const int band = nowLevel / ScConst::LEVELS_PER_BAND;
        for (int n = 0; n < AssetTables::BACKGROUNDS_PER_BAND; ++n)
            pictures.push_back(assets->GetSpBackground(band, n));
        if (const auto* clouds = assets->GetSpCloud(band))
            pictures.insert(pictures.end(), clouds->begin(), clouds->end());
    }
    // Images placed in the scene are included as well, so the start also waits for pictures that
    // belong to no level or band.
    std::vector<eng::Image*> images;
    GetWorld().SceneRoot().GetComponentsInChildren(images);
    for (const eng::Image* image : images) pictures.push_back(image->sprite);
    return pictures;
}

eng::Task<> GameManager::DelayForStartGame() { co_await eng::Seconds{START_DELAY_AFTER_POPUP}; }

bool GameManager::CheckEvent_GameStart() {
    const rules::LevelHint* hint = rules::HintFor(nowLevel);
    // A level without a hint, or one whose flag is already set, shows no popup and asks for no
    // delay.
    if (!hint || FlagSet(hint->flag)) return false;
    if (PopupManager::gPopupManager) PopupManager::gPopupManager->ShowPopup(hint->popup);
    return hint->delaysStart;
}

void GameManager::StartAction() {
    // The name starts out transparent, stays so for one second and then fades in over another, so
    // it is fully visible two seconds after the start.
    if (txName) txName->color = eng::Color::Clear();
    if (txLevel) {
        if (auto* anim = txLevel->GetObject().GetComponent<eng::Animator>()) {
            anim->SetEnabled(true);
            anim->Play("action");
        }
    }
    Invoke(
        [this] {
            if (txName)
                Tween()
                    .ColorTo(txName->GetObject(), txName->color, nameColor, NAME_FADE_SECONDS)
                    .SetEase(eng::Ease::Linear);
        },
        NAME_FADE_SECONDS);
}

void GameManager::SettingUI() {
    if (feverSlider) feverSlider->GetObject().SetActive(FlagSet(ClientData::HOW_TO_START_FEVER));
    // Word, space, number; the clear step writes number then word, unspaced. Deliberately different.
    ShowLevelLabel(LocalizedLevelWord() + " " + std::to_string(nowLevel + 1));
    // resHp is the hit points left and starts at the level's full amount, or at 0 when there are
    // no assets.
    resHp = Assets() ? Assets()->GetHp(nowLevel) : 0;
    ShowScore(resHp);
    // SettingGold also saves, which gives the store the gold key that CreditCoinsInFlight checks
    // for.
    SettingGold();
}

void GameManager::ShowLevelLabel(const std::string& text) {
    if (txLevel) txLevel->text = text;
}

void GameManager::ShowScore(int value) {
    if (txScore) txScore->text = std::to_string(value);
}

// ---- melt stages ----

void GameManager::ChangeIceSp() {
    // During the clear sequence the steps set the block's sprite themselves, so a late call must
    // not put a melt stage over it.
    if (isAction || !Assets() || !imgIcePrev) return;
    spCount = Assets()->GetSpIceCount(nowLevel);
    const float per = rules::HitPointShare(resHp, Assets()->GetHp(nowLevel));
    imgIcePrev->sprite = Assets()->GetSpIce(nowLevel, GetResImg(spCount, per));
}

int GameManager::GetResImg(int spCount, float per) { return rules::MeltStage(spCount, per); }

// ---- the clear sequence ----

void GameManager::ActionClearGame() {
    PlayClip(ScConst::CLIP_CLEAR);
    if (skyBackground && Assets()) {
        if (eng::Object* banner = GetWorld().GetResources().Instantiate(Assets()->GetPrefClearUi(), *skyBackground)) {
            banner->Transform().anchoredPosition = BANNER_PLACE;
            banner->Transform().localScale = {1, 1, 1};
        } else {
            eng::Log::Error("template \"PrefClearUI\" is not registered: the level clear shows no banner");
        }
    }
    if (txName)
        Tween()
            .ColorTo(txName->GetObject(), txName->color, eng::Color::Clear(), NAME_HIDE_SECONDS)
            .SetEase(eng::Ease::Linear);
    // Set before the timers are made and cleared in ClearStep5. After the last level it stays set,
    // because that step returns early.
    isAction = true;
    // Drops steps left over from an earlier clear, so that none of them can run a second time.
    query1.Dispose();
    query2.Dispose();
    query3.Dispose();
    query4.Dispose();
    query5.Dispose();
    // The delays fit the one-second moves: the scenery slows at 0.9, and blocks and panels are
    // reset at 1.2, once they have arrived. Step 1 needs the old nowLevel and step 2 raises it.
    // Step 4 needs the flip value that step 5 toggles. Steps with equal delays therefore depend on
    // running in this order.
    query1 = Timer(0.0f, [this] { ClearStep1(); });
    query2 = Timer(0.0f, [this] { ClearStep2(); });
    query3 = Timer(0.9f, [this] { ClearStep3(); });
    query4 = Timer(1.2f, [this] { ClearStep4(); });
    query5 = Timer(1.2f, [this] { ClearStep5(); });
}

void GameManager::ClearStep1() {
    if (imgIcePrev && Assets()) {
        // nowLevel is still the finished level here, and its last melt stage is the one that
        // shrinks and slides away.
        imgIcePrev->sprite = Assets()->GetSpIce(nowLevel, Assets()->GetSpCount(nowLevel) - 1);
        eng::Object& ice = imgIcePrev->GetObject();
        Tween().Scale(ice, {0.2f, 0.2f, 0.2f}, BLOCK_MOVE_SECONDS).SetEase(eng::Ease::OutQuad);
        Tween().AnchorMove(ice, ICE_LEAVES_TO, BLOCK_MOVE_SECONDS).SetEase(eng::Ease::OutQuad);
    }
    MoveBackground();
    FarAwayBird();
    FarAwayPenguin();
    FarAwayBear();
}

void GameManager::ClearStep2() {
    // nowLevel counts from 0 and the player's number from 1: clearing index 4 makes it 5, and both
    // the leaderboard and the label get 6.
    nowLevel += 1;
    if (GameServiceManager::gGameServiceManager)
        GameServiceManager::gGameServiceManager->OnReportLeaderBoard(nowLevel + 1);
    if (rules::StartsBand(nowLevel) && curtain) {
        // Switched off first so that the switch to active is a real change even if the curtain is
        // still on from before.
        curtain->SetActive(false);
        curtain->SetActive(true);
        Invoke([this] { DeactiveCurtain(); }, CURTAIN_SECONDS);
    }
    // There are no hit points or pictures for this index, so the step ends here. Steps 3 to 5 are
    // still scheduled, and isGameClear makes them return without saving this level number.
    if (nowLevel >= ScConst::MAX_LEVEL) {
        if (txScore) txScore->text = "0";
        isGameClear = true;
        Congratulate();
        return;
    }
    // Number then word, unspaced, unlike SettingUI's label. Deliberately different.
    ShowLevelLabel(std::to_string(nowLevel + 1) + LocalizedLevelWord());
    resHp = Assets() ? Assets()->GetHp(nowLevel) : 0;
    ShowScore(resHp);
    if (imgIceNext && Assets()) {
        imgIceNext->sprite = Assets()->GetSpIce(nowLevel, 0);
        eng::Object& next = imgIceNext->GetObject();
        next.SetActive(true);
        // The new block enters from the right while the old one leaves to the left, which is why
        // two images are needed.
        next.Transform().anchoredPosition = ICE_ENTERS_FROM;
        Tween().AnchorMove(next, ICE_PLACE, BLOCK_MOVE_SECONDS).SetEase(eng::Ease::OutQuad);
    }
}

// The player sees what the whole game came to before the screen fades to the title: the gold
// with the coins still on their way, and the time played to the last block.
void GameManager::Congratulate() {
    int played = 0;
    if (auto* clock = GetObject().GetComponent<PlayClock>()) {
        // Stopped before saving, so the time spent looking at the panel is not added to the total.
        clock->SetEnabled(false);
        clock->Save();
        played = clock->Seconds();
    }
    GameClearPopup* panel = GameClearPopup::gGameClearPopup;
    if (!panel) {
        FadeToTitle();
        return;
    }
    // Only the figure shown on the panel; gold itself is left unchanged.
    const int held = static_cast<int>(std::min<long long>(gold + goldInFlight, SavedProgress::MAX_GOLD));
    panel->Show(held, played, [this] { FadeToTitle(); });
}

void GameManager::FadeToTitle() {
    if (!fadeout) return;
    fadeout->GetObject().SetActive(true);
    Tween().FloatTo(fadeout->GetObject(), fadeout->alpha, 1.0f, FADEOUT_SECONDS).OnComplete([this] {
        // Stored before the scene changes, so the next game begins at the first level.
        Progress().SaveLevel(0);
        GetWorld().LoadScene("Title");
    });
}

void GameManager::ClearStep3() {
    if (isGameClear) return;
    for (Artic* a : imgArtic) {
        if (a) a->SetSpeed(0.1f);
    }
    for (Wave* w : imgWave) {
        if (w) w->SetSpeed(Rng().Range(0.5f, 1.0f));
    }
    for (Cloud* c : imgCloud) {
        if (c) c->SetSpeed(0.02f);
    }
}

void GameManager::ClearStep4() {
    if (isGameClear) return;
    if (imgIcePrev && Assets()) {
        // The first block takes over the picture and place of the second, which is then hidden.
        // Both show stage 0 of the new level at ICE_PLACE, so the swap cannot be seen.
        imgIcePrev->sprite = Assets()->GetSpIce(nowLevel, 0);
        imgIcePrev->Transform().anchoredPosition = ICE_PLACE;
        imgIcePrev->Transform().localScale = {1, 1, 1};
    }
    if (imgIceNext) imgIceNext->GetObject().SetActive(false);
    // Must follow the sprite change above, since until then the first block still shows a picture
    // of the finished level. It also relies on nowLevel having been raised, because it releases
    // the level before it.
    ReleaseFinishedIce(GetWorld().GetResources(), Assets(), nowLevel);
    SetBackground();
}

void GameManager::ClearStep5() {
    if (isGameClear) return;
    ITouch.Dispose();
    isAction = false;
    ResetSanta();
    // Saved before StartGame, whose wait for pictures can be long; leaving during that wait does
    // not lose the cleared level.
    SaveData();
    ChangeBackground();
    StartGame();
}

void GameManager::SaveLevel() { Progress().SaveLevel(nowLevel); }

void GameManager::SaveData() {
    const eng::Prefs::Batch together(GetWorld().GetPrefs());  // never a new level with the old gold
    SaveLevel();
    SaveGold();
}

void GameManager::DeactiveCurtain() {
    if (curtain) curtain->SetActive(false);
}
