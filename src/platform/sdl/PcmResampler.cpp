#include "platform/sdl/PcmResampler.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

namespace {

constexpr int FLUSH_SILENCE_DIVISOR = 50;  // 20 ms of silence pushes the clip's tail through the filter

}  // namespace

std::vector<Uint8> PcmResampler::Resample(std::span<const Uint8> pcm, const Format& format, float pitch) {
    const int frameBytes = format.FrameBytes();
    if (frameBytes <= 0 || pitch <= 0.0f) return {};
    const std::size_t frames = pcm.size() / static_cast<std::size_t>(frameBytes);
    // Claiming the samples were recorded faster and converting to the device rate replays them faster.
    const int sourceRate = static_cast<int>(std::lround(format.frequency * pitch));
    AudioStreamPtr stream(SDL_NewAudioStream(format.format, static_cast<Uint8>(format.channels), sourceRate,
                                             format.format, static_cast<Uint8>(format.channels), format.frequency));
    if (!stream) return {};
    const Uint8 silence = format.format == AUDIO_U8 ? 0x80 : 0;
    const std::vector<Uint8> tail(static_cast<std::size_t>(frameBytes) * (sourceRate / FLUSH_SILENCE_DIVISOR + 1),
                                  silence);
    if (SDL_AudioStreamPut(stream.get(), pcm.data(), static_cast<int>(frames * frameBytes)) != 0 ||
        SDL_AudioStreamPut(stream.get(), tail.data(), static_cast<int>(tail.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return {};
    }
    std::vector<Uint8> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())));
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size()));
    // Keep exactly the clip's own length at the new speed; the rest is the padding.
    const auto wanted = static_cast<std::size_t>(std::lround(static_cast<double>(frames) / pitch)) * frameBytes;
    out.resize(std::min(wanted, static_cast<std::size_t>(std::max(got, 0)) / frameBytes * frameBytes));
    return out;
}

}  // namespace sdl
