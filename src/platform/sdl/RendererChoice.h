#pragma once
// Which SDL renderer a window gets. SDL's "accelerated" renderer may be OpenGL drawn by a software
// rasteriser (llvmpipe under Xvfb or on a machine without a GPU): there SDL's own software
// renderer is faster and much smaller, so the automatic choice takes it; on a real GPU it keeps
// the accelerated one. The player (or a benchmark) can force either.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class RendererChoice {
public:
    enum class Mode { Auto, Software, Accelerated };

    // "auto", "software" or "accelerated"; nothing for any other text.
    static std::optional<Mode> FromName(std::string_view name);
    // vsync only applies to an accelerated renderer. Null (SDL's error set) when none could be made.
    static RendererPtr Open(SDL_Window* window, Mode mode, bool vsync);
    // Whether an OpenGL renderer's pixels come from a software rasteriser; false for any other renderer.
    static bool IsSoftwareRasteriser(SDL_Renderer* renderer);
    static std::string Name(SDL_Renderer* renderer);

private:
    static bool GpuDevicePresent();
    static RendererPtr OpenSoftware(SDL_Window* window);
    static RendererPtr OpenAccelerated(SDL_Window* window, bool vsync);
};

}  // namespace sdl
