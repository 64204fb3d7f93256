/*
 * Builds a label from single glyph pictures that are rasterized once per style and kept as
 * textures. Layout walks the text and asks Get for each character; Get answers from the map or
 * renders the fill and the outline ring. Changing and Get stamp what they touch with the current
 * frame number, and EndFrame, meant to run once a frame, drops what has gone unused and moves that
 * number on.
 */
#include "platform/sdl/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/sdl/FontLibrary.h"

namespace sdl {

namespace {

std::uint32_t Pack(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

SurfacePtr Render(TTF_Font* font, char character, SDL_Color color, int outline) {
    const char text[2] = {character, '\0'};
    // The outline is a setting of the font itself, so it goes back to 0 afterwards; Layout
    // measures with the same font and adds the outline's width on its own.
    TTF_SetFontOutline(font, outline);
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text, color));
    TTF_SetFontOutline(font, 0);
    return surface;
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* target, FontLibrary& library) : renderer(target), fonts(&library) {}

bool GlyphCache::Covers(std::string_view text) {
    return !text.empty() && text.find_first_not_of(CHARACTERS) == std::string_view::npos;
}

int GlyphCache::StepOf(int pixelSize) {
    if (pixelSize < EXACT_BELOW) return pixelSize;
    // Rounds to the nearest step on a logarithmic scale: 50 lies 18.7 steps above 24, so step 19
    // gives 50.56 and thus 51. Size 51 lands there too and shares the same glyphs.
    const double steps = std::round(std::log(static_cast<double>(pixelSize) / EXACT_BELOW) / std::log(STEP_RATIO));
    return static_cast<int>(std::lround(EXACT_BELOW * std::pow(static_cast<double>(STEP_RATIO), steps)));
}

bool GlyphCache::Changing(const void* label, const std::string& text, int pixelSize) {
    Seen& seen = labels[label];
    // Frames count from 1, so 0 in seenFrame means never met and 0 in changedFrame means never
    // changed.
    if (seen.seenFrame == 0 || seen.text != text || seen.pixelSize != pixelSize) {
        // A label met for the first time has not been seen changing: it is drawn whole.
        if (seen.seenFrame != 0) seen.changedFrame = frame;
        seen.text = text;
        seen.pixelSize = pixelSize;
    }
    seen.seenFrame = frame;
    // A change in frame 100 gives true up to frame 129 and false from 130 on.
    return seen.changedFrame != 0 && frame - seen.changedFrame < STILL_AFTER;
}

TexturePtr GlyphCache::Texture(SDL_Surface* surface, SDL_Rect& size, std::size_t& total) const {
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    size = {0, 0, surface->w, surface->h};
    total += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    return texture;
}

const GlyphCache::Glyph* GlyphCache::Get(TTF_Font* font, char character, const TextCache::Style& style) {
    // The font needs no place in the key, as size and bold already select it.
    const Key key{character, style.pixelSize, style.outlinePixels, Pack(style.fill), Pack(style.outline), style.bold};
    if (auto it = glyphs.find(key); it != glyphs.end()) {
        it->second.lastUsedFrame = frame;
        return it->second.fill ? &it->second : nullptr;
    }
    ++rasterizations;
    Glyph glyph;
    glyph.lastUsedFrame = frame;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY, &glyph.advance) == 0) {
        glyph.fill = Texture(Render(font, character, style.fill, 0).get(), glyph.fillSize, glyph.bytes);
        if (style.outlinePixels > 0) {
            glyph.ring =
                Texture(Render(font, character, style.outline, style.outlinePixels).get(), glyph.ringSize, glyph.bytes);
            // A fill without its ring would look wrong, so the whole glyph counts as one that
            // cannot be drawn.
            if (!glyph.ring) glyph.fill.reset();
        }
    }
    bytes += glyph.bytes;
    // One that cannot be drawn is remembered too, so it is not retried every frame.
    auto [it, inserted] = glyphs.emplace(key, std::move(glyph));
    return it->second.fill ? &it->second : nullptr;
}

// Glyphs stand where SDL_ttf puts them in a line: each at the pen, which moves on by the glyph's
// advance and the pair's kerning; outlines at the pen, fills an outline's width in.
bool GlyphCache::Layout(const std::string& text, const TextCache::Style& style, Run& run) {
    TTF_Font* font = fonts->Get(style.pixelSize, style.bold);
    int width = 0;
    int height = 0;
    // Empty text has no width and fails here too. The run is only meaningful when the result is
    // true.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0 || width == 0) return false;
    const int o = std::max(0, style.outlinePixels);
    run.width = width + 2 * o;
    run.height = TTF_FontHeight(font) + 2 * o;
    run.pieces.clear();
    std::vector<Piece> fills;
    int pen = 0;
    char previous = 0;
    for (const char c : text) {
        if (previous)
            pen += TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous), static_cast<Uint32>(c));
        const Glyph* glyph = Get(font, c, style);
        if (!glyph) return false;
        // Pieces borrow their textures from the cache and are good only until EndFrame evicts the
        // glyph.
        if (glyph->ring) run.pieces.push_back({glyph->ring.get(), {pen, 0, glyph->ringSize.w, glyph->ringSize.h}});
        // With an outline of 2, the first ring stands at 0,0 and its fill at 2,2.
        fills.push_back({glyph->fill.get(), {pen + o, o, glyph->fillSize.w, glyph->fillSize.h}});
        pen += glyph->advance;
        previous = c;
    }
    // Fills go last so that a neighbour's ring cannot cover them.
    run.pieces.insert(run.pieces.end(), fills.begin(), fills.end());
    return true;
}

std::size_t GlyphCache::EndFrame() {
    const std::size_t before = bytes;
    for (auto it = glyphs.begin(); it != glyphs.end();) {
        // A glyph last used in frame 10 survives through frame 129 and goes at the end of frame
        // 130.
        if (frame - it->second.lastUsedFrame < EVICT_AFTER_FRAMES) {
            ++it;
            continue;
        }
        bytes -= it->second.bytes;
        it = glyphs.erase(it);
    }
    std::erase_if(labels, [this](const auto& entry) { return frame - entry.second.seenFrame >= EVICT_AFTER_FRAMES; });
    ++frame;
    return before - bytes;
}

}  // namespace sdl
