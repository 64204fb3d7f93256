// The browser build formats and parses floating-point numbers with these instead of std::to_chars
// and std::from_chars; scripts and their snapshots must read the same there, so the desktop holds
// them to the standard functions.
#include "platform/web/DecimalChars.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference text. Without a format argument std::to_chars picks the shortest digits that read
// back exactly, in fixed or scientific notation, whichever is shorter, with fixed winning a tie.
// It writes no terminating zero, so the length comes from the returned pointer.
template <class T>
std::string Standard(T value) {
    std::array<char, 64> text{};
    const auto r = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), static_cast<std::size_t>(r.ptr - text.data()));
}

template <class T>
std::string Ours(T value) {
    std::array<char, 64> text{};
    const web::DecimalResult r = web::WriteShortest(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text.data(), static_cast<std::size_t>(r.ptr - text.data()));
}

template <class T>
T FromBits(std::uint64_t bits) {
    // A float takes the low 32 bits and drops the rest. Copying the bytes reinterprets the pattern
    // without breaking aliasing rules, where a cast would convert the number instead.
    if constexpr (sizeof(T) == sizeof(float)) {
        const auto narrow = static_cast<std::uint32_t>(bits);
        T value;
        std::memcpy(&value, &narrow, sizeof value);
        return value;
    } else {
        T value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
}

TEST(DecimalChars, WritesWhatToCharsWrites) {
    // Several entries sit on either side of the choice of notation: 0.0001 becomes 1e-04, five
    // characters against six, while 123456 stays fixed, six against eleven. The two zeros differ
    // only as text, 0 and -0, which comparing strings catches.
    const double table[] = {0.0,
                            -0.0,
                            1.0,
                            -1.5,
                            540.0,
                            959.5,
                            0.1,
                            1.0 / 3,
                            1e-5,
                            1.5e-7,
                            0.0001,
                            123456.0,
                            1e15,
                            1e16,
                            1e21,
                            1e22,
                            1.2345e25,
                            123456789012345680000.0,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double v : table) EXPECT_EQ(Ours(v), Standard(v)) << Standard(v);
    // Floats need their own shortest digits: 0.1f must give 0.1, not the longer text of the same
    // value widened to double.
    for (const float v : {0.0f, 0.1f, 959.5f, 1e-7f, 3.4e38f, 16777216.0f, 1e10f}) EXPECT_EQ(Ours(v), Standard(v));
    // Every kind of bit pattern: tiny, huge, subnormal, negative.
    std::mt19937_64 bits(7);
    // The fixed seed repeats the same patterns on every run, so a failure can be reproduced.
    // ASSERT stops at the first mismatch instead of printing thousands.
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t b = bits();
        const double d = FromBits<double>(b);
        const float f = FromBits<float>(b);
        if (!std::isnan(d)) {
            ASSERT_EQ(Ours(d), Standard(d));
        }
        if (!std::isnan(f)) {
            ASSERT_EQ(Ours(f), Standard(f));
        }
    }
}

// 959.5 needs five characters and the buffer holds three, so the writer must return an error.
TEST(DecimalChars, ReportsAShortBuffer) {
    char text[3];
    const web::DecimalResult r = web::WriteShortest(text, text + sizeof text, 959.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

template <class T>
void ExpectReadsAsStandard(const std::string& text) {
    // Both start from the same value, one that no table entry spells, so a reader that reports
    // success without storing a result is noticed.
    T expected = -7, ours = -7;
    const char* end = text.data() + text.size();
    const auto s = std::from_chars(text.data(), end, expected);
    const web::DecimalResult o = web::ReadDecimal(text.data(), end, ours);
    EXPECT_EQ(o.ec, s.ec) << '"' << text << '"';
    // Where reading stops matters as much as the value: 10abc must stop after two characters, and
    // 1e after one, because an exponent without digits is not part of the number.
    EXPECT_EQ(o.ptr - text.data(), s.ptr - text.data()) << '"' << text << '"';
    // Values are compared only after a successful read, and NaN is skipped because it never equals
    // itself.
    if (s.ec == std::errc() && !std::isnan(expected)) {
        EXPECT_EQ(ours, expected) << '"' << text << '"';
    }
}

TEST(DecimalChars, ReadsWhatFromCharsReads) {
    // The last entry is 2^53 + 1, halfway between two doubles, and must round to the even one,
    // 9007199254740992. A leading plus or space is refused, as from_chars does.
    const char* table[] = {"540",    "959.5",  "-0.25", "1e3",  "1E-2",  ".5",       "5.",
                           "1e",     "1e+",    "0x1A",  "-0x1", "+1",    " 1",       "-",
                           "",       "abc",    "10abc", "inf",  "-nan",  "infinity", "1e999",
                           "-1e999", "1e-400", "12 34", "0.1f", "-.5e1", "1.2.3",    "9007199254740993"};
    for (const char* text : table) {
        ExpectReadsAsStandard<double>(text);
        ExpectReadsAsStandard<float>(text);
    }
    // Whatever the writer writes reads back as the same value.
    std::mt19937_64 bits(11);
    for (int i = 0; i < 5000; ++i) {
        const double d = FromBits<double>(bits());
        // The text comes from the standard writer; the writing test above holds our writer to that
        // same text.
        if (!std::isnan(d)) ExpectReadsAsStandard<double>(Standard(d));
    }
}

}  // namespace
