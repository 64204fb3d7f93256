/*
 * Checks a folder on disk in two steps and answers with an empty string or a single line that ends
 * in the shared build hint.
 */
#include "app/AssetFolder.h"

namespace {

constexpr const char* HOW_TO_BUILD =
    "; build the assets with `make play` (or `cmake --build build/release --target icerub`), or pass --assets DIR";

}  // namespace

std::string AssetFolder::Problem(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::string name = "asset folder " + folder.string();
    // With an error_code the check does not throw: a path that cannot be read counts as missing.
    if (!std::filesystem::is_directory(folder, ec)) return "no " + name + HOW_TO_BUILD;
    if (!std::filesystem::is_regular_file(folder / MANIFEST, ec)) {
        return name + " has no " + MANIFEST + ", so it holds no built assets" + HOW_TO_BUILD;
    }
    return {};
}
