/*
 * Encodes an RGBA surface as a QOI byte stream in memory: a header, one walk over the pixels row
 * by row, and an end marker. A pixel equal to its predecessor only lengthens the current run; one
 * that differs first closes the run, then becomes an index into the recent colours or goes to
 * PutChange for a delta or a full colour. The previous pixel and the colour table must match what
 * a decoder rebuilds from the same bytes, so their start values and the order of updates are part
 * of the format.
 */
#include "QoiFile.h"

#include <array>

namespace {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

// The format's fixed opcodes and limits.
constexpr std::uint8_t OP_INDEX = 0x00;
constexpr std::uint8_t OP_DIFF = 0x40;
constexpr std::uint8_t OP_LUMA = 0x80;
constexpr std::uint8_t OP_RUN = 0xc0;
constexpr std::uint8_t OP_RGB = 0xfe;
constexpr std::uint8_t OP_RGBA = 0xff;
// Lengths are stored less one in six bits. 62 gives 0xfd; 63 and 64 would give 0xfe and 0xff,
// which are OP_RGB and OP_RGBA.
constexpr int MAX_RUN = 62;
constexpr std::array<std::uint8_t, 8> END_MARKER{0, 0, 0, 0, 0, 0, 0, 1};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Opaque black, for example, sums to 255 * 11 = 2805 and lands in slot 53.
int Hash(const Pixel& p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

// Channel differences wrap around, as the decoder adds them modulo 256.
int Delta(std::uint8_t now, std::uint8_t before) { return static_cast<std::int8_t>(now - before); }

// One pixel that differs from the one before it.
void PutChange(std::vector<std::uint8_t>& out, const Pixel& px, const Pixel& prev) {
    // Only OP_RGBA carries alpha, so a change of alpha rules out the shorter forms below.
    if (px.a != prev.a) {
        out.insert(out.end(), {OP_RGBA, px.r, px.g, px.b, px.a});
        return;
    }
    const int dr = Delta(px.r, prev.r);
    const int dg = Delta(px.g, prev.g);
    const int db = Delta(px.b, prev.b);
    const int drg = dr - dg;
    const int dbg = db - dg;
    // Each difference is biased by 2 to fit two bits: 1, 0, -1 packs as 3, 2, 1 and gives 0x79.
    if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
        out.push_back(static_cast<std::uint8_t>(OP_DIFF | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
    } else if (drg >= -8 && drg <= 7 && dg >= -32 && dg <= 31 && dbg >= -8 && dbg <= 7) {
        // Red and blue are stored relative to green. Differences of 12, 10, 9 leave 2 and -1,
        // giving the bytes 0xaa 0xa7.
        out.push_back(static_cast<std::uint8_t>(OP_LUMA | (dg + 32)));
        out.push_back(static_cast<std::uint8_t>((drg + 8) << 4 | (dbg + 8)));
    } else {
        out.insert(out.end(), {OP_RGB, px.r, px.g, px.b});
    }
}

}  // namespace

std::vector<std::uint8_t> QoiFile::Encode(const Surface& picture) {
    const SDL_Surface* s = picture.Get();
    std::vector<std::uint8_t> out{'q', 'o', 'i', 'f'};
    PutBigEndian(out, static_cast<std::uint32_t>(picture.Width()));
    PutBigEndian(out, static_cast<std::uint32_t>(picture.Height()));
    out.push_back(4);  // channels
    out.push_back(0);  // sRGB with linear alpha
    std::array<Pixel, 64> seen{};
    for (Pixel& p : seen) p.a = 0;  // the decoder starts from all zeroes, alpha included
    Pixel prev;
    int run = 0;
    const auto flushRun = [&] {
        if (run > 0) out.push_back(static_cast<std::uint8_t>(OP_RUN | (run - 1)));
        run = 0;
    };
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint8_t* q = row + x * 4;  // the surface is RGBA in byte order
            const Pixel px{q[0], q[1], q[2], q[3]};
            if (px == prev) {
                if (++run == MAX_RUN) flushRun();
                continue;
            }
            // The pending run must be written before this pixel's own opcode, or the decoder would
            // repeat the wrong colour.
            flushRun();
            const int slot = Hash(px);
            if (seen[slot] == px) {
                out.push_back(static_cast<std::uint8_t>(OP_INDEX | slot));
            } else {
                seen[slot] = px;
                PutChange(out, px, prev);
            }
            prev = px;
        }
    }
    // A picture that ends in repeated pixels still has a run waiting here.
    flushRun();
    out.insert(out.end(), END_MARKER.begin(), END_MARKER.end());
    return out;
}
