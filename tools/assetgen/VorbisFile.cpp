/*
 * Turns mono float samples into an Ogg Vorbis stream in memory, and such a stream back into
 * samples. Encoding takes one Encoder through a fixed order, headers, blocks of audio, then the
 * finish, while its pages gather in one byte vector. Decoding gives vorbisfile a Reader over the
 * caller's bytes and collects interleaved floats. The peak-holding encode joins the two: it
 * decodes its own result to measure it, and encodes again from scaled samples if the peak grew.
 */
#include "VorbisFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int BLOCK = 1024;                  // samples handed to the encoder at a time
constexpr int SERIAL = 0x1ce7b;              // a fixed stream serial: the same tune makes the same file
constexpr std::size_t READ_BYTES = 1 << 16;  // what the decoder asks for at a time

// libvorbis's several states, released in reverse order of their making.
class Encoder {
public:
    Encoder(int rate) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, rate, VorbisFile::QUALITY) != 0) {
            // A constructor that throws gets no destructor call, so info is cleared by hand; the
            // other states are not yet made.
            vorbis_info_clear(&info);
            throw std::runtime_error("libvorbis refuses mono at " + std::to_string(rate) + " Hz");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "icerub-assetgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, SERIAL);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The three header packets, each decoder's first read, on pages of their own.
    void Headers() {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // Flushing forces out pages that are not full, so the audio packets start on a fresh page,
        // as Ogg Vorbis requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) Put(page);
    }

    // count must be above zero, because libvorbis takes zero as the end of the stream, which is
    // how Finish signals it.
    void Write(const float* samples, int count) {
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        std::copy(samples, samples + count, buffer[0]);
        vorbis_analysis_wrote(&dsp, count);
        Drain();
    }

    // The end of the stream: libvorbis finishes the last block and marks the final page.
    std::vector<std::uint8_t> Finish() {
        vorbis_analysis_wrote(&dsp, 0);
        Drain();
        // Drain takes only the pages pageout deems ready, so a last, partly filled one is flushed
        // here.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) Put(page);
        return std::move(out);
    }

private:
    void Drain() {
        ogg_packet packet;
        ogg_page page;
        // Samples become blocks, blocks packets, and packets pages. Each loop runs until its stage
        // has nothing ready; what is left waits inside the library states for the next call.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Put(page);
            }
        }
    }
    void Put(const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    std::vector<std::uint8_t> out;
};

// vorbisfile reads through callbacks; these read the bytes in memory.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;

    static std::size_t Read(void* to, std::size_t size, std::size_t count, void* self) {
        auto& r = *static_cast<Reader*>(self);
        // Seek keeps at within the size, so the subtraction cannot wrap. With 10 bytes, at 8 and 4
        // asked for, n is 2; at the end it is 0, which vorbisfile takes as end of file.
        const std::size_t n = std::min(size * count, r.bytes.size() - r.at);
        if (n > 0) std::memcpy(to, r.bytes.data() + r.at, n);
        r.at += n;
        return size == 0 ? 0 : n / size;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& r = *static_cast<Reader*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? ogg_int64_t(r.at)
                                                      : ogg_int64_t(r.bytes.size());
        const ogg_int64_t to = base + offset;
        // An offset equal to the size is allowed, because vorbisfile seeks to the end to learn the
        // length.
        if (to < 0 || to > ogg_int64_t(r.bytes.size())) return -1;
        r.at = std::size_t(to);
        return 0;
    }
    static long Tell(void* self) { return long(static_cast<Reader*>(self)->at); }
};

}  // namespace

std::vector<std::uint8_t> VorbisFile::Encode(const std::vector<float>& samples, int sampleRate) {
    Encoder encoder(sampleRate);
    encoder.Headers();
    for (std::size_t at = 0; at < samples.size(); at += BLOCK) {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
        const int n = int(std::min<std::size_t>(BLOCK, samples.size() - at));
        encoder.Write(samples.data() + at, n);
    }
    return encoder.Finish();
}

std::optional<VorbisFile::Decoded> VorbisFile::Decode(const std::vector<std::uint8_t>& bytes) {
    Reader reader{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{Reader::Read, Reader::Seek, nullptr, Reader::Tell};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&file, -1);
    Decoded out{int(info->rate), info->channels, {}};
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) out.samples.reserve(std::size_t(total) * std::size_t(info->channels));
    bool broken = false;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The limit is in samples per channel, 65536 / 4 = 16384, and a call may return fewer. pcm
        // points into vorbisfile's own buffers, so the frames are copied out before the next call.
        const long frames = ov_read_float(&file, &pcm, int(READ_BYTES / sizeof(float)), &section);
        if (frames == 0) break;
        if (frames < 0) {
            broken = true;
            break;
        }
        for (long i = 0; i < frames; ++i) {
            for (int ch = 0; ch < out.channels; ++ch) out.samples.push_back(pcm[ch][i]);
        }
    }
    ov_clear(&file);
    // total counts frames, but out.samples counts each channel's value: 1000 stereo frames must
    // give 2000 floats.
    if (broken || (total > 0 && ogg_int64_t(out.samples.size()) != total * out.channels)) return std::nullopt;
    return out;
}

std::vector<std::uint8_t> VorbisFile::EncodeHoldingPeak(const std::vector<float>& samples, int sampleRate) {
    const auto peakOf = [](const std::vector<float>& v) {
        float peak = 0;
        for (float s : v) peak = std::max(peak, std::abs(s));
        return peak;
    };
    std::vector<std::uint8_t> bytes = Encode(samples, sampleRate);
    const std::optional<Decoded> decoded = Decode(bytes);
    if (!decoded) throw std::runtime_error("libvorbis wrote a stream that it cannot read back");
    const float wanted = peakOf(samples), got = peakOf(decoded->samples);
    if (got <= wanted || got == 0) return bytes;
    std::vector<float> scaled = samples;
    // A wanted peak of 0.8 that decodes as 0.84 scales each sample by about 0.952.
    for (float& s : scaled) s *= wanted / got;
    return Encode(scaled, sampleRate);
}
