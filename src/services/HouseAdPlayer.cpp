#include "services/HouseAdPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "creatures/Creature.h"
#include "data/AssetManager.h"
#include "data/LocalizationManager.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FrameTime.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/ScConst.h"

namespace {

// Above every popup and the shop, below the scene curtain, so a scene change still hides it.
constexpr int SORTING_VIDEO = std::numeric_limits<int>::max() - 1;
constexpr float SECONDS_PER_GLOVE = HouseAdPlayer::DURATION / HouseAdPlayer::GLOVE_COUNT;
constexpr double REWARD_AMOUNT = 1.0;

std::string Localized(const char* key) {
    const LocalizationManager* words = LocalizationManager::instance;
    return words ? words->GetLocalizedValue(key) : std::string();
}

eng::Object& Rect(eng::Object& parent, std::string name, eng::Vec2 position, eng::Vec2 size) {
    eng::Object& o = parent.CreateChild(std::move(name));
    o.Transform().anchoredPosition = position;
    o.Transform().sizeDelta = size;
    return o;
}

eng::Text& Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 position, float fontSize) {
    auto& label = Rect(parent, std::move(name), position, {2000, fontSize * 1.6f}).AddComponent<eng::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = eng::Color::White();
    label.bold = true;
    label.outline = true;
    label.outlineColor = {0.05f, 0.1f, 0.2f, 0.9f};
    return label;
}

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
    for (int n = 0; n < GLOVE_COUNT; ++n) {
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
    PauseScene(true);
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
    eng::Object& root = Rect(GetObject(), "HouseAd", {}, {});
    root.Transform().StretchToParent();
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SORTING_VIDEO;
    auto& backdrop = root.AddComponent<eng::Image>();
    backdrop.color = {0.08f, 0.16f, 0.32f, 1};
    backdrop.raycastTarget = true;  // no rub reaches the ice under the video

    Label(root, "txAdTitle", Localized("txHouseAdTitle"), {0, 1150}, 150);
    imgGlove = &Rect(root, "imgAdGlove", {0, 100}, {1500, 1500}).AddComponent<eng::Image>();
    Label(root, "txAdHint", Localized("txHouseAdHint"), {0, -1050}, 100);
    txCountdown = &Label(root, "txAdCountdown", "", {-860, 1700}, 130);
    txCountdown->GetObject().Transform().sizeDelta = {300, 200};

    eng::Object& close = Rect(root, "btnAdClose", {880, 1700}, {240, 240});
    auto& face = close.AddComponent<eng::Image>();
    face.color = {0.9f, 0.3f, 0.3f, 1};
    face.raycastTarget = true;
    auto& button = close.AddComponent<eng::Button>();
    button.targetGraphic = &face;
    Label(close, "txAdClose", "X", {}, 150).GetObject().Transform().sizeDelta = {240, 240};
    closeClick = button.OnClick().Subscribe([this] { Skip(); });

    overlay = root.Id();
    if (!sound) sound = &GetObject().AddComponent<eng::AudioSource>();
    const GameManager* game = GameManager::gGameManager;
    sound->SetVolume(game && game->GetBgm() ? game->GetBgm()->Volume() : 1.0f);
    ShowFrame();
}

void HouseAdPlayer::ShowFrame() {
    const int n = std::min(static_cast<int>(elapsed / SECONDS_PER_GLOVE), GLOVE_COUNT - 1);
    if (imgGlove && n < static_cast<int>(gloves.size())) imgGlove->sprite = gloves[static_cast<std::size_t>(n)];
    if (txCountdown) txCountdown->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
}

void HouseAdPlayer::Finish(bool watched) {
    state = State::Idle;
    closeClick.Dispose();
    imgGlove = nullptr;
    txCountdown = nullptr;
    if (eng::Object* o = GetWorld().Resolve(overlay)) o->Destroy();
    overlay = {};
    PauseScene(false);
    if (watched) onAdRewarded.Invoke(REWARD_AMOUNT, REWARD_TYPE);
    onAdClosed.Invoke();
}

// The play tick and the passing creatures stop; what the player already earned (coins in
// flight) lands as usual.
void HouseAdPlayer::PauseScene(bool pause) {
    if (!pause) {
        for (eng::ObjectId id : paused) {
            eng::Object* o = GetWorld().Resolve(id);
            if (!o) continue;
            if (auto* game = o->GetComponent<GameManager>()) game->SetEnabled(true);
            if (auto* creature = o->GetComponent<Creature>()) creature->SetEnabled(true);
        }
        paused.clear();
        return;
    }
    std::vector<eng::Component*> running;
    if (GameManager* game = GameManager::gGameManager) running.push_back(game);
    std::vector<Creature*> creatures;
    GetWorld().SceneRoot().GetComponentsInChildren(creatures);
    running.insert(running.end(), creatures.begin(), creatures.end());
    for (eng::Component* c : running) {
        if (!c->Enabled()) continue;
        c->SetEnabled(false);
        paused.push_back(c->GetObject().Id());
    }
}

void HouseAdPlayer::OnDestroy() {
    closeClick.Dispose();
    if (state == State::Showing) PauseScene(false);
}
