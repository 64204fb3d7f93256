// What the sound costs the mixing thread for each game frame (1/60 s of output): nothing playing
// (the limiter alone), the first band's tune streamed from its Ogg Vorbis file as the game plays
// it, and the same tune decoded whole into memory first, as the mixer held music before. SDL's
// disk driver mixes into /dev/null as fast as it can; the time per buffer is the mixing thread's
// whole cost, so the difference between the cases is what playing the tune adds.
#include <benchmark/benchmark.h>

#ifdef ICERUB_HAS_SDL
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/Resources.h"
#include "platform/sdl/MixerAudio.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr long BUFFERS_PER_ITERATION = 64;

std::atomic<long> mixed{0};
std::atomic<long long> mixedBytes{0};
void CountBuffer(void*, Uint8*, int len) {
    mixedBytes += len;
    ++mixed;
}

enum class Tune { None, Streamed, DecodedWhole };

void BM_MixTheMusic(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    const auto tune = static_cast<Tune>(state.range(0));
    const std::filesystem::path file = std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "Sound/Music/Play/0.ogg";
    const eng::AudioClip streamed{"Sound/Music/Play/0", file};
    std::optional<sdl::MixerAudio> audio(std::in_place);
    if (!audio->Enabled()) {
        state.SkipWithError("SDL's disk audio driver did not open");
        return;
    }
    if (tune == Tune::Streamed) audio->Play(1, "bgm", streamed, 1.0f, 1.0f, true);
    Mix_Chunk* chunk = nullptr;
    if (tune == Tune::DecodedWhole) {
        chunk = Mix_LoadWAV(file.c_str());  // SDL_mixer decodes an Ogg file whole as a chunk
        if (!chunk) {
            state.SkipWithError("the tune cannot be decoded");
            return;
        }
        Mix_PlayChannel(0, chunk, -1);
    }
    Mix_SetPostMix(CountBuffer, nullptr);
    double seconds = 0;
    long long bytes = 0;
    for (auto _ : state) {
        const long from = mixed;
        const long long fromBytes = mixedBytes;
        const auto start = std::chrono::steady_clock::now();
        while (mixed - from < BUFFERS_PER_ITERATION) std::this_thread::sleep_for(std::chrono::microseconds(50));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += took;
        bytes += mixedBytes - fromBytes;
        state.SetIterationTime(took);
    }
    Mix_SetPostMix(nullptr, nullptr);
    const sdl::PcmResampler::Format& format = audio->DeviceFormat();
    const double outputSeconds = double(bytes) / format.FrameBytes() / format.frequency;
    state.counters["us_per_game_frame"] = seconds / outputSeconds * FRAME_SECONDS * 1e6;
    if (chunk) {
        Mix_HaltChannel(0);
        Mix_FreeChunk(chunk);
    }
    audio.reset();
}

}  // namespace

BENCHMARK(BM_MixTheMusic)
    ->ArgName("tune")
    ->Arg(int(Tune::None))
    ->Arg(int(Tune::Streamed))
    ->Arg(int(Tune::DecodedWhole))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#endif
