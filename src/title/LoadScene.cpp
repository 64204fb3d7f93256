/*
 * Makes the first start request the only one: a flag latches, the effects that are set begin, and
 * a routine changes the scene after the delay.
 */
#include "title/LoadScene.h"

#include "data/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/World.h"

void LoadScene::LoadSceneByName(const std::string& strSceneName) {
    // A second touch while the door opens would only queue the same load again.
    if (opening) return;
    opening = true;
    if (animTitle) animTitle->SetEnabled(true);
    if (animDoor) animDoor->SetEnabled(true);
    if (objTouch) objTouch->SetActive(false);
    if (sfxDoor) {
        sfxDoor->SetVolume(SavedProgress(GetWorld().GetPrefs()).SfxVolume());
        sfxDoor->Play();
    }
    StartRoutine(LoadSceneAfterSecond(strSceneName, OPENING_SECONDS));
}

// The name is taken by value because the routine still needs it after the caller's string may be
// gone.
eng::Task<> LoadScene::LoadSceneAfterSecond(std::string strSceneName, float fDelay) {
    co_await eng::Seconds{fDelay};
    GetWorld().LoadScene(strSceneName);
}
