#include "ads/HouseAdPlayer.h"

#include <algorithm>
#include <cmath>

#include "data/AssetManager.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/FrameTime.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "popups/ServiceWidgets.h"
#include "rules/ScConst.h"

namespace {

constexpr float SECONDS_PER_GLOVE = HouseAdPlayer::DURATION / ScConst::MAX_GLOVE_COUNT;
constexpr double REWARD_AMOUNT = 1.0;

// A video covers the game more than a popup does; the panel keeps the popups' look. Places on the
// generated panel (1760 x 2600 canvas units): the ribbon, the dark screen, the progress bar, the hint box.
constexpr eng::Color VIDEO_DIM{0.02f, 0.05f, 0.12f, 0.88f};
constexpr const char* PANEL = "Popup/HouseAd";
constexpr eng::Vec2 PANEL_SIZE{1760, 2600};
constexpr eng::Vec2 TITLE_PLACE{0, 1130};
constexpr eng::Vec2 CLOSE_PLACE{760, 1200};
constexpr eng::Vec2 SCREEN_PLACE{0, 220};
constexpr eng::Vec2 GLOVE_SIZE{1300, 1300};
constexpr eng::Vec2 COUNTDOWN_PLACE{-580, 800};
constexpr eng::Vec2 COUNTDOWN_SIZE{200, 200};
constexpr eng::Color COUNTDOWN_TINT{0.85f, 0.92f, 0.98f, 1};
constexpr eng::Vec2 PROGRESS_PLACE{0, -640};
constexpr eng::Vec2 PROGRESS_SIZE{1400, 70};
constexpr eng::Vec2 HINT_PLACE{0, -970};
constexpr eng::Vec2 HINT_SIZE{1500, 360};

}  // namespace

std::string HouseAdPlayer::GlovePicture(int n) { return "Glove/Popup/" + std::to_string(n); }

// A real network answers later; loading on the next frame keeps callers from relying on an
// answer inside their own request.
void HouseAdPlayer::LoadAd(const std::string& /*adUnitId: the house video serves every unit*/) {
    if (state == State::Showing) return;
    state = State::Loading;
}

void HouseAdPlayer::FinishLoading() {
    gloves.clear();
    for (int n = 0; n < ScConst::MAX_GLOVE_COUNT; ++n) {
        const eng::Sprite* picture = GetWorld().GetResources().GetSprite(GlovePicture(n));
        if (!picture) {
            state = State::Idle;
            onAdFailedToLoad.Invoke("house video: picture \"" + GlovePicture(n) +
                                    "\" is not in the asset folder; rebuild the assets");
            return;
        }
        gloves.push_back(picture);
    }
    state = State::Loaded;
    onAdLoaded.Invoke();
}

void HouseAdPlayer::Show() {
    if (state != State::Loaded) return;
    state = State::Showing;
    elapsed = 0.0f;
    startedSent = false;
    BuildOverlay();
    // The whole scene stands still under the video: no spawns, no timers, no attackers, no
    // cooldowns, no coins; only the player itself, and its overlay, run on.
    GetObject().SetRunsWhilePaused(true);
    sceneHeld = eng::PauseScope(GetWorld().SceneRoot());
    if (sound && AssetManager::gAssetManager)
        sound->PlayOneShot(AssetManager::gAssetManager->GetClips(ScConst::CLIP_ADS));
    onAdOpening.Invoke();
}

void HouseAdPlayer::Skip() {
    if (state == State::Showing) Finish(false);
}

float HouseAdPlayer::SecondsLeft() const { return state == State::Showing ? std::max(DURATION - elapsed, 0.0f) : 0.0f; }

void HouseAdPlayer::Update() {
    if (state == State::Loading) {
        FinishLoading();
        return;
    }
    if (state != State::Showing) return;
    if (AnswerKeys()) return;
    if (!startedSent) {
        // The first frame of the sequence is on screen: the video has started.
        startedSent = true;
        onAdStarted.Invoke();
        if (state != State::Showing) return;
    }
    elapsed += Time().deltaTime;
    if (elapsed >= DURATION) {
        Finish(true);
        return;
    }
    ShowFrame();
}

void HouseAdPlayer::BuildOverlay() {
    using W = ServiceWidgets;
    eng::Object& root = W::Cover(GetObject(), "HouseAd", VIDEO_DIM);
    eng::Object& panel = W::Picture(root, "imgAdPanel", PANEL, {}, PANEL_SIZE).GetObject();

    W::Title(panel, "txAdTitle", W::Localized("txHouseAdTitle"), TITLE_PLACE, {1300, 160}, 88);
    imgGlove = &W::Picture(panel, "imgAdGlove", GlovePicture(0), SCREEN_PLACE, GLOVE_SIZE);
    eng::Object& badge =
        W::Picture(panel, "imgAdCountdown", "Popup/Badge", COUNTDOWN_PLACE, COUNTDOWN_SIZE, COUNTDOWN_TINT).GetObject();
    txCountdown = &W::Words(badge, "txAdCountdown", "", {}, COUNTDOWN_SIZE, 96);
    eng::Object& track =
        W::Picture(panel, "imgAdProgress", "UI/Slider/Back", PROGRESS_PLACE, PROGRESS_SIZE).GetObject();
    imgProgress = &W::Picture(track, "imgAdProgressFill", "UI/Slider/Fill", {}, {0, 0}).GetObject().Transform();
    imgProgress->SetAnchors({0, 0}, {0, 1});
    imgProgress->pivot = {0, 0.5f};
    W::Words(panel, "txAdHint", W::Localized("txHouseAdHint"), HINT_PLACE, HINT_SIZE, 68);

    eng::Button& button = W::CloseButton(panel, "btnAdClose", CLOSE_PLACE);
    closeClick = button.OnClick().Subscribe([this] { Skip(); });

    overlay = root.Id();
    if (!sound) sound = &GetObject().AddComponent<eng::AudioSource>();
    const GameManager* game = GameManager::gGameManager;
    sound->SetVolume(game && game->GetBgm() ? game->GetBgm()->Volume() : 1.0f);
    ShowFrame();
}

void HouseAdPlayer::ShowFrame() {
    const int n = std::min(static_cast<int>(elapsed / SECONDS_PER_GLOVE), ScConst::MAX_GLOVE_COUNT - 1);
    if (imgGlove && n < static_cast<int>(gloves.size())) imgGlove->sprite = gloves[static_cast<std::size_t>(n)];
    if (txCountdown) txCountdown->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
    if (imgProgress) imgProgress->sizeDelta = {PROGRESS_SIZE.x * std::min(elapsed / DURATION, 1.0f), 0};
}

// Escape is the close button; Enter has nothing to agree to, and nothing under the video hears it.
bool HouseAdPlayer::AnswerKeys() {
    eng::Input& input = GetInput();
    input.TakeKeyDown(eng::Key::Enter);
    if (!input.TakeKeyDown(eng::Key::Escape)) return false;
    Skip();
    return true;
}

void HouseAdPlayer::Finish(bool watched) {
    state = State::Idle;
    closeClick.Dispose();
    imgGlove = nullptr;
    txCountdown = nullptr;
    imgProgress = nullptr;
    if (eng::Object* o = GetWorld().Resolve(overlay)) o->Destroy();
    overlay = {};
    sceneHeld.Release();
    if (watched) onAdRewarded.Invoke(REWARD_AMOUNT, REWARD_TYPE);
    onAdClosed.Invoke();
}

void HouseAdPlayer::OnDestroy() {
    closeClick.Dispose();
    sceneHeld.Release();
}
