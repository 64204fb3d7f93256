// The script runner on a bare world: any text runs or stops with a line-numbered error.
#include <sstream>

#include "FuzzScratch.h"
#include "dev/ScriptRunner.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// The parser is under test, not the frame loop: long runs of digits would ask for billions of
// frames, so such inputs are skipped.
bool AsksForLongRuns(std::string_view text) {
    int digits = 0;
    for (char c : text) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits > 4) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    const std::string_view text = FuzzScratch::Text(data, size);
    if (AsksForLongRuns(text)) return -1;
    headless::HeadlessPlatform platform;
    eng::World world;
    std::ostringstream out;
    ScriptRunner runner(platform, world, out);
    std::istringstream in{std::string(text)};
    if (!runner.Run(in) && runner.Error().rfind("line ", 0) != 0) __builtin_trap();  // every error names its line
    return 0;
}
