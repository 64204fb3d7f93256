/*
 * Polls the string table once a frame in a routine, then changes the scene.
 */
#include "title/StartupManager.h"

#include "data/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/World.h"

void StartupManager::Start() { StartRoutine(WaitForTexts()); }

eng::Task<> StartupManager::WaitForTexts() {
    if (!LocalizationManager::instance) {
        eng::Log::Error("StartupManager found no LocalizationManager; add one to the start-up scene before it");
    }
    // A missing manager is logged only once, yet one that appears later still ends the wait.
    while (!LocalizationManager::instance || !LocalizationManager::instance->GetIsReady()) {
        co_await eng::NextFrame{};
    }
    GetWorld().LoadScene(NEXT_SCENE);
}
