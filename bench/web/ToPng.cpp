// Host helper of decode-formats.sh: writes each picture given (any format SDL_image reads) as a PNG
// beside OUT_DIR's copy of its path: ToPng OUT_DIR ROOT FILE...
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::filesystem::path out = argv[1], root = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path file = argv[i];
        std::filesystem::path target = out / std::filesystem::relative(file, root);
        target.replace_extension(".png");
        std::filesystem::create_directories(target.parent_path());
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface || IMG_SavePNG(surface, target.c_str()) != 0) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
            return 1;
        }
        SDL_FreeSurface(surface);
    }
    return 0;
}
