// The meter the mix is judged by, against the reference signals broadcast meters are checked with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/LoudnessMeter.h"

namespace {

// Both channels: a sine of `hz` at `dbfs` peak for each (seconds, dbfs) part in turn, faded in
// and out over 10 ms: a sudden edge rings between samples of its own.
std::vector<float> Sine(double hz, std::initializer_list<std::pair<double, double>> parts, double phase = 0) {
    std::vector<float> out;
    long total = 0;
    for (auto [seconds, dbfs] : parts) total += long(seconds * 44100);
    long i = 0;
    for (auto [seconds, dbfs] : parts) {
        const double a = std::pow(10.0, dbfs / 20);
        for (long n = 0; n < long(seconds * 44100); ++n, ++i) {
            const double edge = std::min({1.0, double(i) / 441, double(total - i) / 441});
            const float v = float(edge * a * std::sin(2 * std::numbers::pi * hz * double(i) / 44100 + phase));
            out.push_back(v);
            out.push_back(v);
        }
    }
    return out;
}

TEST(LoudnessMeter, ReadsTheReferenceSignals) {
    struct Case {
        const char* what;
        std::vector<float> signal;
        double lufs;
    };
    const Case cases[] = {
        {"1 kHz at -23 dBFS", Sine(1000, {{20, -23}}), -23},
        {"1 kHz at -33 dBFS", Sine(1000, {{20, -33}}), -33},
        // The quiet parts fall under the relative gate.
        {"-36, -23, -36 dBFS", Sine(1000, {{10, -36}, {60, -23}, {10, -36}}), -23},
        // Under the absolute gate: the silence-like parts do not count at all.
        {"-72, -26, -72 dBFS", Sine(1000, {{10, -72}, {20, -26}, {10, -72}}), -26},
    };
    for (const Case& c : cases) EXPECT_NEAR(LoudnessMeter(c.signal).Integrated(), c.lufs, 0.1) << c.what;
    // The K-weighting lifts the highs and drops the lows.
    EXPECT_GT(LoudnessMeter(Sine(8000, {{5, -23}})).Integrated(), -23 + 3);
    EXPECT_LT(LoudnessMeter(Sine(30, {{5, -23}})).Integrated(), -23 - 1);
}

TEST(LoudnessMeter, FindsPeaksBetweenSamples) {
    // A quarter of the rate, its peaks halfway between samples: every sample is 3 dB under them.
    const LoudnessMeter between(Sine(11025, {{0.25, -6}}, std::numbers::pi / 4));
    EXPECT_NEAR(between.TruePeakDb(), -6, 0.2);
    EXPECT_EQ(between.Clipped(), 0);
    const LoudnessMeter over(Sine(11025, {{0.25, 1}}, std::numbers::pi / 4));
    EXPECT_NEAR(over.TruePeakDb(), 1, 0.2) << "an over that no sample shows";
    EXPECT_EQ(over.Clipped(), 0);
    EXPECT_GT(LoudnessMeter(Sine(1000, {{0.25, 1}})).Clipped(), 0);
}

}  // namespace
