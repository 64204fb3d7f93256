// Loading the string table: a missing file keeps its exact error line and adds one naming the
// path that was looked for; a present file fills the table.
#include "data/LocalizationManager.h"

#include <gtest/gtest.h>

#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

TEST(LocalizationManager, MissingFileNamesThePathItLookedFor) {
    const QuietLog quiet;
    TempFolder assets;
    assets.Write("data/localizedText_en.json", R"({"items": [{"key": "txLevel", "value": " LEVEL"}]})");
    eng::WorldOptions options;
    options.assetDir = assets.Path();
    eng::World world(options);
    auto& texts = world.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    EXPECT_EQ(texts.GetLocalizedValue("txLevel"), " LEVEL");
    EXPECT_FALSE(eng::Log::Contains("Cannot find file!"));

    texts.LoadLocalizedText("localizedText_xx.json");
    EXPECT_TRUE(texts.GetIsReady());
    EXPECT_EQ(texts.GetLocalizedValue("txLevel"), "Localized text not found");
    EXPECT_TRUE(eng::Log::Contains("Cannot find file!"));
    EXPECT_TRUE(eng::Log::Contains((assets / "data" / "localizedText_xx.json").string()));
}

}  // namespace
