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
constexpr int MIN_FONT_PIXELS = 2;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(eng::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
eng::Color Multiply(eng::Color a, eng::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Placement {
    TextCache::HAlign align;
    float x;  // where the block sits across the rect: 0 left, 1 right
    float y;  // 0 bottom, 1 top
};

Placement PlacementOf(eng::Text::Align align) {
    using H = TextCache::HAlign;
    constexpr Placement TABLE[] = {
        {H::Left, 0, 1},    {H::Center, 0.5f, 1},    {H::Right, 1, 1},     // top row
        {H::Left, 0, 0.5f}, {H::Center, 0.5f, 0.5f}, {H::Right, 1, 0.5f},  // middle row
        {H::Left, 0, 0},    {H::Center, 0.5f, 0},    {H::Right, 1, 0},     // bottom row
    };
    return TABLE[static_cast<int>(align)];
}

// The camera's map from world units to screen pixels (y up), read off three points.
eng::Affine2D ScreenFromWorld(const eng::Camera* camera) {
    if (!camera) {
        const float ppu = eng::Input::SCREEN_HEIGHT / 10.0f;
        return {ppu, 0, 0, ppu, eng::Input::SCREEN_WIDTH * 0.5f, eng::Input::SCREEN_HEIGHT * 0.5f};
    }
    const eng::Vec3 o = camera->WorldToScreenPoint({0, 0, 0});
    const eng::Vec3 x = camera->WorldToScreenPoint({1, 0, 0});
    const eng::Vec3 y = camera->WorldToScreenPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

QuadPainter::Corners Project(const eng::Affine2D& m, const eng::LocalRect& r) {
    const float x1 = r.xMin + r.width;
    const float y1 = r.yMin + r.height;
    const eng::Vec2 p[4] = {m.Apply(eng::Vec2{r.xMin, r.yMin}), m.Apply(eng::Vec2{x1, r.yMin}),
                            m.Apply(eng::Vec2{x1, y1}), m.Apply(eng::Vec2{r.xMin, y1})};
    return {{{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}}};
}

// Whether any of the quad can reach the logical screen; letterbox bars are not part of it.
bool OnScreen(const QuadPainter::Corners& c) {
    const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [top, bottom] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return right > 0 && left < eng::Input::SCREEN_WIDTH && bottom > 0 && top < eng::Input::SCREEN_HEIGHT;
}

// Shrinks the rect to the picture's proportions, keeping the pivot where it was.
eng::LocalRect FitAspect(eng::LocalRect r, eng::Vec2 pivot, int width, int height) {
    if (width <= 0 || height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float picture = static_cast<float>(width) / static_cast<float>(height);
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
    : renderer(target), sprites(target, textureBudgetBytes), texts(target, fonts), painter(target) {}

void SceneRenderer::Draw(eng::World& world, eng::Vec2 offset) {
    for (const eng::Sprite* released : world.GetResources().TakeReleased()) sprites.Release(*released);
    sprites.SetArrivals(world.GetResources().Arrivals());
    const std::vector<eng::DrawItem>& items = world.GetDrawList().Build();
    const Frame frame = BeginFrame(world, offset, items);
    sprites.Preload(PicturesShown(items, frame));
    const eng::Camera* camera = world.MainCamera();
    ClearTo(camera ? camera->backgroundColor : eng::Color::Black());
    for (const eng::DrawItem& item : items) {
        if (auto* image = item.object->GetComponent<eng::Image>(); image && image->Enabled()) {
            DrawImage(item, *image, frame);
        } else if (auto* text = item.object->GetComponent<eng::Text>(); text && text->Enabled()) {
            DrawText(item, *text, frame);
        }
    }
    sprites.CountFreed(texts.EndFrame());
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

std::vector<const eng::Sprite*> SceneRenderer::PicturesToShow(eng::World& world) {
    Frame frame;
    frame.sdlFromWorld = SdlFromWorld(world, {});
    return PicturesShown(eng::DrawOrder::Collect(world), frame);
}

std::vector<const eng::Sprite*> SceneRenderer::PicturesShown(const std::vector<eng::DrawItem>& items,
                                                             const Frame& frame) {
    std::vector<const eng::Sprite*> shown;
    for (const eng::DrawItem& item : items) {
        const auto* image = item.object->GetComponent<eng::Image>();
        if (image && image->Enabled() && image->sprite && Shows(item, *image, frame)) shown.push_back(image->sprite);
    }
    return shown;
}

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
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    const SDL_FRect screen{0, 0, eng::Input::SCREEN_WIDTH, eng::Input::SCREEN_HEIGHT};
    SDL_RenderFillRectF(renderer, &screen);
}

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
    if (paint.a == 0) return;
    SDL_Texture* texture = nullptr;
    SpriteCache::Picture* picture = nullptr;
    eng::LocalRect rect = item.rect;
    // A sprite made in memory has no file: like no sprite, it is a solid tint.
    if (image.sprite && !image.sprite->file.empty()) {
        picture = &sprites.Get(*image.sprite);
        if (!picture->texture) return;
        texture = TextureFor(*picture, paint);
        if (image.preserveAspect)
            rect = FitAspect(rect, item.object->Transform().pivot, picture->width, picture->height);
    }
    const eng::Affine2D m = frame.sdlFromWorld * item.world;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.type == eng::Image::Type::Simple || amount >= 1.0f) {
        const QuadPainter::Corners corners = Project(m, rect);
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
        uv.push_back({u.x, 1.0f - u.y});
    }
    painter.Fan(texture, points, uv, paint);
}

SDL_Texture* SceneRenderer::TextureFor(SpriteCache::Picture& picture, SDL_Color& paint) {
    if (!sprites.Fades(picture)) return picture.texture.get();
    SDL_Texture* modulated = sprites.ModulatedTexture(picture, paint);
    paint = {255, 255, 255, 255};
    return modulated;
}

void SceneRenderer::DrawText(const eng::DrawItem& item, const eng::Text& text, const Frame& frame) {
    const eng::Color tint = Multiply(Tint(text, frame), item.tint);
    const float alpha = text.color.a * tint.a * item.groupAlpha;
    if (text.text.empty() || alpha <= 0.0f) return;

    const eng::Affine2D m = frame.sdlFromWorld * item.world;
    const float pixelsPerUnit = m.ApplyVector(eng::Vec2{0, 1}).Length() * frame.outputScale;
    const int wanted = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
    if (wanted < MIN_FONT_PIXELS) return;
    const int pixelSize = std::min(wanted, MAX_FONT_PIXELS);
    const float unitsPerTexel = text.fontSize / static_cast<float>(pixelSize);  // canvas units per texture pixel

    const eng::LocalRect rect = item.rect;
    const Placement place = PlacementOf(text.alignment);
    TextCache::Style style;
    style.pixelSize = pixelSize;
    style.bold = text.bold;
    style.outlinePixels =
        text.outline ? std::max(1, static_cast<int>(std::lround(text.outlineWidth / unitsPerTexel))) : 0;
    style.wrapWidth = std::max(0, static_cast<int>(std::lround(rect.width / unitsPerTexel)));
    style.align = place.align;
    style.fill = ToSdl(text.color.WithAlpha(1.0f));
    style.outline = ToSdl(text.outlineColor);
    const TextCache::Rendered* label = texts.Get(text.text, style);
    if (!label) return;

    const float w = static_cast<float>(label->width) * unitsPerTexel;
    const float h = static_cast<float>(label->height) * unitsPerTexel;
    const eng::LocalRect block{rect.xMin + (rect.width - w) * place.x, rect.yMin + (rect.height - h) * place.y, w, h};
    const QuadPainter::Corners corners = Project(m, block);
    if (OnScreen(corners)) painter.Quad(label->texture.get(), corners, ToSdl(tint.WithAlpha(alpha)));
}

}  // namespace sdl
