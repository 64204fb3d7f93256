#include "platform/sdl/RendererChoice.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace sdl {

namespace {

constexpr unsigned GL_RENDERER_STRING = 0x1F01;  // GL_RENDERER, without pulling in the GL headers

struct NamedMode {
    std::string_view name;
    RendererChoice::Mode mode;
};
constexpr std::array<NamedMode, 3> MODES{{{"auto", RendererChoice::Mode::Auto},
                                          {"software", RendererChoice::Mode::Software},
                                          {"accelerated", RendererChoice::Mode::Accelerated}}};

// What Mesa's software rasterisers call themselves in GL_RENDERER.
constexpr std::array<std::string_view, 4> SOFTWARE_RASTERISERS{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

}  // namespace

std::optional<RendererChoice::Mode> RendererChoice::FromName(std::string_view name) {
    for (const NamedMode& m : MODES) {
        if (m.name == name) return m.mode;
    }
    return std::nullopt;
}

std::string RendererChoice::Name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

// Without a DRM render node or an NVIDIA device no driver can draw in hardware, so asking OpenGL
// (70-100 ms to start, tens of MB) would only find a software rasteriser.
bool RendererChoice::GpuDevicePresent() {
#ifdef __EMSCRIPTEN__
    return true;  // the page has no /dev: the browser chooses WebGL's device, and draws at its pixel ratio
#endif
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

bool RendererChoice::IsSoftwareRasteriser(SDL_Renderer* renderer) {
    if (Name(renderer).rfind("opengl", 0) != 0) return false;
    // The renderer's context is current on this thread right after it was made.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(GL_RENDERER_STRING) : nullptr;
    if (!text) return false;
    const std::string_view glRenderer(reinterpret_cast<const char*>(text));
    for (std::string_view s : SOFTWARE_RASTERISERS) {
        if (glRenderer.find(s) != std::string_view::npos) return true;
    }
    return false;
}

RendererPtr RendererChoice::OpenSoftware(SDL_Window* window) {
    // Otherwise SDL on X11 hands a software window's pixels to OpenGL to put them on screen.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

RendererPtr RendererChoice::OpenAccelerated(SDL_Window* window, bool vsync) {
    RendererPtr renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, 0));
    return renderer;
}

RendererPtr RendererChoice::Open(SDL_Window* window, Mode mode, bool vsync) {
    if (mode == Mode::Software || (mode == Mode::Auto && !GpuDevicePresent())) return OpenSoftware(window);
    RendererPtr renderer = OpenAccelerated(window, vsync);
    if (mode == Mode::Auto && renderer && IsSoftwareRasteriser(renderer.get())) {
        eng::Log::Info("the accelerated renderer draws in software here: using SDL's software renderer");
        renderer.reset();
        return OpenSoftware(window);
    }
    return renderer;
}

}  // namespace sdl
