// The tuning of the living screen: any bytes give a whole table.
#include "FuzzScratch.h"
#include "data/LifeTuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    (void)LifeTuning::Parse(FuzzScratch::Text(data, size), "fuzz/life.json");
    return 0;
}
