/*
 * Runs a table of texts through the line breaker with a measuring function in place of a font, so
 * the expected breaks follow from byte counts alone.
 */
#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// Every byte is 10 pixels wide, so widths are easy to reason about.
int TenPerByte(std::string_view s) { return static_cast<int>(s.size()) * 10; }

struct WrapCase {
    const char* name;
    const char* text;
    int maxWidth;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksAtNewlinesThenBetweenWordsThenInsideLongWords) {
    // A limit of 100 holds ten bytes: "tap the" is 70 wide, "tap the ice" would be 110. A Hangul
    // syllable is three bytes, so 60 holds two, and a break never falls inside one. A limit of 0
    // means no wrapping.
    const WrapCase cases[] = {
        {"fits", "gold 120", 100, {"gold 120"}},
        {"no limit", "a very long line that never wraps", 0, {"a very long line that never wraps"}},
        {"own newlines", "one\ntwo\r\n\nthree", 0, {"one", "two", "", "three"}},
        {"between words", "tap the ice to melt", 100, {"tap the", "ice to", "melt"}},
        {"word too wide", "abcdefghijkl x", 50, {"abcde", "fghij", "kl x"}},
        {"hangul stays whole",
         "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C",
         60,
         {"\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C"}},
        {"blank wrapped line", "first\n      ", 50, {"first", ""}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(sdl::TextLayout::Lines(c.text, c.maxWidth, TenPerByte), c.lines) << c.name;
    }
}

}  // namespace
