#pragma once
// The tutorial hint each early level opens while its flag is not yet set.
#include "rules/ScConst.h"
#include "rules/TutorialFlags.h"

namespace rules {

struct LevelHint {
    int level;
    TutorialFlags::Flag flag;
    ScConst::Popup popup;
    bool delaysStart;  // the level starts a moment after the hint is closed
};

// The hint of a level, or nullptr for a level without one.
const LevelHint* HintFor(int level);

}  // namespace rules
