#pragma once
// The game's loop in a web page. The browser owns the loop there: it calls back once per animation
// frame, and each call must return for the page to paint, so one call runs one frame and no frame
// waits for the next (requestAnimationFrame paces them). What the loop runs is kept here, since
// the call that starts it returns at once.
#include <memory>

namespace eng {
class Platform;
class World;
}  // namespace eng

class BrowserLoop {
public:
    // Starts the frames and returns; they run until the platform asks to quit.
    static void Start(std::unique_ptr<eng::Platform> platform, std::unique_ptr<eng::World> world);
};
