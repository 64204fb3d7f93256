/*
 * Turns sprite files into SDL textures and hands the same texture back on later requests, keyed by
 * the sprite's address. Get and Preload both end in Store, which uploads the decoded surface and
 * adds its size to a running byte total. The surface comes from the batch given to DecodeAhead if
 * that yields the file, otherwise from a new decode. Entries carry the number of the frame that
 * last used them, and EndFrame reads those numbers to drop the longest unused textures when the
 * total passes the budget.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/PictureAlpha.h"

namespace sdl {

namespace {

// The colour of each row, top first, if the picture is opaque and every row a single colour.
std::vector<SDL_Color> UniformRows(SDL_Surface& picture) {
    // Wider pictures are turned away before the costly conversion and scan; they get the same
    // empty result as a picture with uneven rows.
    if (picture.w > SpriteCache::GRADIENT_MAX_WIDTH) return {};
    SurfacePtr argb(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) return {};
    std::vector<SDL_Color> rows;
    for (int y = 0; y < argb->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than w * 4, so the step is made in bytes
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        const Uint32 first = row[0];
        const bool uniform =
            (first >> 24) == 0xFF && std::all_of(row, row + argb->w, [first](Uint32 p) { return p == first; });
        if (!uniform) {
            // One uneven or translucent row voids the whole result. Leaving by break, not return,
            // still reaches the unlock below.
            rows.clear();
            break;
        }
        // Alpha sits in the top byte, so 0xFF336699 becomes red 0x33, green 0x66, blue 0x99.
        rows.push_back(
            {static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8), static_cast<Uint8>(first), 255});
    }
    SDL_UnlockSurface(argb.get());
    return rows;
}

// Adds the time from its making to its end to a total.
class WallClock {
public:
    explicit WallClock(double& totalMs) : total(totalMs), start(std::chrono::steady_clock::now()) {}
    ~WallClock() {
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    WallClock(const WallClock&) = delete;
    WallClock& operator=(const WallClock&) = delete;

private:
    double& total;
    std::chrono::steady_clock::time_point start;
};

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* target, std::size_t budgetBytes) : renderer(target), budget(budgetBytes) {}

SpriteCache::~SpriteCache() = default;

void SpriteCache::DecodeAhead(std::unique_ptr<PictureBatch> batch) { ahead = std::move(batch); }

PictureBatch::Decoded SpriteCache::Decode(const eng::Sprite& sprite) {
    if (ahead) {
        if (std::optional<PictureBatch::Decoded> early = ahead->Take(sprite.file)) return std::move(*early);
    }
    return PictureBatch::DecodeFile(sprite.file);
}

SpriteCache::Picture* SpriteCache::Find(const eng::Sprite& sprite) {
    const auto it = pictures.find(&sprite);
    // The file is compared too: a sprite of a world that is gone may share an address with a new one.
    return it != pictures.end() && it->second.file == sprite.file ? &it->second : nullptr;
}

void SpriteCache::Preload(std::span<const eng::Sprite* const> sprites) {
    std::vector<const eng::Sprite*> wanted;
    for (const eng::Sprite* sprite : sprites) {
        if (!sprite || sprite->file.empty() || Find(*sprite)) continue;
        if (std::find(wanted.begin(), wanted.end(), sprite) == wanted.end()) wanted.push_back(sprite);
    }
    const WallClock clock(decodeMs);
    if (ahead) {
        // What is decoding already is taken first; only the rest needs workers of its own.
        std::erase_if(wanted, [this](const eng::Sprite* sprite) {
            // The predicate stores the picture as it tests it, so only sprites the early batch did
            // not yield stay in wanted.
            std::optional<PictureBatch::Decoded> early = ahead->Take(sprite->file);
            if (early) Store(*sprite, std::move(early->surface), early->error.c_str());
            return early.has_value();
        });
    }
    if (wanted.size() < 2) return;  // Get decodes a lone picture just as fast, without threads
    std::vector<std::filesystem::path> files;
    // Same order as wanted: the index that Next returns with a picture finds its sprite there.
    for (const eng::Sprite* sprite : wanted) files.push_back(sprite->file);
    PictureBatch batch(std::move(files));
    while (std::optional<std::pair<std::size_t, PictureBatch::Decoded>> done = batch.Next()) {
        Store(*wanted[done->first], std::move(done->second.surface), done->second.error.c_str());
    }
}

// A hit only renews the frame number; a miss decodes on this thread. The reference holds until the
// entry is forgotten, since map nodes do not move.
const SpriteCache::Picture& SpriteCache::Get(const eng::Sprite& sprite) {
    if (Picture* known = Find(sprite)) {
        known->lastUsedFrame = frame;
        return *known;
    }
    const WallClock clock(decodeMs);
    PictureBatch::Decoded decoded = Decode(sprite);
    return Store(sprite, std::move(decoded.surface), decoded.error.c_str());
}

const SpriteCache::Picture& SpriteCache::Store(const eng::Sprite& sprite, SurfacePtr surface, const char* error) {
    ++decodes;
    Picture picture;
    picture.file = sprite.file;
    if (surface) {
        picture.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        if (!picture.texture) error = SDL_GetError();
    }
    picture.lastUsedFrame = frame;
    if (picture.texture) {
        picture.width = surface->w;
        picture.height = surface->h;
        // Counted at four bytes a pixel: 1080 x 1920 makes 8,294,400. A failed picture keeps 0
        // here, which marks it for Release and EndFrame.
        picture.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        picture.rows = UniformRows(*surface);
        picture.opaque = PictureAlpha::IsOpaque(*surface);
        SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    } else {
        eng::Log::Error("picture '" + sprite.path + "' (" + sprite.file.string() + ") cannot be drawn: " + error);
    }
    // An entry left under this address for another file must go first, or emplace would keep it
    // and drop the new picture.
    if (auto old = pictures.find(&sprite); old != pictures.end()) Forget(old);
    bytes += picture.bytes;
    peakBytes = std::max(peakBytes, bytes);
    return pictures.emplace(&sprite, std::move(picture)).first->second;
}

void SpriteCache::Forget(std::map<const eng::Sprite*, Picture>::iterator it) {
    bytes -= it->second.bytes;
    pictures.erase(it);
}

void SpriteCache::Release(const eng::Sprite& sprite) {
    // Failed pictures stay, so a broken file is not decoded and logged again at the next Get.
    if (auto it = pictures.find(&sprite); it != pictures.end() && it->second.bytes > 0) Forget(it);
}

void SpriteCache::EndFrame() {
    if (bytes > budget) {
        std::vector<std::map<const eng::Sprite*, Picture>::iterator> idle;
        for (auto it = pictures.begin(); it != pictures.end(); ++it) {
            // Pictures used in this frame are never dropped, even if they alone exceed the budget.
            if (it->second.bytes > 0 && it->second.lastUsedFrame < frame) idle.push_back(it);
        }
        std::sort(idle.begin(), idle.end(),
                  [](auto a, auto b) { return a->second.lastUsedFrame < b->second.lastUsedFrame; });
        // Oldest first, and no more than needed: with a budget of 10, a total of 14 and idle
        // pictures of 3 each, two go and 8 remains.
        for (auto it : idle) {
            if (bytes <= budget) break;
            Forget(it);
        }
    }
    ahead.reset();  // what the first frame did not draw waits no longer
    // Raised last, because the test above needs the number of the frame just drawn.
    ++frame;
}

}  // namespace sdl
