/*
 * Looks for arrived files in the file system and leaves progress and fetching to the page's
 * Module.icerubPacks object; without that object, progress reads 0 and the fetch calls do nothing.
 */
#include "platform/web/PackArrivals.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <system_error>

namespace web {

bool PackArrivals::Arrived(const std::filesystem::path& file) const {
    // Taking the error code keeps a failed lookup from throwing; it counts as not arrived.
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
}

float PackArrivals::Progress(const std::filesystem::path& file) const {
    if (Arrived(file)) return 1.0f;
    return static_cast<float>(EM_ASM_DOUBLE(
        { return Module.icerubPacks ? Module.icerubPacks.progressOf(UTF8ToString($0)) : 0; }, file.c_str()));
}

void PackArrivals::StartFetching(int firstBand) {
    EM_ASM(
        {
            if (Module.icerubPacks) Module.icerubPacks.start($0);
        },
        firstBand);
}

void PackArrivals::FetchRest() {
    EM_ASM({
        if (Module.icerubPacks) Module.icerubPacks.fetchRest();
    });
}

}  // namespace web

#endif
