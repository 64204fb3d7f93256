#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace sdl {

const SpriteCache::Picture& SpriteCache::Get(const eng::Sprite& sprite) {
    auto it = pictures.find(&sprite);
    // The file is compared too: a sprite of a world that is gone may share an address with a new one.
    if (it == pictures.end() || it->second.file != sprite.file) {
        it = pictures.insert_or_assign(&sprite, Decode(sprite)).first;
    }
    return it->second;
}

SpriteCache::Picture SpriteCache::Decode(const eng::Sprite& sprite) {
    ++decodes;
    Picture picture;
    picture.file = sprite.file;
    SurfacePtr surface(IMG_Load(sprite.file.string().c_str()));
    if (surface) picture.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!picture.texture) {
        eng::Log::Error("picture '" + sprite.path + "' (" + sprite.file.string() + ") cannot be drawn: " + IMG_GetError());
        return picture;
    }
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    return picture;
}

}  // namespace sdl
