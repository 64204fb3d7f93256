#pragma once
// The congratulation after the last level: every level cleared, the gold and the time played, on a
// panel in the popups' style. It is not in the popup table, so nothing that closes a popup can
// take it away unseen; only its own OK goes on. The OK appears once the band curtain has lifted,
// so the tap that melted the last block, or a fever tap after it, cannot dismiss a panel the
// player has not read.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class GameClearPopup : public eng::Component {
public:
    static inline GameClearPopup* gGameClearPopup = nullptr;
    static constexpr float BUTTON_DELAY = 1.5f;

    // Shows the panel with these figures; `onDismissed` runs once, when the player presses OK.
    void Show(int gold, int secondsPlayed, std::function<void()> onDismissed);
    bool IsShowing() const;
    // The OK button, active once it takes presses.
    eng::Button* OkButton() const { return btnOk; }
    // "1 h 20 min", or "12 min 5 s" under an hour, in the player's language.
    static std::string PlayedTime(int seconds);

protected:
    void Awake() override;
    void Update() override;  // Enter and Escape press OK, as they would a one-button popup's
    void OnDestroy() override;

private:
    void Dismiss();

    eng::Text* txBody = nullptr;
    eng::Button* btnOk = nullptr;
    eng::Subscription okClick;
    eng::Subscription okShows;
    std::function<void()> onDismissed;
};
