/*
 * Runs an AssetWriter on a real folder under the system's temp directory and checks what is left
 * on disk. A test plants files that an earlier run could have left, writes a few resources, calls
 * Finish, then looks at the manifest, the stamp and the files. The stamp appears only with Finish,
 * and the manifest of one run decides what the next may delete. The contents of the written files
 * are not compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AssetWriter.h"

namespace fs = std::filesystem;

namespace {

class AssetWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is the same for the tests of one pass, so the test's name is what keeps their
        // folders apart when they run side by side.
        root = fs::temp_directory_path() /
               ("icerub-assetwriter-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that died before TearDown left; a missing folder is no error here.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A missing file gives an empty list, so a manifest that was not written fails the comparison
    // instead of throwing.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The stream is a temporary and closes within the statement, so the file is complete before a
    // writer looks at the folder.
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    fs::path root;
    const std::vector<std::uint8_t> wav{'R', 'I', 'F', 'F'};
};

}  // namespace

TEST_F(AssetWriterTest, ManifestListsEveryWrittenFileSortedAndTheStampComesLast) {
    AssetWriter writer(root);
    writer.WriteWav("Sound/Rub/1", wav);
    writer.WriteWav("Sound/Clip/CLIP_BTN", wav);
    writer.WritePicture("Item/ImgGold", Surface::Blank(4, 4), AssetWriter::PictureFormat::Qoi);
    writer.WritePicture("Icon/IceRub", Surface::Blank(4, 4), AssetWriter::PictureFormat::Png);
    // Checked before Finish, so that a run broken off half way cannot pass for a complete one.
    EXPECT_FALSE(fs::exists(root / AssetWriter::STAMP));
    writer.Finish();

    EXPECT_EQ(Lines(root / AssetWriter::MANIFEST),
              (std::vector<std::string>{"Icon/IceRub.png", "Item/ImgGold.qoi", "Sound/Clip/CLIP_BTN.wav",
                                        "Sound/Rub/1.wav"}));
    EXPECT_TRUE(fs::exists(root / "Item/ImgGold.qoi"));
    EXPECT_TRUE(fs::exists(root / "Icon/IceRub.png"));
    EXPECT_TRUE(fs::exists(root / "Sound/Rub/1.wav"));
    EXPECT_TRUE(fs::exists(root / AssetWriter::STAMP));
    EXPECT_FALSE(fs::exists(root / ".assetgen-tmp"));
}

// The folder is shared with the data tables: only what an earlier run wrote may go.
TEST_F(AssetWriterTest, RemovesWhatAnEarlierRunWroteAndNothingElse) {
    {
        AssetWriter first(root);
        first.WriteWav("Sound/Old", wav);
        first.WriteWav("Sound/Kept", wav);
        first.Finish();
    }
    // Planted between the two runs, so it stands in neither writer's list of files.
    Touch(root / "data/localizedText_en.json");
    AssetWriter second(root);
    second.WriteWav("Sound/Kept", wav);
    second.Finish();

    EXPECT_FALSE(fs::exists(root / "Sound/Old.wav"));
    EXPECT_TRUE(fs::exists(root / "Sound/Kept.wav"));
    EXPECT_TRUE(fs::exists(root / "data/localizedText_en.json"));
    // The new manifest lists the second run alone; it is not merged with the first.
    EXPECT_EQ(Lines(root / AssetWriter::MANIFEST), (std::vector<std::string>{"Sound/Kept.wav"}));
}

// A folder from the days of PNG art: its manifest named resources only, and each picture that is
// now written in another format leaves its old file behind unless the writer removes it.
TEST_F(AssetWriterTest, OldPngArtGoesWhenItsResourceIsWrittenAsQoi) {
    Touch(root / "Ice/0/0.png");
    Touch(root / "Icon/IceRub.png");
    Touch(root / "Gone/Old.png");
    Touch(root / "Sound/Kept.wav");
    // Entries without extensions, covering three cases: Gone/Old is not written again, Ice/0/0
    // changes from .png to .qoi, and the other two keep their file names.
    std::ofstream(root / AssetWriter::MANIFEST) << "Gone/Old\nIce/0/0\nIcon/IceRub\nSound/Kept\n";
    AssetWriter writer(root);
    writer.WritePicture("Ice/0/0", Surface::Blank(2, 2), AssetWriter::PictureFormat::Qoi);
    writer.WritePicture("Icon/IceRub", Surface::Blank(2, 2), AssetWriter::PictureFormat::Png);
    writer.WriteWav("Sound/Kept", wav);
    writer.Finish();

    EXPECT_FALSE(fs::exists(root / "Ice/0/0.png"));
    EXPECT_FALSE(fs::exists(root / "Gone/Old.png"));
    for (const char* kept : {"Ice/0/0.qoi", "Icon/IceRub.png", "Sound/Kept.wav"}) {
        EXPECT_TRUE(fs::exists(root / kept)) << kept;
    }
}

// Both files must go in the constructor, as nothing is written here and Finish is not called.
TEST_F(AssetWriterTest, StartingAgainForgetsTheStampAndHalfWrittenFiles) {
    Touch(root / AssetWriter::STAMP);
    Touch(root / ".assetgen-tmp/Prefabs#3#2.png");
    AssetWriter writer(root);
    EXPECT_FALSE(fs::exists(root / AssetWriter::STAMP));
    EXPECT_FALSE(fs::exists(root / ".assetgen-tmp/Prefabs#3#2.png"));
}

// The game finds files by path without extension, so one path may carry only one file.
TEST_F(AssetWriterTest, OneResourcePathCarriesOneFile) {
    AssetWriter writer(root);
    writer.WriteWav("Effect/Coin/0", wav);
    EXPECT_THROW(writer.WriteWav("Effect/Coin/0", wav), std::logic_error);
    // This would be 0.qoi beside 0.wav, two different file names, and must still be refused: the
    // path without its extension is what counts.
    EXPECT_THROW(writer.WritePicture("Effect/Coin/0", Surface::Blank(2, 2), AssetWriter::PictureFormat::Qoi),
                 std::logic_error);
}
