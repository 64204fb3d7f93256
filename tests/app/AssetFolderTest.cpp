// A run refuses an asset folder that the generator never filled, naming it and the way to build it.
#include "app/AssetFolder.h"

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

}  // namespace
