#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "VorbisFile.h"

namespace {

constexpr int RATE = 44100;

// A chord of whole cycles over `seconds`, so that it loops without a seam of its own.
std::vector<float> Chord(double seconds, float level) {
    std::vector<float> out(std::size_t(seconds * RATE));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        out[i] = level *
                 float(0.6 * std::sin(2 * std::numbers::pi * 440 * t) + 0.4 * std::sin(2 * std::numbers::pi * 660 * t));
    }
    return out;
}

float Peak(const std::vector<float>& v) {
    float peak = 0;
    for (float s : v) peak = std::max(peak, std::abs(s));
    return peak;
}

// Signal to coding-noise ratio, in dB.
double Snr(const std::vector<float>& original, const std::vector<float>& decoded) {
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        signal += double(original[i]) * original[i];
        noise += double(original[i] - decoded[i]) * (original[i] - decoded[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1e-20));
}

}  // namespace

// A loop must decode to exactly its own length, or it comes round early or late every time.
TEST(VorbisFile, DecodesToTheSameLengthAndCloseToTheOriginal) {
    for (double seconds : {2.0, 2.5 + 17.0 / RATE}) {
        const std::vector<float> tone = Chord(seconds, 0.5f);
        const std::optional<VorbisFile::Decoded> out = VorbisFile::Decode(VorbisFile::Encode(tone, RATE));
        ASSERT_TRUE(out) << seconds;
        EXPECT_EQ(out->rate, RATE);
        EXPECT_EQ(out->channels, 1);
        ASSERT_EQ(out->samples.size(), tone.size()) << seconds << " s";
        EXPECT_GT(Snr(tone, out->samples), 25) << seconds << " s";
        // Both ends too: the seam of a loop is made of them.
        const std::vector<float> head(tone.begin(), tone.begin() + 2048), tail(tone.end() - 2048, tone.end());
        EXPECT_GT(Snr(head, {out->samples.begin(), out->samples.begin() + 2048}), 20);
        EXPECT_GT(Snr(tail, {out->samples.end() - 2048, out->samples.end()}), 20);
    }
}

TEST(VorbisFile, HoldingThePeakKeepsTheDecodedPeakUnderTheOriginals) {
    // Square-ish: coding rings over its edges, lifting the peak.
    std::vector<float> buzz = Chord(1.0, 0.5f);
    for (float& s : buzz) s = std::clamp(s * 4, -0.5f, 0.5f);
    ASSERT_GT(Peak(VorbisFile::Decode(VorbisFile::Encode(buzz, RATE))->samples), 0.5f) << "the case itself";
    const std::optional<VorbisFile::Decoded> held = VorbisFile::Decode(VorbisFile::EncodeHoldingPeak(buzz, RATE));
    ASSERT_TRUE(held);
    EXPECT_LE(Peak(held->samples), 0.5f * 1.006f);  // within 0.05 dB
}

TEST(VorbisFile, RefusesWhatIsNotAVorbisStream) {
    const std::vector<std::uint8_t> good = VorbisFile::Encode(Chord(1.0, 0.5f), RATE);
    const std::vector<std::vector<std::uint8_t>> bad{
        {}, std::vector<std::uint8_t>(4096, 0x5a), {good.begin(), good.begin() + 40},  // the first page broken off
    };
    for (const auto& bytes : bad) EXPECT_FALSE(VorbisFile::Decode(bytes)) << bytes.size() << " bytes";
}
