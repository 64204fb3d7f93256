#include "content/ShopContent.h"

#include "content/ArtPaths.h"
#include "content/SceneKit.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"
#include "shop/ShopManager.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec2;

// Under the settings button and the gold display, which rise to 51 while the shop is open.
constexpr int SHOP_SORTING_ORDER = 50;

// The generated panel (2000 x 3360 canvas units) hangs below the top bar: its header band holds
// the tabs and the back button, its white area the list.
const Vec2 PANEL_PLACE{0, -180};
const Vec2 PANEL_SIZE{2000, 3360};
constexpr float PANEL_TOP = 1500;     // PANEL_PLACE.y + PANEL_SIZE.y / 2
constexpr float HEADER_HEIGHT = 480;  // blue band and the white gap under it
constexpr float LIST_BOTTOM = -1760;  // a margin above the panel's rounded foot
constexpr float HEADER_Y = 1310;
const Vec2 TAB_SIZE{720, 280};
const Vec2 TAB_MARKER_PLACE{0, -TAB_SIZE.y / 2 - 40};  // a bar just under the tab
const Vec2 TAB_MARKER_SIZE{600, 88};
const Vec2 ENTRY_SIZE{1840, 480};
constexpr float ENTRY_SPACING = 24;

const Color DIM{0.02f, 0.05f, 0.12f, 0.0f};
const Color NAME_INK{0.12f, 0.2f, 0.33f, 1};
const Color DESC_INK{0.3f, 0.38f, 0.5f, 1};
// The shop's own colours: a blue header and foot around a pale list.
const Color HEADER_BLUE{0.29f, 0.6f, 0.86f, 1};
const Color LIST_BACK{0.95f, 0.98f, 1, 1};

eng::Object& BuildEntry(const SceneKit& kit, eng::Object& parent) {
    eng::Image& entry = kit.Image(parent, "PrefHand", "Shop/Entry", {}, ENTRY_SIZE);
    eng::Object& e = entry.GetObject();
    kit.Image(e, "imgItem", "", {-680, 6}, {340, 340});
    eng::Text& name = kit.Label(e, "txName", "", {-60, 130}, {860, 120}, 76, NAME_INK, eng::Text::Align::Left);
    name.outline = false;
    eng::Text& desc = kit.Label(e, "txDesc", "", {-60, -70}, {860, 260}, 46, DESC_INK, eng::Text::Align::TopLeft);
    desc.outline = false;
    desc.bold = false;
    kit.Image(e, "imgPriceCoin", art::COIN, {430, 150}, {96, 96});
    eng::Text& price =
        kit.Label(e, "txPrice", "", {640, 150}, {300, 110}, 64, ShopManager::PRICE_COLOR, eng::Text::Align::Left);
    price.outline = false;
    eng::Button& buy = kit.Button(e, "btnBuy", "Shop/BtnBuy", {640, -60}, {600, 240});
    const Vec2 labelPlace{0, 8}, labelSize{560, 208};
    kit.Image(buy.GetObject(), "ImageBuy", "", labelPlace, labelSize);
    kit.Image(buy.GetObject(), "ImageLock", "Shop/BtnLocked", labelPlace, labelSize).GetObject().SetActive(false);
    eng::Image& own = kit.Image(e, "ImageOwn", "Shop/ImageOwn", {-560, 130}, {150, 150});
    own.GetObject().SetActive(false);
    eng::Image& amount = kit.Image(e, "ImageAmount", "Shop/ImageAmount", {-680, -150}, {220, 100});
    eng::Text& pack = kit.Label(amount.GetObject(), "txAmount", "x10", {}, {200, 90}, 56, {1, 1, 1, 1});
    pack.outlineColor = {0.1f, 0.2f, 0.35f, 1};
    amount.GetObject().SetActive(false);
    return e;
}

void BuildTab(const SceneKit& kit, eng::Object& header, const char* name, const char* icon, const char* key, float x) {
    eng::Button& tab = kit.Button(header, name, "Shop/Tab/Selected", {x, HEADER_Y}, TAB_SIZE);
    tab.disabledTint = Color::White();  // the open tab takes no press, yet is no disabled button: its marker says so
    kit.Image(tab.GetObject(), "imgTabOpen", "Shop/Tab/Marker", TAB_MARKER_PLACE, TAB_MARKER_SIZE)
        .GetObject()
        .SetActive(false);
    kit.Image(tab.GetObject(), "imgIcon", icon, {-220, 0}, {180, 180});
    kit.LocalizedLabel(tab.GetObject(), "txTab", key, {70, 0}, {420, 200}, 80, NAME_INK).outlineColor = {1, 1, 1, 0.9f};
}

void BuildPage(const SceneKit& kit, eng::Object& shop, const char* pageName, const char* layoutName) {
    const float top = PANEL_TOP - HEADER_HEIGHT;
    eng::Image& page = kit.Image(shop, pageName, "", {0, (top + LIST_BOTTOM) / 2},
                                 {PANEL_SIZE.x - 80, top - LIST_BOTTOM}, Color::Clear());
    page.raycastTarget = true;  // a drag between entries still scrolls, and never reaches the ice
    eng::Object& layout = kit.Node(page.GetObject(), layoutName, {}, {ENTRY_SIZE.x, 0});
    layout.Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    layout.Transform().pivot = {0.5f, 1};
    auto& column = layout.AddComponent<eng::VerticalLayout>();
    column.padding = ENTRY_SPACING;
    column.spacing = ENTRY_SPACING;
    auto& scroll = page.GetObject().AddComponent<eng::ScrollView>();
    scroll.content = &layout.Transform();
    page.GetObject().SetActive(false);
}

}  // namespace

void ShopContent::Register(eng::World& world) {
    world.GetResources().RegisterTemplate("PrefHand", [&world](eng::Object& parent) -> eng::Object& {
        return BuildEntry(SceneKit(world.GetResources()), parent);
    });
}

void ShopContent::Build(const SceneKit& kit, eng::Object& ui) {
    eng::Image& screen = kit.Panel(ui, "Shop", DIM);
    screen.sprite = kit.Sprite("UI/White");
    screen.raycastTarget = true;
    eng::Object& shop = screen.GetObject();
    auto& canvas = shop.AddComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SHOP_SORTING_ORDER;
    // Flat fills rather than the panel picture: the shop opens without decoding a screen-sized
    // picture, and a software renderer fills a solid rectangle fastest.
    kit.Image(shop, "imgShopList", "", PANEL_PLACE, {eng::RectTransform::CANVAS_WIDTH, PANEL_SIZE.y}, LIST_BACK);
    BuildPage(kit, shop, "Scroll-Hand", "handLayout");
    BuildPage(kit, shop, "Scroll-Item", "itemLayout");
    // Drawn over the list, so entries scrolled past either end slip under a solid header and foot
    // that reach the screen's edges.
    const float screenTop = eng::RectTransform::CANVAS_HEIGHT / 2;
    const float listTop = PANEL_TOP - HEADER_HEIGHT;
    kit.Image(shop, "imgHeaderCover", "", {0, (screenTop + listTop) / 2},
              {eng::RectTransform::CANVAS_WIDTH, screenTop - listTop}, HEADER_BLUE);
    kit.Image(shop, "imgFootCover", "", {0, (LIST_BOTTOM - screenTop) / 2},
              {eng::RectTransform::CANVAS_WIDTH, LIST_BOTTOM + screenTop}, HEADER_BLUE);
    BuildTab(kit, shop, "btnHand", "Shop/Tab/IconHand", "txShopGlove", -560);
    BuildTab(kit, shop, "btnItem", "Shop/Tab/IconItem", "txShopItem", 200);
    kit.Button(shop, "btnBack", "Shop/BtnBack", {820, HEADER_Y}, {256, 256});
    shop.SetActive(false);
}

}  // namespace content
