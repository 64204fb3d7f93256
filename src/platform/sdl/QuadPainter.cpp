#include "platform/sdl/QuadPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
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

// Output pixels a copy may be off its picture's size and still be made at that size: the layout's
// rounding, never a visible change of size.
constexpr float NATIVE_SLACK = 1.0f;
// How far from square a turned rectangle's corners may be (the cosine of the angle between sides).
constexpr float SQUARE_EPSILON = 0.002f;
constexpr float CORNER_SLACK = 0.5f;  // logical pixels the fourth corner may be off a parallelogram's

float Dot(SDL_FPoint a, SDL_FPoint b) { return a.x * b.x + a.y * b.y; }
SDL_FPoint Minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

// The pieces of a w x h picture around its clear middle: the rows above and below it at full
// width, then what lies left and right of it.
std::vector<SDL_Rect> AroundMiddle(int w, int h, SDL_Rect middle) {
    std::vector<SDL_Rect> pieces = {{0, 0, w, middle.y},
                                    {0, middle.y + middle.h, w, h - middle.y - middle.h},
                                    {0, middle.y, middle.x, middle.h},
                                    {middle.x + middle.w, middle.y, w - middle.x - middle.w, middle.h}};
    std::erase_if(pieces, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    return pieces;
}

}  // namespace

QuadPainter::QuadPainter(SDL_Renderer* target) : renderer(target) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool QuadPainter::AxisAligned(const Corners& c) {
    // Bottom edge horizontal and left edge vertical: the quad is a rectangle, maybe mirrored.
    return std::abs(c[0].y - c[1].y) < ALIGN_EPSILON && std::abs(c[0].x - c[3].x) < ALIGN_EPSILON;
}

void QuadPainter::SetMods(SDL_Texture* texture, SDL_Color color, SDL_BlendMode blend) {
    // Set on every copy: the same picture may be drawn opaque here and fading in elsewhere.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

void QuadPainter::Quad(SDL_Texture* texture, const Corners& corners, SDL_Color color, bool opaqueTexture,
                       SDL_Rect clearMiddle) {
    if (color.a == 0) return;
    const bool covers = color.a == 255 && (opaqueTexture || !texture);
    const SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (AxisAligned(corners)) {
        AlignedQuad(texture, corners, color, blend, clearMiddle);
        return;
    }
    if (texture) {
        SetMods(texture, color, blend);
        if (TurnedCopy(texture, corners)) return;
    }
    constexpr SDL_FPoint UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const SDL_Vertex vertices[4] = {VertexAt(corners[0], color, UV[0]), VertexAt(corners[1], color, UV[1]),
                                    VertexAt(corners[2], color, UV[2]), VertexAt(corners[3], color, UV[3])};
    constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    Triangles(texture, vertices, INDICES, blend);
}

bool QuadPainter::TurnedCopy(SDL_Texture* texture, const Corners& c) {
    // Along the picture's top edge and down its left side, in SDL's y-down pixels.
    const SDL_FPoint across = Minus(c[2], c[3]);
    const SDL_FPoint down = Minus(c[0], c[3]);
    const float w = std::sqrt(Dot(across, across));
    const float h = std::sqrt(Dot(down, down));
    if (w <= 0 || h <= 0 || std::abs(Dot(across, down)) > SQUARE_EPSILON * w * h) return false;
    if (std::abs(c[1].x - (c[0].x + across.x)) > CORNER_SLACK || std::abs(c[1].y - (c[0].y + across.y)) > CORNER_SLACK)
        return false;  // not a parallelogram: no single copy draws it
    // SDL mirrors first, then turns clockwise about the middle: the angle is read off the side,
    // which mirroring left as it was.
    const bool mirrored = across.x * down.y - across.y * down.x < 0;
    const double degrees = std::atan2(-down.x, down.y) * 180.0 / std::numbers::pi;
    const SDL_FPoint middle{(c[1].x + c[3].x) * 0.5f, (c[1].y + c[3].y) * 0.5f};
    const SDL_FRect dst{middle.x - w * 0.5f, middle.y - h * 0.5f, w, h};
    const SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (!software) return SDL_RenderCopyExF(renderer, texture, nullptr, &dst, degrees, nullptr, flip) == 0;
    // A software renderer turns a picture smoothly at a quarter of the speed it samples the nearest
    // pixel, which is how its triangles were drawn too; the copy reads the mode when it runs.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const bool drawn = SDL_RenderCopyExF(renderer, texture, nullptr, &dst, degrees, nullptr, flip) == 0;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
    return drawn;
}

bool QuadPainter::NativeCopy(SDL_Texture* texture, const SDL_FRect& dst, SDL_Rect clearMiddle) {
    int tw = 0;
    int th = 0;
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || sx <= 0 || sy <= 0) return false;
    const float ow = dst.w * sx;
    const float oh = dst.h * sy;
    if (std::abs(ow - static_cast<float>(tw)) > NATIVE_SLACK || std::abs(oh - static_cast<float>(th)) > NATIVE_SLACK)
        return false;
    // Whole output pixels, the middle where it was; a hair past each edge survives SDL's truncation.
    const long left = std::lround(dst.x * sx + (ow - static_cast<float>(tw)) * 0.5f);
    const long top = std::lround(dst.y * sy + (oh - static_cast<float>(th)) * 0.5f);
    const auto copy = [&](const SDL_Rect& src) {
        const SDL_FRect at{
            (static_cast<float>(left + src.x) + PIXEL_EDGE) / sx, (static_cast<float>(top + src.y) + PIXEL_EDGE) / sy,
            (static_cast<float>(src.w) + PIXEL_EDGE) / sx, (static_cast<float>(src.h) + PIXEL_EDGE) / sy};
        SDL_RenderCopyF(renderer, texture, &src, &at);
    };
    if (clearMiddle.w > 0 && clearMiddle.h > 0) {
        for (const SDL_Rect& piece : AroundMiddle(tw, th, clearMiddle)) copy(piece);
    } else {
        copy({0, 0, tw, th});
    }
    return true;
}

void QuadPainter::AlignedQuad(SDL_Texture* texture, const Corners& c, SDL_Color color, SDL_BlendMode blend,
                              SDL_Rect clearMiddle) {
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
    SetMods(texture, color, blend);
    if (flip == SDL_FLIP_NONE && NativeCopy(texture, dst, clearMiddle)) return;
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
