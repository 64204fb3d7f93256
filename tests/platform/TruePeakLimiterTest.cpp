/*
 * Synthesizes stereo signals, runs them through sdl::TruePeakLimiter and judges the result by
 * sample comparison, by LoudnessMeter's true peak or by the limiter's own gain. Tone makes the
 * periodic inputs, and Limited pushes a whole signal through a fresh limiter in buffers, with
 * silence appended so the delayed tail comes out too. The release test keeps one limiter across
 * two calls instead, because the gain it reads is state carried from the loud part into the quiet
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/LoudnessMeter.h"
#include "platform/sdl/TruePeakLimiter.h"

namespace {

constexpr int RATE = 44100;
constexpr double CEILING = -1.2;

// Stereo: a tone of `hz` whose level follows `level(seconds)`, linear.
template <class Level>
std::vector<float> Tone(double seconds, double hz, Level level, double phase = 0) {
    // Samples are interleaved with the same value left and right, so a tone holds two floats per
    // frame: 0.5 s at 44100 Hz gives 44100 floats.
    std::vector<float> out;
    for (long i = 0; i < long(seconds * RATE); ++i) {
        const double t = double(i) / RATE;
        const float v = float(level(t) * std::sin(2 * std::numbers::pi * hz * t + phase));
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

// What comes out, the limiter's delay included: the stream goes on in silence after the input.
std::vector<float> Limited(std::vector<float> in) {
    sdl::TruePeakLimiter limiter(RATE, CEILING);
    // Latency counts frames, hence the doubling for stereo. Without this padding the last frames
    // of the input would still sit in the delay when the stream ends.
    in.resize(in.size() + std::size_t(limiter.Latency()) * 2, 0.0f);
    // In buffers as the mixer hands them over.
    for (std::size_t at = 0; at < in.size(); at += 2048) {
        // 2048 floats are 1024 stereo frames. The last span is cut to what is left, so subspan
        // never reaches past the end.
        limiter.Process(std::span<float>(in).subspan(at, std::min<std::size_t>(2048, in.size() - at)));
    }
    return in;
}

TEST(TruePeakLimiter, QuietSoundPassesUntouchedOnlyLater) {
    const std::vector<float> in = Tone(0.5, 440, [](double) { return 0.5; });
    const std::vector<float> out = Limited(in);
    const std::size_t delay = std::size_t(sdl::TruePeakLimiter(RATE, CEILING).Latency()) * 2;
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - delay]) << i;
}

TEST(TruePeakLimiter, LoudSoundStaysUnderTheCeilingBetweenSamplesToo) {
    struct Case {
        const char* what;
        std::vector<float> in;
    };
    // With a quarter-rate tone shifted by an eighth of a turn, the samples land on about plus or
    // minus 0.707 while the wave reaches 1.0, so a limiter that looked at samples alone would see
    // a peak 3 dB too low.
    const Case cases[] = {
        // Sudden: silence, then twice full scale at once.
        {"a hard attack", Tone(0.5, 1000, [](double t) { return t < 0.1 ? 0.0 : 2.0; })},
        // Peaks halfway between samples, every sample well under them.
        {"peaks between samples", Tone(
                                      0.5, RATE / 4.0, [](double) { return 1.0; }, std::numbers::pi / 4)},
        {"a click",
         [] {
             std::vector<float> v(RATE, 0.0f);
             v[RATE / 2] = v[RATE / 2 + 1] = 3.0f;
             return v;
         }()},
        {"a swell", Tone(1.0, 3000, [](double t) { return 0.2 + 2.5 * t; })},
    };
    for (const Case& c : cases) {
        const LoudnessMeter out(Limited(c.in));
        // The limiter aims at -1.2 dB and the test accepts -1.0, which leaves 0.2 dB for the
        // estimate of the peak between samples.
        EXPECT_LE(out.TruePeakDb(), -1.0) << c.what;
        EXPECT_EQ(out.Clipped(), 0) << c.what;
    }
}

TEST(TruePeakLimiter, ComesBackOnceTheLoudPartIsOver) {
    sdl::TruePeakLimiter limiter(RATE, CEILING);
    std::vector<float> loud = Tone(0.3, 500, [](double) { return 2.0; });
    limiter.Process(loud);
    // A ceiling of -1.2 dB is about 0.87 linear, so a tone of level 2.0 needs a gain near 0.44.
    EXPECT_LT(limiter.Gain(), 0.5);
    std::vector<float> quiet = Tone(1.0, 500, [](double) { return 0.1; });
    limiter.Process(quiet);
    EXPECT_NEAR(limiter.Gain(), 1.0, 0.001);
}

}  // namespace
