#pragma once
// Runs the game as the options ask: in a window, headless for a number of frames, or a script.
#include "app/Options.h"

class App {
public:
    // Returns the process exit code.
    static int Run(const Options& options, const char* argv0);
};
