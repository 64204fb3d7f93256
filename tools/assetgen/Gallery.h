#pragma once

#include <string>
#include <vector>

#include "Surface.h"
#include "TextPainter.h"

// Contact sheets of every generated picture, each thumbnail labelled with its resource path,
// on a checkerboard so white and transparent art stays visible.
class Gallery {
public:
    struct Entry {
        std::string path;
        Surface thumbnail;
    };

    static constexpr int THUMB = 150;

    // Writes "<file stem>-1.png", "<file stem>-2.png", ... next to file; returns the page files.
    static std::vector<std::string> Write(const std::string& file, const std::vector<Entry>& entries,
                                          TextPainter& text);

private:
    static Surface Page(const std::vector<Entry>& entries, std::size_t first, std::size_t count, TextPainter& text);
};
