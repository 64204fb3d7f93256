#include "content/PlayScene.h"

#include <limits>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "content/ArtPaths.h"
#include "content/PopupContent.h"
#include "content/SceneKit.h"
#include "content/ShopContent.h"
#include "content/Tuning.h"
#include "data/AssetManager.h"
#include "data/ClientData.h"
#include "data/LifeTuning.h"
#include "data/LocalizationManager.h"
#include "data/SaveNotice.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/PlayClock.h"
#include "items/ItemManager.h"
#include "leaderboard/GameServiceManager.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "scenery/Artic.h"
#include "scenery/Cloud.h"
#include "scenery/FadeWithText.h"
#include "scenery/PoolingManager.h"
#include "scenery/ShowEffect.h"
#include "scenery/TorchImg.h"
#include "scenery/Wave.h"
#include "shop/ShopManager.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float W = eng::RectTransform::CANVAS_WIDTH;
constexpr float H = eng::RectTransform::CANVAS_HEIGHT;
const Color LABEL_BLUE{0.31f, 0.72f, 0.9f, 1.0f};
// Deep enough that, with its white outline, the level reads over mid-tone scenery too.
const Color DEEP_BLUE{0.06f, 0.15f, 0.3f, 1.0f};
// Outlines wide and opaque enough that every label reads at 4.5:1 or better against its surround,
// whatever scenery drifts behind: dark around light text, white around dark text.
const Color MIDNIGHT{0.078f, 0.11f, 0.227f, 1.0f};  // also the score pill's fill
constexpr float LABEL_OUTLINE = 14.0f;              // canvas units: 3 to 7 pixels in a window

void Outline(eng::Text& label, Color colour) {
    label.outline = true;
    label.outlineColor = colour;
    label.outlineWidth = LABEL_OUTLINE;
}

// Anchors a panel's bottom edge to the bottom of the canvas, centred across.
void AnchorBottom(eng::Object& o) {
    o.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    o.Transform().pivot = {0.5f, 0.0f};
}

eng::AnimationClip Pop(const char* name, float from, float length) {
    eng::AnimationClip clip;
    clip.name = name;
    clip.loop = false;
    clip.length = length;
    clip.scale = {{0, {from, from, 1}}, {length * 0.4f, {0.95f, 0.95f, 1}}, {length, {1, 1, 1}}};
    return clip;
}

// The ice's wobble while it is rubbed; it returns to rest when the rubbing stops.
eng::AnimationClip IceHit() {
    eng::AnimationClip clip;
    clip.name = "hit";
    clip.length = 0.16f;
    clip.scale = {{0, {1, 1, 1}}, {0.05f, {1.03f, 0.97f, 1}}, {0.11f, {0.98f, 1.02f, 1}}, {0.16f, {1, 1, 1}}};
    return clip;
}

// The hit points pulse while fever multiplies the damage.
eng::AnimationClip ScorePulse() {
    eng::AnimationClip clip;
    clip.name = "fever";
    clip.length = 0.4f;
    clip.scale = {{0, {1, 1, 1}}, {0.2f, {1.12f, 1.12f, 1}}, {0.4f, {1, 1, 1}}};
    return clip;
}

eng::AnimationClip FeverGlow() {
    eng::AnimationClip clip;
    clip.name = "glow";
    clip.length = 0.8f;
    clip.alpha = {{0, 0.65f}, {0.4f, 1}, {0.8f, 0.65f}};
    return clip;
}

eng::AnimationClip CurtainShow() {
    eng::AnimationClip clip;
    clip.name = "show";
    clip.loop = false;
    clip.length = 2.0f;
    clip.alpha = {{0, 0}, {0.35f, 1}, {1.5f, 1}, {2.0f, 0}};
    return clip;
}

// The music is the band's, which the game controller starts. Rubbing comes five or ten times a
// second and fever taps as fast as a finger goes: each new sound takes over from the one before
// (fever's bells keep a little ring), so a second finger or a quicker tap grows denser, not louder.
constexpr int RUB_VOICES = 1;
constexpr int FEVER_VOICES = 2;

void BuildAudio(eng::Object& game) {
    game.CreateChild("BGM").AddComponent<eng::AudioSource>().loop = true;
    game.CreateChild("SFX").AddComponent<eng::AudioSource>();
    game.CreateChild("RUB").AddComponent<eng::AudioSource>().oneShotVoices = RUB_VOICES;
    game.CreateChild("FEVER").AddComponent<eng::AudioSource>().oneShotVoices = FEVER_VOICES;
}

std::vector<const eng::Sprite*> Pictures(const SceneKit& kit, std::string (*path)(int), int count) {
    std::vector<const eng::Sprite*> out;
    for (int n = 0; n < count; ++n) out.push_back(kit.Sprite(path(n)));
    return out;
}

// A strip comes back at heights around the place the layout gives it.
void SetUpStrip(DriftStrip& strip, const LifeTuning::Strip& tuning, float homeY) {
    strip.Speed = tuning.Speed;
    strip.MinPos = homeY - tuning.heightSpread;
    strip.MaxPos = homeY + tuning.heightSpread;
}

void BuildScenery(const SceneKit& kit, eng::Object& sky, const LifeTuning& life) {
    // The two panels take turns: the one on screen slides out left while the other slides in from
    // the right. The second panel's anchor sits one screen to the right of the first's, so the same
    // place numbers put them side by side.
    for (int i = 0; i < 2; ++i) {
        eng::Image& panel = kit.Image(sky, "imgBackground_" + std::to_string(i), art::Background(0, i), {}, {W, H});
        AnchorBottom(panel.GetObject());
        if (i == 1) panel.Transform().SetAnchors({1.5f, 0.0f}, {1.5f, 0.0f});
    }
    const auto bandClouds = Pictures(
        kit, [](int n) { return art::Cloud(0, n); }, 3);
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        const Vec2 home{-620.0f + 620.0f * fi, 1500.0f - 170.0f * fi};
        eng::Image& image =
            kit.Image(sky, "imgCloud_" + std::to_string(i), art::Cloud(0, i), home, {540, 240}, {1, 1, 1, 0.95f});
        auto& cloud = image.GetObject().AddComponent<Cloud>();
        cloud.spCloud = bandClouds;
        SetUpStrip(cloud, life.strips[2], home.y);
    }
    // The first clear brings the first foreground in from the right and sends the second away.
    for (int i = 0; i < 2; ++i) {
        eng::Image& fore =
            kit.Image(sky, "imgForeground_" + std::to_string(i), art::Foreground(i), {i == 0 ? W : 0.0f, 0}, {W, 2000});
        AnchorBottom(fore.GetObject());
    }
    // Floes drift on the far water, waves roll in front of the block's floe.
    const auto floes = Pictures(kit, art::Artic, 2);
    for (int i = 0; i < 2; ++i) {
        const float fi = static_cast<float>(i);
        const Vec2 home{-520.0f + 1040.0f * fi, 1740.0f + 60.0f * fi};
        eng::Image& image = kit.Image(sky, "imgArtic_" + std::to_string(i), art::Artic(i), home, {720, 210});
        AnchorBottom(image.GetObject());
        auto& floe = image.GetObject().AddComponent<Artic>();
        floe.spArtic = floes;
        SetUpStrip(floe, life.strips[1], home.y);
    }
    const auto waves = Pictures(kit, art::Wave, 3);
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        const Vec2 home{-700.0f + 700.0f * fi, 760.0f - 250.0f * fi};
        eng::Image& image = kit.Image(sky, "imgWave_" + std::to_string(i), art::Wave(i), home, {840, 135});
        AnchorBottom(image.GetObject());
        auto& wave = image.GetObject().AddComponent<Wave>();
        wave.spWave = waves;
        SetUpStrip(wave, life.strips[0], home.y);
    }
}

void BuildIce(const SceneKit& kit, eng::Object& ui, const LifeTuning& life) {
    eng::Image& next = kit.Image(ui, "imgIceNext", "", {2000, 0}, {1150, 1150});
    next.GetObject().SetActive(false);
    eng::Image& ice = kit.Image(ui, "imgIcePrev", "", {0, -200}, {1150, 1150});
    eng::Image& shine =
        kit.Image(ice.GetObject(), "imgShiny", art::ICE_SHINE, {-180, 220}, {420, 420}, {1, 1, 1, 0.7f});
    // Sparkles land on the shine: the clear removes the block's other children, and a pooled
    // effect must never be destroyed with them.
    auto& sparkles = ice.GetObject().AddComponent<ShowEffect>();
    sparkles.Ice = &shine.GetObject();
    sparkles.startDelay = life.sparkle.startDelay;
    sparkles.effDelay = life.sparkle.effDelay;
    sparkles.minDelay = life.sparkle.minDelay;
    sparkles.maxDelay = life.sparkle.maxDelay;
    auto& hit = ice.GetObject().AddComponent<eng::Animator>();
    hit.states.push_back(IceHit());
    hit.restoreOnDisable = true;
    hit.SetEnabled(false);
}

// Idle effects and coins wait here, over the block and under the top bar; the pools are filled
// the moment the manager is added, so every pooled template must be registered by then.
void BuildPools(const SceneKit& kit, eng::Object& ui) {
    eng::Object& pooling = kit.Node(ui, "Pooling", {}, {W, H});
    pooling.AddComponent<PoolingManager>();
}

void BuildTopBar(const SceneKit& kit, eng::Object& ui) {
    eng::Text& level = kit.Label(ui, "txLevel", "", {0, 1560}, {1600, 200}, 150, DEEP_BLUE);
    Outline(level, Color::White());
    auto& pop = level.GetObject().AddComponent<eng::Animator>();
    pop.states.push_back(Pop("action", 1.35f, 0.45f));
    kit.Image(ui, "imgScorePanel", art::SCORE_PANEL, {0, 1340}, {960, 220});
    eng::Text& score = kit.Label(ui, "txScore", "", {0, 1340}, {940, 200}, 150, LABEL_BLUE);
    Outline(score, MIDNIGHT);
    auto& pulse = score.GetObject().AddComponent<eng::Animator>();
    pulse.states.push_back(ScorePulse());
    pulse.restoreOnDisable = true;
    pulse.SetEnabled(false);
    // The name's blue is a mid tone that some scenery matches; a frosted plate keeps it readable.
    eng::Image& plate = kit.Image(ui, "imgNamePlate", art::NAME_PLATE, {0, 1160}, {1000, 180});
    eng::Text& name = kit.LocalizedLabel(ui, "txName", "txGameName", {0, 1160}, {1600, 160}, 110, Color::Clear());
    Outline(name, MIDNIGHT);
    plate.GetObject().AddComponent<FadeWithText>().text = &name;

    eng::Object& gold = kit.Node(ui, "Gold", {-640, 1760}, {720, 200});
    auto& goldCanvas = gold.AddComponent<eng::Canvas>();
    goldCanvas.overrideSorting = true;
    goldCanvas.sortingOrder = 1;
    kit.Image(gold, "imgGoldBack", art::GOLD_BAR, {}, {720, 200});
    eng::Image& coin = kit.Image(gold, "imgMainGold", art::COIN, {-280, 0}, {192, 192});
    auto& coinPop = coin.GetObject().AddComponent<eng::Animator>();
    coinPop.states.push_back(Pop("action", 1.3f, 0.3f));
    eng::Text& amount =
        kit.Label(gold, "txGold", "0", {60, 0}, {500, 160}, 100, Color{1.0f, 0.86f, 0.35f, 1}, eng::Text::Align::Right);
    Outline(amount, {0.25f, 0.16f, 0.05f, 1});
    kit.Node(ui, "GoldTarget", {-930, 1760}, {10, 10});

    kit.Button(ui, "btnLeaderboard", art::BUTTON_LEADERBOARD, {520, 1740}, {240, 240});
    eng::Button& setting = kit.Button(ui, "btnSetting", art::BUTTON_SETTING, {820, 1740}, {240, 240});
    auto& settingCanvas = setting.GetObject().AddComponent<eng::Canvas>();
    settingCanvas.overrideSorting = true;
    settingCanvas.sortingOrder = 1;
    kit.Button(ui, "btnShop", art::BUTTON_SHOP, {820, -1640}, {320, 320});

    // Shown only while progress cannot be saved; low on the screen, clear of the ice and buttons.
    eng::Text& notice = kit.Label(ui, "txSaveNotice", "", {0, -1860}, {2000, 100}, 54, Color{1, 1, 1, 1});
    notice.outline = true;
    notice.outlineColor = {0.35f, 0.05f, 0.05f, 1};
    notice.GetObject().AddComponent<SaveNotice>();
}

void BuildFeverSlider(const SceneKit& kit, eng::Object& ui) {
    eng::Image& back = kit.Image(ui, "feverSlider", art::FEVER_BACK, {0, -1330}, {1440, 144});
    eng::Object& fillArea = kit.Node(back.GetObject(), "Fill Area");
    fillArea.Transform().StretchToParent();
    eng::Image& fill = kit.Image(fillArea, "Fill", art::FEVER_FILL, {}, {});
    fill.Transform().SetAnchors({0, 0}, {0, 1});
    fill.Transform().sizeDelta = {0, 0};
    auto& slider = back.GetObject().AddComponent<eng::Slider>();
    slider.fillRect = &fill.Transform();
    slider.interactable = false;
    back.GetObject().SetActive(false);
}

void BuildHand(const SceneKit& kit, eng::Object& ui, const LifeTuning& life) {
    eng::Image& hand = kit.Image(ui, "imgHand", art::Glove(0), {}, {520, 520});
    hand.GetObject().Transform().pivot = {0.5f, 0.5f};
    for (int i = 0; i < ScConst::MAX_GLOVE_COUNT; ++i) {
        eng::Image& eff = kit.Image(hand.GetObject(), "eff_" + std::to_string(i), art::GloveEffect(i), {0, 0},
                                    {600, 600}, {1, 1, 1, 0.8f});
        eff.GetObject().SetActive(false);
    }
    eng::Image& torch = kit.Image(hand.GetObject(), "imgTorch", art::TorchFrame(0), {0, 60}, {360, 640});
    auto& flame = torch.GetObject().AddComponent<TorchImg>();
    flame.spTorch = Pictures(kit, art::TorchFrame, 4);
    flame.Delay = life.torchDelay;
    torch.GetObject().SetActive(false);
    hand.GetObject().SetActive(false);
}

// The item pictures wobble while their cooldown runs.
eng::AnimationClip ItemCooling() {
    eng::AnimationClip clip;
    clip.name = "action";
    clip.length = 0.8f;
    clip.scale = {{0, {1, 1, 1}}, {0.4f, {0.9f, 0.9f, 1}}, {0.8f, {1, 1, 1}}};
    return clip;
}

// Built after the hand: the hand's torch picture shares the name "imgTorch" and is found first.
void BuildItemButtons(const SceneKit& kit, eng::Object& ui) {
    static constexpr const char* PICTURES[][2] = {{"imgTorch", "Item/ImgTorch"},
                                                  {"imgSanta", "Item/ImgSanta"},
                                                  {"imgPenguin", "Item/ImgPenguin"},
                                                  {"imgSun", "Item/ImgSun"}};
    constexpr float SIZE = 260, FIRST_X = -820, STEP = 290, ROW_Y = -1640;
    for (int i = 0; i < ItemManager::ITEM_KINDS; ++i) {
        const Vec2 place{FIRST_X + STEP * static_cast<float>(i), ROW_Y};
        eng::Button& button =
            kit.Button(ui, "btnItem_" + std::to_string(i), "UI/ItemButton/Frame", place, {SIZE, SIZE});
        eng::Object& b = button.GetObject();
        eng::Image& picture = kit.Image(b, PICTURES[i][0], PICTURES[i][1], {}, {SIZE * 0.8f, SIZE * 0.8f});
        auto& cooling = picture.GetObject().AddComponent<eng::Animator>();
        cooling.states.push_back(ItemCooling());
        cooling.restoreOnDisable = true;
        cooling.SetEnabled(false);
        eng::Image& overlay = kit.Image(b, "imgCooltime", "UI/ItemButton/Cooldown", {}, {SIZE, SIZE}, {1, 1, 1, 0.75f});
        overlay.type = eng::Image::Type::Filled;
        overlay.fillAmount = 0;
        Outline(kit.Label(b, "txCount", "0", {SIZE * 0.32f, -SIZE * 0.32f}, {160, 110}, 84, Color::Black()),
                Color::White());
    }
}

// The curtain and the final fade hide the whole screen, the top bar included, however high the
// shop or a popup has lifted the bar's own canvases.
constexpr int SORTING_SCREEN_COVER = std::numeric_limits<int>::max();

void CoverTheScreen(eng::Object& overlay) {
    auto& canvas = overlay.AddComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SORTING_SCREEN_COVER;
}

void BuildOverlays(const SceneKit& kit, eng::Object& ui) {
    eng::Image& fever = kit.Panel(ui, "pfFeverTouch", {1, 1, 1, 1});
    fever.sprite = kit.Sprite(art::FEVER_OVERLAY);
    fever.GetObject().AddComponent<eng::Animator>().states.push_back(FeverGlow());
    // Flames lick up both sides while fever lasts, above the gauge, the item buttons and the
    // shop, which must stay in plain sight.
    constexpr float FLAME_X = 900, FLAME_Y = -930, FLAME_SIZE = 560;
    std::vector<const eng::Sprite*> flames;
    for (int f = 0; f < 4; ++f) flames.push_back(kit.Sprite(art::FeverFlame(f)));
    for (int side = 0; side < 2; ++side) {
        eng::Image& flame = kit.Image(fever.GetObject(), "imgFeverFlame_" + std::to_string(side), "",
                                      {side == 0 ? -FLAME_X : FLAME_X, FLAME_Y}, {FLAME_SIZE, FLAME_SIZE});
        flame.sprite = flames.front();
        flame.Transform().localScale = {side == 0 ? 1.0f : -1.0f, 1, 1};
        flame.GetObject().AddComponent<eng::Animator>().states.push_back(
            eng::AnimationClip::Flipbook("burn", flames, 10.0f));
    }
    fever.GetObject().SetActive(false);

    eng::Image& curtain = kit.Panel(ui, "pfCurtain", {1, 1, 1, 1});
    curtain.sprite = kit.Sprite(art::CURTAIN);
    curtain.GetObject().AddComponent<eng::CanvasGroup>();
    CoverTheScreen(curtain.GetObject());
    curtain.GetObject().AddComponent<eng::Animator>().states.push_back(CurtainShow());
    curtain.GetObject().SetActive(false);

    eng::Image& fade = kit.Panel(ui, "Fadeout", {0.05f, 0.07f, 0.12f, 1});
    fade.sprite = kit.Sprite(art::WHITE);
    fade.raycastTarget = true;  // the finished game takes no more rubs
    auto& group = fade.GetObject().AddComponent<eng::CanvasGroup>();
    group.alpha = 0;
    CoverTheScreen(fade.GetObject());
    fade.GetObject().SetActive(false);
}

}  // namespace

void PlayScene::Build(eng::World& world, eng::Object& sceneRoot, const LifeTuning& life) {
    const eng::Resources& resources = world.GetResources();
    const SceneKit kit(resources);

    if (!LocalizationManager::instance)
        sceneRoot.CreateChild("LocalizationManager").AddComponent<LocalizationManager>();

    // The leaderboard service outlives the scene and is made by the start-up; a run started in this
    // scene makes its own, and a later copy removes itself.
    sceneRoot.CreateChild("GameServiceManager").AddComponent<GameServiceManager>();

    // The managers that build tables come first: the play controller reads them when it starts.
    eng::Object& game = sceneRoot.CreateChild("GameManager");
    game.AddComponent<AssetManager>();
    game.AddComponent<ClientData>();
    game.AddComponent<PopupManager>();
    game.AddComponent<ShopManager>();
    game.AddComponent<AdsManager>();
    ItemManager& items = game.AddComponent<ItemManager>();
    GameManager& manager = game.AddComponent<GameManager>();
    game.AddComponent<PlayClock>();

    auto& camera = game.CreateChild("Camera").AddComponent<eng::Camera>();
    camera.backgroundColor = {0.55f, 0.78f, 0.93f, 1};
    BuildAudio(game);

    eng::Object& ui = kit.Node(game, "UI", {}, {W, H});
    auto& canvas = ui.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 0;
    const float scale = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
    ui.Transform().localScale = {scale, scale, 1};

    eng::Image& sky = kit.Panel(ui, "imgSkyBackground", {0.62f, 0.84f, 0.96f, 1});
    sky.sprite = kit.Sprite(art::SKY);
    sky.GetObject().AddComponent<eng::CanvasGroup>();  // the shop hides the scenery it covers
    BuildScenery(kit, sky.GetObject(), life);
    BuildIce(kit, ui, life);
    BuildPools(kit, ui);
    BuildTopBar(kit, ui);
    BuildFeverSlider(kit, ui);
    BuildHand(kit, ui, life);
    BuildItemButtons(kit, ui);
    ShopContent::Build(kit, ui);
    PopupContent::Build(kit, ui);
    BuildOverlays(kit, ui);

    if (eng::Object* t = ui.Find("GoldTarget")) manager.target = &t->Transform();
    ApplyPlayTuning(manager, world);
    ApplyItemTuning(items, manager.tuning);
}

}  // namespace content
