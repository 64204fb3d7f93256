#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Mono Ogg Vorbis: the format of the music, which the game streams. A minute of a tune is half a
// megabyte here against five as 16-bit PCM, and a stream costs the mixer a small buffer where a
// decoded clip would cost it twenty.
class VorbisFile {
public:
    // Variable bitrate, libvorbis's quality scale (-0.1..1); 0.4 is about 70 kbit/s for mono.
    static constexpr float QUALITY = 0.4f;

    // Samples in [-1, 1] at `sampleRate`. The stream's last granule position is the length, so a
    // loop decodes to exactly as many samples as it was given and comes round on time.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
    // Lossy coding lifts a peak here and there by a fraction of a decibel: the tune is scaled
    // down by that much, so its decoded peak stays where the levelling put it.
    static std::vector<std::uint8_t> EncodeHoldingPeak(const std::vector<float>& samples, int sampleRate);

    struct Decoded {
        int rate = 0;
        int channels = 0;
        std::vector<float> samples;  // interleaved
    };
    // nullopt when the bytes are not an Ogg Vorbis stream or hold a broken packet.
    static std::optional<Decoded> Decode(const std::vector<std::uint8_t>& bytes);
};
