#pragma once
// A start-up problem said in a message box, for a game started from the desktop's menu, where
// nobody reads stderr. Works before (and without) a window; without a display it says nothing.
#include <string>

namespace sdl {

class ProblemBox {
public:
    // False when no box could be shown.
    static bool Show(const std::string& title, const std::string& message);
};

}  // namespace sdl
