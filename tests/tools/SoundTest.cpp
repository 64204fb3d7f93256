#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Loudness.h"
#include "Synth.h"
#include "VorbisFile.h"

namespace {

struct Rendered {
    std::string path;
    bool loops;
    std::vector<float> samples;
};

const std::vector<Rendered>& AllSounds() {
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

double Peak(const std::vector<float>& v) { return Loudness::Peak(std::span<const float>(v)); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A WAV as the generator writes it: a 44-byte header, then mono 16-bit samples.
struct WavRead {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

WavRead ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    WavRead wav;
    if (bytes.size() < 44) {
        return wav;
    }
    wav.rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    return wav;
}

// Energy in third-octave bands from 125 Hz to 16 kHz, summed over Hann-windowed frames of a
// plain DFT, and scaled to unit length: two sounds of the same colour point the same way.
std::vector<double> Spectrum(const Rendered& s) {
    constexpr std::size_t FRAME = 512;
    constexpr int BANDS = 22;
    static const std::vector<double> turn = [] {
        std::vector<double> t(FRAME);
        for (std::size_t i = 0; i < FRAME; ++i) {
            t[i] = 2 * M_PI * double(i) / FRAME;
        }
        return t;
    }();
    static const std::vector<double> cosine = [] {
        std::vector<double> c(FRAME);
        for (std::size_t i = 0; i < FRAME; ++i) {
            c[i] = std::cos(turn[i]);
        }
        return c;
    }();
    std::vector<double> energy(BANDS, 0.0);
    std::vector<double> frame(FRAME);
    for (std::size_t at = 0; at + FRAME <= s.samples.size(); at += FRAME / 2) {
        for (std::size_t i = 0; i < FRAME; ++i) {
            frame[i] = s.samples[at + i] * (0.5 - 0.5 * cosine[i]);
        }
        for (std::size_t k = 1; k < FRAME / 2; ++k) {
            const double f = double(k) * Synth::RATE / FRAME;
            const int band = int(std::floor(3 * std::log2(f / 125.0)));
            if (band < 0 || band >= BANDS) {
                continue;
            }
            double re = 0, im = 0;
            for (std::size_t i = 0; i < FRAME; ++i) {
                const std::size_t w = k * i % FRAME;
                re += frame[i] * cosine[w];
                im -= frame[i] * cosine[(w + FRAME * 3 / 4) % FRAME];  // sin(x) = cos(x - pi/2)
            }
            energy[std::size_t(band)] += re * re + im * im;
        }
    }
    double length = 0;
    for (double e : energy) {
        length += e * e;
    }
    for (double& e : energy) {
        e /= std::sqrt(length);
    }
    return energy;
}

// The band where a sound's energy balances, in octaves above 125 Hz: how bright it is.
double Brightness(const std::vector<double>& spectrum) {
    double weighted = 0, total = 0;
    for (std::size_t b = 0; b < spectrum.size(); ++b) {
        weighted += spectrum[b] * (double(b) + 0.5) / 3;
        total += spectrum[b];
    }
    return weighted / total;
}

// Loudness every 5 ms, mean removed and scaled to unit length: the sound's rhythm and shape.
std::vector<double> Envelope(std::span<const float> samples, int rate, double window = 0.005) {
    const std::size_t step = std::size_t(window * rate);
    std::vector<double> env;
    for (std::size_t at = 0; at + step <= samples.size(); at += step) {
        env.push_back(Loudness::Rms(samples.subspan(at, step)));
    }
    double mean = 0;
    for (double e : env) {
        mean += e / double(env.size());
    }
    double length = 0;
    for (double& e : env) {
        e -= mean;
        length += e * e;
    }
    for (double& e : env) {
        e /= std::sqrt(length);
    }
    return env;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b, std::size_t shift = 0) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i + shift < b.size(); ++i) {
        sum += a[i] * b[i + shift];
    }
    return sum;
}

// The strongest repetition of a loop's loudness pattern at any lag from 4 s to half its length,
// over its cyclic envelope: a short pattern tiled to fill a minute scores about 1.
double StrongestRepeat(const Rendered& s) {
    const std::vector<double> env = Envelope(s.samples, Synth::RATE, 0.05);
    const std::size_t n = env.size();
    double strongest = 0;
    for (std::size_t lag = 80; lag <= n / 2; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            sum += env[i] * env[(i + lag) % n];
        }
        strongest = std::max(strongest, sum);
    }
    return strongest;
}

struct Family {
    const char* name;
    std::vector<std::string> prefixes;
    double activeDb;
    double peakDb;
};

// The README's loudness table.
const std::vector<Family> FAMILIES{
    {"music", {"Sound/Music/"}, -28, -6},
    {"rub", {"Sound/Rub/"}, -13.2, -1},
    {"fever", {"Sound/Fever/"}, -25, -1},
    {"fever loop", {"Sound/FeverLoop"}, -23, -3},
    {"hit", {"Sound/Clip/CLIP_PENGUIN"}, -16, -1},
    {"beam", {"Sound/Clip/CLIP_SUN"}, -25, -1},
    {"coin", {"Sound/Clip/CLIP_GOLD"}, -24, -3},
    {"interface", {"Sound/Clip/CLIP_BTN", "Sound/Clip/CLIP_POPUP_"}, -21, -3},
    {"event", {"Sound/Clip/"}, -21, -1},  // every other clip
};

const Family& FamilyOf(const std::string& path) {
    for (const Family& f : FAMILIES) {
        for (const std::string& prefix : f.prefixes) {
            if (StartsWith(path, prefix)) {
                return f;
            }
        }
    }
    throw std::runtime_error(path + " belongs to no loudness family");
}

}  // namespace

TEST(Sounds, AreAudibleAndNeverClip) {
    for (const Rendered& s : AllSounds()) {
        ASSERT_FALSE(s.samples.empty()) << s.path;
        const double peak = Peak(s.samples);
        EXPECT_GT(peak, 0.1) << s.path << " is nearly silent";
        EXPECT_LE(peak, 1.0) << s.path << " would clip";
    }
}

// The written file's samples as the game will hear them, full scale 1.
std::vector<float> WrittenSamples(const SoundRecipe& recipe, int& rate) {
    const std::filesystem::path file = std::filesystem::path(ICERUB_TEST_ASSET_DIR) / recipe.path;
    if (recipe.streamed) {
        std::ifstream in(file.string() + ".ogg", std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const std::optional<VorbisFile::Decoded> ogg = VorbisFile::Decode(bytes);
        if (!ogg || ogg->channels != 1) return {};
        rate = ogg->rate;
        return ogg->samples;
    }
    const WavRead wav = ReadWav(file.string() + ".wav");
    rate = wav.rate;
    std::vector<float> samples;
    for (std::int16_t v : wav.samples) {
        samples.push_back(float(v) / 32768.0f);
    }
    return samples;
}

// What the game reads: the written files, quantized or lossily coded.
TEST(Sounds, EveryWrittenFileSitsAtItsFamilysLoudness) {
    const std::filesystem::path assets = ICERUB_TEST_ASSET_DIR;
    ASSERT_TRUE(std::filesystem::exists(assets / "manifest.txt")) << "the build generates " << assets;
    for (const SoundRecipe& recipe : Catalogue::Sounds()) {
        int rate = 0;
        const std::vector<float> samples = WrittenSamples(recipe, rate);
        ASSERT_FALSE(samples.empty()) << recipe.path;
        EXPECT_EQ(rate, Synth::RATE) << recipe.path << ": the mixer's own rate, so loading never resamples";
        const Family& family = FamilyOf(recipe.path);
        const double active = Loudness::Db(Loudness::ActiveRms(std::span<const float>(samples), Synth::RATE));
        const double peak = Loudness::Db(Peak(samples));
        EXPECT_NEAR(active, family.activeDb, 0.5) << recipe.path << " in the " << family.name << " family";
        EXPECT_LE(peak, family.peakDb + 0.05) << recipe.path << " peaks over its family's limit";
        EXPECT_LT(Peak(samples), 32767.0 / 32768) << recipe.path << " clips";
    }
}

// Twenty megabytes a tune when decoded whole: every tune must stream, and only tunes need to.
TEST(Sounds, TunesAndOnlyTunesStream) {
    for (const SoundRecipe& recipe : Catalogue::Sounds()) {
        EXPECT_EQ(recipe.streamed, StartsWith(recipe.path, "Sound/Music/")) << recipe.path;
    }
}

// A loud target must come out loud and unclipped: the limiter holds the peak, the level holds.
TEST(Sounds, LevellingReachesTheTargetUnderThePeakLimit) {
    struct Case {
        const char* what;
        double targetDb, peakDb;
    };
    for (const Case& c : {Case{"spiky, needs the limiter", -8, -1}, Case{"quiet, needs no limiter", -30, -1}}) {
        Synth s(0.5);
        s.Tone(0, 0.5, 440, 440, 0.1, {0.005, 0, 0.02});
        s.Noise(0.2, 0.003, 1.0, {0.0005, 0, 0.001}, 3000, 3000, 1, 5);  // a click far over the tone
        s.Level(c.targetDb, c.peakDb);
        const std::vector<float> out = s.Take();
        EXPECT_NEAR(Loudness::Db(Loudness::ActiveRms(std::span<const float>(out), Synth::RATE)), c.targetDb, 0.3)
            << c.what;
        EXPECT_LE(Loudness::Db(Peak(out)), c.peakDb + 1e-6) << c.what;
    }
}

// A one-shot that starts or stops away from zero clicks every time it plays.
TEST(Sounds, OneShotsStartAndEndInSilence) {
    for (const Rendered& s : AllSounds()) {
        if (s.loops) {
            continue;
        }
        const std::size_t edge = std::size_t(Synth::RATE) / 2000;  // half a millisecond
        const double peak = Peak(s.samples);
        EXPECT_NEAR(s.samples.front(), 0.0, 1e-4) << s.path;
        EXPECT_NEAR(s.samples.back(), 0.0, 1e-4) << s.path;
        for (std::size_t i = 0; i < edge; ++i) {
            EXPECT_LT(std::abs(s.samples[i]), 0.2 * peak) << s.path << " jumps in at sample " << i;
            EXPECT_LT(std::abs(s.samples[s.samples.size() - 1 - i]), 0.2 * peak) << s.path << " cuts off";
        }
    }
}

// The jump from the last sample back to the first must look like an ordinary step of the tune,
// and so must the change of loudness over the seam: no drop-out, no swell the tune has nowhere else.
TEST(Sounds, MusicLoopsLastAMinuteAndJoinWithoutAClick) {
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
        const std::size_t window = std::size_t(Synth::RATE) / 20;
        const std::span<const float> all(s.samples);
        std::vector<double> levels;
        for (std::size_t at = 0; at + window <= all.size(); at += window) {
            levels.push_back(Loudness::Db(Loudness::Rms(all.subspan(at, window))));
        }
        double inside = 0;
        for (std::size_t i = 1; i < levels.size(); ++i) {
            inside = std::max(inside, std::abs(levels[i] - levels[i - 1]));
        }
        const double seam = std::abs(Loudness::Db(Loudness::Rms(all.last(window))) - levels.front());
        EXPECT_LE(seam, inside) << s.path << " changes level at the seam as it does nowhere else";
        if (StartsWith(s.path, "Sound/Music/")) {
            EXPECT_GE(Seconds(s), 60.0) << s.path;
            EXPECT_LE(Seconds(s), 90.0) << s.path;
        } else {
            EXPECT_GE(Seconds(s), 2.0) << s.path << ": a short loop is heard going round";
        }
    }
    EXPECT_EQ(loops, 8) << "six band tunes, the title's, fever's";
}

// Each band plays the tune its own way: six copies of one recording would pass every other test.
TEST(Sounds, EachBandHasItsOwnTune) {
    std::vector<const Rendered*> tunes;
    for (const Rendered& s : AllSounds()) {
        if (StartsWith(s.path, "Sound/Music/Play/")) tunes.push_back(&s);
    }
    ASSERT_EQ(tunes.size(), 6u);
    const std::size_t n = std::size_t(20 * Synth::RATE);
    const auto alike = [n](const Rendered& a, const Rendered& b) {
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < n; ++i) {
            ab += double(a.samples[i]) * b.samples[i];
            aa += double(a.samples[i]) * a.samples[i];
            bb += double(b.samples[i]) * b.samples[i];
        }
        return ab / std::sqrt(aa * bb);
    };
    EXPECT_GT(alike(*tunes[0], *tunes[0]), 0.99) << "the measure itself";
    for (std::size_t i = 0; i < tunes.size(); ++i) {
        for (std::size_t j = i + 1; j < tunes.size(); ++j) {
            EXPECT_LT(alike(*tunes[i], *tunes[j]), 0.3) << tunes[i]->path << " and " << tunes[j]->path;
        }
    }
}

// A minute made of one short bar tiled over and over is what the player must not hear.
TEST(Sounds, MusicDoesNotRepeatAShortPattern) {
    for (const Rendered& tune : AllSounds()) {
        if (!StartsWith(tune.path, "Sound/Music/")) continue;
        const std::string& path = tune.path;
        EXPECT_LT(StrongestRepeat(tune), 0.8) << path;

        // The measure itself: the tune's first ten seconds tiled to its length must be caught.
        Rendered tiled = tune;
        const std::size_t period = std::size_t(10 * Synth::RATE);
        for (std::size_t i = period; i < tiled.samples.size(); ++i) {
            tiled.samples[i] = tiled.samples[i % period];
        }
        tiled.samples.resize(period * 6);
        EXPECT_GT(StrongestRepeat(tiled), 0.95) << path;
    }
}

// Five rubbing sounds a second: each pair must differ in colour, and together they must span
// more than an octave of brightness, or the rule's random pitch is all the variety there is.
TEST(Sounds, RubAndFeverClipsEachSoundTheirOwnWay) {
    constexpr double MOST_ALIKE = 0.85;
    constexpr double LEAST_SPREAD_OCTAVES = 1.0;

    // The measure itself, on noise bands: the same band twice is alike, an octave apart is not.
    const auto band = [](double centre, std::uint64_t seed) {
        Synth s(0.25);
        s.Noise(0, 0.25, 1, {0.01, 0, 0.02}, centre, centre, 4, seed);
        return Rendered{"band", false, s.Take()};
    };
    const std::vector<double> low = Spectrum(band(1500, 1));
    EXPECT_GT(Dot(low, Spectrum(band(1500, 2))), MOST_ALIKE);
    EXPECT_LT(Dot(low, Spectrum(band(3000, 2))), MOST_ALIKE);
    EXPECT_NEAR(Brightness(Spectrum(band(3000, 2))) - Brightness(low), 1.0, 0.3);

    for (const char* family : {"Sound/Rub/", "Sound/Fever/"}) {
        std::vector<const Rendered*> clips;
        for (const Rendered& s : AllSounds()) {
            if (StartsWith(s.path, family)) {
                clips.push_back(&s);
            }
        }
        ASSERT_GE(clips.size(), 4u) << family;
        double darkest = 1e9, brightest = 0;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::vector<double> colour = Spectrum(*clips[i]);
            darkest = std::min(darkest, Brightness(colour));
            brightest = std::max(brightest, Brightness(colour));
            for (std::size_t j = i + 1; j < clips.size(); ++j) {
                EXPECT_LT(Dot(colour, Spectrum(*clips[j])), MOST_ALIKE)
                    << clips[i]->path << " and " << clips[j]->path << " sound alike";
            }
        }
        EXPECT_GE(brightest - darkest, LEAST_SPREAD_OCTAVES) << family;
    }
}

TEST(Sounds, RubsAreShortAndEnoughForThePlayer) {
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
