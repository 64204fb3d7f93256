/*
 * Decides each frame which layers can come from one stored picture and whether that picture must
 * be drawn again. MakePlan finds the layers at rest by comparing them with the last frame's looks,
 * keeps the stored picture if it still fits, and otherwise picks a new set if that covers enough
 * of the screen. The looks in drawn describe what the texture shows, so Forget drops both
 * together.
 */
#include "platform/sdl/BackdropCache.h"

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    const float bleed = BackdropCache::BLEED;
    // A gap smaller than BLEED counts as overlap: a right edge at 100 meets a left edge at 101.5,
    // but not one at 102.
    return a.x - bleed < b.x + b.w && b.x - bleed < a.x + a.w && a.y - bleed < b.y + b.h && b.y - bleed < a.y + a.h;
}

bool Same(eng::Color a, eng::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether a layer drawn early would be reached over by one of the movers drawn before it.
bool ReachedOver(const SDL_FRect& bounds, const std::vector<SDL_FRect>& movers) {
    return std::any_of(movers.begin(), movers.end(), [&](const SDL_FRect& m) { return Overlap(m, bounds); });
}

}  // namespace

bool BackdropCache::Look::operator==(const Look& o) const {
    return object == o.object && sprite == o.sprite && kind == o.kind &&
           std::memcmp(place, o.place, sizeof(place)) == 0 && file == o.file;
}

bool BackdropCache::Plan::Uses() const {
    return std::find(inBackdrop.begin(), inBackdrop.end(), true) != inBackdrop.end();
}

float BackdropCache::Area(const SDL_FRect& r, const SDL_FRect& screen) {
    const float w = std::min(r.x + r.w, screen.x + screen.w) - std::max(r.x, screen.x);
    const float h = std::min(r.y + r.h, screen.y + screen.h) - std::max(r.y, screen.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

std::vector<bool> BackdropCache::Still(const std::vector<Layer>& layers) const {
    std::vector<bool> still(layers.size(), false);
    std::vector<SDL_FRect> movers;
    for (std::size_t i = 0; i < layers.size() && movers.size() <= MAX_MOVING_BEFORE; ++i) {
        const Layer& layer = layers[i];
        const bool unchanged = std::find(previous.begin(), previous.end(), layer.look) != previous.end();
        still[i] = unchanged && !ReachedOver(layer.bounds, movers);
        // A resting layer that is reached over counts as a mover too: it is drawn after the
        // backdrop, so later layers that overlap it must stay out as well.
        if (!still[i]) movers.push_back(layer.bounds);
    }
    return still;
}

bool BackdropCache::Holds(const std::vector<Layer>& layers, std::vector<bool>& inBackdrop) const {
    inBackdrop.assign(layers.size(), false);
    std::vector<SDL_FRect> movers;
    std::size_t next = 0;  // the backdrop's layers keep their order
    for (std::size_t i = 0; i < layers.size() && next < drawn.size(); ++i) {
        const Layer& layer = layers[i];
        if (layer.look == drawn[next]) {
            if (ReachedOver(layer.bounds, movers)) return false;
            inBackdrop[i] = true;
            ++next;
        } else {
            if (movers.size() == MAX_MOVING_BEFORE) return false;
            movers.push_back(layer.bounds);
        }
    }
    // A backdrop layer that is gone, changed or out of order leaves next short.
    return next == drawn.size();
}

BackdropCache::Plan BackdropCache::MakePlan(const std::vector<Layer>& layers, eng::Color background, SDL_FRect screen,
                                            SDL_Point output) {
    Plan plan;
    plan.inBackdrop.assign(layers.size(), false);
    // Still reads previous, so it must run before the looks are replaced below.
    std::vector<bool> still = Still(layers);
    previous.clear();
    for (const Layer& layer : layers) previous.push_back(layer.look);

    std::vector<bool> held;
    const bool holds = texture && width == output.x && height == output.y && !drawn.empty() &&
                       Same(background, drawnBackground) && Holds(layers, held);
    const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    // With three layers held, three at rest keep the backdrop; a fourth asks for a new one.
    if (holds && count(still) <= count(held)) {
        plan.inBackdrop = std::move(held);
        return plan;
    }
    float area = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (still[i]) area += Area(layers[i].bounds, screen);
    }
    drawn.clear();
    // Overlapping layers each add their area: two full-screen ones make 2 screens and pass, a
    // single one does not. On failure drawn stays empty, so the next frame cannot reuse the old
    // picture.
    if (area < MIN_SCREENS * screen.w * screen.h) return plan;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (still[i]) drawn.push_back(layers[i].look);
    }
    drawnBackground = background;
    plan.inBackdrop = std::move(still);
    plan.redraw = true;
    ++redraws;
    return plan;
}

SDL_Texture* BackdropCache::Target(SDL_Renderer* renderer, int w, int h) {
    if (!texture || w != width || h != height) {
        texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        width = w;
        height = h;
    }
    return texture.get();
}

void BackdropCache::Forget() {
    // The last frame's looks are kept, so layers at rest can form a new backdrop in the very next
    // plan.
    drawn.clear();
    texture.reset();
}

}  // namespace sdl
