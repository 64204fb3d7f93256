/*
 * Turns label text into ready-to-draw textures and keeps them in a map keyed by the text and its
 * style. On a miss, Get fetches a font, has Rasterize break the text into lines and stack outline
 * and fill on one ARGB surface, then uploads that as a texture. Each request stamps the entry with
 * the current frame number; EndFrame evicts by those stamps and then advances the number, so it
 * belongs once after a frame's draws. A pointer from Get lasts until EndFrame drops its entry.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

namespace sdl {

namespace {

std::uint32_t Pack(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// Indexed by the enum's value, so the table must keep the order Left, Center, Right.
float AlignFraction(TextCache::HAlign align) {
    constexpr float FRACTIONS[] = {0.0f, 0.5f, 1.0f};
    return FRACTIONS[static_cast<int>(align)];
}

// BlendOver reads pixels as 32-bit words with alpha in the top byte, so other formats are
// converted first. Null passes through, and a failed conversion gives null.
SurfacePtr AsArgb(SurfacePtr surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Straight-alpha "over": the glyph layers of a label are stacked on a transparent surface, where
// SDL's own blend would darken every soft edge.
void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x0, int y0) {
    for (int y = 0; y < src.h; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst.h) continue;
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + y * src.pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + dy * dst.pitch);
        for (int x = 0; x < src.w; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst.w) continue;
            const Uint32 sp = s[x];
            const Uint32 sa = sp >> 24;
            const Uint32 da = d[dx] >> 24;
            if (sa == 0) continue;
            if (sa == 255 || da == 0) {
                d[dx] = sp;
                continue;
            }
            // With sa = 128 over da = 128, dw is 63 and outA 191, so a channel of 255 over 0
            // becomes 255 * 128 / 191 = 170. sa is at least 1 here, so outA is never zero, and it
            // cannot exceed 255.
            const Uint32 dw = da * (255 - sa) / 255;  // what shows through, premultiplied
            const Uint32 outA = sa + dw;
            Uint32 out = outA << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const Uint32 sc = (sp >> shift) & 0xFF;
                const Uint32 dc = (d[dx] >> shift) & 0xFF;
                out |= ((sc * sa + dc * dw) / outA) << shift;
            }
            d[dx] = out;
        }
    }
}

SurfacePtr RenderLine(TTF_Font* font, const std::string& line, SDL_Color color) {
    return AsArgb(SurfacePtr(TTF_RenderUTF8_Blended(font, line.c_str(), color)));
}

// Copied because SDL_ttf needs a terminated string, which a view does not promise. An empty line
// and a failed measurement both count as width 0.
int LineWidth(TTF_Font* font, std::string_view line) {
    const std::string s(line);
    int w = 0;
    int h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* target, FontLibrary& library) : renderer(target), fonts(&library) {}

// Whatever changes the pixels must be in the key and in its operator<; a style field left out
// would let two different labels share one texture.
TextCache::Key TextCache::KeyOf(const std::string& text, const Style& style) {
    return {text,
            style.pixelSize,
            style.outlinePixels,
            style.wrapWidth,
            Pack(style.fill),
            Pack(style.outline),
            static_cast<std::uint8_t>(style.bold),
            static_cast<std::uint8_t>(style.align)};
}

const TextCache::Rendered* TextCache::Get(const std::string& text, const Style& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    Key key = KeyOf(text, style);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsedFrame = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Rendered rendered;
    rendered.lastUsedFrame = frame;
    ++rasterizations;
    if (TTF_Font* font = fonts->Get(style.pixelSize, style.bold)) {
        if (SurfacePtr surface = Rasterize(font, text, style)) {
            rendered.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
            rendered.width = surface->w;
            rendered.height = surface->h;
            rendered.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        }
    }
    if (rendered.texture) {
        SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(rendered.texture.get(), SDL_ScaleModeLinear);
    }
    bytes += rendered.bytes;
    // A label that cannot be drawn is remembered too, so it is not retried every frame.
    auto [it, inserted] = entries.emplace(std::move(key), std::move(rendered));
    return it->second.texture ? &it->second : nullptr;
}

std::size_t TextCache::EndFrame() {
    const std::size_t before = bytes;
    const auto drop = [this](std::map<Key, Rendered>::iterator it) {
        bytes -= it->second.bytes;
        return entries.erase(it);
    };
    for (auto it = entries.begin(); it != entries.end();) {
        // A label last asked for in frame 10 goes at the end of frame 130. Stamps never exceed the
        // current frame, so the unsigned difference cannot wrap.
        it = frame - it->second.lastUsedFrame >= EVICT_AFTER_FRAMES ? drop(it) : std::next(it);
    }
    if (bytes > BUDGET_BYTES) {
        // Erasing from a map invalidates only the erased iterator, so the collected ones stay
        // usable while others are dropped. Labels drawn this frame are left out, so the total may
        // stay above the budget.
        std::vector<std::map<Key, Rendered>::iterator> idle;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->second.lastUsedFrame < frame) idle.push_back(it);
        }
        std::sort(idle.begin(), idle.end(),
                  [](auto a, auto b) { return a->second.lastUsedFrame < b->second.lastUsedFrame; });
        for (auto it = idle.begin(); it != idle.end() && bytes > BUDGET_BYTES; ++it) drop(*it);
    }
    ++frame;
    return before - bytes;
}

SurfacePtr TextCache::Rasterize(TTF_Font* font, const std::string& text, const Style& style) {
    const int o = std::max(0, style.outlinePixels);
    // The outline takes its width from both sides: 200 with an outline of 3 wraps at 194. The
    // floor of 1 matters because 0 would turn wrapping off.
    const int wrap = style.wrapWidth > 0 ? std::max(1, style.wrapWidth - 2 * o) : 0;
    const std::vector<std::string> lines =
        TextLayout::Lines(text, wrap, [font](std::string_view line) { return LineWidth(font, line); });
    std::vector<int> widths;
    for (const std::string& line : lines) widths.push_back(LineWidth(font, line));
    const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    // Text with nothing but newlines ends here. Past this point there is at least one line, so
    // lines.size() - 1 cannot wrap around.
    if (widest == 0) return {};

    const int lineSkip = TTF_FontLineSkip(font);
    const int width = widest + 2 * o;
    const int height = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(font) + 2 * o;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return {};
    SDL_FillRect(canvas.get(), nullptr, 0);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A blank line draws nothing but still takes up its line skip, since y comes from the
        // index.
        if (widths[i] == 0) continue;
        // In a label 100 wide, a line of 60 starts at 0, 20 or 40 for left, center and right.
        const int x = static_cast<int>((widest - widths[i]) * AlignFraction(style.align));
        const int y = static_cast<int>(i) * lineSkip;
        if (o > 0) {
            TTF_SetFontOutline(font, o);
            SurfacePtr ring = RenderLine(font, lines[i], style.outline);
            // Reset before the fill is rendered, which would otherwise come out outlined too.
            TTF_SetFontOutline(font, 0);
            if (ring) BlendOver(*ring, *canvas, x, y);
        }
        if (SurfacePtr glyphs = RenderLine(font, lines[i], style.fill)) {
            // The outlined rendering extends o pixels beyond the glyphs on each side, so the fill
            // moves in by o to sit centred on it.
            BlendOver(*glyphs, *canvas, x + o, y + o);
        } else {
            eng::Log::Error(std::string("text could not be drawn: ") + TTF_GetError());
        }
    }
    return canvas;
}

}  // namespace sdl
