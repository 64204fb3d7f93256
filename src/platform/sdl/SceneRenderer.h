#pragma once
// Draws a world's widgets in the engine's draw order onto an SDL renderer whose logical size is
// the 1080 x 1920 screen. Canvas units reach world units through each object's matrix and world
// units reach the screen through the main camera. Pictures and labels are decoded and rasterized
// once and cached; a frame that changes nothing only copies textures. Widgets wholly off the screen
// are skipped, so a panel waiting beside the screen costs nothing until it slides in.
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Color.h"
#include "engine/DrawOrder.h"
#include "platform/sdl/BackdropCache.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/QuadPainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace eng {
class Graphic;
class Image;
class Text;
class World;
struct Sprite;
}  // namespace eng

namespace sdl {

class FontLibrary;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts,
                  std::size_t textureBudgetBytes = SpriteCache::DEFAULT_BUDGET_BYTES);

    // Clears to the camera's background and draws every visible widget, the view shifted by
    // offset logical pixels (x right, y up).
    void Draw(eng::World& world, eng::Vec2 offset = {});

    // The pictures the world's next frame draws, known without a renderer: they can be decoding
    // while the window opens.
    static std::vector<const eng::Sprite*> PicturesToShow(eng::World& world);

    const SpriteCache& Sprites() const { return sprites; }
    SpriteCache& Sprites() { return sprites; }
    const TextCache& Texts() const { return texts; }
    const GlyphCache& Glyphs() const { return glyphs; }
    const BackdropCache& Backdrop() const { return backdrop; }
    // Draws every layer every frame, as an accelerated renderer does (to compare pixels with).
    void DrawWithoutBackdrop() { backdropOn = false; }

private:
    struct Frame {
        eng::Affine2D sdlFromWorld;  // world units to logical pixels with y down
        float outputScale = 1.0f;    // output pixels per logical pixel
        struct Pressed {
            const eng::Graphic* graphic;
            eng::Color tint;
        };
        std::vector<Pressed> pressed;  // target graphics of the buttons held down now
    };

    Frame BeginFrame(eng::World& world, eng::Vec2 offset, const std::vector<eng::DrawItem>& items) const;
    static eng::Affine2D SdlFromWorld(eng::World& world, eng::Vec2 offset);
    bool ScreenFillsOutput() const;  // no letterbox bars
    void ClearTo(eng::Color background) const;
    static eng::Color Tint(const eng::Graphic& graphic, const Frame& frame);
    static eng::Color ColorOf(const eng::DrawItem& item, const eng::Image& image, const Frame& frame);
    // Neither transparent nor wholly off the screen; what does not show is not decoded either.
    static bool Shows(const eng::DrawItem& item, const eng::Image& image, const Frame& frame);
    static std::vector<const eng::Sprite*> PicturesShown(const std::vector<eng::DrawItem>& items, const Frame& frame,
                                                         const std::vector<bool>& skipped = {});
    // Which items the backdrop stands for this frame (drawing it again first when it must); all
    // false when it is not used.
    static BackdropCache::Look LookOf(const eng::DrawItem& item, const eng::Image& image, const Frame& frame);
    std::vector<bool> PlanBackdrop(const std::vector<eng::DrawItem>& items, const Frame& frame, eng::Color background,
                                   std::vector<std::size_t>& redraw);
    bool DrawBackdrop(const std::vector<eng::DrawItem>& items, const std::vector<std::size_t>& layers,
                      const Frame& frame, eng::Color background);
    void CopyBackdrop();
    SDL_Point BackdropSize() const;  // output pixels of the whole screen
    void DrawImage(const eng::DrawItem& item, const eng::Image& image, const Frame& frame);
    // The picture's texture for a copy in this colour; a see-through one comes modulated in its own
    // pixels, and the colour becomes plain white.
    SDL_Texture* TextureFor(SpriteCache::Picture& picture, SDL_Color& paint);
    void DrawText(const eng::DrawItem& item, const eng::Text& text, const Frame& frame);

    SDL_Renderer* renderer;
    SpriteCache sprites;
    TextCache texts;
    GlyphCache glyphs;
    GlyphCache::Run run;  // kept between frames for its storage
    QuadPainter painter;
    BackdropCache backdrop;
    bool backdropOn = false;  // on a software renderer
};

}  // namespace sdl
