#pragma once
// The game's loop in a web page. The browser owns the loop there: it calls back once per animation
// frame, and each call must return for the page to paint, so one call runs one frame and no frame
// waits for the next (requestAnimationFrame paces them). What the loop runs is kept here, since
// the call that starts it returns at once.
#include <fstream>
#include <memory>
#include <string>

#include "dev/ScriptRunner.h"

namespace eng {
class Platform;
class World;
}  // namespace eng
namespace headless {
class HeadlessPlatform;
}

class BrowserLoop {
public:
    // Starts the frames and returns; they run until the platform asks to quit. Once the title
    // shows, the page fetches its packs still to come, those of the given band first.
    static void Start(std::unique_ptr<eng::Platform> platform, std::unique_ptr<eng::World> world, int firstBand);
    // Plays the opened script against a world that `scripted` steps, as the desktop's headless runs do,
    // while the window shows each slice's last frame. Its snapshot lines go to the page.
    static void StartScript(std::unique_ptr<eng::Platform> window, std::unique_ptr<headless::HeadlessPlatform> scripted,
                            std::unique_ptr<eng::World> world, std::ifstream script,
                            ScriptRunner::Screenshot screenshot);
    // Tells the page that its script could not start.
    static void FailScript(const std::string& why);
};
