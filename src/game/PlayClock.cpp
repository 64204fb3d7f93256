/*
 * Gathers frame time as a fraction-keeping remainder and moves its whole seconds into the stored
 * total.
 */
#include "game/PlayClock.h"

#include <cmath>
#include <limits>

#include "data/SavedProgress.h"
#include "engine/FrameTime.h"
#include "engine/Prefs.h"
#include "engine/World.h"

namespace {

constexpr int MAX_SECONDS = std::numeric_limits<int>::max();

}  // namespace

void PlayClock::Start() { saved = SavedProgress(GetWorld().GetPrefs()).LoadPlaySeconds(); }

void PlayClock::Update() {
    unsaved += Time().deltaTime;
    if (unsaved >= SAVE_SECONDS) Save();
}

int PlayClock::Seconds() const {
    const double total = static_cast<double>(saved) + std::floor(unsaved);
    // The sum is made and compared as a double, so a total past the int range is capped before the
    // cast.
    return total >= MAX_SECONDS ? MAX_SECONDS : static_cast<int>(total);
}

void PlayClock::Save() {
    eng::Prefs& store = GetWorld().GetPrefs();
    if (!store.HasKey(SavedProgress::GOLD)) return;
    const int now = Seconds();
    // With 100 saved and 10.25 unsaved, 110 is stored and 0.25 stays.
    unsaved -= now - saved;  // the part of a second not yet played stays
    saved = now;
    SavedProgress(store).SavePlaySeconds(saved);
}
