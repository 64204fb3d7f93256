#pragma once
// Textures of the catalogue's pictures, decoded from their files the first time they are drawn.
// A picture that is missing or cannot be decoded is logged once and then drawn as nothing.
// Decoded pixels are kept within a budget in bytes: before a new picture is stored, and at the
// end of a frame, the pictures used longest ago go until the rest fits (never one the frame
// draws), and one needed again is decoded again. Making room first keeps a new level's pictures
// from adding to the old level's before the old ones go. A game that grows by a level's pictures
// at a time then stays flat over a long run. Files are decoded on worker threads when a frame
// needs several new ones at once; textures are always made on the thread that draws. Pixels let
// go are given back to the system at the end of the frame: the C heap would otherwise keep them,
// and the budget would bound nothing a player sees.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/PictureBatch.h"
#include "platform/sdl/SdlHandles.h"

namespace eng {
class AssetArrivals;
struct Sprite;
}  // namespace eng

namespace sdl {

class SpriteCache {
public:
    struct Picture {
        std::filesystem::path file;  // what the texture was decoded from
        TexturePtr texture;          // null when the file could not be decoded
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;  // pixels held; 0 for a picture that failed (kept, so it is logged once)
        // Top to bottom, when the picture is opaque and each row one colour (a sky's gradient): such
        // a picture is drawn as fills, which cost a software renderer a fraction of a stretched copy.
        std::vector<SDL_Color> rows;
        bool opaque = false;     // no pixel lets what is beneath show: drawn untinted, it needs no blending
        SDL_Rect clearMiddle{};  // a see-through middle that copies leave out (a large picture's only)
        // On a software renderer a see-through picture keeps its own alpha here once it is first drawn
        // faded, or all its pixels once it is first drawn tinted, and the texture holds it modulated
        // by modulatedTo: copying it then needs no modulation.
        std::vector<Uint8> alpha;
        std::vector<Uint32> colours;
        SDL_Color modulatedTo{255, 255, 255, 255};
        std::size_t KeptBytes() const { return alpha.size() + colours.size() * sizeof(Uint32); }
        std::uint64_t lastUsedFrame = 0;
    };
    // About what the busiest frames draw themselves (those stay regardless): more only keeps the
    // pictures of levels gone by, and the process's memory then grows with the game.
    static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{32} << 20;
    static constexpr int GRADIENT_MAX_WIDTH = 64;  // wider pictures are not scanned for uniform rows
    // Smaller pictures are not scanned for a clear middle: the copies saved would not pay for the scan.
    static constexpr int CLEAR_MIDDLE_MIN_PIXELS = 512 * 512;
    // Freed pixels given back to the system at a frame's end once they add up to this.
    static constexpr std::size_t TRIM_AFTER_BYTES = std::size_t{1} << 20;
    // Decoded files a batch holds before the textures are made: enough to keep its workers busy.
    static constexpr std::size_t BATCH_WAITING = 2;

    explicit SpriteCache(SDL_Renderer* renderer, std::size_t budgetBytes = DEFAULT_BUDGET_BYTES);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Pictures that started decoding before this cache existed (the first frame's, while the
    // window opened): the next frame takes them from the batch rather than decoding them again,
    // and what it did not draw is let go at its end.
    void DecodeAhead(std::unique_ptr<PictureBatch> batch);

    // Decodes, side by side, the pictures of these sprites that are not decoded yet; a sprite may
    // be listed more than once. Sprites made in memory (no file) are ignored.
    void Preload(std::span<const eng::Sprite* const> sprites);
    // The sprite's picture; decodes the file on the first call for this sprite. A picture whose file
    // is still being fetched is drawn as nothing, and decoded on the first call after it came.
    Picture& Get(const eng::Sprite& sprite);
    void SetArrivals(const eng::AssetArrivals* fetching) { arrivals = fetching; }

    // The picture's texture with every pixel's channels scaled by the colour's (x/255), to be copied
    // unmodulated; a software renderer blends a modulated copy at a fraction of the speed of a plain
    // one. The texture itself when it cannot be (an accelerated renderer modulates for free).
    SDL_Texture* ModulatedTexture(Picture& picture, SDL_Color colour);
    bool Fades(const Picture& picture) const { return software && picture.texture && !picture.opaque; }

    // Lets go of the least recently used pictures beyond the budget; the next frame begins.
    void EndFrame();
    // Pixels freed elsewhere (labels) that the end of the frame gives back to the system with its own.
    void CountFreed(std::size_t freed) { freedBytes += freed; }
    // Lets go of the sprite's picture now, if it holds one (a level's pictures when the level ends).
    void Release(const eng::Sprite& sprite);

    std::size_t Size() const { return pictures.size(); }
    std::size_t Bytes() const { return bytes; }
    std::size_t PeakBytes() const { return peakBytes; }
    std::size_t Budget() const { return budget; }
    std::uint64_t Decodes() const { return decodes; }
    double DecodeMs() const { return decodeMs; }   // wall time spent decoding files and making their textures
    std::uint64_t Trims() const { return trims; }  // frames that gave freed pixels back to the system
    double TrimMs() const { return trimMs; }       // wall time those frames spent doing it

private:
    Picture* Find(const eng::Sprite& sprite);  // null when not decoded from its file yet
    bool OnTheWay(const eng::Sprite& sprite) const;
    PictureBatch::Decoded Decode(const eng::Sprite& sprite);
    Picture& Store(const eng::Sprite& sprite, SurfacePtr surface, const char* error);
    TexturePtr MakeTexture(SDL_Surface& surface, bool opaque) const;
    void Fade(Picture& picture, Uint8 alpha);  // alpha alone, while the picture was never tinted
    void Tint(Picture& picture, SDL_Color colour);

    void Forget(std::map<const eng::Sprite*, Picture>::iterator it);
    // Lets the least recently used pictures the frame has not drawn go until incoming bytes fit.
    void MakeRoom(std::size_t incoming);
    void GiveBackFreedPixels();

    SDL_Renderer* renderer;
    bool software = false;  // the renderer blends on the CPU
    std::map<const eng::Sprite*, Picture> pictures;
    std::size_t budget;
    std::size_t bytes = 0;
    std::size_t peakBytes = 0;
    std::uint64_t frame = 1;
    // Preload marked what this frame draws, so a new picture may let the rest go before it is
    // stored; without that list one drawn early could push out one the frame draws later.
    bool frameKnown = false;
    std::uint64_t decodes = 0;
    double decodeMs = 0;
    std::size_t freedBytes = 0;  // let go of by decoded files and evicted pictures since the last trim
    std::uint64_t trims = 0;
    double trimMs = 0;
    std::unique_ptr<PictureBatch> ahead;
    const eng::AssetArrivals* arrivals = nullptr;
};

}  // namespace sdl
