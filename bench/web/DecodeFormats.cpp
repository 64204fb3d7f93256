// Decodes every picture under /pictures with the browser build's SDL_image (stb for PNG, its own
// QOI decoder), a few rounds each, and hands the page one JSON line: per extension, the files, the
// bytes on disk and the median milliseconds of a whole round. Built and driven by decode-formats.sh.
#include <emscripten.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int ROUNDS = 5;

struct Format {
    std::vector<std::vector<char>> files;
    std::size_t bytes = 0;
    std::vector<double> roundMs;
};

double DecodeAll(const Format& format) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& file : format.files) {
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
        if (!surface) emscripten_log(EM_LOG_ERROR, "cannot decode: %s", IMG_GetError());
        SDL_FreeSurface(surface);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    std::map<std::string, Format> formats;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/pictures")) {
        if (!entry.is_regular_file() || entry.path().extension() == ".webp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        Format& format = formats[entry.path().extension().string()];
        format.files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        format.bytes += format.files.back().size();
    }
    std::string json = "{";
    for (auto& [ext, format] : formats) {
        for (int round = 0; round < ROUNDS; ++round) format.roundMs.push_back(DecodeAll(format));
        std::sort(format.roundMs.begin(), format.roundMs.end());
        if (json.size() > 1) json += ",";
        json += "\"" + ext.substr(1) + "\":{\"files\":" + std::to_string(format.files.size()) +
                ",\"bytes\":" + std::to_string(format.bytes) + ",\"ms\":[" + std::to_string(format.roundMs.front()) +
                "," + std::to_string(format.roundMs[ROUNDS / 2]) + "," + std::to_string(format.roundMs.back()) + "]}";
    }
    json += "}";
    EM_ASM({ window.wasmResult = JSON.parse(UTF8ToString($0)); }, json.c_str());
    return 0;
}
