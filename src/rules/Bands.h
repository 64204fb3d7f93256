#pragma once
// How the levels are cut: each band of levels has its scenery, music, ad creature and video
// reward; each set of levels has its rub effects.
#include "rules/ScConst.h"

namespace rules {

constexpr int BandOf(int level) { return level / ScConst::LEVELS_PER_BAND; }
constexpr bool StartsBand(int level) { return level % ScConst::LEVELS_PER_BAND == 0; }
// The ad creature of a level's band: the bear in the first band, then the creatures after it.
constexpr int AdCreatureOf(int level) { return BandOf(level) + ScConst::BEAR; }
constexpr int RubEffectSetOf(int level) { return level / ScConst::LEVELS_PER_RUB_EFFECT; }

}  // namespace rules
