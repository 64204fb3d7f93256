#pragma once
// Rasterized labels. A label is drawn through SDL_ttf once per distinct (text, size, style,
// outline, colours) and the texture is reused every frame after; textures no frame asked for in a
// while are dropped, and the least recently drawn go sooner once they pass a budget in bytes, so a
// counter that changes every frame (at a pulsing size, too) does not pile up.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class FontLibrary;

class TextCache {
public:
    enum class HAlign : std::uint8_t { Left, Center, Right };

    struct Style {
        int pixelSize = 0;
        bool bold = false;
        int outlinePixels = 0;
        int wrapWidth = 0;  // pixels, outline included; 0 breaks lines only at newlines
        HAlign align = HAlign::Center;
        SDL_Color fill{255, 255, 255, 255};
        SDL_Color outline{0, 0, 0, 255};
    };

    struct Rendered {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;
    static constexpr std::size_t BUDGET_BYTES = std::size_t{4} << 20;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);

    // The label's texture, rasterized the first time it is asked for; null for an empty label.
    const Rendered* Get(const std::string& text, const Style& style);
    // Closes a frame: drops the labels no frame asked for in EVICT_AFTER_FRAMES frames, then the
    // least recently drawn beyond the budget (never one this frame drew). Returns the bytes freed.
    std::size_t EndFrame();

    std::size_t Size() const { return entries.size(); }
    std::uint64_t Rasterizations() const { return rasterizations; }
    std::size_t Bytes() const { return bytes; }

private:
    // Lays the label out on a transparent ARGB8888 surface; null for an empty label.
    static SurfacePtr Rasterize(TTF_Font* font, const std::string& text, const Style& style);

    struct Key {
        std::string text;
        int pixelSize;
        int outlinePixels;
        int wrapWidth;
        std::uint32_t fill;
        std::uint32_t outline;
        std::uint8_t bold;
        std::uint8_t align;
        // Spelled out: the browser build's std::string has no operator<=> to default to.
        bool operator<(const Key& o) const {
            return std::tie(text, pixelSize, outlinePixels, wrapWidth, fill, outline, bold, align) <
                   std::tie(o.text, o.pixelSize, o.outlinePixels, o.wrapWidth, o.fill, o.outline, o.bold, o.align);
        }
    };
    static Key KeyOf(const std::string& text, const Style& style);

    SDL_Renderer* renderer;
    FontLibrary* fonts;
    std::map<Key, Rendered> entries;
    std::uint64_t frame = 0;
    std::uint64_t rasterizations = 0;
    std::size_t bytes = 0;
};

}  // namespace sdl
