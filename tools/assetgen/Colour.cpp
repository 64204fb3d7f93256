#include "Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::uint8_t Blend(std::uint8_t from, std::uint8_t to, double t)
{
    const double v = from + (to - from) * std::clamp(t, 0.0, 1.0);
    return static_cast<std::uint8_t>(std::lround(v));
}

} // namespace

Colour Colour::Mix(Colour other, double t) const
{
    return {Blend(r, other.r, t), Blend(g, other.g, t), Blend(b, other.b, t), Blend(a, other.a, t)};
}

std::string Colour::Svg() const
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}
