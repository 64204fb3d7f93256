#pragma once
// The page's packs of asset files (tools/web/packs.js): the one the title needs comes before the
// game starts, those the first level needs once the title shows, and the rest, one after another,
// once play has begun. A pack's files are written into the file system only once all of it has
// come, so a file that is there is whole.
#include <filesystem>

#include "engine/AssetArrivals.h"

namespace web {

class PackArrivals final : public eng::AssetArrivals {
public:
    bool Arrived(const std::filesystem::path& file) const override;
    float Progress(const std::filesystem::path& file) const override;
    // Starts fetching what the play scene needs: its own pack and the pictures of the given band.
    static void StartFetching(int firstBand);
    // Then the rest: the tunes (the band's first) and the other bands, in the order they come up.
    static void FetchRest();
};

}  // namespace web
