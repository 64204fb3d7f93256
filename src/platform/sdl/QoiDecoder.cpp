/*
 * Turns QOI bytes into an ARGB8888 surface in one forward pass. DecodeFile reads the whole file
 * into memory and hands it to Decode, which checks the header, creates the surface and then fills
 * it row by row. Each chunk changes the previous pixel, recalls an earlier one or repeats it, so
 * pixels can only be decoded in order. A failure gives null and puts the reason in error.
 */
#include "platform/sdl/QoiDecoder.h"

#include <array>
#include <fstream>
#include <vector>

namespace sdl {

namespace {

constexpr std::size_t HEADER = 14;
constexpr std::uint8_t OP_INDEX = 0x00, OP_DIFF = 0x40, OP_LUMA = 0x80, OP_RUN = 0xC0;
constexpr std::uint8_t OP_RGB = 0xFE, OP_RGBA = 0xFF, TAG_MASK = 0xC0;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Picks the slot in the table of 64 seen colours; opaque black gives 255 * 11 % 64 = 53. The
    // encoder used the same formula, so changing it would recall wrong colours.
    std::size_t Hash() const { return (r * 3u + g * 5u + b * 7u + a * 11u) % 64u; }
    Uint32 Argb() const { return Uint32{a} << 24 | Uint32{r} << 16 | Uint32{g} << 8 | b; }
};

std::uint32_t BigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

SurfacePtr QoiDecoder::Decode(std::span<const std::uint8_t> in, std::string& error) {
    if (in.size() < HEADER || in[0] != 'q' || in[1] != 'o' || in[2] != 'i' || in[3] != 'f') {
        error = "not a QOI picture";
        return nullptr;
    }
    const std::uint32_t w = BigEndian(&in[4]);
    const std::uint32_t h = BigEndian(&in[8]);
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
        error = "a QOI picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is not drawn";
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    std::array<Rgba, 64> seen;
    seen.fill({0, 0, 0, 0});  // the format's index starts out transparent black, its first pixel opaque black
    Rgba px;
    std::size_t at = HEADER;
    int run = 0;
    for (std::uint32_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (std::uint32_t x = 0; x < w; ++x) {
            // A run carries over row ends, so it is counted outside both loops and uses up no
            // input.
            if (run > 0) {
                --run;
                row[x] = px.Argb();
                continue;
            }
            if (at >= in.size()) {
                error = "the QOI picture ends early";
                return nullptr;
            }
            const std::uint8_t op = in[at++];
            const auto need = [&](std::size_t n) { return at + n <= in.size(); };
            // Tested before the two-bit tags: 0xFE and 0xFF under TAG_MASK would pass for runs.
            if (op == OP_RGB || op == OP_RGBA) {
                const std::size_t n = op == OP_RGB ? 3 : 4;
                if (!need(n)) {
                    error = "the QOI picture ends early";
                    return nullptr;
                }
                px.r = in[at];
                px.g = in[at + 1];
                px.b = in[at + 2];
                if (op == OP_RGBA) px.a = in[at + 3];
                at += n;
            } else if ((op & TAG_MASK) == OP_INDEX) {
                // The tag bits are zero here, so op itself is the index, 0 to 63.
                px = seen[op];
            } else if ((op & TAG_MASK) == OP_DIFF) {
                // Each two-bit field holds a change of -2 to 1; the cast wraps it, so 1 - 2
                // becomes 255.
                px.r = static_cast<std::uint8_t>(px.r + ((op >> 4) & 3) - 2);
                px.g = static_cast<std::uint8_t>(px.g + ((op >> 2) & 3) - 2);
                px.b = static_cast<std::uint8_t>(px.b + (op & 3) - 2);
            } else if ((op & TAG_MASK) == OP_LUMA) {
                if (!need(1)) {
                    error = "the QOI picture ends early";
                    return nullptr;
                }
                // Green's change also shifts red and blue: bytes 0xA5 0x93 give green +5, red 5 -
                // 8 + 9 = +6 and blue 5 - 8 + 3 = 0.
                const int dg = (op & 0x3F) - 32;
                const std::uint8_t b2 = in[at++];
                px.r = static_cast<std::uint8_t>(px.r + dg - 8 + ((b2 >> 4) & 0x0F));
                px.g = static_cast<std::uint8_t>(px.g + dg);
                px.b = static_cast<std::uint8_t>(px.b + dg - 8 + (b2 & 0x0F));
            } else {  // OP_RUN: this pixel and as many again
                run = op & 0x3F;
            }
            seen[px.Hash()] = px;
            row[x] = px.Argb();
        }
    }
    return surface;
}

SurfacePtr QoiDecoder::DecodeFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    // An empty file passes this test and is refused by Decode for its missing header.
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    return Decode(bytes, error);
}

}  // namespace sdl
