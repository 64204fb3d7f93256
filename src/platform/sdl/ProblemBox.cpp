/*
 * Puts the text in an SDL error box that has no parent window.
 */
#include "platform/sdl/ProblemBox.h"

#include <SDL.h>

namespace sdl {

bool ProblemBox::Show(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace sdl
