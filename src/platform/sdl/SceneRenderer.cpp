/*
 * Draws a world's images and labels through SDL, in draw-list order. Draw first builds a Frame
 * holding the world-to-SDL map, the output scale and the pressed-button tints, and the later steps
 * read from it. On a software renderer, PlanBackdrop picks early images that a cached texture can
 * stand in for; that texture is redrawn or reused, then copied in place of a clear. The other
 * items are painted on top, and the caches close their frame last.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/sdl/RadialFill.h"

namespace sdl {

namespace {

// Labels larger than this are drawn scaled up rather than rasterized at full size.
constexpr int MAX_FONT_PIXELS = 400;
// A label whose size rounds below this is not drawn at all: 1.4 pixels round to 1 and are skipped.
constexpr int MIN_FONT_PIXELS = 2;

// Clamps before the cast, as a value over 255 would wrap: 1.2 would become 306 and then 50. A half
// gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(eng::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

struct Placement {
    TextCache::HAlign align;
    float x;  // where the block sits across the rect: 0 left, 1 right
    float y;  // 0 bottom, 1 top
};

Placement PlacementOf(eng::Text::Align align) {
    using H = TextCache::HAlign;
    // Indexed by the enum's numeric value, so the rows must keep the order of eng::Text::Align.
    constexpr Placement TABLE[] = {
        {H::Left, 0, 1},    {H::Center, 0.5f, 1},    {H::Right, 1, 1},     // top row
        {H::Left, 0, 0.5f}, {H::Center, 0.5f, 0.5f}, {H::Right, 1, 0.5f},  // middle row
        {H::Left, 0, 0},    {H::Center, 0.5f, 0},    {H::Right, 1, 0},     // bottom row
    };
    return TABLE[static_cast<int>(align)];
}

// The camera's map from world units to screen pixels (y up), read off three points.
eng::Affine2D ScreenFromWorld(const eng::Camera* camera) {
    // With no camera the world's origin sits in the middle of the screen and ten units span its
    // height.
    if (!camera) {
        const float ppu = eng::Input::SCREEN_HEIGHT / 10.0f;
        return {ppu, 0, 0, ppu, eng::Input::SCREEN_WIDTH * 0.5f, eng::Input::SCREEN_HEIGHT * 0.5f};
    }
    // The origin's image is the translation, and the steps to the images of the two unit points
    // are the matrix columns. If the origin lands on (270, 480) and (1, 0) on (366, 480), the x
    // column is (96, 0). This describes the camera fully only while its map is affine.
    const eng::Vec3 o = camera->WorldToScreenPoint({0, 0, 0});
    const eng::Vec3 x = camera->WorldToScreenPoint({1, 0, 0});
    const eng::Vec3 y = camera->WorldToScreenPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

// Corners run bottom left, bottom right, top right, top left in the rect's own y-up terms;
// CopyBackdrop lists its corners in the same order.
QuadPainter::Corners Project(const eng::Affine2D& m, const eng::LocalRect& r) {
    const float x1 = r.xMin + r.width;
    const float y1 = r.yMin + r.height;
    const eng::Vec2 p[4] = {m.Apply(eng::Vec2{r.xMin, r.yMin}), m.Apply(eng::Vec2{x1, r.yMin}),
                            m.Apply(eng::Vec2{x1, y1}), m.Apply(eng::Vec2{r.xMin, y1})};
    return {{{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}}};
}

// Whether any of the quad can reach the logical screen; letterbox bars are not part of it.
bool OnScreen(const QuadPainter::Corners& c) {
    // Tests the bounding box, so a rotated quad near a corner may pass without touching the
    // screen, but one that touches it is not dropped. A quad that ends exactly on an edge counts
    // as outside.
    const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [top, bottom] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return right > 0 && left < eng::Input::SCREEN_WIDTH && bottom > 0 && top < eng::Input::SCREEN_HEIGHT;
}

SDL_FRect BoundsOf(const QuadPainter::Corners& c) {
    const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [top, bottom] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, top, right - left, bottom - top};
}

// Shrinks the rect to the picture's proportions, keeping the pivot where it was.
eng::LocalRect FitAspect(eng::LocalRect r, eng::Vec2 pivot, int width, int height) {
    // Empty sizes come back unchanged, which also keeps the divisions below away from zero.
    if (width <= 0 || height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float picture = static_cast<float>(width) / static_cast<float>(height);
    // The rect is too wide for the picture, so only its width shrinks. A 200 x 100 rect with a
    // square picture becomes 100 wide, and with pivot 0.5 xMin moves right by 50, half of what was
    // cut.
    if (r.width / r.height > picture) {
        const float w = r.height * picture;
        r.xMin += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / picture;
        r.yMin += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* target, FontLibrary& fonts, std::size_t textureBudgetBytes)
    : renderer(target),
      sprites(target, textureBudgetBytes),
      texts(target, fonts),
      glyphs(target, fonts),
      painter(target) {
    SDL_RendererInfo info{};
    // Only a software renderer uses the backdrop; if SDL cannot describe the renderer it stays off
    // and every item is drawn directly.
    backdropOn = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SceneRenderer::Draw(eng::World& world, eng::Vec2 offset) {
    // Runs before this frame looks up any picture, so released sprites leave the cache first.
    for (const eng::Sprite* released : world.GetResources().TakeReleased()) sprites.Release(*released);
    sprites.SetArrivals(world.GetResources().Arrivals());
    const std::vector<eng::DrawItem>& items = world.GetDrawList().Build();
    const Frame frame = BeginFrame(world, offset, items);
    const eng::Camera* camera = world.MainCamera();
    const eng::Color background = camera ? camera->backgroundColor : eng::Color::Black();
    std::vector<std::size_t> redraw;
    std::vector<bool> inBackdrop = PlanBackdrop(items, frame, background, redraw);
    // Images in a reused backdrop need no picture this frame, so they are left out. When the
    // backdrop is to be redrawn its images are painted again, so the empty list skips nothing.
    sprites.Preload(PicturesShown(items, frame, redraw.empty() ? inBackdrop : std::vector<bool>{}));
    // If the backdrop could not be drawn, clearing the flags sends its images back through the
    // ordinary loop below.
    if (!redraw.empty() && !DrawBackdrop(items, redraw, frame, background)) inBackdrop.assign(items.size(), false);
    if (std::find(inBackdrop.begin(), inBackdrop.end(), true) != inBackdrop.end()) {
        // The backdrop was itself cleared to the background colour, so copying it replaces the
        // clear.
        CopyBackdrop();
    } else {
        ClearTo(background);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (inBackdrop[i]) continue;
        const eng::DrawItem& item = items[i];
        // An enabled image wins over a text on the same object. PlanBackdrop chooses in the same
        // order, and the two must agree.
        if (auto* image = item.object->GetComponent<eng::Image>(); image && image->Enabled()) {
            DrawImage(item, *image, frame);
        } else if (auto* text = item.object->GetComponent<eng::Text>(); text && text->Enabled()) {
            DrawText(item, *text, frame);
        }
    }
    // What the text caches report as freed has to be counted before the sprite cache ends its own
    // frame.
    sprites.CountFreed(texts.EndFrame() + glyphs.EndFrame());
    sprites.EndFrame();
}

SceneRenderer::Frame SceneRenderer::BeginFrame(eng::World& world, eng::Vec2 offset,
                                               const std::vector<eng::DrawItem>& items) const {
    Frame frame;
    frame.sdlFromWorld = SdlFromWorld(world, offset);
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    frame.outputScale = sy > 0 ? sy : 1.0f;
    for (const eng::DrawItem& item : items) {
        const auto* button = item.object->GetComponent<eng::Button>();
        if (!button || !button->IsPressed()) continue;
        const eng::Graphic* target = button->targetGraphic;
        // A button without a target tints the image on its own object; with neither, pressing it
        // changes no colour here.
        if (!target) target = item.object->GetComponent<eng::Image>();
        if (target) frame.pressed.push_back({target, button->pressedTint});
    }
    return frame;
}

eng::Affine2D SceneRenderer::SdlFromWorld(eng::World& world, eng::Vec2 offset) {
    // Screen pixels have y up; SDL counts down from the top.
    const eng::Affine2D flip{1, 0, 0, -1, offset.x, eng::Input::SCREEN_HEIGHT - offset.y};
    return flip * ScreenFromWorld(world.MainCamera());
}

// Works outside a draw: it collects the items itself and uses a Frame without offset or pressed
// tints, so visibility is judged by the images' unpressed colours.
std::vector<const eng::Sprite*> SceneRenderer::PicturesToShow(eng::World& world) {
    Frame frame;
    frame.sdlFromWorld = SdlFromWorld(world, {});
    return PicturesShown(eng::DrawOrder::Collect(world), frame);
}

std::vector<const eng::Sprite*> SceneRenderer::PicturesShown(const std::vector<eng::DrawItem>& items,
                                                             const Frame& frame, const std::vector<bool>& skipped) {
    std::vector<const eng::Sprite*> shown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The list may be shorter than items, and an empty one skips nothing.
        if (i < skipped.size() && skipped[i]) continue;
        const eng::DrawItem& item = items[i];
        const auto* image = item.object->GetComponent<eng::Image>();
        if (image && image->Enabled() && image->sprite && Shows(item, *image, frame)) shown.push_back(image->sprite);
    }
    return shown;
}

// Gathers what decides an image's pixels, so that a change in any of it can be noticed. An input
// newly used by DrawImage has to be added here too, or a cached backdrop could go on showing the
// old picture.
BackdropCache::Look SceneRenderer::LookOf(const eng::DrawItem& item, const eng::Image& image, const Frame& frame) {
    const eng::Affine2D m = frame.sdlFromWorld * item.world;
    const eng::Color c = ColorOf(item, image, frame);
    const eng::LocalRect& r = item.rect;
    BackdropCache::Look look;
    look.object = item.object;
    look.sprite = image.sprite;
    // The path is kept beside the pointer because a new sprite can be given the address of a
    // destroyed one.
    if (image.sprite) look.file = image.sprite->file.native();
    const eng::Vec2 pivot = item.object->Transform().pivot;
    const float place[] = {m.a,     m.b,      m.c, m.d, m.tx, m.ty, r.xMin,           r.yMin,
                           r.width, r.height, c.r, c.g, c.b,  c.a,  image.fillAmount, pivot.x,
                           pivot.y};
    // The copy does not check lengths: look.place must have room for all 17 floats.
    std::copy(std::begin(place), std::end(place), look.place);
    // The type takes the low two bits, the fill direction bit 2 and the aspect flag bit 3: type 1,
    // clockwise, no aspect gives 1 + 4 = 5. The fields stay apart only while type values are below
    // 4.
    look.kind =
        static_cast<std::uint8_t>(static_cast<int>(image.type) | image.fillClockwise << 2 | image.preserveAspect << 3);
    return look;
}

std::vector<bool> SceneRenderer::PlanBackdrop(const std::vector<eng::DrawItem>& items, const Frame& frame,
                                              eng::Color background, std::vector<std::size_t>& redraw) {
    std::vector<bool> inBackdrop(items.size(), false);
    if (!backdropOn) return inBackdrop;
    std::vector<BackdropCache::Layer> layers;
    std::vector<std::size_t> itemOf;  // the item each layer is
    for (std::size_t i = 0; i < items.size(); ++i) {
        const eng::DrawItem& item = items[i];
        BackdropCache::Layer layer;
        const auto* image = item.object->GetComponent<eng::Image>();
        if (image && image->Enabled()) {
            // A hidden image paints nothing, so passing over it leaves the order of the rest
            // intact.
            if (!Shows(item, *image, frame)) continue;
            layer.look = LookOf(item, *image, frame);
            layer.bounds = BoundsOf(Project(frame.sdlFromWorld * item.world, item.rect));
        } else if (const auto* text = item.object->GetComponent<eng::Text>(); text && text->Enabled()) {
            break;  // a label's extent is known only once it is laid out: nothing after it can join
        } else {
            continue;
        }
        // At the limit the scan stops; the remaining images are simply drawn each frame.
        if (layers.size() == BackdropCache::MAX_LAYERS) break;
        layers.push_back(std::move(layer));
        itemOf.push_back(i);
    }
    const BackdropCache::Plan plan = backdrop.MakePlan(
        layers, background, {0, 0, eng::Input::SCREEN_WIDTH, eng::Input::SCREEN_HEIGHT}, BackdropSize());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // The plan counts layers, not items. With a hidden image between two visible ones, itemOf
        // is {0, 2}, so layer 1 marks item 2. Going up in order also keeps redraw in painting
        // order.
        if (!plan.inBackdrop[l]) continue;
        inBackdrop[itemOf[l]] = true;
        if (plan.redraw) redraw.push_back(itemOf[l]);
    }
    return inBackdrop;
}

// The screen's size in output pixels, so the cached texture holds one texel for each pixel it will
// cover.
SDL_Point SceneRenderer::BackdropSize() const {
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return {static_cast<int>(std::lround(eng::Input::SCREEN_WIDTH * sx)),
            static_cast<int>(std::lround(eng::Input::SCREEN_HEIGHT * sy))};
}

bool SceneRenderer::DrawBackdrop(const std::vector<eng::DrawItem>& items, const std::vector<std::size_t>& layers,
                                 const Frame& frame, eng::Color background) {
    // Read before the target changes, because SDL gives a texture target a fresh scale of 1.
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const SDL_Point size = BackdropSize();
    SDL_Texture* target = backdrop.Target(renderer, size.x, size.y);
    if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
        backdrop.Forget();
        return false;
    }
    SDL_RenderSetScale(renderer, sx, sy);  // the same logical pixels as the screen's
    ClearTo(background);
    // These indices come from PlanBackdrop's image branch, so the component is there to
    // dereference.
    for (std::size_t i : layers) DrawImage(items[i], *items[i].object->GetComponent<eng::Image>(), frame);
    // Back to the window before returning, as the rest of Draw paints to the current target.
    SDL_SetRenderTarget(renderer, nullptr);
    return true;
}

void SceneRenderer::CopyBackdrop() {
    // When the screen fills the output, the quad below covers it all and a clear would be wasted
    // work.
    if (!ScreenFillsOutput()) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);  // the bars around a letterboxed screen
        SDL_RenderClear(renderer);
    }
    constexpr float W = eng::Input::SCREEN_WIDTH;
    constexpr float H = eng::Input::SCREEN_HEIGHT;
    painter.Quad(backdrop.Texture(), {{{0, H}, {W, H}, {W, 0}, {0, 0}}}, {255, 255, 255, 255}, true);
}

// LookOf, Shows and DrawImage all take the colour from here, so planning and painting agree on it.
// The group's alpha scales only the alpha, on top of both tints.
eng::Color SceneRenderer::ColorOf(const eng::DrawItem& item, const eng::Image& image, const Frame& frame) {
    eng::Color color = Multiply(Multiply(image.color, Tint(image, frame)), item.tint);
    color.a *= item.groupAlpha;
    return color;
}

// Judged on the rect before its picture's aspect is known: fitting only shrinks it.
bool SceneRenderer::Shows(const eng::DrawItem& item, const eng::Image& image, const Frame& frame) {
    return ColorOf(item, image, frame).a > 0.0f && OnScreen(Project(frame.sdlFromWorld * item.world, item.rect));
}

bool SceneRenderer::ScreenFillsOutput() const {
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_RenderGetScale(renderer, &scale, nullptr);
    // One scale serves both axes. The one-pixel margin absorbs rounding: a 540-wide screen at
    // scale 1.5 fills 810 pixels, while an output 900 wide leaves bars and gives false.
    return std::abs(eng::Input::SCREEN_WIDTH * scale - static_cast<float>(width)) < 1.0f &&
           std::abs(eng::Input::SCREEN_HEIGHT * scale - static_cast<float>(height)) < 1.0f;
}

void SceneRenderer::ClearTo(eng::Color background) const {
    const SDL_Color c = ToSdl(background);
    // A software renderer pays for every pixel it touches: with no bars, one clear does both.
    if (ScreenFillsOutput()) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);  // the bars around a letterboxed screen
    SDL_RenderClear(renderer);
    // Without blending the fill simply replaces the black under it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    const SDL_FRect screen{0, 0, eng::Input::SCREEN_WIDTH, eng::Input::SCREEN_HEIGHT};
    SDL_RenderFillRectF(renderer, &screen);
}

// Matches by address. If two pressed buttons share a graphic, the first one listed gives the tint;
// white leaves the colour as it is.
eng::Color SceneRenderer::Tint(const eng::Graphic& graphic, const Frame& frame) {
    for (const Frame::Pressed& p : frame.pressed) {
        if (p.graphic == &graphic) return p.tint;
    }
    return eng::Color::White();
}

void SceneRenderer::DrawImage(const eng::DrawItem& item, const eng::Image& image, const Frame& frame) {
    if (!Shows(item, image, frame)) return;
    const eng::Color color = ColorOf(item, image, frame);
    SDL_Color paint = ToSdl(color);
    // Shows accepts any alpha above zero, but 0.001 rounds to 0 in eight bits and would paint
    // nothing.
    if (paint.a == 0) return;
    SDL_Texture* texture = nullptr;
    SpriteCache::Picture* picture = nullptr;
    eng::LocalRect rect = item.rect;
    // A sprite made in memory has no file: like no sprite, it is a solid tint.
    if (image.sprite && !image.sprite->file.empty()) {
        picture = &sprites.Get(*image.sprite);
        // A picture that has a file but no texture is left out, not painted as a solid block.
        if (!picture->texture) return;
        texture = TextureFor(*picture, paint);
        if (image.preserveAspect)
            rect = FitAspect(rect, item.object->Transform().pivot, picture->width, picture->height);
    }
    const eng::Affine2D m = frame.sdlFromWorld * item.world;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // A full radial fill looks the same as the plain picture, so it takes the simpler quad path.
    if (image.type == eng::Image::Type::Simple || amount >= 1.0f) {
        const QuadPainter::Corners corners = Project(m, rect);
        // Asks color and not paint, since TextureFor may have reset paint to white with alpha 255.
        const bool opaque = color.a >= 1.0f;
        if (!(opaque && picture && painter.Bands(picture->rows, corners, paint))) {
            painter.Quad(texture, corners, paint, picture && picture->opaque,
                         picture ? picture->clearMiddle : SDL_Rect{});
        }
        return;
    }
    const std::vector<eng::Vec2> fan = RadialFill::Fan(amount, image.fillClockwise);
    std::vector<SDL_FPoint> points;
    std::vector<SDL_FPoint> uv;
    for (const eng::Vec2 u : fan) {
        const eng::Vec2 p = m.Apply(eng::Vec2{rect.xMin + u.x * rect.width, rect.yMin + u.y * rect.height});
        points.push_back({p.x, p.y});
        // Texture rows count down while the fan's y goes up: the top centre (0.5, 1) reads the
        // texture at (0.5, 0).
        uv.push_back({u.x, 1.0f - u.y});
    }
    painter.Fan(texture, points, uv, paint);
}

SDL_Texture* SceneRenderer::TextureFor(SpriteCache::Picture& picture, SDL_Color& paint) {
    if (!sprites.Fades(picture)) return picture.texture.get();
    SDL_Texture* modulated = sprites.ModulatedTexture(picture, paint);
    // The modulated texture already carries the colour, so painting with it again would apply it
    // twice. The reset must come after the call that reads the old paint.
    paint = {255, 255, 255, 255};
    return modulated;
}

void SceneRenderer::DrawText(const eng::DrawItem& item, const eng::Text& text, const Frame& frame) {
    // The text's own colour is missing here because it is drawn into the label through style.fill;
    // only its alpha joins the paint.
    const eng::Color tint = Multiply(Tint(text, frame), item.tint);
    const float alpha = text.color.a * tint.a * item.groupAlpha;
    if (text.text.empty() || alpha <= 0.0f) return;

    const eng::Affine2D m = frame.sdlFromWorld * item.world;
    // The length of the mapped up vector gives the scale even for a rotated label. Font size 24
    // with length 1.5 and output scale 2 asks for 72 pixels.
    const float pixelsPerUnit = m.ApplyVector(eng::Vec2{0, 1}).Length() * frame.outputScale;
    const int wanted = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
    if (wanted < MIN_FONT_PIXELS) return;
    int pixelSize = std::min(wanted, MAX_FONT_PIXELS);
    // Changing is asked only about text the glyph cache covers.
    const bool composed = GlyphCache::Covers(text.text) && glyphs.Changing(&text, text.text, pixelSize);
    // Must come before unitsPerTexel, which makes up for the changed pixel size so that the label
    // keeps its size on screen. The cap works the same way: 800 wanted pixels become 400, each
    // texel covering two.
    if (composed) pixelSize = GlyphCache::StepOf(pixelSize);
    const float unitsPerTexel = text.fontSize / static_cast<float>(pixelSize);  // canvas units per texture pixel

    const eng::LocalRect rect = item.rect;
    const Placement place = PlacementOf(text.alignment);
    TextCache::Style style;
    style.pixelSize = pixelSize;
    style.bold = text.bold;
    // An outline that is switched on never rounds away: it is at least one texel wide.
    style.outlinePixels =
        text.outline ? std::max(1, static_cast<int>(std::lround(text.outlineWidth / unitsPerTexel))) : 0;
    style.wrapWidth = std::max(0, static_cast<int>(std::lround(rect.width / unitsPerTexel)));
    style.align = place.align;
    // Drawn at full alpha, with the fade left to paint, so a fading label keeps the same style
    // from frame to frame.
    style.fill = ToSdl(text.color.WithAlpha(1.0f));
    style.outline = ToSdl(text.outlineColor);
    const SDL_Color paint = ToSdl(tint.WithAlpha(alpha));
    // The block of the label's w x h texels, placed in its rect.
    const auto blockOf = [&](int w, int h) {
        const float bw = static_cast<float>(w) * unitsPerTexel;
        const float bh = static_cast<float>(h) * unitsPerTexel;
        // The place fractions share out the spare room: a block 40 wide in a rect of 100 moves 30
        // when centred. One 140 wide moves -20 and sticks out equally on both sides.
        return eng::LocalRect{rect.xMin + (rect.width - bw) * place.x, rect.yMin + (rect.height - bh) * place.y, bw,
                              bh};
    };
    // One line that the whole label would not have wrapped either.
    if (composed && glyphs.Layout(text.text, style, run) && (style.wrapWidth == 0 || run.width <= style.wrapWidth)) {
        const eng::LocalRect block = blockOf(run.width, run.height);
        if (!OnScreen(Project(m, block))) return;
        for (const GlyphCache::Piece& piece : run.pieces) {
            // Pieces are measured down from the top of the run, the rect upwards from its bottom.
            // In a run 20 texels high, a piece at y 2 with height 10 has its lower edge 8 texels
            // above the block's bottom.
            const eng::LocalRect at{
                block.xMin + static_cast<float>(piece.at.x) * unitsPerTexel,
                block.yMin + block.height - static_cast<float>(piece.at.y + piece.at.h) * unitsPerTexel,
                static_cast<float>(piece.at.w) * unitsPerTexel, static_cast<float>(piece.at.h) * unitsPerTexel};
            painter.Quad(piece.texture, Project(m, at), paint);
        }
        return;
    }
    // Reached by labels that are not composed and by those whose run could not be laid out or was
    // too wide; the text is rendered whole, with wrapping.
    const TextCache::Rendered* label = texts.Get(text.text, style);
    if (!label) return;
    const QuadPainter::Corners corners = Project(m, blockOf(label->width, label->height));
    if (OnScreen(corners)) painter.Quad(label->texture.get(), corners, paint);
}

}  // namespace sdl
