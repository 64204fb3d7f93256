#pragma once

#include "Colour.h"

// The shared winter palette: icy blues and whites, soft pinks and lilacs, warm accents for fire and gold.
struct Palette {
    static constexpr Colour SNOW = Colour::Hex(0xFFFFFF);
    static constexpr Colour FROST = Colour::Hex(0xEAF6FF);
    static constexpr Colour ICE = Colour::Hex(0xBFE6FA);
    static constexpr Colour SKY = Colour::Hex(0x8CCBEF);
    static constexpr Colour OCEAN = Colour::Hex(0x4C9ED9);
    static constexpr Colour DEEP = Colour::Hex(0x2D6FA8);
    static constexpr Colour INK = Colour::Hex(0x24466B);  // outlines and dark details: never pure black
    static constexpr Colour NIGHT = Colour::Hex(0x1E2A55);
    static constexpr Colour MIDNIGHT =
        Colour::Hex(0x141C3A);  // behind labels: 4.5:1 or better under the light score colours
    static constexpr Colour LILAC = Colour::Hex(0xC9B6F2);
    static constexpr Colour VIOLET = Colour::Hex(0x8A6BD1);
    static constexpr Colour PINK = Colour::Hex(0xFFB7CF);
    static constexpr Colour ROSE = Colour::Hex(0xF27BA0);
    static constexpr Colour RED = Colour::Hex(0xE84A4A);
    static constexpr Colour CRIMSON = Colour::Hex(0xB8323F);
    static constexpr Colour ORANGE = Colour::Hex(0xFF9A3C);
    static constexpr Colour FLAME = Colour::Hex(0xFF6A2B);
    static constexpr Colour GOLD = Colour::Hex(0xFFC83D);
    static constexpr Colour AMBER = Colour::Hex(0xE39B1B);
    static constexpr Colour CREAM = Colour::Hex(0xFFF4D6);
    static constexpr Colour MINT = Colour::Hex(0x9FE7CF);
    static constexpr Colour GREEN = Colour::Hex(0x4CB87A);
    static constexpr Colour PINE = Colour::Hex(0x2F7D5B);
    static constexpr Colour BROWN = Colour::Hex(0x9A6644);
    static constexpr Colour COCOA = Colour::Hex(0x6B4430);
    static constexpr Colour STEEL = Colour::Hex(0xAEB9C7);
    static constexpr Colour SLATE = Colour::Hex(0x6D7C90);
    static constexpr Colour SKIN = Colour::Hex(0xFFD7BE);
    static constexpr Colour BLUSH = Colour::Hex(0xFF9FB0);
    static constexpr Colour CHARCOAL = Colour::Hex(0x3A3F4F);

    // Outline width in the 100-unit box that figures are drawn in.
    static constexpr double LINE = 2.4;
};
