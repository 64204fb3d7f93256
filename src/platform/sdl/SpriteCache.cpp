#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetArrivals.h"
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

SpriteCache::SpriteCache(SDL_Renderer* target, std::size_t budgetBytes) : renderer(target), budget(budgetBytes) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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
        if (!sprite || sprite->file.empty() || OnTheWay(*sprite)) continue;
        if (Picture* known = Find(*sprite)) {
            known->lastUsedFrame = frame;  // this frame draws it: room made for the batch keeps it
            continue;
        }
        if (std::find(wanted.begin(), wanted.end(), sprite) == wanted.end()) wanted.push_back(sprite);
    }
    frameKnown = true;
    const WallClock clock(decodeMs);
    if (ahead) {
        // What is decoding already is taken first; only the rest needs workers of its own.
        std::erase_if(wanted, [this](const eng::Sprite* sprite) {
            std::optional<PictureBatch::Decoded> early = ahead->Take(sprite->file);
            if (early) Store(*sprite, std::move(early->surface), early->error.c_str());
            return early.has_value();
        });
    }
    if (wanted.size() < 2) return;  // Get decodes a lone picture just as fast, without threads
    std::vector<std::filesystem::path> files;
    for (const eng::Sprite* sprite : wanted) files.push_back(sprite->file);
    PictureBatch batch(std::move(files), 0, BATCH_WAITING);
    while (std::optional<std::pair<std::size_t, PictureBatch::Decoded>> done = batch.Next()) {
        Store(*wanted[done->first], std::move(done->second.surface), done->second.error.c_str());
    }
}

SpriteCache::Picture& SpriteCache::Get(const eng::Sprite& sprite) {
    if (Picture* known = Find(sprite)) {
        known->lastUsedFrame = frame;
        return *known;
    }
    // Not stored, so that it is decoded once it has come.
    static Picture nothingYet;
    if (OnTheWay(sprite)) return nothingYet;
    const WallClock clock(decodeMs);
    PictureBatch::Decoded decoded = Decode(sprite);
    return Store(sprite, std::move(decoded.surface), decoded.error.c_str());
}

bool SpriteCache::OnTheWay(const eng::Sprite& sprite) const { return arrivals && !arrivals->Arrived(sprite.file); }

// A see-through picture on a software renderer gets a texture its alpha can be rewritten in.
TexturePtr SpriteCache::MakeTexture(SDL_Surface& surface, bool opaque) const {
    if (!software || opaque) return TexturePtr(SDL_CreateTextureFromSurface(renderer, &surface));
    // Decoded pictures come in this order already; a copy of a large one would only add to the peak.
    SurfacePtr converted;
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
    }
    SDL_Surface* argb = converted ? converted.get() : &surface;
    TexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h));
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, argb->pixels, argb->pitch) != 0) texture.reset();
    return texture;
}

namespace {

// The very rounding SDL's modulated blend uses, so a modulated picture matches a modulated copy.
std::array<Uint8, 256> Scaled(Uint8 by) {
    std::array<Uint8, 256> scaled{};
    for (int v = 0; v < 256; ++v) scaled[static_cast<std::size_t>(v)] = static_cast<Uint8>(v * by / 255);
    return scaled;
}

// v * by / 255 rounded down, as Scaled gives it, without a division.
constexpr Uint8 ScaledBy(Uint32 v, Uint32 by) { return static_cast<Uint8>(((v * by + 1) * 257) >> 16); }
static_assert(ScaledBy(255, 255) == 255 && ScaledBy(254, 128) == 127 && ScaledBy(1, 254) == 0);

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The texture's pixels for as long as it lives; locking waits for the copies already queued, so
// they keep the pixels they were drawn with.
class Locked {
public:
    explicit Locked(SDL_Texture* t) : texture(t) { ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0; }
    ~Locked() {
        if (ok) SDL_UnlockTexture(texture);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    bool Ok() const { return ok; }
    Uint8* Row(int y) const { return static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch; }

private:
    SDL_Texture* texture;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = false;
};

}  // namespace

SDL_Texture* SpriteCache::ModulatedTexture(Picture& picture, SDL_Color colour) {
    SDL_Texture* texture = picture.texture.get();
    if (!Fades(picture) || Same(colour, picture.modulatedTo)) return texture;
    const bool untinted = colour.r == 255 && colour.g == 255 && colour.b == 255;
    if (untinted && picture.colours.empty()) {
        Fade(picture, colour.a);
    } else {
        Tint(picture, colour);
    }
    return texture;
}

void SpriteCache::Fade(Picture& picture, Uint8 alpha) {
    const Locked locked(picture.texture.get());
    if (!locked.Ok()) return;
    const bool keep = picture.alpha.empty();
    if (keep) {
        picture.alpha.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        bytes += picture.alpha.size();
        peakBytes = std::max(peakBytes, bytes);
    }
    const SDL_Rect& clear = picture.clearMiddle;  // stays clear at any fade: left alone
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(locked.Row(y));
        Uint8* original = picture.alpha.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
        // Whole pixels and arithmetic rather than a table: a full-screen glow fades every frame.
        const auto fade = [&](int from, int to) {
            if (keep) {
                for (int x = from; x < to; ++x) original[x] = static_cast<Uint8>(row[x] >> 24);
            }
            for (int x = from; x < to; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | Uint32{ScaledBy(original[x], alpha)} << 24;
        };
        if (!keep && y >= clear.y && y < clear.y + clear.h) {
            fade(0, clear.x);
            fade(clear.x + clear.w, picture.width);
        } else {
            fade(0, picture.width);
        }
    }
    picture.modulatedTo = {255, 255, 255, alpha};
}

void SpriteCache::Tint(Picture& picture, SDL_Color colour) {
    const Locked locked(picture.texture.get());
    if (!locked.Ok()) return;
    const int w = picture.width;
    if (picture.colours.empty()) {
        // Fading left the colours as they were; the alpha kept (if any) is the picture's own.
        picture.colours.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(locked.Row(y));
            for (int x = 0; x < w; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                const Uint32 a = picture.alpha.empty() ? row[x] >> 24 : picture.alpha[i];
                picture.colours[i] = (row[x] & 0x00FFFFFFu) | (a << 24);
            }
        }
        bytes += picture.colours.size() * sizeof(Uint32);
        bytes -= picture.alpha.size();
        picture.alpha = {};
        peakBytes = std::max(peakBytes, bytes);
    }
    const std::array<Uint8, 256> a = Scaled(colour.a);
    const std::array<Uint8, 256> r = Scaled(colour.r);
    const std::array<Uint8, 256> g = Scaled(colour.g);
    const std::array<Uint8, 256> b = Scaled(colour.b);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(locked.Row(y));
        const Uint32* original = picture.colours.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const Uint32 p = original[x];
            row[x] = Uint32{a[p >> 24]} << 24 | Uint32{r[(p >> 16) & 0xFF]} << 16 | Uint32{g[(p >> 8) & 0xFF]} << 8 |
                     Uint32{b[p & 0xFF]};
        }
    }
    picture.modulatedTo = colour;
}

SpriteCache::Picture& SpriteCache::Store(const eng::Sprite& sprite, SurfacePtr surface, const char* error) {
    ++decodes;
    Picture picture;
    picture.file = sprite.file;
    const bool opaque = surface && PictureAlpha::IsOpaque(*surface);
    if (surface) {
        picture.texture = MakeTexture(*surface, opaque);
        if (!picture.texture) error = SDL_GetError();
    }
    picture.lastUsedFrame = frame;
    if (picture.texture) {
        picture.width = surface->w;
        picture.height = surface->h;
        picture.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        picture.rows = UniformRows(*surface);
        picture.opaque = opaque;
        if (!picture.opaque && surface->w * surface->h >= CLEAR_MIDDLE_MIN_PIXELS)
            picture.clearMiddle = PictureAlpha::ClearMiddle(*surface);
        SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    } else {
        eng::Log::Error("picture '" + sprite.path + "' (" + sprite.file.string() + ") cannot be drawn: " + error);
    }
    if (auto old = pictures.find(&sprite); old != pictures.end()) Forget(old);
    if (frameKnown) MakeRoom(picture.bytes);
    if (surface) freedBytes += picture.bytes;  // the decoded copy goes once the texture holds the pixels
    bytes += picture.bytes;
    peakBytes = std::max(peakBytes, bytes);
    return pictures.emplace(&sprite, std::move(picture)).first->second;
}

void SpriteCache::Forget(std::map<const eng::Sprite*, Picture>::iterator it) {
    bytes -= it->second.bytes + it->second.KeptBytes();
    freedBytes += it->second.bytes + it->second.KeptBytes();
    pictures.erase(it);
}

// glibc keeps freed blocks for the next allocation, and after the first large free it serves even
// picture-sized ones from its heap rather than their own mappings; a trim hands the free pages back.
// Done only on frames that let a picture's worth of pixels go, so a steady frame pays nothing: a
// fixed mapping threshold would instead make every temporary surface the renderer allocates per
// frame a fresh mapping.
void SpriteCache::GiveBackFreedPixels() {
    if (freedBytes < TRIM_AFTER_BYTES) return;
    freedBytes = 0;
#ifdef __GLIBC__
    const WallClock clock(trimMs);
    malloc_trim(0);
    ++trims;
#endif
}

void SpriteCache::Release(const eng::Sprite& sprite) {
    // Failed pictures stay, so a broken file is not decoded and logged again at the next Get.
    if (auto it = pictures.find(&sprite); it != pictures.end() && it->second.bytes > 0) Forget(it);
}

void SpriteCache::MakeRoom(std::size_t incoming) {
    if (bytes + incoming <= budget) return;
    std::vector<std::map<const eng::Sprite*, Picture>::iterator> idle;
    for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        if (it->second.bytes > 0 && it->second.lastUsedFrame < frame) idle.push_back(it);
    }
    std::sort(idle.begin(), idle.end(),
              [](auto a, auto b) { return a->second.lastUsedFrame < b->second.lastUsedFrame; });
    for (auto it : idle) {
        if (bytes + incoming <= budget) break;
        Forget(it);
    }
}

void SpriteCache::EndFrame() {
    MakeRoom(0);
    if (ahead) freedBytes = TRIM_AFTER_BYTES;  // what the batch still holds is not counted
    ahead.reset();                             // what the first frame did not draw waits no longer
    GiveBackFreedPixels();
    frameKnown = false;
    ++frame;
}

}  // namespace sdl
