/*
 * Lays thumbnails out in a grid and saves them as numbered PNG pages. Write splits the entries
 * into groups of up to 80 and has Page compose each one: checkerboard first, then thumbnails and
 * labels on top. It then deletes higher-numbered pages of the same name. With no entries no page
 * is written, but old pages are still removed.
 */
#include "Gallery.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int COLUMNS = 10;
constexpr int ROWS = 8;
constexpr int CELL_W = 176;
constexpr int CELL_H = 196;
constexpr int MARGIN = 12;
constexpr int CHECK = 12;

void Checkerboard(Surface& page) {
    const SDL_Color light{196, 200, 208, 255};
    const SDL_Color dark{164, 169, 179, 255};
    for (int y = 0; y < page.Height(); y += CHECK) {
        for (int x = 0; x < page.Width(); x += CHECK) {
            // Both coordinates are multiples of CHECK, so the quotient is the column plus the row,
            // and its parity alternates in both directions.
            page.FillRect(x, y, CHECK, CHECK, ((x + y) / CHECK) % 2 == 0 ? light : dark);
        }
    }
}

// Long paths break after a slash so that every label fits under its thumbnail.
std::vector<std::string> LabelLines(const std::string& path, TextPainter& text, const TextPainter::Look& look) {
    // The text is rendered once just to measure it. A path that is too wide is split once, at its
    // last slash, and without a slash it stays whole.
    if (text.Render(path, look).Width() <= CELL_W - 6) {
        return {path};
    }
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return {path};
    }
    return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

}  // namespace

Surface Gallery::Page(const std::vector<Entry>& entries, std::size_t first, std::size_t count, TextPainter& text) {
    // Rounds up, so a short last page is only as tall as it needs to be: 25 entries take 3 rows.
    const int rows = static_cast<int>((count + COLUMNS - 1) / COLUMNS);
    Surface page = Surface::Blank(COLUMNS * CELL_W + MARGIN * 2, rows * CELL_H + MARGIN * 2);
    Checkerboard(page);
    TextPainter::Look look;
    look.face = TextPainter::Face::Gothic;
    look.size = 12;
    look.top = look.bottom = Colour::Hex(0x1E2A55);
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[first + i];
        const int cx = MARGIN + static_cast<int>(i % COLUMNS) * CELL_W;
        const int cy = MARGIN + static_cast<int>(i / COLUMNS) * CELL_H;
        // Centres the picture in a square of THUMB pixels, so wide and tall pictures share the
        // same middle and the labels start level.
        page.Blit(e.thumbnail, cx + (CELL_W - e.thumbnail.Width()) / 2, cy + 4 + (THUMB - e.thumbnail.Height()) / 2);
        int y = cy + THUMB + 8;
        for (const std::string& line : LabelLines(e.path, text, look)) {
            const Surface label = text.Render(line, look);
            // A label wider than its cell would get a negative offset; the minimum keeps its start
            // 2 pixels inside.
            page.Blit(label, cx + std::max(2, (CELL_W - label.Width()) / 2), y);
            y += label.Height();
        }
    }
    return page;
}

std::vector<std::string> Gallery::Write(const std::string& file, const std::vector<Entry>& entries, TextPainter& text) {
    namespace fs = std::filesystem;
    const fs::path target(file);
    const std::size_t perPage = COLUMNS * ROWS;
    std::vector<std::string> pages;
    for (std::size_t first = 0; first < entries.size(); first += perPage) {
        const std::size_t count = std::min(perPage, entries.size() - first);
        // Page numbers start at 1: "out/sheet.png" becomes "out/sheet-1.png". The given extension
        // is replaced.
        const fs::path name =
            target.parent_path() / (target.stem().string() + "-" + std::to_string(pages.size() + 1) + ".png");
        // A bare file name has no parent path and so no folder to create.
        if (!name.parent_path().empty()) {
            fs::create_directories(name.parent_path());
        }
        Page(entries, first, count, text).SavePng(name.string());
        pages.push_back(name.string());
    }
    // Pages left over from a longer run would mislead whoever looks at the folder.
    for (std::size_t n = pages.size() + 1;; ++n) {
        const fs::path stale = target.parent_path() / (target.stem().string() + "-" + std::to_string(n) + ".png");
        // Removing a file that does not exist returns false, which ends the loop. If 3 pages were
        // written and 5 existed, 4 and 5 go and 6 stops it.
        if (!fs::remove(stale)) {
            break;
        }
    }
    return pages;
}
