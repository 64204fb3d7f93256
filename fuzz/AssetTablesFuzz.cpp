// The designer tables: one document read as every table, so a row of one kind placed in another's
// file is tried too. Pictures resolve against an empty catalogue, as for a missing asset.
#include "FuzzScratch.h"
#include "data/AssetTables.h"
#include "data/JsonFile.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    static const eng::Resources resources;
    const std::optional<AssetTables::Json> doc = JsonFile::Parse(FuzzScratch::Text(data, size), "fuzz/tables.json");
    const AssetTables::Json* json = doc ? &*doc : nullptr;
    (void)AssetTables::ReadLevels(json, "fuzz/levels.json");
    (void)AssetTables::ReadGloves(resources, json, "fuzz/gloves.json");
    (void)AssetTables::ReadItems(resources, json, "fuzz/items.json");
    (void)AssetTables::ReadBands(resources, json, "fuzz/bands.json");
    (void)AssetTables::ReadSounds(resources, json, "fuzz/sounds.json");
    return 0;
}
