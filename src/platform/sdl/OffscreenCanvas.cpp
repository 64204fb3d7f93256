/*
 * Draws a world through SDL's software renderer into a surface in memory, which can then be read
 * pixel by pixel or saved as a PNG. Draw must come first, since both reads take whatever the
 * surface holds.
 */
#include "platform/sdl/OffscreenCanvas.h"

#include "platform/sdl/PlatformError.h"
#include "platform/sdl/Screenshot.h"

namespace sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height, const std::filesystem::path& fontDir)
    : fonts(fontDir),
      surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
    if (!renderer) throw PlatformError(std::string("cannot make an offscreen picture: ") + SDL_GetError());
    // Drawing stays in screen units and SDL scales it: on a 540 x 960 surface everything comes out
    // at half size.
    SDL_RenderSetLogicalSize(renderer.get(), static_cast<int>(eng::Input::SCREEN_WIDTH),
                             static_cast<int>(eng::Input::SCREEN_HEIGHT));
    scene = std::make_unique<SceneRenderer>(renderer.get(), fonts);
}

void OffscreenCanvas::Draw(eng::World& world) {
    scene->Draw(world);
    SDL_RenderPresent(renderer.get());  // the software renderer flushes its batch into the surface here
}

SDL_Color OffscreenCanvas::PixelAt(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
    // Pitch counts bytes and may include padding, so the row is found in bytes before indexing
    // 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file) const { return Screenshot::Save(*surface, file); }

}  // namespace sdl
