#pragma once
// Textures of the catalogue's pictures, decoded from their files the first time they are drawn.
// A picture that is missing or cannot be decoded is logged once and then drawn as nothing.
// Files are decoded on worker threads when a frame needs several new ones at once; textures are
// always made on the thread that draws.
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>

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

    explicit SpriteCache(SDL_Renderer* renderer);

    // Decodes, side by side, the pictures of these sprites that are not decoded yet; a sprite may
    // be listed more than once. Sprites made in memory (no file) are ignored.
    void Preload(std::span<const eng::Sprite* const> sprites);
    // The sprite's picture; decodes the file on the first call for this sprite.
    const Picture& Get(const eng::Sprite& sprite);

    std::size_t Size() const { return pictures.size(); }
    std::uint64_t Decodes() const { return decodes; }

private:
    const Picture* Find(const eng::Sprite& sprite) const;  // null when not decoded from its file yet
    const Picture& Store(const eng::Sprite& sprite, SurfacePtr surface, const char* error);

    SDL_Renderer* renderer;
    std::map<const eng::Sprite*, Picture> pictures;
    std::uint64_t decodes = 0;
};

}  // namespace sdl
