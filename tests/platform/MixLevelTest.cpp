// The play scene's own sound, mixed by SDL_mixer into a file through SDL's disk audio driver, at
// the default volumes: how loud rubbing is against the music, as a player would hear it.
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
#include <vector>

#include "engine/AudioSource.h"
#include "game/GameFixture.h"
#include "platform/ScopedEnv.h"
#include "platform/sdl/MixerAudio.h"

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr double MEASURED_SECONDS = 60;
constexpr double MIN_RUB_OVER_MUSIC_DB = 6;
constexpr double MUSIC_CHECK_SECONDS = 72;

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

// Runs the game from the mixer's thread, a frame at a time just ahead of the buffer being mixed,
// so every sound starts at its true place in the stream however fast the disk driver writes. The
// test's thread only waits meanwhile: the world is never touched from two threads at once.
class LockstepCapture {
public:
    using Frame = std::function<void(long frame)>;

    LockstepCapture(double seconds, Frame frame) : seconds(seconds), frame(std::move(frame)) {}

    static void PostMix(void* self, Uint8* stream, int len) { static_cast<LockstepCapture*>(self)->Step(stream, len); }

    bool Finished() const { return finished; }

    // The capture starts after the buffer that carries a one-bit mark: the buffers before it were
    // mixed before the script was hooked in, and nothing else in them is anything but silence.
    static std::size_t StartOf(const std::vector<std::int16_t>& capture) {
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
            stream[len - 1] = 0;
            stream[len - 2] = 1;  // the last sample of this buffer becomes 1: the mark
            return;
        }
        mixedBytes += len;
        // This buffer is written; what the next frames start plays from the next one on.
        const double until = double(mixedBytes + len) / BYTES_PER_SECOND;
        while (double(next) / FRAMES_PER_SECOND < until) frame(next++);
        if (double(mixedBytes) / BYTES_PER_SECOND >= seconds) finished = true;
    }

    static constexpr double BYTES_PER_SECOND = 44100.0 * 2 * 2;
    double seconds;
    Frame frame;
    bool started = false;
    long long mixedBytes = 0;
    long next = 0;
    std::atomic<bool> finished{false};
};

struct Capture {
    std::vector<std::int16_t> samples;  // stereo, 44.1 kHz, from the script's start
    double RmsDb(double seconds) const {
        const std::size_t n = std::min(samples.size(), std::size_t(seconds * 44100 * 2));
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += double(samples[i]) * samples[i];
        return Db(std::sqrt(sum / double(std::max<std::size_t>(n, 1))) / 32768.0);
    }
    int AtTheRails() const {
        int n = 0;
        for (std::int16_t s : samples) n += s >= 32767 || s <= -32767;
        return n;
    }
    // The largest jump between neighbouring samples of the left channel in [from, to).
    double LargestStep(std::size_t from, std::size_t to) const {
        int most = 0;
        for (std::size_t i = from + from % 2 + 2; i < to && i < samples.size(); i += 2) {
            most = std::max(most, std::abs(int(samples[i]) - int(samples[i - 2])));
        }
        return most / 32768.0;
    }
    double PeakDb() const {
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        return Db(peak / 32768.0);
    }
};

class MixLevelTest : public GameFixture {
protected:
    // Plays `seconds` of the play scene through the real mixer, `each` running before every frame.
    Capture Play(const char* name, double seconds, const std::function<void()>& each) {
        const std::filesystem::path file = folder / (std::string(name) + ".raw");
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
            audio = &mixer;
            LockstepCapture script(seconds, [&](long frame) {
                if (frame == 0) {
                    SeeAllTutorials();
                    Start();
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
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> all(bytes.size() / 2);
        std::memcpy(all.data(), bytes.data(), all.size() * 2);
        Capture capture;
        const std::size_t start = LockstepCapture::StartOf(all);
        // Whole frames only, so the channels stay in step.
        capture.samples.assign(all.begin() + long(start + start % 2), all.end());
        return capture;
    }

    // The play music's length, from its file: it sets where the loop comes round in the capture.
    static double MusicLoopSeconds() {
        const std::filesystem::path file = std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "Sound/Music/Play.wav";
        std::ifstream in(file, std::ios::binary);
        unsigned char header[44] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
        const auto u32 = [&](std::size_t at) {
            return double(header[at] | header[at + 1] << 8 | header[at + 2] << 16 |
                          std::uint32_t(header[at + 3]) << 24);
        };
        return u32(40) / 2 / u32(24);  // data bytes / 16-bit mono / rate
    }

    // One moving finger: one rub a frame, through the game's own rubbing-sound rule.
    void Rub() { Game().CheckSound(); }
};

TEST_F(MixLevelTest, RubbingStandsAboveTheMusicAndNothingClips) {
    // Long enough to hear the music come round: its loop is a little over a minute.
    const Capture bed = Play("bed", MUSIC_CHECK_SECONDS, [] {});
    const Capture rubs = Play("rubs", MEASURED_SECONDS, [this] {
        Game().GetBgm()->SetVolume(0);  // the music slider at zero: the rubbing alone
        Rub();
    });
    const Capture mix = Play("mix", MEASURED_SECONDS, [this] { Rub(); });

    const double bedDb = bed.RmsDb(MEASURED_SECONDS);
    const double rubDb = rubs.RmsDb(MEASURED_SECONDS);
    const double mixDb = mix.RmsDb(MEASURED_SECONDS);
    // What rubbing adds to the mix, from the two captures with the music in them.
    const double addedDb = 10 * std::log10(std::max(std::pow(10, mixDb / 10) - std::pow(10, bedDb / 10), 1e-12));
    std::printf(
        "mix over %.0f s: music %.1f dBFS, rubbing alone %.1f dBFS, both %.1f dBFS (peak %.1f dBFS); "
        "rubbing adds %.1f dBFS; rubbing over the music %.1f dB\n",
        MEASURED_SECONDS, bedDb, rubDb, mixDb, mix.PeakDb(), addedDb, rubDb - bedDb);
    RecordProperty("music_dbfs", std::to_string(bedDb));
    RecordProperty("rubbing_dbfs", std::to_string(rubDb));
    RecordProperty("rubbing_over_music_db", std::to_string(rubDb - bedDb));

    EXPECT_GT(bedDb, -40) << "the play music did not reach the mix";
    EXPECT_GE(rubDb - bedDb, MIN_RUB_OVER_MUSIC_DB);
    EXPECT_GE(addedDb - bedDb, MIN_RUB_OVER_MUSIC_DB);
    EXPECT_EQ(mix.AtTheRails(), 0) << "samples clipped in the mix";

    // A player's minute: one finger down on the ice and rubbing to and fro, the whole game running,
    // level clears and fever included. Whatever comes together, nothing may clip.
    long step = 0;
    int levels = 0;
    const Capture play = Play("play", MEASURED_SECONDS, [&] {
        auto& finger = platform.Pointer();
        const float x = 300.0f + float(std::abs(step % 32 - 16)) * 30.0f;  // 480 px each way, about twice a second
        if (step++ == 0) {
            finger.Down(0, {x, 900});
        } else {
            finger.Move(0, {x, 900});
        }
        levels = Game().GetLevel();
    });
    std::printf("a player's minute, levels cleared %d: %.1f dBFS, peak %.1f dBFS\n", levels,
                play.RmsDb(MEASURED_SECONDS), play.PeakDb());
    EXPECT_GT(levels, 0) << "the scripted rubbing never cleared a level";
    EXPECT_EQ(play.AtTheRails(), 0) << "samples clipped in play";

    // The mixer converts the music to its own rate and loops it: the seam must stay clean there too.
    const std::size_t musicStart = LockstepCapture::StartOf(bed.samples) - 1;
    const std::size_t loopSamples = std::size_t(MusicLoopSeconds() * 44100) * 2;
    const std::size_t seam = musicStart + loopSamples;
    ASSERT_LT(seam + 44100, bed.samples.size()) << "the capture ends before the music comes round";
    const double atSeam = bed.LargestStep(seam - 4410, seam + 4410);
    const double elsewhere = bed.LargestStep(musicStart + 88200, seam - 88200);
    std::printf("music loop of %.2f s: largest step at the seam %.4f, elsewhere %.4f\n", MusicLoopSeconds(), atSeam,
                elsewhere);
    EXPECT_LE(atSeam, elsewhere) << "the music clicks where it loops";
}

}  // namespace
