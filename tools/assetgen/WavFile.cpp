/*
 * Turns float samples into a complete mono 16-bit WAV file in memory: Quantize makes the integers,
 * and Encode writes the header and then the samples, low byte first.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The array type admits just four-letter literals; their terminating zero is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::int16_t> WavFile::Quantize(const std::vector<float>& samples) {
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (float s : samples) {
        // Values beyond full scale are clamped before the cast, which could not hold them. 0.5
        // becomes 16384 and -1 becomes -32767.
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

std::vector<std::uint8_t> WavFile::Encode(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bits = 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the data. Two
    // samples give 40 in a 48-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 88200 at 44100 Hz.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) {
        Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}
