#pragma once
// Puts pictures on the render target. Positions are logical pixels with y down, as SDL counts.
// A quad that stays axis-aligned takes SDL's copy and fill calls, a turned rectangle SDL's rotated
// copy; a sheared one, and any fan, becomes triangles (SDL_RenderGeometry), which every renderer
// supports. A software renderer copies a picture at its own size several times faster than it
// stretches one, so a copy within a pixel of the picture's size is made at exactly that size.
#include <array>
#include <span>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class QuadPainter {
public:
    // The corners of a picture in its own order: bottom left, bottom right, top right, top left.
    using Corners = std::array<SDL_FPoint, 4>;

    explicit QuadPainter(SDL_Renderer* renderer);

    // The texture stretched over the quad, tinted; a null texture fills the quad with the colour.
    // An opaque texture (no see-through pixel) under a colour of full alpha, and a fill of such a
    // colour, replace what lies beneath instead of blending with it. A picture copied at its own
    // size leaves out its clear middle (texture pixels), which would blend to nothing.
    void Quad(SDL_Texture* texture, const Corners& corners, SDL_Color color, bool opaqueTexture = false,
              SDL_Rect clearMiddle = {});
    // A picture given as one opaque colour per row (top first) over an upright quad, as fills cut
    // on whole output pixels so no row of the target is left between two bands. False, drawing
    // nothing, when the quad is turned or flipped.
    bool Bands(std::span<const SDL_Color> rows, const Corners& corners, SDL_Color tint);
    // A triangle fan around points[0]; uv are texture coordinates (0..1, y down) per point.
    void Fan(SDL_Texture* texture, std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv, SDL_Color color);

private:
    static bool AxisAligned(const Corners& corners);
    void AlignedQuad(SDL_Texture* texture, const Corners& corners, SDL_Color color, SDL_BlendMode blend,
                     SDL_Rect clearMiddle);
    // Copies the texture at its own size when dst is within a pixel of it; false when it is not.
    bool NativeCopy(SDL_Texture* texture, const SDL_FRect& dst, SDL_Rect clearMiddle);
    // A rectangle turned (maybe mirrored) but not sheared, as one rotated copy; false otherwise.
    bool TurnedCopy(SDL_Texture* texture, const Corners& corners);
    static void SetMods(SDL_Texture* texture, SDL_Color color, SDL_BlendMode blend);
    void Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   SDL_BlendMode blend);

    SDL_Renderer* renderer;
    bool software = false;  // the renderer draws on the CPU
};

}  // namespace sdl
