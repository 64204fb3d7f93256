// The suite opens windows and sound devices through SDL's invisible drivers. CTest asks for them;
// a bare run of the test binary gets them here (an explicit choice in the environment wins).
#include <cstdlib>

namespace {

const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
