#pragma once
// Puts pictures on the render target. Positions are logical pixels with y down, as SDL counts.
// A quad that stays axis-aligned takes SDL's copy and fill calls; a turned or sheared one, and any
// fan, becomes triangles (SDL_RenderGeometry), which every renderer supports.
#include <array>
#include <span>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class QuadPainter {
public:
    // The corners of a picture in its own order: bottom left, bottom right, top right, top left.
    using Corners = std::array<SDL_FPoint, 4>;

    explicit QuadPainter(SDL_Renderer* renderer) : renderer(renderer) {}

    // The texture stretched over the quad, tinted; a null texture fills the quad with the colour.
    // An opaque texture (no see-through pixel) under a colour of full alpha, and a fill of such a
    // colour, replace what lies beneath instead of blending with it.
    void Quad(SDL_Texture* texture, const Corners& corners, SDL_Color color, bool opaqueTexture = false);
    // A picture given as one opaque colour per row (top first) over an upright quad, as fills cut
    // on whole output pixels so no row of the target is left between two bands. False, drawing
    // nothing, when the quad is turned or flipped.
    bool Bands(std::span<const SDL_Color> rows, const Corners& corners, SDL_Color tint);
    // A triangle fan around points[0]; uv are texture coordinates (0..1, y down) per point.
    void Fan(SDL_Texture* texture, std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv, SDL_Color color);

private:
    static bool AxisAligned(const Corners& corners);
    void AlignedQuad(SDL_Texture* texture, const Corners& corners, SDL_Color color, SDL_BlendMode blend);
    void Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   SDL_BlendMode blend);

    SDL_Renderer* renderer;
};

}  // namespace sdl
