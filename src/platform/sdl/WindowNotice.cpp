/*
 * Draws the notices straight through the SDL renderer, in the game's logical coordinates. Toast
 * stores a text and starts its countdown; Draw, run once a frame, dims the screen and labels it
 * while paused, then draws the toast on top until its seconds run out. Both go through Label,
 * which gets a texture from the text cache and records the words it drew.
 */
#include "platform/sdl/WindowNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"

namespace sdl {

namespace {

constexpr SDL_Color BOX{20, 28, 58, 225};  // the game's midnight blue, a little see-through
constexpr SDL_Color DIM{0, 0, 0, 110};
constexpr float PAUSED_SIZE = 72;  // logical pixels
constexpr float TOAST_SIZE = 34;
constexpr float TOAST_Y = 1720;  // above the item buttons' row
constexpr float PADDING = 28;
constexpr float MAX_WIDTH = 960;

// Falls back to 1 for a zero scale, because Label divides by the result.
float OutputScale(SDL_Renderer* renderer) {
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return sy > 0 ? sy : 1.0f;
}

}  // namespace

WindowNotice::WindowNotice(SDL_Renderer* renderer, FontLibrary& fonts) : renderer(renderer), texts(renderer, fonts) {}

void WindowNotice::Toast(std::string text) {
    toast = std::move(text);
    toastLeft = TOAST_SECONDS;
}

void WindowNotice::Draw(bool paused, const std::string& pausedText, float seconds) {
    shown.clear();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (paused) {
        Dim();
        Label(pausedText, eng::Input::SCREEN_HEIGHT / 2, PAUSED_SIZE);
    }
    if (toastLeft > 0) {
        Label(toast, TOAST_Y, TOAST_SIZE);
        // Counted down after drawing, so even a frame longer than the whole toast time shows the
        // toast once.
        toastLeft -= seconds;
    }
    texts.EndFrame();
}

void WindowNotice::Dim() const {
    SDL_SetRenderDrawColor(renderer, DIM.r, DIM.g, DIM.b, DIM.a);
    const SDL_FRect screen{0, 0, eng::Input::SCREEN_WIDTH, eng::Input::SCREEN_HEIGHT};
    SDL_RenderFillRectF(renderer, &screen);
}

// Rasterized at the window's own pixel size, so the words stay sharp at any window size.
void WindowNotice::Label(const std::string& text, float centreY, float logicalSize) {
    const float scale = OutputScale(renderer);
    TextCache::Style style;
    // At scale 0.5 a 72-pixel label is rasterized at 36, and a texture 200 wide is laid out as 400
    // logical pixels. The floor of 1 keeps a tiny window from asking for size 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(logicalSize * scale)));
    style.bold = true;
    style.wrapWidth = static_cast<int>(std::lround(MAX_WIDTH * scale));
    const TextCache::Rendered* label = texts.Get(text, style);
    if (!label) return;
    const float w = static_cast<float>(label->width) / scale;
    const float h = static_cast<float>(label->height) / scale;
    const float x = (eng::Input::SCREEN_WIDTH - w) / 2;
    const float y = centreY - h / 2;
    const SDL_FRect box{x - PADDING, y - PADDING, w + 2 * PADDING, h + 2 * PADDING};
    SDL_SetRenderDrawColor(renderer, BOX.r, BOX.g, BOX.b, BOX.a);
    SDL_RenderFillRectF(renderer, &box);
    const SDL_FRect words{x, y, w, h};
    SDL_RenderCopyF(renderer, label->texture.get(), nullptr, &words);
    shown.push_back(text);
}

}  // namespace sdl
