#include "content/PopupContent.h"

#include <string>

#include "content/ArtPaths.h"
#include "content/SceneKit.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "popups/GameClearPopup.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec2;

// Above the shop (50) and the top bar it lifts (51), and the coins (60): a popup is modal.
constexpr int POPUP_SORTING_ORDER = 70;
// The end of the game shows over whatever popup was open when the last block melted.
constexpr int GAME_CLEAR_SORTING_ORDER = 75;

// Places on the generated panel (1760 x 2080 canvas units): title ribbon, picture, text box, buttons.
const Vec2 PANEL_SIZE{1760, 2080};
const Vec2 TITLE_PLACE{0, 870};
const Vec2 PICTURE_PLACE{0, 350};
const Vec2 TEXT_PLACE{0, -380};
const Vec2 TEXT_SIZE{1500, 560};
const Vec2 BUTTON_SIZE{720, 256};
const Vec2 ROUND_BUTTON_SIZE{224, 224};
// Centred here with a height of 256, a button reaches up to -732 and stays clear of the text box,
// which ends at -660.
constexpr float BUTTON_Y = -860;
// The centres lie 800 apart and a button is 720 wide, which leaves a gap of 80 between the two.
constexpr float PAIR_X = 400;  // two buttons side by side

const Color DIM{0.02f, 0.05f, 0.12f, 0.6f};
const Color TITLE_INK{1, 1, 1, 1};
const Color BODY_INK{0.12f, 0.2f, 0.33f, 1};
const Color BUTTON_INK{1, 1, 1, 1};
const Color TITLE_OUTLINE{0.1f, 0.25f, 0.45f, 1};
// Titles and the white words on the pastel pills read through a wide outline; on a pill it is
// the pill's own deep shade.
constexpr float LABEL_OUTLINE = 14;  // canvas units: 3 to 7 pixels in a window

struct ButtonInk {
    const char* sprite;
    Color outline;
};

const ButtonInk BUTTON_INKS[] = {
    {"UI/Button/Ok", {0.089f, 0.216f, 0.144f, 1}},   {"UI/Button/No", {0.285f, 0.145f, 0.188f, 1}},
    {"UI/Button/Blue", {0.089f, 0.186f, 0.255f, 1}}, {"UI/Button/Gold", {0.3f, 0.181f, 0.071f, 1}},
    {"UI/Button/Ads", {0.3f, 0.181f, 0.071f, 1}},    {"UI/Button/Danger", {0.216f, 0.059f, 0.074f, 1}},
};

void InkOnButton(eng::Text& word, const std::string& sprite) {
    word.outline = true;
    word.outlineWidth = LABEL_OUTLINE;
    word.outlineColor = Color::Black();
    for (const ButtonInk& ink : BUTTON_INKS) {
        if (sprite == ink.sprite) word.outlineColor = ink.outline;
    }
}

// The texts of a panel with a single button that agrees.
struct NoticePanel {
    int id;
    const char* titleKey;
    const char* bodyKey;
};

// A new notice needs only a row here, provided PANEL_NAMES has an entry at its id and a picture
// exists at "Popup/" plus that name.
const NoticePanel NOTICES[] = {
    {ScConst::HOW_TO_PLAY, "txTitleHowToPlay", "txHowToPlay"},
    {ScConst::HOW_TO_GET_ITEM, "txTitleBirds", "txHowToGetItem"},
    {ScConst::HOW_TO_START_FEVER__1, "txTitleFever", "txHowToStartFever1"},
    {ScConst::HOW_TO_START_FEVER__2, "txTitleFever", "txHowToStartFever2"},
    {ScConst::GET_ITEM__TORCH, "txTitleNewItem", "txGetItemTorch"},
    {ScConst::OPEN_SHOP, "txTitleShop", "txOpenShop"},
    {ScConst::GET_ITEM__SANTA, "txTitleNewItem", "txGetItemSanta"},
    {ScConst::UPGRADE_FEVER, "txTitleFeverUp", "txUpgradeFever"},
    {ScConst::GET_ITEM__PENGUIN, "txTitleNewItem", "txGetItemPenguin"},
    {ScConst::GET_ITEM__SUN, "txTitleNewItem", "txGetItemSun"},
};

// A panel of the generated art "Popup/<name>" with its title on the ribbon, hidden.
eng::Object& Panel(const SceneKit& kit, eng::Object& container, const std::string& name, const char* titleKey) {
    eng::Image& panel = kit.Image(container, name, "Popup/" + name, {}, PANEL_SIZE);
    panel.raycastTarget = true;  // a press on the panel's face goes nowhere else
    eng::Text& title =
        kit.LocalizedLabel(panel.GetObject(), "txTitle", titleKey, TITLE_PLACE, {1300, 170}, 100, TITLE_INK);
    title.outlineColor = TITLE_OUTLINE;
    title.outlineWidth = LABEL_OUTLINE;
    panel.GetObject().SetActive(false);
    return panel.GetObject();
}

eng::Object& Panel(const SceneKit& kit, eng::Object& container, int id, const char* titleKey) {
    return Panel(kit, container, PopupManager::PANEL_NAMES[static_cast<std::size_t>(id)], titleKey);
}

// A modal layer over the play screen: nothing behind it takes a press, not even the ice.
eng::Object& ModalLayer(const SceneKit& kit, eng::Object& ui, const char* name, int sortingOrder) {
    eng::Image& layer = kit.Panel(ui, name, DIM);
    layer.raycastTarget = true;
    auto& canvas = layer.GetObject().AddComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = sortingOrder;
    return layer.GetObject();
}

// Dark text without the outline that the kit gives its labels. The key's first character is read
// to choose between a bound and a plain label, so a caller passes an empty string for "no key",
// never null.
eng::Text& Body(const SceneKit& kit, eng::Object& panel, const char* name, const char* key, Vec2 place = TEXT_PLACE,
                Vec2 size = TEXT_SIZE, float fontSize = 72) {
    // A body without a key is filled by code when its panel opens; a bound key would overwrite it.
    eng::Text& body = *key ? kit.LocalizedLabel(panel, name, key, place, size, fontSize, BODY_INK)
                           : kit.Label(panel, name, "", place, size, fontSize, BODY_INK);
    body.outline = false;
    return body;
}

// A pill button with its word written on it.
eng::Button& WordButton(const SceneKit& kit, eng::Object& panel, const char* name, const char* sprite, const char* key,
                        float x) {
    eng::Button& button = kit.Button(panel, name, sprite, {x, BUTTON_Y}, BUTTON_SIZE);
    eng::Text& word = kit.LocalizedLabel(button.GetObject(), "txButton", key, {}, {640, 200}, 84, BUTTON_INK);
    InkOnButton(word, sprite);
    return button;
}

// All ten notices use the same control names, so a search for "txBody" or "btnCancel" has to start
// at the panel that is meant, not at the container.
void BuildNotices(const SceneKit& kit, eng::Object& container) {
    for (const NoticePanel& n : NOTICES) {
        eng::Object& panel = Panel(kit, container, n.id, n.titleKey);
        Body(kit, panel, "txBody", n.bodyKey);
        WordButton(kit, panel, "btnCancel", "UI/Button/Ok", "txOk", 0);
    }
}

// The shop fills the picture, the name, the description and the price, and binds "btnBuy".
void BuildBuy(const SceneKit& kit, eng::Object& container) {
    eng::Object& panel = Panel(kit, container, ScConst::BUY_POPUP, "txBuyQuestion");
    kit.Image(panel, "ImgGlove", "", PICTURE_PLACE, {640, 640});
    Body(kit, panel, "txGloveName", "", {0, -190}, {1500, 150}, 90).bold = true;
    Body(kit, panel, "txGloveDesc", "", {0, -460}, {1500, 360}, 64);
    eng::Button& buy = kit.Button(panel, "btnBuy", "UI/Button/Gold", {-PAIR_X, BUTTON_Y}, BUTTON_SIZE);
    kit.Image(buy.GetObject(), "imgCoin", art::COIN, {-220, 0}, {150, 150});
    eng::Text& price = kit.Label(buy.GetObject(), "txGold", "", {60, 0}, {420, 200}, 84, BUTTON_INK);
    InkOnButton(price, "UI/Button/Gold");
    WordButton(kit, panel, "btnCancel", "UI/Button/No", "txNo", PAIR_X);
}

// The picture and the name have the same object names and places as on the buy panel and are left
// blank for code to fill. Only the message is bound to a key.
void BuildNotEnoughGold(const SceneKit& kit, eng::Object& container) {
    eng::Object& panel = Panel(kit, container, ScConst::NOT_ENOUGH_GOLD, "txTitleNotice");
    kit.Image(panel, "ImgGlove", "", PICTURE_PLACE, {640, 640});
    Body(kit, panel, "txGloveName", "", {0, -190}, {1500, 150}, 90).bold = true;
    Body(kit, panel, "txNotEnoughGold", "txNotEnoughGold", {0, -460}, {1500, 360}, 68);
    WordButton(kit, panel, "btnCancel", "UI/Button/Ok", "txOk", 0);
}

// The play controller writes the reward into "txReward" before it shows the offer.
void BuildAds(const SceneKit& kit, eng::Object& container) {
    eng::Object& panel = Panel(kit, container, ScConst::ADS, "txTitleFreeGold");
    Body(kit, panel, "txBody", "txAds", {0, -300}, {1500, 300});
    kit.Image(panel, "imgRewardCoin", art::COIN, {-200, -580}, {150, 150});
    eng::Text& reward = kit.Label(panel, "txReward", "", {80, -580}, {500, 160}, 96, {0.85f, 0.55f, 0.05f, 1});
    reward.outline = false;
    WordButton(kit, panel, "btnAds", "UI/Button/Ads", "txWatch", -PAIR_X)
        .GetObject()
        .Find("txButton")
        ->Transform()
        .anchoredPosition = {60, 0};
    WordButton(kit, panel, "btnClose", "UI/Button/No", "txClose", PAIR_X);
}

// One row of icon, caption and slider. The name goes to the slider's own object and is built into
// the other two: "BGM_Slider" also yields "imgBGM_SliderIcon" and "txBGM_Slider".
void VolumeSlider(const SceneKit& kit, eng::Object& panel, const char* name, const char* icon, const char* key,
                  float y) {
    kit.Image(panel, std::string("img") + name + "Icon", icon, {-620, y}, {170, 170});
    // The joined string is a temporary that lives until the end of this statement, long enough for
    // the label to take its own copy of the name.
    Body(kit, panel, (std::string("tx") + name).c_str(), key, {-330, y}, {420, 120}, 60).alignment =
        eng::Text::Align::Left;
    eng::Image& back = kit.Image(panel, name, "UI/Slider/Back", {310, y}, {760, 80});
    back.raycastTarget = true;
    eng::Object& fillArea = kit.Node(back.GetObject(), "Fill Area");
    fillArea.Transform().StretchToParent();
    eng::Image& fill = kit.Image(fillArea, "Fill", "UI/Slider/Fill", {}, {});
    // Both anchors sit on the left edge and span the full height. With a size delta of zero the
    // width comes from the anchors alone, so the fill starts empty.
    fill.Transform().SetAnchors({0, 0}, {0, 1});
    fill.Transform().sizeDelta = {0, 0};
    eng::Object& slideArea = kit.Node(back.GetObject(), "Handle Slide Area");
    slideArea.Transform().StretchToParent();
    eng::Image& handle = kit.Image(slideArea, "Handle", "UI/Slider/Handle", {}, {150, 150});
    // Anchored to a single point, the handle keeps its 150 by 150 size and stands out above and
    // below the bar, which is 80 high.
    handle.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    auto& slider = back.GetObject().AddComponent<eng::Slider>();
    slider.minValue = 0;  // volumes run from silent to full
    slider.maxValue = 1;
    // The slider holds plain pointers to its two parts. Both are descendants of the object that
    // carries it, so they must not be removed on their own.
    slider.fillRect = &fill.Transform();
    slider.handleRect = &handle.Transform();
}

void BuildSetting(const SceneKit& kit, eng::Object& container) {
    eng::Object& panel = Panel(kit, container, ScConst::SETTING, "txSetting");
    VolumeSlider(kit, panel, "BGM_Slider", "UI/Icon/Music", "txBGM", -260);
    VolumeSlider(kit, panel, "SFX_Slider", "UI/Icon/Sound", "txSFX", -520);
    // Sits on the corner: 224 wide and centred at 760, it reaches 872 of the panel's half width of
    // 880, and its top at 1052 rises just over the edge at 1040.
    kit.Button(panel, "btnClose", "UI/Button/Close", {760, 940}, ROUND_BUTTON_SIZE);
    WordButton(kit, panel, "btnMain", "UI/Button/Blue", "txMain", -PAIR_X);
    WordButton(kit, panel, "btnReset", "UI/Button/No", "txReset", PAIR_X);
}

// The end of the game; the code writes the figures into "txBody" when it shows.
void BuildGameClear(const SceneKit& kit, eng::Object& ui) {
    eng::Object& layer = ModalLayer(kit, ui, "GameClear", GAME_CLEAR_SORTING_ORDER);
    eng::Object& panel = Panel(kit, layer, "GameClearPanel", "txTitleGameClear");
    panel.SetActive(true);
    Body(kit, panel, "txBody", "", TEXT_PLACE, TEXT_SIZE, 80);
    WordButton(kit, panel, "btnOk", "UI/Button/Ok", "txOk", 0);
    layer.AddComponent<GameClearPopup>();  // while the layer is active, so it is ready at once
    layer.SetActive(false);
}

void BuildReset(const SceneKit& kit, eng::Object& container) {
    eng::Object& panel = Panel(kit, container, ScConst::RESET, "txReset");
    Body(kit, panel, "txBody", "txResetQuestion");
    // The answer that wipes everything wears the warning red; keeping it all wears the safe green.
    WordButton(kit, panel, "btnYes", "UI/Button/Danger", "txYes", -PAIR_X);
    WordButton(kit, panel, "btnNo", "UI/Button/Ok", "txNo", PAIR_X);
}

}  // namespace

void PopupContent::Build(const SceneKit& kit, eng::Object& ui) {
    eng::Object& layer = ModalLayer(kit, ui, "Popup", POPUP_SORTING_ORDER);
    BuildNotices(kit, layer);
    BuildBuy(kit, layer);
    BuildNotEnoughGold(kit, layer);
    BuildAds(kit, layer);
    BuildSetting(kit, layer);
    BuildReset(kit, layer);
    layer.SetActive(false);
    BuildGameClear(kit, ui);
}

}  // namespace content
