#include "engine/PictureSize.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "engine/Resources.h"

namespace eng {

namespace {

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::optional<Vec2> ReadHeader(const std::filesystem::path& file) {
    std::array<unsigned char, 24> h{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
    // PNG: signature, then the IHDR chunk with width and height; QOI: "qoif", width, height.
    static constexpr std::array<unsigned char, 8> PNG{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::equal(PNG.begin(), PNG.end(), h.begin())) {
        return Vec2{static_cast<float>(BigEndian(&h[16])), static_cast<float>(BigEndian(&h[20]))};
    }
    if (h[0] == 'q' && h[1] == 'o' && h[2] == 'i' && h[3] == 'f') {
        return Vec2{static_cast<float>(BigEndian(&h[4])), static_cast<float>(BigEndian(&h[8]))};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> PictureSize::Of(const Sprite& sprite) {
    if (sprite.file.empty()) return std::nullopt;
    // By file, not by sprite: a later world's catalogue may put another sprite at the same address.
    static std::map<std::filesystem::path, std::optional<Vec2>> known;  // the main thread is the only caller
    const auto it = known.find(sprite.file);
    if (it != known.end()) return it->second;
    const std::optional<Vec2> size = ReadHeader(sprite.file);
    known.emplace(sprite.file, size);
    return size;
}

}  // namespace eng
