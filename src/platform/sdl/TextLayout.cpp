/*
 * Breaks text into lines that fit a width, judging widths only through the caller's Measure. Lines
 * cuts at newlines and passes a paragraph that is too wide to WrapParagraph, which fills lines
 * greedily word by word. A word too wide by itself goes to BreakWord, whose unfinished last piece
 * becomes the start of the next line. Every paragraph yields at least one line, so blank lines
 * keep their place.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <utility>

namespace sdl {

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one past the end to emit the last part: "a\n" gives "a" and an empty part, and empty
    // text gives one empty part.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::vector<std::string> TextLayout::Lines(std::string_view text, int maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : Split(text, '\n')) {
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        // A paragraph that fits keeps its spaces as written; wrapping collapses repeated ones.
        if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            WrapParagraph(paragraph, maxWidth, measure, lines);
        }
    }
    return lines;
}

void TextLayout::WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                               std::vector<std::string>& out) {
    const std::size_t before = out.size();
    std::string line;
    for (std::string_view word : Split(paragraph, ' ')) {
        if (word.empty()) continue;
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) out.push_back(std::move(line));
        line = measure(word) <= maxWidth ? std::string(word) : BreakWord(word, maxWidth, measure, out);
    }
    // A paragraph of nothing but spaces has added no line by now, so it gets an empty one.
    if (!line.empty() || out.size() == before) out.push_back(std::move(line));
}

std::string TextLayout::BreakWord(std::string_view word, int maxWidth, const Measure& measure,
                                  std::vector<std::string>& out) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        // Keeps a sequence cut short at the end of the word from reading past it.
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string_view glyph = word.substr(i, n);
        // A piece takes at least one glyph, even one wider than maxWidth. With 10-pixel glyphs and
        // a limit of 30, "abcdefgh" emits "abc" and "def" and returns "gh".
        if (!piece.empty() && measure(piece + std::string(glyph)) > maxWidth) out.push_back(std::exchange(piece, {}));
        piece += glyph;
        i += n;
    }
    return piece;
}

}  // namespace sdl
