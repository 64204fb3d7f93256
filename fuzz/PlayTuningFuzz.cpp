// The play tuning file: any bytes give a whole table of values inside their ranges.
#include "FuzzScratch.h"
#include "data/PlayTuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    (void)PlayTuning::Parse(FuzzScratch::Text(data, size), "fuzz/play.json");
    return 0;
}
