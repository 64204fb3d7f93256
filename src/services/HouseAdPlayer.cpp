/*
 * Plays a built-in picture sequence as a rewarded ad and reports its course through ad events.
 * LoadAd only marks the request; the next Update fetches the pictures, and Show then builds the
 * overlay and pauses the scene. Update advances the time until the sequence has run its length or
 * Skip ends it, and both ways go through Finish, which undoes what Show set up. The state decides
 * which calls have an effect, and it changes before listeners are told, so they may call back in.
 */
#include "services/HouseAdPlayer.h"

#include <algorithm>
#include <cmath>

#include "data/AssetManager.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/FrameTime.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/ScConst.h"
#include "services/ServiceWidgets.h"

namespace {

constexpr float SECONDS_PER_GLOVE = HouseAdPlayer::DURATION / HouseAdPlayer::GLOVE_COUNT;
constexpr double REWARD_AMOUNT = 1.0;

}  // namespace

std::string HouseAdPlayer::GlovePicture(int n) { return "Glove/Popup/" + std::to_string(n); }

// A real network answers later; loading on the next frame keeps callers from relying on an
// answer inside their own request.
void HouseAdPlayer::LoadAd(const std::string& /*adUnitId: the house video serves every unit*/) {
    // A load during the video would overwrite the Showing state, and the overlay and the pause
    // would then never be finished.
    if (state == State::Showing) return;
    state = State::Loading;
}

void HouseAdPlayer::FinishLoading() {
    gloves.clear();
    for (int n = 0; n < GLOVE_COUNT; ++n) {
        const eng::Sprite* picture = GetWorld().GetResources().GetSprite(GlovePicture(n));
        if (!picture) {
            // One missing picture fails the whole load. The pictures gathered so far are harmless,
            // since Show needs the Loaded state and the next load clears them.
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
    // The pause lasts as long as this scope is held; Finish and OnDestroy release it.
    sceneHeld = eng::PauseScope(GetWorld().SceneRoot());
    if (sound && AssetManager::gAssetManager)
        sound->PlayOneShot(AssetManager::gAssetManager->GetClips(ScConst::CLIP_ADS));
    onAdOpening.Invoke();
}

void HouseAdPlayer::Skip() {
    // Ends the video without a reward; outside a showing it does nothing.
    if (state == State::Showing) Finish(false);
}

float HouseAdPlayer::SecondsLeft() const { return state == State::Showing ? std::max(DURATION - elapsed, 0.0f) : 0.0f; }

void HouseAdPlayer::Update() {
    if (state == State::Loading) {
        FinishLoading();
        return;
    }
    if (state != State::Showing) return;
    if (!startedSent) {
        // The first frame of the sequence is on screen: the video has started.
        startedSent = true;
        onAdStarted.Invoke();
        // A listener may have skipped the video during the event. Going on would add time to a
        // finished showing and could even grant its reward.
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
    eng::Object& root = W::Cover(GetObject(), "HouseAd");

    W::Label(root, "txAdTitle", W::Localized("txHouseAdTitle"), {0, 1150}, 150);
    imgGlove = &W::Rect(root, "imgAdGlove", {0, 100}, {1500, 1500}).AddComponent<eng::Image>();
    W::Label(root, "txAdHint", W::Localized("txHouseAdHint"), {0, -1050}, 100);
    txCountdown = &W::Label(root, "txAdCountdown", "", {-860, 1700}, 130);
    txCountdown->GetObject().Transform().sizeDelta = {300, 200};

    eng::Button& button = W::CloseButton(root, "btnAdClose", {880, 1700});
    closeClick = button.OnClick().Subscribe([this] { Skip(); });

    // The overlay is kept by id, so Finish can find out whether the object still exists before
    // destroying it.
    overlay = root.Id();
    // The audio source stays on this object and is reused by later showings; only its volume is
    // set anew, from the background music if there is any.
    if (!sound) sound = &GetObject().AddComponent<eng::AudioSource>();
    const GameManager* game = GameManager::gGameManager;
    sound->SetVolume(game && game->GetBgm() ? game->GetBgm()->Volume() : 1.0f);
    ShowFrame();
}

void HouseAdPlayer::ShowFrame() {
    // The time is divided into equal steps, so 2.5 steps in shows picture 2. The cap keeps the
    // index on the last picture if rounding reaches the count.
    const int n = std::min(static_cast<int>(elapsed / SECONDS_PER_GLOVE), GLOVE_COUNT - 1);
    if (imgGlove && n < static_cast<int>(gloves.size())) imgGlove->sprite = gloves[static_cast<std::size_t>(n)];
    // Rounded up, so 3.2 seconds left reads 4 and 0 appears only when no time is left.
    if (txCountdown) txCountdown->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
}

void HouseAdPlayer::Finish(bool watched) {
    state = State::Idle;
    closeClick.Dispose();
    // These point into the overlay, so they are cleared before it is destroyed; ShowFrame skips
    // null ones.
    imgGlove = nullptr;
    txCountdown = nullptr;
    if (eng::Object* o = GetWorld().Resolve(overlay)) o->Destroy();
    overlay = {};
    sceneHeld.Release();
    // The scene already runs again when the reward is given, and the reward comes before the close
    // event, so a close listener can tell whether one was earned.
    if (watched) onAdRewarded.Invoke(REWARD_AMOUNT, REWARD_TYPE);
    onAdClosed.Invoke();
}

// If the player is destroyed in the middle of a video, the pause must still be lifted. No events
// are sent on this path.
void HouseAdPlayer::OnDestroy() {
    closeClick.Dispose();
    sceneHeld.Release();
}
