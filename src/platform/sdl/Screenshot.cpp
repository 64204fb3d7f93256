/*
 * Turns the frame a renderer holds into a PNG file in three steps: the pixels are read into a
 * surface, encoded into a string in memory, and handed to the atomic file writer. No state is kept
 * between calls. Capturing, naming and saving are separate, so a caller can try one picture in
 * several folders. Failures come back as an empty or false result.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <ctime>
#include <string>
#include <system_error>

#include "engine/AtomicFile.h"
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
    // The surface was made in this same format, so the rows land in it unconverted at its own
    // pitch.
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch);
    // Restored before the result is checked, so a failed read also leaves later drawing in logical
    // units.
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
    // Numbering starts at 2 because the first shot of a second carries no number; a third one in
    // that second ends in -3.
    for (int n = 2; std::filesystem::exists(file); ++n) {
        file = dir / ("icerub-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return file;
}

namespace {

// An SDL stream that appends what is written to a string, so the encoder never touches the disk.
SDL_RWops* StringSink(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only borrowed: the string must outlive the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("a screenshot stream cannot seek"); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL counts objects here, not bytes: 10 objects of size 4 append 40 bytes and return 10.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

std::optional<std::string> Screenshot::Encode(SDL_Surface& picture) {
    std::string bytes;
    SDL_RWops* sink = StringSink(bytes);
    // The 1 makes SDL_image close the sink, which frees it while the bytes stay here.
    if (!sink || IMG_SavePNG_RW(&picture, sink, 1) != 0) return std::nullopt;
    return bytes;
}

bool Screenshot::Save(SDL_Surface& picture, const std::filesystem::path& file) {
    const std::optional<std::string> png = Encode(picture);
    if (!png) {
        eng::Log::Error("cannot encode the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    // Staged and renamed, so a failed write never leaves a short or empty picture; the reason is logged.
    return eng::AtomicFile::Write(file, *png);
}

}  // namespace sdl
