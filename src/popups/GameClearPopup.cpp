/*
 * Runs the panel from Show to Dismiss. Show fills in the text, hides the OK button and starts a
 * timer that brings it back; a tap, Enter or Escape then presses it, and its click subscription
 * from Awake leads to Dismiss, which hides the panel and runs the caller's callback.
 */
#include "popups/GameClearPopup.h"

#include "data/LocalizedText.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SceneLookup.h"
#include "engine/Text.h"
#include "game/GameManager.h"
#include "game/NumberFormat.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;

}  // namespace

// 4830 seconds give 1 hour and 1230 / 60 = 20 minutes, the odd 30 seconds being dropped; 725
// seconds give 12 minutes and 5 seconds.
std::string GameClearPopup::PlayedTime(int seconds) {
    const int hours = seconds / SECONDS_PER_HOUR;
    const int minutes = seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE;
    if (hours > 0)
        return LocalizedText::Fill(LocalizedText::Label("txPlayedHours"),
                                   {std::to_string(hours), std::to_string(minutes)});
    return LocalizedText::Fill(LocalizedText::Label("txPlayedMinutes"),
                               {std::to_string(minutes), std::to_string(seconds % SECONDS_PER_MINUTE)});
}

void GameClearPopup::Awake() {
    gGameClearPopup = this;
    const eng::SceneLookup find(GetObject());
    txBody = find.Get<eng::Text>("txBody");
    btnOk = find.Get<eng::Button>("btnOk");
    if (btnOk) okClick = btnOk->OnClick().Subscribe([this] { Dismiss(); });
}

void GameClearPopup::Show(int gold, int secondsPlayed, std::function<void()> dismissed) {
    onDismissed = std::move(dismissed);
    if (txBody) {
        txBody->text = LocalizedText::Fill(LocalizedText::Label("txGameClear"), {std::to_string(ScConst::MAX_LEVEL)}) +
                       "\n" +
                       LocalizedText::Fill(LocalizedText::Label("txGameClearGold"), {NumberFormat::Grouped(gold)}) +
                       "\n" + LocalizedText::Fill(LocalizedText::Label("txGameClearTime"), {PlayedTime(secondsPlayed)});
    }
    // Hidden before the panel is activated, so the button is not there during the delay.
    if (btnOk) btnOk->GetObject().SetActive(false);
    GetObject().SetActive(true);
    PopupManager::PlayClip(ScConst::CLIP_POPUP_OPEN);
    okShows = Timer(BUTTON_DELAY, [this] {
        if (btnOk) btnOk->GetObject().SetActive(true);
    });
}

bool GameClearPopup::IsShowing() const { return GetObject().ActiveInHierarchy(); }

void GameClearPopup::Update() {
    // The keys follow the button's visibility, so they too do nothing until the delay is over.
    if (!btnOk || !btnOk->GetObject().ActiveInHierarchy()) return;
    const eng::Input& input = GetInput();
    if (input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::Escape)) btnOk->Press();
}

void GameClearPopup::Dismiss() {
    // A second press after the panel has closed changes nothing and plays no sound.
    if (!IsShowing()) return;
    PopupManager::PlayClip(ScConst::CLIP_POPUP_CLOSE);
    GetObject().SetActive(false);
    okShows.Dispose();
    // The member is emptied before the callback runs, so it runs at most once, and a callback that
    // calls Show again keeps the new one it sets.
    if (auto done = std::exchange(onDismissed, nullptr)) done();
}

void GameClearPopup::OnDestroy() {
    okClick.Dispose();
    okShows.Dispose();
    // Cleared only if it still points here, so a newer panel that has registered itself stays
    // reachable.
    if (gGameClearPopup == this) gGameClearPopup = nullptr;
}
