#pragma once
// What the window says over the game's picture, never inside it: a "paused" mark while the window
// has lost focus, and a short toast (where F12 put its picture). Drawn after a screenshot is taken,
// so neither shows in one.
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

class FontLibrary;

class WindowNotice {
public:
    static constexpr float TOAST_SECONDS = 3.0f;

    WindowNotice(SDL_Renderer* renderer, FontLibrary& fonts);

    void Toast(std::string text);
    // Draws onto the frame; `seconds` of wall time have passed since the last frame.
    void Draw(bool paused, const std::string& pausedText, float seconds);
    // The words drawn by the last Draw, topmost last.
    const std::vector<std::string>& Shown() const { return shown; }

private:
    void Dim() const;
    void Label(const std::string& text, float centreY, float logicalSize);

    SDL_Renderer* renderer;
    TextCache texts;
    std::string toast;
    float toastLeft = 0;
    std::vector<std::string> shown;
};

}  // namespace sdl
