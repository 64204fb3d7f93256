#pragma once
// The back of the screen that holds still (the sky, far scenery, the sea) kept as one picture the
// size of the output: a software renderer then copies it once a frame instead of clearing and
// blending every layer of it again. A layer joins the backdrop once it looked the same two frames
// running, and only if nothing drawn before it that moves reaches over it, so drawing it early
// changes no pixel. The backdrop is drawn again whenever one of its layers changes or more of the
// screen has come to rest, and only while it saves more than its own copy costs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class BackdropCache {
public:
    // What a layer shows and where, in enough detail that two equal looks draw the same pixels.
    struct Look {
        const void* object = nullptr;
        const void* sprite = nullptr;
        std::string file;       // a sprite of a world gone may share its address with a new one
        float place[17] = {};   // matrix, rect, colour, fill, pivot
        std::uint8_t kind = 0;  // picture type, fill direction and aspect, packed
        bool operator==(const Look& o) const;
    };
    struct Layer {
        Look look;
        SDL_FRect bounds{};  // logical pixels it may touch
    };
    // The frame's layers in draw order, up to the point where no further one could join.
    struct Plan {
        std::vector<bool> inBackdrop;  // per layer: drawn in the backdrop, not on its own
        bool redraw = false;           // the backdrop must be drawn again first
        bool Uses() const;
    };

    // More layers that move than this before a still one: the rest of the frame is the action.
    static constexpr std::size_t MAX_MOVING_BEFORE = 8;
    static constexpr std::size_t MAX_LAYERS = 64;  // looked at per frame, from the back
    // The backdrop must cover this many screens of drawing to pay for its copy.
    static constexpr float MIN_SCREENS = 1.5f;
    // A copy smooths a pixel into its neighbours: bounds grow by this much (logical pixels).
    static constexpr float BLEED = 2.0f;

    // Plans this frame from its layers (the frame's first, in draw order, up to its first label),
    // the background colour and the output's pixels the screen covers (a backdrop of another size
    // is drawn again); remembers the looks for the next frame.
    Plan MakePlan(const std::vector<Layer>& layers, eng::Color background, SDL_FRect screen, SDL_Point output);

    // The texture to draw the backdrop into, output-sized (w x h pixels); null when the renderer
    // cannot draw into textures.
    SDL_Texture* Target(SDL_Renderer* renderer, int w, int h);
    SDL_Texture* Texture() const { return texture.get(); }
    std::uint64_t Redraws() const { return redraws; }
    std::size_t Layers() const { return drawn.size(); }  // in the backdrop as drawn last
    void Forget();  // the backdrop shows nothing any more (a lost texture, a new window size)

private:
    static float Area(const SDL_FRect& r, const SDL_FRect& screen);
    // Which layers could be in a backdrop drawn now: still since last frame, reached over by
    // nothing moving drawn before them.
    std::vector<bool> Still(const std::vector<Layer>& layers) const;
    // Whether the backdrop as drawn can stand for its layers this frame.
    bool Holds(const std::vector<Layer>& layers, std::vector<bool>& inBackdrop) const;

    std::vector<Look> previous;  // every look of the last frame's layers
    std::vector<Look> drawn;     // the layers in the backdrop, in order
    eng::Color drawnBackground{};
    int width = 0;
    int height = 0;
    TexturePtr texture;
    std::uint64_t redraws = 0;
};

}  // namespace sdl
