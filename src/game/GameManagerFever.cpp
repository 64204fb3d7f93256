// GameManager: the fever gauge filled by rubbing, and the timed fever it starts when full.
#include <string>

#include "data/ClientData.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "rules/Fever.h"
#include "rules/ScConst.h"

namespace {

// Fills a gauge while the player rubs and turns a full gauge into a timed fever. CheckFever adds
// to rubTimer until the rules call it full, then Fever starts the sound, the score pulse and a
// per-frame subscription to FeverTick. That tick drains the same slider and undoes what Fever
// switched on. isFever separates the two phases, so rubbing adds nothing to the gauge during a
// fever.
void SetScorePulse(eng::Text* score, bool on) {
    if (!score) return;
    if (auto* anim = score->GetObject().GetComponent<eng::Animator>()) anim->SetEnabled(on);
}

}  // namespace

void GameManager::CheckFever() {
    if (!FlagSet(ClientData::HOW_TO_START_FEVER)) {
        if (feverSlider && feverSlider->GetObject().ActiveSelf()) feverSlider->GetObject().SetActive(false);
        return;
    }
    if (isFever) return;
    rubTimer = rules::GaugeAfterRub(rubTimer, Time().deltaTime, tuning.feverDecrease);
    if (feverSlider) {
        // FeverTick hides the slider when a fever ends, so the first rub afterwards has to show it
        // again.
        if (!feverSlider->GetObject().ActiveSelf()) feverSlider->GetObject().SetActive(true);
        feverSlider->SetValue(rules::GaugeShare(rubTimer));
    }
    if (rules::GaugeIsFull(rubTimer)) {
        Fever();
        rubTimer = 0;
    }
}

void GameManager::Fever() {
    PlayClip(ScConst::CLIP_FEVER);
    StartFeverLoop();
    if (feverTouch) feverTouch->SetActive(true);
    isFever = true;
    if (feverSlider) {
        feverSlider->GetObject().SetActive(true);
        feverSlider->SetValue(1);
    }
    SetScorePulse(txScore, true);
    GetInput().Vibrate();
    feverTimer = rules::FeverLength(gloveAbility.feverBonusSeconds);
    eng::Log::Info(std::to_string(feverTimer));
    // feverTimer keeps the full length while feverTime counts down. With a length of 5 seconds and
    // 4 left, the slider shows 0.8.
    feverTime = feverTimer;
    IFever = EveryUpdate().Where([this] { return isFever; }).Subscribe([this] { FeverTick(); });
}

// Ends on the first frame after the time is used up, so the last slice of fever is played out.
void GameManager::FeverTick() {
    if (feverTime <= 0) {
        if (feverTouch) feverTouch->SetActive(false);
        isFever = false;
        StopFeverLoop();
        if (feverSlider) feverSlider->GetObject().SetActive(false);
        SetScorePulse(txScore, false);
        // Ends the subscription that is running this very tick; the next Fever makes a new one.
        IFever.Dispose();
        return;
    }
    feverTime -= Time().deltaTime;
    if (feverSlider) feverSlider->SetValue(feverTime / feverTimer);
}
