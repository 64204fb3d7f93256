// Screenshots are written whole or not at all: a disk that fills mid-write is a failure, and it
// leaves neither a short picture nor the staging file behind.
#include "platform/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "FaultHarness.h"
#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/Log.h"

namespace {

sdl::SurfacePtr Picture() {
    sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888));
    // Noise, so the PNG cannot shrink to a few bytes and must meet the full disk.
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    Uint32 state = 12345;
    for (int i = 0; i < 256 * 256; ++i) pixels[i] = (state = state * 1664525u + 1013904223u);
    return picture;
}

TEST(Screenshot, SavedPictureDecodesToTheSameSize) {
    TempFolder folder;
    const auto file = folder / "shot.png";
    sdl::SurfacePtr picture = Picture();
    ASSERT_TRUE(sdl::Screenshot::Save(*picture, file));
    sdl::SurfacePtr back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 256);
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.tmp"));
}

void ExpectRefusedWhole(const std::filesystem::path& folder) {
    sdl::SurfacePtr picture = Picture();  // about 260 KB as PNG: more than the disk holds
    const auto file = folder / "shot.png";
    EXPECT_FALSE(sdl::Screenshot::Save(*picture, file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.tmp"));
    EXPECT_TRUE(eng::Log::Contains("cannot write " + (folder / "shot.png.tmp").string()));
}

TEST(Screenshot, FullDiskIsAFailureAndLeavesNothingBehind) {
    const QuietLog quiet;
    TempFolder folder;
    fault::TinyDisk disk(folder / "disk", "64k");
    if (disk.skipReason.empty()) {
        ExpectRefusedWhole(disk.Path());
        return;
    }
    // Without the rights to mount one, a file-size limit in a child process fills the disk.
    const int status = fault::InChild([&folder] {
        fault::FileSizeLimit full(64 * 1024);
        ExpectRefusedWhole(folder.Path());
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the child's failures are printed above";
}

}  // namespace
