#pragma once
// Textures of the catalogue's pictures, decoded from their files the first time they are drawn.
// A picture that is missing or cannot be decoded is logged once and then drawn as nothing.
#include <cstdint>
#include <filesystem>
#include <map>

#include "platform/sdl/SdlHandles.h"

namespace eng {
struct Sprite;
}

namespace sdl {

class SpriteCache {
public:
    struct Picture {
        std::filesystem::path file;  // what the texture was decoded from
        TexturePtr texture;          // null when the file could not be decoded
        int width = 0;
        int height = 0;
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer(renderer) {}

    // The sprite's picture; decodes the file on the first call for this sprite.
    const Picture& Get(const eng::Sprite& sprite);

    std::size_t Size() const { return pictures.size(); }
    std::uint64_t Decodes() const { return decodes; }

private:
    Picture Decode(const eng::Sprite& sprite);

    SDL_Renderer* renderer;
    std::map<const eng::Sprite*, Picture> pictures;
    std::uint64_t decodes = 0;
};

}  // namespace sdl
