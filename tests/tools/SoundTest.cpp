#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Synth.h"

namespace {

struct Rendered {
    std::string path;
    bool loops;
    std::vector<float> samples;
};

const std::vector<Rendered>& AllSounds()
{
    static const std::vector<Rendered> sounds = [] {
        std::vector<Rendered> out;
        for (const SoundRecipe& recipe : Catalogue::Sounds()) {
            out.push_back({recipe.path, recipe.loops, recipe.render()});
        }
        return out;
    }();
    return sounds;
}

double Seconds(const Rendered& s) { return double(s.samples.size()) / Synth::RATE; }

double Peak(const std::vector<float>& v)
{
    double peak = 0;
    for (float x : v) {
        peak = std::max(peak, double(std::abs(x)));
    }
    return peak;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

TEST(Sounds, AreAudibleAndNeverClip)
{
    for (const Rendered& s : AllSounds()) {
        ASSERT_FALSE(s.samples.empty()) << s.path;
        const double peak = Peak(s.samples);
        EXPECT_GT(peak, 0.1) << s.path << " is nearly silent";
        EXPECT_LE(peak, 1.0) << s.path << " would clip";
    }
}

// A one-shot that starts or stops away from zero clicks every time it plays.
TEST(Sounds, OneShotsStartAndEndInSilence)
{
    const std::size_t edge = Synth::RATE / 2000; // half a millisecond
    for (const Rendered& s : AllSounds()) {
        if (s.loops) {
            continue;
        }
        const double peak = Peak(s.samples);
        EXPECT_NEAR(s.samples.front(), 0.0, 1e-4) << s.path;
        EXPECT_NEAR(s.samples.back(), 0.0, 1e-4) << s.path;
        for (std::size_t i = 0; i < edge; ++i) {
            EXPECT_LT(std::abs(s.samples[i]), 0.2 * peak) << s.path << " jumps in at sample " << i;
            EXPECT_LT(std::abs(s.samples[s.samples.size() - 1 - i]), 0.2 * peak) << s.path << " cuts off";
        }
    }
}

// The jump from the last sample back to the first must look like an ordinary step of the tune.
TEST(Sounds, MusicLoopsJoinWithoutAClick)
{
    int loops = 0;
    for (const Rendered& s : AllSounds()) {
        if (!s.loops) {
            continue;
        }
        ++loops;
        double steps = 0;
        for (std::size_t i = 1; i < s.samples.size(); ++i) {
            steps += std::abs(s.samples[i] - s.samples[i - 1]);
        }
        const double typical = steps / double(s.samples.size() - 1);
        EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), 4 * typical) << s.path;
        EXPECT_GE(Seconds(s), 8.0) << s.path;
        EXPECT_LE(Seconds(s), 16.0) << s.path;
    }
    EXPECT_EQ(loops, 2);
}

TEST(Sounds, RubsAreShortAndEnoughForThePlayer)
{
    int rubs = 0;
    for (const Rendered& s : AllSounds()) {
        if (StartsWith(s.path, "Sound/Rub/")) {
            ++rubs;
            EXPECT_GE(Seconds(s), 0.15) << s.path;
            EXPECT_LE(Seconds(s), 0.3) << s.path;
        }
    }
    // The player picks rubbing sound 0 to 4 at random.
    EXPECT_GE(rubs, 5);
}
