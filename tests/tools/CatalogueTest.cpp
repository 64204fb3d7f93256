/*
 * Checks the catalogue of generated pictures and sounds, first as a list of paths and then by
 * painting samples from it. One shared listing holds the picture recipes, the sound paths in
 * catalogue order and a set of both for lookups. The path tests compare names only and never
 * paint. The last test calls paint() on one recipe per family and inspects the resulting pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "IceDesign.h"
#include "rules/ScConst.h"

namespace {

// Listed once for the whole suite; listing paints nothing.
struct Listing {
    // Members are initialised in declaration order, so the painter must stay above the pictures,
    // whose initialiser uses it.
    TextPainter text;
    std::vector<PictureRecipe> pictures = Catalogue::Pictures(text);
    std::vector<std::string> sounds;
    // A set drops repeated paths silently, so the uniqueness test walks the two vectors instead.
    std::set<std::string> paths;

    Listing() {
        for (const PictureRecipe& p : pictures) {
            paths.insert(p.path);
        }
        for (const SoundRecipe& s : Catalogue::Sounds()) {
            paths.insert(s.path);
            sounds.push_back(s.path);
        }
    }
};

class CatalogueTest : public ::testing::Test {
protected:
    static Listing& List() {
        // GoogleTest makes a new fixture object for each test; the local static is built on the
        // first call and kept until exit, so the references below stay valid in all of them.
        static Listing listing;
        return listing;
    }
    static bool Has(const std::string& path) { return List().paths.count(path) != 0; }

    const std::vector<PictureRecipe>& pictures = List().pictures;
    const std::vector<std::string>& sounds = List().sounds;
};

}  // namespace

TEST_F(CatalogueTest, EveryPathIsUniqueAndHasNoExtensionOrStrayParts) {
    std::set<std::string> seen;
    for (const PictureRecipe& p : pictures) {
        EXPECT_TRUE(seen.insert(p.path).second) << p.path << " twice";
    }
    // Sounds go into the same set as the pictures, so a sound that shares its path with a picture
    // fails too.
    for (const std::string& s : sounds) {
        EXPECT_TRUE(seen.insert(s).second) << s << " twice";
    }
    for (const std::string& path : seen) {
        EXPECT_EQ(path.find('.'), std::string::npos) << path;
        EXPECT_EQ(path.find(' '), std::string::npos) << path;
        EXPECT_NE(path.front(), '/') << path;
        EXPECT_EQ(path.find("//"), std::string::npos) << path;
    }
}

// Both ways the game counts stages (leading present stages, and all present stages) must agree,
// so every level has stages 0..n-1 without a gap and nothing above.
TEST_F(CatalogueTest, IceStagesRunFromZeroWithoutGaps) {
    for (int level = 0; level < IceDesign::LEVELS; ++level) {
        const std::string base = "Prefabs/" + std::to_string(level) + "/";
        const int n = IceDesign::StageCount(level);
        // Counts past the last stage on purpose, so an extra stage fails as well as a missing one.
        // With n = 7, stages 0 to 6 must exist and 7 to 14 must not.
        for (int stage = 0; stage < 15; ++stage) {
            EXPECT_EQ(Has(base + std::to_string(stage)), stage < n) << base << stage;
        }
    }
    EXPECT_FALSE(Has("Prefabs/90/0"));
    // Level folders carry no leading zero: level 0 lives under Prefabs/0/.
    EXPECT_FALSE(Has("Prefabs/00/0"));
}

// That the catalogue holds every path the game asks for is checked where the game runs: the scene
// test records the paths as the content asks for them (SceneArtTest).

TEST_F(CatalogueTest, EveryBandAndGloveIsDressed) {
    for (int band = 0; band < ScConst::BAND_COUNT; ++band) {
        const std::string b = std::to_string(band);
        EXPECT_TRUE(Has("Background/" + b + "/0") && Has("Background/" + b + "/1")) << "band " << band;
        EXPECT_TRUE(Has("Cloud/" + b + "/0")) << "band " << band;
    }
    for (const char* path : {"Foreground/0", "Foreground/1", "Wave/0", "Wave/1", "Wave/2", "Artic/0", "Artic/1"}) {
        EXPECT_TRUE(Has(path)) << path;
    }
    for (int glove = 0; glove < ScConst::MAX_GLOVE_COUNT; ++glove) {
        const std::string g = std::to_string(glove);
        for (const char* kind : {"Glove/Hand/", "Glove/Shop/", "Glove/Popup/"}) {
            EXPECT_TRUE(Has(kind + g)) << kind << g;
        }
    }
}

TEST_F(CatalogueTest, ClipsFollowTheGamesClipNumbering) {
    const std::vector<std::string> ids{"CLIP_ADS",       "CLIP_BIRD",      "CLIP_BTN",         "CLIP_BUY",
                                       "CLIP_CLEAR",     "CLIP_DOOR_OPEN", "CLIP_FEVER",       "CLIP_FIRE",
                                       "CLIP_GOLD",      "CLIP_PENGUIN",   "CLIP_POPUP_CLOSE", "CLIP_POPUP_OPEN",
                                       "CLIP_POPUP_SET", "CLIP_SANTA",     "CLIP_SUN"};
    // Stops here if the list is too short, since the loop below indexes sounds by position. Order
    // matters as well: CLIP_BUY has to be sounds[3], so a clip inserted before it fails.
    ASSERT_GE(sounds.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(sounds[i], "Sound/Clip/" + ids[i]);
    }
    EXPECT_TRUE(Has("Sound/Fever/0"));
    for (int band = 0; band < ScConst::BAND_COUNT; ++band) EXPECT_TRUE(Has("Sound/Music/Play/" + std::to_string(band)));
    EXPECT_TRUE(Has("Sound/FeverLoop"));
    EXPECT_TRUE(Has("Sound/Music/Title"));
}

// One picture of every family is painted: a broken recipe shows up as an error, a wrong size
// or a blank picture.
TEST_F(CatalogueTest, EachFamilyPaintsAVisiblePictureOfItsDeclaredSize) {
    // A family is the path up to its last slash, so Prefabs/1/0 and Prefabs/1/6 share the family
    // Prefabs/1. emplace keeps the first recipe met and ignores later ones.
    std::map<std::string, const PictureRecipe*> firstOfFamily;
    for (const PictureRecipe& p : pictures) {
        const std::size_t cut = p.path.rfind('/');
        firstOfFamily.emplace(p.path.substr(0, cut), &p);
    }
    for (const auto& [family, recipe] : firstOfFamily) {
        const Surface s = recipe->paint();
        ASSERT_EQ(s.Width(), recipe->width) << recipe->path;
        ASSERT_EQ(s.Height(), recipe->height) << recipe->path;
        long opaque = 0;
        const auto* px = static_cast<const Uint8*>(s.Get()->pixels);
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                // Reads the alpha byte, the fourth of each pixel's four. Rows are stepped by pitch
                // because a surface row may be longer than width * 4.
                opaque += px[y * s.Get()->pitch + x * 4 + 3] > 128;
            }
        }
        // More than a hundredth of the pixels must be mostly opaque: a 64x64 picture gives 4096 /
        // 100 = 40, so it needs at least 41.
        EXPECT_GT(opaque, long(s.Width()) * s.Height() / 100) << recipe->path << " is (nearly) blank";
    }
}
