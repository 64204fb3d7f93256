/*
 * Checks the WAV encoder field by field: small little-endian readers pull values out of an encoded
 * buffer at fixed offsets, and a second test pins how float samples become 16-bit ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "WavFile.h"

namespace {

// The top byte is widened before its shift, since 128 or more shifted by 24 does not fit a signed
// int. Nothing checks bounds, so at + 3 must lie inside the buffer.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

}  // namespace

TEST(WavFile, HeaderDescribesMono16BitPcmAndItsLength) {
    const std::vector<std::int16_t> samples{0, 1000, -1000};
    const std::vector<std::uint8_t> wav = WavFile::Encode(samples, 44100);

    // An ASSERT, because the reads below index up to byte 49 unchecked.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);      // PCM
    EXPECT_EQ(U16(wav, 22), 1u);      // mono
    EXPECT_EQ(U32(wav, 24), 44100u);  // sample rate
    EXPECT_EQ(U32(wav, 28), 88200u);  // bytes per second
    EXPECT_EQ(U16(wav, 32), 2u);      // block align
    EXPECT_EQ(U16(wav, 34), 16u);     // bits
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 6u);
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 46)), 1000);
    EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 48)), -1000);
}

TEST(WavFile, QuantizeClipsInsteadOfWrapping) {
    const std::vector<std::int16_t> q = WavFile::Quantize({0.0f, 0.5f, 1.0f, 2.0f, -2.0f});
    // 0.5 * 32767 is 16383.5 and rounds to 16384; -2.0 stops at -32767, not -32768.
    EXPECT_EQ(q, (std::vector<std::int16_t>{0, 16384, 32767, 32767, -32767}));
}
