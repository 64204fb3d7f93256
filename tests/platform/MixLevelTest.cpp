// The play scene's own sound, mixed by SDL_mixer into a file through SDL's disk audio driver, at
// the default volumes, and read with a broadcast loudness meter: how loud each part of play is
// against rubbing, as a player would hear it, and that nothing the game does can clip.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "game/GameFixture.h"
#include "platform/LoudnessMeter.h"
#include "platform/ScopedEnv.h"
#include "platform/sdl/MixerAudio.h"
#include "rules/ScConst.h"

#include <vorbis/vorbisfile.h>

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr double MUSIC_CHECK_SECONDS = 72;
constexpr double CEILING_DBTP = -1;
constexpr int HARD_LEVEL = 80;  // a block no helper melts within a capture: its clear would be heard too

// Runs the game from the mixer's thread, a frame at a time just ahead of the buffer being mixed,
// so every sound starts at its true place in the stream however fast the disk driver writes. The
// test's thread only waits meanwhile: the world is never touched from two threads at once.
class LockstepCapture {
public:
    using Frame = std::function<void(long frame)>;

    LockstepCapture(double seconds, int bytesPerSecond, Frame frame)
        : seconds(seconds), bytesPerSecond(bytesPerSecond), frame(std::move(frame)) {}

    static void PostMix(void* self, Uint8* stream, int len) { static_cast<LockstepCapture*>(self)->Step(stream, len); }

    bool Finished() const { return finished; }

    // The capture starts after the buffer that carries a mark in its last sample: the buffers
    // before it were mixed before the script was hooked in, and hold nothing but silence.
    static std::size_t StartOf(const std::vector<float>& capture) {
        for (std::size_t i = 0; i < capture.size(); ++i) {
            if (capture[i] != 0) return i + 1;
        }
        return capture.size();
    }

private:
    void Step(Uint8* stream, int len) {
        if (finished) return;
        if (!started) {
            started = true;
            std::memset(stream, 0, std::size_t(len));
            stream[len - 1] = 1;  // a tiny value in the last sample, whatever the format: the mark
            return;
        }
        mixedBytes += len;
        // This buffer is written; what the next frames start plays from the next one on.
        const double until = double(mixedBytes + len) / bytesPerSecond;
        while (double(next) / FRAMES_PER_SECOND < until) frame(next++);
        if (double(mixedBytes) / bytesPerSecond >= seconds) finished = true;
    }

    double seconds;
    int bytesPerSecond;
    Frame frame;
    bool started = false;
    long long mixedBytes = 0;
    long next = 0;
    std::atomic<bool> finished{false};
};

struct Capture {
    std::vector<float> samples;  // stereo, 44.1 kHz, from the script's start, full scale 1
    LoudnessMeter Meter() const { return LoudnessMeter(samples); }
    // Where, within a few buffers of frame `near`, the left channel best matches the tune's first
    // tenth of a second, and how well (1 for the same wave at any volume): where the tune starts.
    struct Match {
        std::size_t frame = 0;
        double likeness = 0;
    };
    Match TuneStartNear(const std::vector<float>& tune, std::size_t near) const {
        constexpr long SEARCH = 4096, LENGTH = 4410;
        double tunePower = 0;
        for (long i = 0; i < LENGTH; ++i) tunePower += double(tune[std::size_t(i)]) * tune[std::size_t(i)];
        Match best;
        for (long lag = -SEARCH; lag <= SEARCH; ++lag) {
            const long at = long(near) + lag;
            if (at < 0 || std::size_t(at + LENGTH) * 2 > samples.size()) continue;
            double dot = 0, power = 0;
            for (long i = 0; i < LENGTH; ++i) {
                const double heard = samples[std::size_t(at + i) * 2];
                dot += heard * tune[std::size_t(i)];
                power += heard * heard;
            }
            const double likeness = power > 0 ? dot / std::sqrt(power * tunePower) : 0;
            if (likeness > best.likeness) best = {std::size_t(at), likeness};
        }
        return best;
    }
    // The largest jump between neighbouring samples of the left channel in [from, to).
    double LargestStep(std::size_t from, std::size_t to) const {
        double most = 0;
        for (std::size_t i = from + from % 2 + 2; i < to && i < samples.size(); i += 2) {
            most = std::max(most, double(std::abs(samples[i] - samples[i - 2])));
        }
        return most;
    }
};

// The disk driver's file in the device's own format, as floats at full scale 1.
std::vector<float> ReadSamples(const std::filesystem::path& file, SDL_AudioFormat format) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> out;
    if (SDL_AUDIO_ISFLOAT(format)) {
        out.resize(bytes.size() / 4);
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
    } else {
        std::vector<std::int16_t> ints(bytes.size() / 2);
        std::memcpy(ints.data(), bytes.data(), ints.size() * 2);
        for (std::int16_t v : ints) out.push_back(float(v) / 32768.0f);
    }
    return out;
}

class MixLevelTest : public GameFixture {
protected:
    // Plays `seconds` of the play scene through the real mixer, `each` running before every frame.
    // `level` (0-89) is where the play starts.
    Capture Play(const char* name, double seconds, const std::function<void()>& each, int level = 0) {
        const std::filesystem::path file = folder / (std::string(name) + ".raw");
        SDL_AudioFormat format = 0;
        {
            ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
            ScopedEnv pace("SDL_DISKAUDIODELAY", "0");  // as fast as it mixes: the game keeps step
            sdl::MixerAudio mixer;
            if (!mixer.Enabled()) {
                ADD_FAILURE() << "SDL's disk audio driver did not open";
                return {};
            }
            EXPECT_EQ(mixer.DeviceFormat().channels, 2);
            EXPECT_EQ(mixer.DeviceFormat().frequency, 44100);
            format = mixer.DeviceFormat().format;
            audio = &mixer;
            LockstepCapture script(seconds, 44100 * mixer.DeviceFormat().FrameBytes(), [&](long frame) {
                if (frame == 0) {
                    SeeAllTutorials();
                    Start([level](eng::World& w) { w.GetPrefs().SetInt(SavedProgress::LEVEL, level); });
                } else {
                    each();
                    Frames(1);
                }
            });
            Mix_SetPostMix(LockstepCapture::PostMix, &script);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (!script.Finished() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            Mix_SetPostMix(nullptr, nullptr);
            EXPECT_TRUE(script.Finished()) << "the mixer stopped before the capture was complete";
            world.reset();
            audio = nullptr;
        }
        const std::vector<float> all = ReadSamples(file, format);
        Capture capture;
        const std::size_t start = LockstepCapture::StartOf(all);
        // Whole frames only, so the channels stay in step; what the driver wrote after the
        // script's end is silence that no player hears.
        const std::size_t from = std::min(all.size(), start + start % 2);
        const std::size_t to = std::min(all.size(), from + std::size_t(seconds * 44100) * 2);
        capture.samples.assign(all.begin() + long(from), all.begin() + long(to));
        return capture;
    }

    // The first band's tune, decoded from its file (mono): where the loop comes round in a
    // capture, and what must sound there.
    static std::vector<float> DecodedTune() {
        const std::filesystem::path file = std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "Sound/Music/Play/0.ogg";
        OggVorbis_File vf;
        if (ov_fopen(file.c_str(), &vf) != 0) return {};
        std::vector<float> out;
        float** pcm = nullptr;
        int section = 0;
        for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) out.insert(out.end(), pcm[0], pcm[0] + n);
        ov_clear(&vf);
        return out;
    }

    // One moving finger: one rub a frame, through the game's own rubbing-sound rule.
    void Rub() { Game().CheckSound(); }
    // The music slider at zero: the effects alone.
    void Unmusical() { Game().GetBgm()->SetVolume(0); }
    // Fever whenever it has run out, so a capture hears nothing but fever.
    void KeepFever() {
        if (!Game().IsFever()) Game().Fever();
    }
};

void Report(const char* what, const LoudnessMeter& m) {
    std::printf("%-22s integrated %6.1f LUFS, momentary 10%% %6.1f, max %6.1f LUFS, true peak %5.1f dBTP, clipped %d\n",
                what, m.Integrated(), m.MomentaryQuantile(0.1), m.MomentaryMax(), m.TruePeakDb(), m.Clipped());
}

TEST_F(MixLevelTest, RubbingSitsAtItsLevelAndEveryPartOfPlayNearIt) {
    const LoudnessMeter rub = Play("rub", 20, [this] {
                                  Unmusical();
                                  Rub();
                              }).Meter();
    const LoudnessMeter twoFingers = Play("rub2", 20, [this] {
                                         Unmusical();
                                         Rub();
                                         Rub();
                                     }).Meter();
    long step = 0;
    // Taps at the bot's quick human pace: a press of two frames, then six frames' wait.
    const LoudnessMeter feverTaps = Play("fevertaps", 15, [&] {
                                        Unmusical();
                                        KeepFever();
                                        auto& finger = platform.Pointer();
                                        if (step % 8 == 0) finger.Down(0, {540, 900});
                                        if (step % 8 == 2) finger.Up(0, {540, 900});
                                        ++step;
                                    }).Meter();
    step = 0;
    // A mouse held down and still: fever takes no rub from it.
    const LoudnessMeter feverHeld = Play("feverheld", 10, [&] {
                                        Unmusical();
                                        KeepFever();
                                        if (step++ == 0) platform.Pointer().Down(0, {540, 900});
                                    }).Meter();
    const LoudnessMeter penguin = Play(
                                      "penguin", 8,
                                      [&] {
                                          Unmusical();
                                          if (Game().penguinCount == 0) Game().CreateItem(ScConst::PENGUIN);
                                      },
                                      HARD_LEVEL)
                                      .Meter();
    const LoudnessMeter sun = Play(
                                  "sun", 10,
                                  [&] {
                                      Unmusical();
                                      if (Game().sunCount == 0) Game().CreateItem(ScConst::SUN);
                                  },
                                  HARD_LEVEL)
                                  .Meter();
    Report("rubbing, one finger", rub);
    Report("rubbing, two fingers", twoFingers);
    Report("fever, tapping", feverTaps);
    Report("fever, mouse held", feverHeld);
    Report("penguin strikes", penguin);
    Report("sun beams", sun);

    const double level = rub.Integrated();
    RecordProperty("rubbing_lufs", std::to_string(level));
    EXPECT_NEAR(level, -18, 2);
    EXPECT_LE(twoFingers.Integrated() - level, 1.5) << "a second finger makes rubbing denser, not much louder";
    EXPECT_NEAR(feverTaps.Integrated(), level, 3);
    // Loudness gating hears only the loud moments; a held mouse must hear fever all along.
    EXPECT_GE(feverHeld.MomentaryQuantile(0.1), level - 8) << "fever falls silent while the mouse is held still";
    // A strike is short: its loudest 400 ms is what a player hears of it.
    EXPECT_NEAR(penguin.MomentaryMax(), level + 1.5, 1.5) << "the penguin's strike is heard over rubbing";
    EXPECT_NEAR(sun.MomentaryMax(), level, 3);
}

TEST_F(MixLevelTest, TheMusicIsABedUnderRubbingAndLoopsCleanly) {
    // Long enough to hear the music come round: its loop is a little over a minute.
    const Capture bed = Play("bed", MUSIC_CHECK_SECONDS, [] {});
    const LoudnessMeter rub = Play("rub", 20, [this] {
                                  Unmusical();
                                  Rub();
                              }).Meter();
    Report("music bed", bed.Meter());
    const double under = rub.Integrated() - bed.Meter().Integrated();
    std::printf("rubbing over the music: %.1f LU\n", under);
    RecordProperty("rubbing_over_music_lu", std::to_string(under));
    EXPECT_GE(under, 6);
    EXPECT_LE(under, 9);
    // Every band has its own tune, each a bed as much as the first.
    for (int band = 1; band < ScConst::BAND_COUNT; ++band) {
        const double tune = Play(
                                "band", 30, [] {}, band * ScConst::LEVELS_PER_BAND)
                                .Meter()
                                .Integrated();
        std::printf("band %d's tune: %.1f LUFS, %.1f LU under rubbing\n", band, tune, rub.Integrated() - tune);
        EXPECT_GE(rub.Integrated() - tune, 6) << "band " << band;
        EXPECT_LE(rub.Integrated() - tune, 9) << "band " << band;
    }

    // The mixer streams the tune and loops it: it must come round on the very sample, with no
    // gap and no overlap, and with no click at the seam.
    const std::vector<float> tune = DecodedTune();
    ASSERT_GT(tune.size(), 44100u * 60) << "the first band's tune cannot be read";
    const std::size_t heard = LockstepCapture::StartOf(bed.samples) - 1;  // the music's first sound
    const Capture::Match first = bed.TuneStartNear(tune, heard / 2);
    const std::size_t start = first.frame;
    const Capture::Match again = bed.TuneStartNear(tune, start + tune.size());
    EXPECT_GT(first.likeness, 0.95) << "the music heard is not the first band's tune";
    EXPECT_GT(again.likeness, 0.95) << "the tune does not come round";
    EXPECT_EQ(again.frame, start + tune.size())
        << "the tune comes round " << double(again.frame) - double(start + tune.size()) << " frames off its length";
    const std::size_t seam = (start + tune.size()) * 2;
    ASSERT_LT(seam + 44100, bed.samples.size()) << "the capture ends before the music comes round";
    const double atSeam = bed.LargestStep(seam - 4410, seam + 4410);
    const double elsewhere = bed.LargestStep(start * 2 + 88200, seam - 88200);
    std::printf("music loop of %.2f s: largest step at the seam %.4f, elsewhere %.4f\n", double(tune.size()) / 44100,
                atSeam, elsewhere);
    EXPECT_LE(atSeam, elsewhere) << "the music clicks where it loops";
}

// Every landing coin asks for its coin sound; a bird's or an ad's reward lands dozens within
// moments. Nothing the game does may clip, nor pass the output's ceiling between samples.
TEST_F(MixLevelTest, NothingThePlayerDoesClips) {
    for (int coins : {30, 60}) {
        bool launched = false;
        const LoudnessMeter burst = Play("coins", 3, [&] {
                                        if (!std::exchange(launched, true)) Game().AniGold(coins, 1, {0, 0, 0});
                                    }).Meter();
        Report((std::to_string(coins) + " coins").c_str(), burst);
        EXPECT_EQ(burst.Clipped(), 0) << coins << " coins";
        EXPECT_LE(burst.TruePeakDb(), CEILING_DBTP) << coins << " coins";
    }

    // A player's minute: one finger down on the ice and rubbing to and fro, the whole game running,
    // level clears and fever included.
    long step = 0;
    int levels = 0;
    const LoudnessMeter play =
        Play("play", 60, [&] {
            auto& finger = platform.Pointer();
            const float x = 300.0f + float(std::abs(step % 32 - 16)) * 30.0f;  // 480 px each way, about twice a second
            if (step++ == 0) {
                finger.Down(0, {x, 900});
            } else {
                finger.Move(0, {x, 900});
            }
            levels = Game().GetLevel();
        }).Meter();
    Report("a player's minute", play);
    EXPECT_GT(levels, 0) << "the scripted rubbing never cleared a level";
    EXPECT_EQ(play.Clipped(), 0);
    EXPECT_LE(play.TruePeakDb(), CEILING_DBTP);
}

}  // namespace
