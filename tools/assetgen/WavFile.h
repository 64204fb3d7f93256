#pragma once

#include <cstdint>
#include <vector>

// Mono 16-bit PCM in a RIFF/WAVE container: the one sound format the game loads.
class WavFile {
public:
    // Samples in [-1, 1]; anything outside is clipped rather than wrapped.
    static std::vector<std::int16_t> Quantize(const std::vector<float>& samples);
    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples, int sampleRate);
};
