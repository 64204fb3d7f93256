#pragma once

#include <cstdint>
#include <string>

// An sRGB colour with alpha, written into SVG attributes and mixed for shading.
class Colour {
public:
    constexpr Colour() = default;
    constexpr Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}

    // 0xRRGGBB, fully opaque.
    static constexpr Colour Hex(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }

    // Linear blend towards other; t = 0 gives this colour, t = 1 gives other.
    constexpr Colour Mix(Colour other, double t) const {
        return {Blend(r, other.r, t), Blend(g, other.g, t), Blend(b, other.b, t), Blend(a, other.a, t)};
    }
    constexpr Colour Lighter(double t) const { return Mix(Hex(0xFFFFFF), t); }
    constexpr Colour Darker(double t) const { return Mix(Hex(0x000000), t); }
    constexpr Colour WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

    // "#rrggbb": SVG carries alpha separately (fill-opacity), so it is not part of the text.
    std::string Svg() const;
    double Opacity() const { return a / 255.0; }

private:
    static constexpr std::uint8_t Blend(std::uint8_t from, std::uint8_t to, double t) {
        const double k = t < 0 ? 0 : (t > 1 ? 1 : t);
        return static_cast<std::uint8_t>(from + (to - from) * k + 0.5);
    }

public:
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};
