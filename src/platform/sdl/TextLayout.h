#pragma once
// Breaks a label into lines: at its own newlines, then between words where a line would grow wider
// than the label, and inside a word only when the word alone is too wide. Pure logic, so the
// wrapping can be checked without a font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

class TextLayout {
public:
    using Measure = std::function<int(std::string_view)>;  // width of a line in pixels

    // maxWidth <= 0 wraps only at newlines.
    static std::vector<std::string> Lines(std::string_view text, int maxWidth, const Measure& measure);

private:
    static void WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                              std::vector<std::string>& out);
    // Appends the pieces of a too-wide word; returns what is left to continue the line with.
    static std::string BreakWord(std::string_view word, int maxWidth, const Measure& measure,
                                 std::vector<std::string>& out);
};

}  // namespace sdl
