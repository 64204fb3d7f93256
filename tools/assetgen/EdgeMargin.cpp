#include "EdgeMargin.h"

#include <cstdint>
#include <string_view>

namespace EdgeMargin {

namespace {

struct Bleed {
    std::string_view prefix;  // of the resource path
    unsigned sides;
};

// The pictures drawn edge to edge on purpose, and why.
constexpr Bleed BLEEDS[] = {
    {"Scenery/Sky", ALL},          // stretched over the whole screen
    {"Background/", ALL},          // scenery panels that slide side by side
    {"Foreground/", ALL},          // the sea, anchored to the screen's bottom and sides
    {"Effect/Curtain", ALL},       // full-screen snow wall
    {"Effect/FeverOverlay", ALL},  // glow along the screen's edges
    {"UI/White", ALL},             // tinted flat fill
    {"Title/Background", ALL},     // full screen
    {"Shop/Tab/", BOTTOM},         // a tab joins the shop's header below it
};

bool Clear(const Surface& picture, int x, int y) {
    const SDL_Surface* s = picture.Get();
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3] == 0;
}

bool RowClear(const Surface& picture, int y) {
    for (int x = 0; x < picture.Width(); ++x) {
        if (!Clear(picture, x, y)) return false;
    }
    return true;
}

bool ColumnClear(const Surface& picture, int x) {
    for (int y = 0; y < picture.Height(); ++y) {
        if (!Clear(picture, x, y)) return false;
    }
    return true;
}

}  // namespace

unsigned BleedSides(const std::string& path) {
    for (const Bleed& b : BLEEDS) {
        if (std::string_view(path).substr(0, b.prefix.size()) == b.prefix) return b.sides;
    }
    return 0;
}

std::string CutSides(const Surface& picture, unsigned allowed) {
    const struct {
        Side side;
        const char* name;
        bool clear;
    } sides[] = {
        {TOP, "top", RowClear(picture, 0)},
        {RIGHT, "right", ColumnClear(picture, picture.Width() - 1)},
        {BOTTOM, "bottom", RowClear(picture, picture.Height() - 1)},
        {LEFT, "left", ColumnClear(picture, 0)},
    };
    std::string cut;
    for (const auto& s : sides) {
        if (!s.clear && (allowed & s.side) == 0) cut += (cut.empty() ? "" : ",") + std::string(s.name);
    }
    return cut;
}

}  // namespace EdgeMargin
