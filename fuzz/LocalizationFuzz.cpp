// The localization loader, through the file it reads: any bytes give a table or a logged error.
#include "FuzzScratch.h"
#include "data/LocalizationManager.h"
#include "engine/Object.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    const std::filesystem::path root = FuzzScratch::Folder();
    std::filesystem::create_directories(root / "data");
    FuzzScratch::Write(root / "data" / "fuzz.json", FuzzScratch::Text(data, size));
    eng::WorldOptions options;
    options.assetDir = root;
    eng::World world(options);
    auto& texts = world.CreateObject("texts").AddComponent<LocalizationManager>();
    texts.LoadLocalizedText("fuzz.json");
    (void)texts.GetLocalizedValue("MENU_PLAY");
    return 0;
}
