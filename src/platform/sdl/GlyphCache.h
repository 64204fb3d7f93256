#pragma once
// Numbers that change from frame to frame (hit points falling under every rub, at a size that
// pulses in fever) composed from cached glyphs, where rasterizing the whole label anew each frame
// cost a full-HD frame a sixteenth of its time. Glyphs are rasterized at a ladder of sizes a few
// percent apart and stretched the rest of the way. A label that has held still for a while is
// left to the whole-label cache, which copies it at its exact size.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

class FontLibrary;

class GlyphCache {
public:
    static constexpr std::string_view CHARACTERS = "0123456789,.+-";
    static constexpr int EXACT_BELOW = 24;            // pixel sizes under this are each a step
    static constexpr float STEP_RATIO = 1.04f;        // between steps above it: at most 2 % stretched
    static constexpr std::uint64_t STILL_AFTER = 30;  // frames unchanged before a label counts as still
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;

    // A glyph's picture at its place in the label's box, texels from the top left.
    struct Piece {
        SDL_Texture* texture;
        SDL_Rect at;
    };
    struct Run {
        int width = 0;
        int height = 0;
        std::vector<Piece> pieces;  // every outline first, then every fill
    };

    GlyphCache(SDL_Renderer* renderer, FontLibrary& fonts);

    static bool Covers(std::string_view text);
    static int StepOf(int pixelSize);
    // Whether this label (by identity) changed its text or size in the last STILL_AFTER frames.
    bool Changing(const void* label, const std::string& text, int pixelSize);
    // The one-line label laid out from glyphs of style.pixelSize; false when a glyph cannot be drawn.
    bool Layout(const std::string& text, const TextCache::Style& style, Run& run);
    // Drops glyphs and labels no frame used in a while; returns the bytes freed.
    std::size_t EndFrame();

    std::size_t Glyphs() const { return glyphs.size(); }
    std::uint64_t Rasterizations() const { return rasterizations; }

private:
    struct Glyph {
        TexturePtr ring;  // null without an outline
        TexturePtr fill;
        SDL_Rect ringSize{};
        SDL_Rect fillSize{};
        int advance = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct Key {
        char character;
        int pixelSize;
        int outlinePixels;
        std::uint32_t fill;
        std::uint32_t outline;
        bool bold;
        bool operator<(const Key& o) const {
            return std::tie(character, pixelSize, outlinePixels, fill, outline, bold) <
                   std::tie(o.character, o.pixelSize, o.outlinePixels, o.fill, o.outline, o.bold);
        }
    };
    struct Seen {
        std::string text;
        int pixelSize = 0;
        std::uint64_t changedFrame = 0;
        std::uint64_t seenFrame = 0;
    };
    const Glyph* Get(TTF_Font* font, char character, const TextCache::Style& style);
    TexturePtr Texture(SDL_Surface* surface, SDL_Rect& size, std::size_t& bytes) const;

    SDL_Renderer* renderer;
    FontLibrary* fonts;
    std::map<Key, Glyph> glyphs;
    std::map<const void*, Seen> labels;
    std::uint64_t frame = 1;
    std::uint64_t rasterizations = 0;
    std::size_t bytes = 0;
};

}  // namespace sdl
