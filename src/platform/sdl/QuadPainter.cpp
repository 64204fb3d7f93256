/*
 * Draws textured or plain quads, colour bands and triangle fans on an SDL renderer. Upright
 * rectangles go through SDL's copy and fill calls, other shapes through its triangle geometry.
 * Blend mode and tint are state kept on the texture or renderer, so each path sets what it needs
 * before drawing.
 */
#include "platform/sdl/QuadPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace sdl {

namespace {

constexpr float ALIGN_EPSILON = 0.01f;  // logical pixels

SDL_Vertex VertexAt(SDL_FPoint p, SDL_Color color, SDL_FPoint uv) { return {p, color, uv}; }

// Renderers turn a float rect into whole pixels by truncating; a hair past the pixel edge keeps
// a band from losing its last row to rounding.
constexpr float PIXEL_EDGE = 0.01f;

// Multiplies two channels as fractions of 255, rounding to nearest; 255 leaves the other value
// unchanged, and 200 with 128 gives 100.
Uint8 Modulate(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

}  // namespace

bool QuadPainter::AxisAligned(const Corners& c) {
    // Bottom edge horizontal and left edge vertical: the quad is a rectangle, maybe mirrored.
    return std::abs(c[0].y - c[1].y) < ALIGN_EPSILON && std::abs(c[0].x - c[3].x) < ALIGN_EPSILON;
}

void QuadPainter::Quad(SDL_Texture* texture, const Corners& corners, SDL_Color color, bool opaqueTexture) {
    if (color.a == 0) return;
    // Overwriting is right only when nothing beneath can show: full tint alpha, and a texture that
    // is opaque or absent.
    const bool covers = color.a == 255 && (opaqueTexture || !texture);
    const SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (AxisAligned(corners)) {
        AlignedQuad(texture, corners, color, blend);
        return;
    }
    // Corners run bottom left, bottom right, top right, top left, while v grows downwards, so the
    // bottom corners take v = 1.
    constexpr SDL_FPoint UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const SDL_Vertex vertices[4] = {VertexAt(corners[0], color, UV[0]), VertexAt(corners[1], color, UV[1]),
                                    VertexAt(corners[2], color, UV[2]), VertexAt(corners[3], color, UV[3])};
    constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    Triangles(texture, vertices, INDICES, blend);
}

void QuadPainter::AlignedQuad(SDL_Texture* texture, const Corners& c, SDL_Color color, SDL_BlendMode blend) {
    // A mirrored quad has its corners swapped, so the rectangle is taken from minima and absolute
    // sizes: x from 300 to 100 becomes x 100, width 200, and the flip below restores the
    // mirroring.
    const SDL_FRect dst{std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::abs(c[1].x - c[0].x),
                        std::abs(c[3].y - c[0].y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (c[1].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (c[3].y > c[0].y) flip |= SDL_FLIP_VERTICAL;  // the picture's top is below its bottom
    // Set on every copy: the same picture may be drawn opaque here and fading in elsewhere.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Paints a column of row colours, first row at the top, as solid bands. False means nothing was
// drawn and the caller needs another way; true can also mean the area rounds to no pixels. Alpha
// in the rows and tint is ignored, so this suits only opaque pictures.
bool QuadPainter::Bands(std::span<const SDL_Color> rows, const Corners& c, SDL_Color tint) {
    if (rows.empty() || !AxisAligned(c) || c[1].x < c[0].x || c[3].y > c[0].y) return false;
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (sx <= 0 || sy <= 0) return false;
    const float top = c[3].y * sy;
    const float height = (c[0].y - c[3].y) * sy;
    const long left = std::lround(c[0].x * sx);
    const long right = std::lround(c[1].x * sx);
    if (right <= left || height <= 0) return true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const float n = static_cast<float>(rows.size());
    std::size_t i = 0;
    while (i < rows.size()) {
        std::size_t end = i + 1;  // rows of one colour make one band
        while (end < rows.size() && std::memcmp(&rows[end], &rows[i], sizeof(SDL_Color)) == 0) ++end;
        // Both edges come from the same formula on row indices, so neighbouring bands meet without
        // gap or overlap. Four different rows over 10 pixels from 0 give edges 0, 3, 5, 8 and 10.
        const long y0 = std::lround(top + height * static_cast<float>(i) / n);
        const long y1 = std::lround(top + height * static_cast<float>(end) / n);
        // With more rows than pixels, some bands round to no height and are skipped.
        if (y1 > y0) {
            const SDL_Color& r = rows[i];
            SDL_SetRenderDrawColor(renderer, Modulate(r.r, tint.r), Modulate(r.g, tint.g), Modulate(r.b, tint.b), 255);
            // The renderer multiplies by its scale again, so pixel positions are divided by it
            // here: at scale 0.5, pixel 3 becomes 6.02, which returns as 3.01 and truncates to 3.
            const SDL_FRect band{
                (static_cast<float>(left) + PIXEL_EDGE) / sx, (static_cast<float>(y0) + PIXEL_EDGE) / sy,
                (static_cast<float>(right - left) + PIXEL_EDGE) / sx, (static_cast<float>(y1 - y0) + PIXEL_EDGE) / sy};
            SDL_RenderFillRectF(renderer, &band);
        }
        i = end;
    }
    return true;
}

void QuadPainter::Fan(SDL_Texture* texture, std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv,
                      SDL_Color color) {
    if (color.a == 0 || points.size() < 3 || uv.size() != points.size()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) vertices.push_back(VertexAt(points[i], color, uv[i]));
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    // Each triangle shares point 0, so the outline must be convex or wholly visible from that
    // point. Five points give 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    Triangles(texture, vertices, indices, SDL_BLENDMODE_BLEND);
}

void QuadPainter::Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                            SDL_BlendMode blend) {
    // The vertex colours carry the tint; a colour left on the texture by a copy must not add to it.
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        // Without a texture, SDL takes the blend mode for geometry from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace sdl
