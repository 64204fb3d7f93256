/*
 * Turns a string into a surface: white glyphs tinted with a vertical gradient and, when an outline
 * is wanted, laid over a wider rendering in the outline colour. Opened fonts stay in a map until
 * destruction, and one mutex guards both that map and the rendering done with its fonts. Fitting
 * to a width simply repeats the rendering at smaller sizes.
 */
#include "TextPainter.h"

#include <filesystem>
#include <stdexcept>

namespace {

// Row y takes the mix at y / (h - 1): of 5 rows, row 2 gets 0.5. The fourth byte of a pixel stays
// as rendered.
void Tint(Surface& s, Colour top, Colour bottom) {
    SDL_Surface* raw = s.Get();
    for (int y = 0; y < raw->h; ++y) {
        const Colour c = top.Mix(bottom, raw->h > 1 ? double(y) / (raw->h - 1) : 0);
        auto* p = static_cast<Uint8*>(raw->pixels) + y * raw->pitch;
        for (int x = 0; x < raw->w; ++x, p += 4) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
}

}  // namespace

TextPainter::TextPainter() {
    if (TTF_Init() != 0) {  // reference counted: paired with TTF_Quit below
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TextPainter::~TextPainter() {
    // Fonts have to be closed while SDL_ttf is still running.
    for (auto& entry : fonts) {
        TTF_CloseFont(entry.second);
    }
    TTF_Quit();
}

const char* TextPainter::FontFile(Face face) {
    return face == Face::Round ? "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"
                               : "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
}

void TextPainter::CheckFonts() {
    for (Face face : {Face::Round, Face::Gothic}) {
        std::lock_guard lock(mutex);
        Font(face, 24, 0);
    }
}

// The caller must hold the mutex. The outline is part of the key because it is set on the font
// itself.
TTF_Font* TextPainter::Font(Face face, int size, int outline) {
    const auto key = std::make_tuple(face, size, outline);
    if (auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    const char* file = FontFile(face);
    if (!std::filesystem::exists(file)) {
        throw std::runtime_error(std::string("font ") + file +
                                 " is missing: install the Debian package fonts-nanum (apt-get install fonts-nanum)");
    }
    TTF_Font* font = TTF_OpenFont(file, size);
    if (font == nullptr) {
        throw std::runtime_error(std::string("cannot open font ") + file + ": " + TTF_GetError());
    }
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.emplace(key, font);
    return font;
}

Surface TextPainter::Render(const std::string& utf8, const Look& look) {
    std::lock_guard lock(mutex);
    const SDL_Color white{255, 255, 255, 255};
    Surface fill(TTF_RenderUTF8_Blended(Font(look.face, look.size, 0), utf8.c_str(), white));
    Tint(fill, look.top, look.bottom);
    if (look.outlineWidth <= 0) {
        return fill;
    }
    // The outlined rendering is larger by the outline width on every side.
    Surface outline(TTF_RenderUTF8_Blended(Font(look.face, look.size, look.outlineWidth), utf8.c_str(), white));
    Tint(outline, look.outline, look.outline);
    outline.Blit(fill, look.outlineWidth, look.outlineWidth);
    return outline;
}

// Takes no lock here: Render locks the mutex on each pass, and std::mutex is not recursive.
Surface TextPainter::RenderFitting(const std::string& utf8, Look look, int maxWidth) {
    Surface s = Render(utf8, look);
    while (s.Width() > maxWidth && look.size > 8) {
        // Integer steps: 200, 180, 162, 145. Shrinking stops once the size is 8 or less, even if
        // the text is still too wide.
        look.size = look.size * 9 / 10;
        look.outlineWidth = look.outlineWidth * 9 / 10;
        s = Render(utf8, look);
    }
    return s;
}
