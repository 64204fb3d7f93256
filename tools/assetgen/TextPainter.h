#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include <SDL_ttf.h>

#include "Colour.h"
#include "Surface.h"

// Renders text with the Nanum fonts, which cover both Latin and Hangul. The rasterizer ignores
// SVG <text>, so every word in a picture goes through here. Safe to call from several threads.
class TextPainter {
public:
    enum class Face { Gothic, Round };

    struct Look {
        Face face = Face::Round;
        int size = 48;
        Colour top = Colour::Hex(0xFFFFFF);
        Colour bottom = Colour::Hex(0xFFFFFF);  // vertical gradient over the glyph height
        Colour outline = Colour::Hex(0x2E5C8A);
        int outlineWidth = 0;
    };

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Fails with a message that names the missing font and the package that installs it.
    void CheckFonts();

    Surface Render(const std::string& utf8, const Look& look);
    // Largest rendering not wider than maxWidth, starting from look.size and stepping down.
    Surface RenderFitting(const std::string& utf8, Look look, int maxWidth);

    static const char* FontFile(Face face);

private:
    TTF_Font* Font(Face face, int size, int outline);

    std::mutex mutex;
    std::map<std::tuple<Face, int, int>, TTF_Font*> fonts;
};
