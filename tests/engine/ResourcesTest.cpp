// The resource catalogue: paths without extension, nested folders, existence known without
// reading a file, and templates built under a parent.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "EngineTestKit.h"
#include "QuietLog.h"
#include "engine/Resources.h"

namespace {

class Catalogue : public QuietLogTest {
protected:
    Catalogue() {
        // Not one of these is a real picture or sound: anything that decoded them would fail loudly.
        for (const char* name :
             {"x.png", "Prefabs/12/3.png", "Item/ImgTorch.PNG", "Sound/ui/tap.wav", "data/levels.json"}) {
            const std::filesystem::path file = folder / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << GARBAGE;
        }
    }
    static constexpr const char* GARBAGE = "\x01\x02 definitely not a png \xff\xfe";
    kit::TempFolder folder;
};

TEST_F(Catalogue, KnowsEveryResourceByPathWithoutExtensionAndReadsNothing) {
    const eng::Resources resources(folder.Path());
    EXPECT_EQ(resources.Count(), 5u);

    const struct {
        const char* path;
        const char* file;  // null when the path names no resource
        bool picture;
        bool sound;
    } cases[] = {
        {"x", "x.png", true, false},
        {"Prefabs/12/3", "Prefabs/12/3.png", true, false},
        {"Item/ImgTorch", "Item/ImgTorch.PNG", true, false},
        {"Sound/ui/tap", "Sound/ui/tap.wav", false, true},
        {"data/levels", "data/levels.json", false, false},
        {"x.png", nullptr, false, false},
        {"Prefabs/12", nullptr, false, false},
        {"X", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resources.Exists(c.path), c.file != nullptr);
        EXPECT_EQ(resources.FileOf(c.path), c.file ? folder / c.file : std::filesystem::path{});
        const eng::Sprite* sprite = resources.GetSprite(c.path);
        ASSERT_EQ(sprite != nullptr, c.picture);
        if (sprite) {
            EXPECT_EQ(sprite->path, c.path);
            EXPECT_EQ(sprite->file, folder / c.file);
            EXPECT_EQ(resources.GetSprite(c.path), sprite) << "one sprite per resource";
        }
        EXPECT_EQ(resources.GetClip(c.path) != nullptr, c.sound);
    }
    EXPECT_TRUE(eng::Log::Recent().empty()) << "building the catalogue reads no file";
}

// A built folder is read from its manifest: what it lists is known without looking at the disk,
// so a listed file that went missing is still catalogued (its first draw names it), a stray file
// beside the listed ones is not, and the data tables, which no manifest lists, are found as before.
TEST_F(Catalogue, RecordsThePicturesAndSoundsAskedForOnlyOnceTurnedOn) {
    eng::Resources resources(folder.Path());
    resources.GetSprite("x");
    EXPECT_TRUE(resources.Lookups().empty()) << "nothing is recorded unless asked";
    resources.RecordLookups();
    resources.GetSprite("Item/ImgTorch");
    resources.GetSprite("Item/ImgTorch");
    resources.GetClip("Sound/ui/tap");
    resources.GetSprite("Item/ImgNone");  // missing ones too: that is what a check looks for
    EXPECT_TRUE(resources.Exists("x"));   // a probe is not a use
    const std::set<std::string, std::less<>> expected{"Item/ImgNone", "Item/ImgTorch", "Sound/ui/tap"};
    EXPECT_EQ(resources.Lookups(), expected);
}

TEST_F(Catalogue, BuiltFolderIsKnownFromItsManifestAndDataFolder) {
    std::ofstream(folder / "manifest.txt") << "x.qoi\nPrefabs/12/3.png\nIce/0/0.qoi\r\nSound/ui/tap.wav\n\n";
    const eng::Resources resources(folder.Path());

    const struct {
        const char* path;
        const char* file;  // null when the path names no resource
        bool picture;
    } cases[] = {
        {"x", "x.qoi", true},
        {"Prefabs/12/3", "Prefabs/12/3.png", true},
        {"Ice/0/0", "Ice/0/0.qoi", true},  // listed, not on disk
        {"Sound/ui/tap", "Sound/ui/tap.wav", false},
        {"data/levels", "data/levels.json", false},
        {"Item/ImgTorch", nullptr, false},  // on disk, not listed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resources.FileOf(c.path), c.file ? folder / c.file : std::filesystem::path{});
        EXPECT_EQ(resources.GetSprite(c.path) != nullptr, c.picture);
    }
    EXPECT_EQ(resources.Count(), 5u);
    EXPECT_TRUE(eng::Log::Recent().empty());
}

// A manifest from before it named files lists bare resource paths: that folder is walked.
TEST_F(Catalogue, ManifestWithoutFileNamesFallsBackToTheFolder) {
    std::ofstream(folder / "manifest.txt") << "x\nPrefabs/12/3\n";
    const eng::Resources resources(folder.Path());
    EXPECT_EQ(resources.FileOf("Item/ImgTorch"), folder / "Item/ImgTorch.PNG");
    EXPECT_EQ(resources.FileOf("x"), folder / "x.png");
}

TEST_F(Catalogue, MissingFolderGivesAnEmptyCatalogueAndOneError) {
    const eng::Resources resources(folder / "nowhere");
    EXPECT_EQ(resources.Count(), 0u);
    EXPECT_FALSE(resources.Exists("x"));
    EXPECT_TRUE(eng::Log::Contains("asset folder not found"));
}

class Templates : public kit::WorldTest {};

TEST_F(Templates, InstantiateBuildsUnderTheGivenParent) {
    eng::Resources& resources = world.GetResources();
    resources.RegisterTemplate("Bird", [](eng::Object& parent) -> eng::Object& {
        eng::Object& bird = parent.CreateChild("Bird");
        bird.CreateChild("Wing");
        return bird;
    });
    eng::Object& flock = world.CreateObject("Flock");
    const eng::Template* bird = resources.GetTemplate("Bird");
    ASSERT_NE(bird, nullptr);
    eng::Object* first = resources.Instantiate(bird, flock);
    eng::Object* second = resources.Instantiate(bird, flock);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (eng::Object* o : {first, second}) {
        EXPECT_EQ(o->Parent(), &flock);
        EXPECT_NE(o->FindPath("Wing"), nullptr);
    }
    EXPECT_EQ(flock.ChildCount(), 2u);
    EXPECT_EQ(resources.GetTemplate("Fish"), nullptr);
    EXPECT_EQ(resources.Instantiate(resources.GetTemplate("Fish"), flock), nullptr);
}

}  // namespace
