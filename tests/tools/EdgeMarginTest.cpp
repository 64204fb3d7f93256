/*
 * Tests the check that finds figures cut off by the edge of their picture. Two tables pin down its
 * halves: CutSides names the sides touched, and BleedSides tells from a path which sides may be.
 * The last test joins both over the whole catalogue, sharing the painting between threads and
 * gathering the cuts in one list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Catalogue.h"
#include "EdgeMargin.h"

namespace {

TEST(EdgeMarginTest, NamesEverySideAFigureTouchesUnlessItMayBleedThere) {
    using namespace EdgeMargin;
    struct Case {
        int x, y, w, h;
        unsigned allowed;
        const char* cut;
    };
    // The picture is 8x8, so a 3-wide figure at x = 5 fills columns 5 to 7 and touches the right
    // side. Sides are listed in the order top, right, bottom, left, without the allowed ones.
    const Case cases[] = {
        {1, 1, 6, 6, 0, ""},       {0, 2, 3, 3, 0, "left"},
        {5, 2, 3, 3, 0, "right"},  {2, 0, 3, 3, 0, "top"},
        {2, 5, 3, 3, 0, "bottom"}, {0, 0, 8, 8, 0, "top,right,bottom,left"},
        {2, 5, 3, 3, BOTTOM, ""},  {0, 0, 8, 8, BOTTOM | LEFT, "top,right"},
        {0, 0, 8, 8, ALL, ""},
    };
    for (const Case& c : cases) {
        Surface picture = Surface::Blank(8, 8);
        picture.FillRect(c.x, c.y, c.w, c.h, {255, 255, 255, 1});  // even a faint pixel shows
        EXPECT_EQ(CutSides(picture, c.allowed), c.cut) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(EdgeMarginTest, OnlyPicturesThatMeetTheScreenOrEachOtherMayBleed) {
    using namespace EdgeMargin;
    struct Case {
        const char* path;
        unsigned sides;
    };
    const Case cases[] = {
        {"Background/3/1", ALL}, {"Foreground/0", ALL}, {"Scenery/Sky", ALL}, {"Shop/Tab/Selected", BOTTOM},
        {"Santa/0/Attack/2", 0}, {"Artic/0", 0},        {"Prefabs/1/6", 0},   {"Title/Logo", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BleedSides(c.path), c.sides) << c.path;
    }
}

// Paints the whole catalogue: a recipe drawing past its picture shows up as a straight cut.
TEST(EdgeMarginTest, NoSpriteIsCutAtItsPictureEdges) {
    TextPainter text;
    const std::vector<PictureRecipe> pictures = Catalogue::Pictures(text);
    std::vector<std::string> cut;
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // next++ hands each index to one thread only, and a thread stops once its index is past
        // the end.
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            const PictureRecipe& p = pictures[i];
            const std::string sides = EdgeMargin::CutSides(p.paint(), EdgeMargin::BleedSides(p.path));
            if (!sides.empty()) {
                // Painting happens before the lock is taken; only the shared list needs it.
                std::lock_guard lock(mutex);
                cut.push_back(p.path + " (" + sides + ")");
            }
        }
    };
    std::vector<std::thread> pool(2);
    for (std::thread& t : pool) {
        t = std::thread(worker);
    }
    // The test's own thread works too, so three share the catalogue.
    worker();
    // The workers use this function's locals by reference, so they must finish before cut is read.
    for (std::thread& t : pool) {
        t.join();
    }
    // Threads finish in varying order; sorting keeps the report the same from run to run.
    std::sort(cut.begin(), cut.end());
    std::string list;
    for (const std::string& c : cut) {
        list += "\n  " + c;
    }
    EXPECT_TRUE(cut.empty()) << cut.size() << " pictures touch their edges:" << list;
}

}  // namespace
