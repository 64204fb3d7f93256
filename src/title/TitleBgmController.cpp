/*
 * Applies the saved music volume once, at start, to the audio source on the same object; without a
 * source it logs an error and stops.
 */
#include "title/TitleBgmController.h"

#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

void TitleBgmController::Start() {
    bgm = GetObject().GetComponent<eng::AudioSource>();
    if (!bgm) {
        eng::Log::Error("TitleBgmController on " + GetObject().Name() + " has no AudioSource beside it; add one");
        return;
    }
    bgm->SetVolume(SavedProgress(GetWorld().GetPrefs()).BgmVolume());
}
