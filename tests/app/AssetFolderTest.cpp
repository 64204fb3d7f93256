// A run refuses an asset folder that the generator never filled, naming it and the way to build it.
#include "app/AssetFolder.h"
#include "app/DataFolder.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

TEST(AssetFolder, OnlyAFolderWithTheManifestIsUsable) {
    TempFolder temp;
    temp.Write("built/manifest.txt", "Ice/0\n");
    temp.Write("tables-only/data/levels.json", "{}");
    temp.Write("a-file", "not a folder");
    struct Case {
        const char* folder;
        const char* fragment;  // empty when the folder is usable
    };
    const Case cases[] = {
        {"built", ""},
        {"missing", "no asset folder "},
        {"a-file", "no asset folder "},
        {"tables-only", "has no manifest.txt"},
    };
    for (const Case& c : cases) {
        const std::string problem = AssetFolder::Problem(temp / c.folder);
        if (*c.fragment == '\0') {
            EXPECT_EQ(problem, "") << c.folder;
            continue;
        }
        EXPECT_NE(problem.find(c.fragment), std::string::npos) << problem;
        EXPECT_NE(problem.find((temp / c.folder).string()), std::string::npos) << "names the folder: " << problem;
        EXPECT_NE(problem.find("make play"), std::string::npos) << "says how to build: " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    }
}

// The executable looks beside itself in the build tree and in <prefix>/share/icerub when installed.
TEST(AssetFolder, FoundRelativeToTheExecutableInEitherLayout) {
    TempFolder temp;
    temp.Write("build/assets/manifest.txt");
    temp.Write("build/bin/assets/manifest.txt");  // a build folder that happens to be called bin
    temp.Write("prefix/bin/icerub");
    temp.Write("prefix/share/icerub/manifest.txt");
    temp.Write("empty/bin/icerub");
    temp.Write("elsewhere/icerub");
    const struct {
        const char* binDir;
        const char* expected;
    } cases[] = {
        {"build", "build/assets"},           {"build/bin", "build/bin/assets"}, {"prefix/bin", "prefix/share/icerub"},
        {"empty/bin", "empty/share/icerub"},  // an install whose assets are gone is named as such
        {"elsewhere", "elsewhere/assets"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFolder::AssetsBeside(temp / c.binDir), temp / c.expected) << c.binDir;
}

}  // namespace
