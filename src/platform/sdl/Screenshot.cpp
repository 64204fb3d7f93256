#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <ctime>

#include "engine/Log.h"

namespace sdl {

SurfacePtr Screenshot::Capture(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return {};
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) return {};
    // Under a logical size SDL reads only the letterboxed screen; lift it to read the window.
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch);
    SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    if (read != 0) {
        eng::Log::Error(std::string("cannot read the window's picture: ") + SDL_GetError());
        return {};
    }
    return picture;
}

std::filesystem::path Screenshot::NextFile(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = dir / ("icerub-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n) {
        file = dir / ("icerub-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return file;
}

bool Screenshot::Save(SDL_Surface& picture, const std::filesystem::path& file) {
    if (IMG_SavePNG(&picture, file.string().c_str()) == 0) return true;
    eng::Log::Error("cannot write " + file.string() + ": " + IMG_GetError());
    return false;
}

}  // namespace sdl
