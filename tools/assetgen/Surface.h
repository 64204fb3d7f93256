#pragma once

#include <memory>
#include <string>

#include <SDL.h>

// Owns one SDL surface in straight (not premultiplied) RGBA byte order.
class Surface {
public:
    Surface() = default;
    // Takes ownership; converts to RGBA byte order when the surface arrives in another format.
    explicit Surface(SDL_Surface* raw);
    static Surface Blank(int width, int height);

    SDL_Surface* Get() const { return surface.get(); }
    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    explicit operator bool() const { return surface != nullptr; }

    // Alpha-blends src with its top-left corner at (x, y).
    void Blit(const Surface& src, int x, int y);
    // Area-averaged reduction so that it fits in maxWidth x maxHeight, keeping the aspect ratio.
    Surface Thumbnail(int maxWidth, int maxHeight) const;
    void FillRect(int x, int y, int w, int h, SDL_Color colour);

    void SavePng(const std::string& file) const;

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface;
};
