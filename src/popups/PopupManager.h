#pragma once
// The fifteen modal panels of the play scene, shown one at a time inside the "Popup" container, and
// the wiring of every control inside them (tutorial chain, flags, item gifts, the video offer, the
// volume sliders, back to the title, reset). Every close, whatever closed it, is announced through
// onClosedPopup, which the play controller waits on before a level starts.
//
// Desktop habits live here too: Escape presses the open panel's way out (or leaves the shop when no
// panel is open) and Enter its agreeing button, each exactly as a tap on that button would.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Subscription.h"
#include "rules/ScConst.h"

namespace eng {
class Button;
class Object;
class Slider;
}  // namespace eng

class ItemManager;

class PopupManager : public eng::Component {
public:
    static inline PopupManager* gPopupManager = nullptr;

    // The panels' object names, by popup id.
    static const std::array<const char*, ScConst::POPUP_COUNT> PANEL_NAMES;

    // A clip at the pitch every popup sounds at (the congratulation's too), while the play
    // controller that plays sounds is there.
    static void PlayClip(ScConst::Clip clip);

    ItemManager* itemManager = nullptr;
    eng::Event<> onClosedPopup;
    eng::Object* popup = nullptr;
    std::array<eng::Object*, ScConst::POPUP_COUNT> popupType{};
    eng::Slider* sliderBGM = nullptr;
    eng::Slider* sliderSFX = nullptr;

    void ShowPopup(ScConst::Popup n);
    void ClosePopup();
    bool IsOpenPopup() const { return OpenPopupId() >= 0; }
    // The id of the panel showing, or -1.
    int OpenPopupId() const;
    eng::Object* GetPopup(ScConst::Popup n) const;

    // The "Ads" panel's video button: plays the loaded rewarded video, if any, and closes the panel.
    void ShowRewardedVideo();

protected:
    void Awake() override { gPopupManager = this; }
    // The panels are built after the managers are added, so they are found when the scene starts;
    // that still comes before the play controller's own start, which may open a tutorial at once.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindPanels();
    void SetPopup();
    eng::Button* FindButton(ScConst::Popup panel, const char* control) const;
    eng::Slider* WireSlider(const char* control, void (*apply)(PopupManager&, float));
    // Presses a panel's control as a tap would; nothing when the control is null or missing.
    void PressControl(ScConst::Popup panel, const char* control);
    void ResetProgress();

    std::vector<eng::Subscription> wiring;
};
