#pragma once
// The shop screen over the play screen: a glove tab and an item tab, each a scrolling page of
// entries made once from the "PrefHand" template and refreshed every time the tab is shown. Gloves
// are bought (owned) and then equipped (in use, exactly one at a time); items are sold in packs of
// ten once the player has found them in play. The glove states mirror the "BuyGlove_<n>" keys.
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Subscription.h"
#include "rules/ScConst.h"

namespace eng {
class Button;
class CanvasGroup;
class Object;
struct Sprite;
struct Template;
}  // namespace eng

class ShopManager : public eng::Component {
public:
    static inline ShopManager* gShopManager = nullptr;

    static constexpr int ITEMS_PER_PACK = 10;
    static constexpr int STATE_COUNT = 3;     // BUY, EQUIP, USE
    static constexpr int LANGUAGE_COUNT = 2;  // English, Korean

    eng::Object* shop = nullptr;
    eng::Button* btnBack = nullptr;
    std::array<eng::Object*, 2> shopMenu{};
    std::array<eng::Object*, 2> shopLayout{};
    std::array<eng::Button*, 2> btnShop{};
    eng::Color selectedBtnColor{0.7f, 0.7f, 0.7f, 1.0f};
    // An entry's price: the player can pay it, or cannot yet.
    static constexpr eng::Color PRICE_COLOR{0.85f, 0.55f, 0.05f, 1};
    static constexpr eng::Color NOT_ENOUGH_GOLD_COLOR{0.72f, 0.2f, 0.25f, 1};
    const eng::Template* PrefHand = nullptr;
    std::array<std::array<const eng::Sprite*, LANGUAGE_COUNT>, STATE_COUNT> spItemState{};
    std::array<int, ScConst::MAX_GLOVE_COUNT> buyGlove{};
    // The scenery behind the shop. The open shop covers the whole screen, so the scenery is not drawn
    // meanwhile (it keeps running): drawing it is most of a software-rendered frame.
    eng::CanvasGroup* scenery = nullptr;

    void ShowShop();
    void CloseShop();
    // The back button: a click, then the close.
    void Back();
    bool IsOpenShop() const;
    // The tab showing, or -1 while the shop is closed.
    int OpenTab() const;
    void SetShopUI(int n);
    void SetGlove();
    void SetItem();
    // Colours the prices of the open tab against the gold held now, so a purchase that would be
    // refused shows as such before the tap. The play controller calls it whenever the gold changes.
    void ShowPrices();

protected:
    // The glove states are settled at once, before the play controller reads the glove in use.
    void Awake() override;
    // The screen is built after the managers are added, so its widgets are found at the start.
    void Start() override;
    void OnDestroy() override;

private:
    void LoadGloveStates();
    void FindWidgets();
    void CreateEntries(int tab);
    void BindEntry(int tab, eng::Object& entry, eng::Button& button, void (ShopManager::*handler)(int));
    void BuyGlove(int gloveNum);
    void ConfirmGlove(int gloveNum);
    void EquipGlove(int gloveNum);
    void BuyItem(int itemNum);
    void ConfirmItem(int itemNum);
    void ShowNotice(const eng::Sprite* picture, const std::string& name, const char* noticeKey);
    void ShowBuyPopup(const eng::Sprite* picture, const std::string& name, const std::string& desc, int price,
                      void (ShopManager::*confirm)(int), int index);
    const eng::Sprite* StateLabel(int state) const;

    eng::Subscription backClick;
    std::array<eng::Subscription, 2> tabClicks;
    std::array<std::vector<eng::Subscription>, 2> entryClicks;  // by tab, then entry index
    eng::Subscription confirmClick;
};
