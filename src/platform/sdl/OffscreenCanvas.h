#pragma once
// The window's renderer without a window: draws a world into a software surface, so a server with
// no display can take screenshots and tests can read pixels. Needs no SDL_Init.
#include <filesystem>
#include <memory>

#include "engine/Input.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class OffscreenCanvas {
public:
    // A surface of this many pixels showing the whole 1080 x 1920 screen. Throws PlatformError
    // when the fonts are missing or SDL cannot make the surface.
    explicit OffscreenCanvas(int width = static_cast<int>(eng::Input::SCREEN_WIDTH),
                             int height = static_cast<int>(eng::Input::SCREEN_HEIGHT),
                             const std::filesystem::path& fontDir = FontLibrary::DEFAULT_DIR);

    void Draw(eng::World& world);
    // Colour of a pixel, origin at the top left like the PNG.
    SDL_Color PixelAt(int x, int y) const;
    // Writes the last drawn frame; false (and a log line) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

    const SDL_Surface& Surface() const { return *surface; }
    const SceneRenderer& Scene() const { return *scene; }
    SceneRenderer& Scene() { return *scene; }

private:
    FontLibrary fonts;
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> scene;  // its textures go before the renderer
};

}  // namespace sdl
