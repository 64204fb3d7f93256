// Opening a damaged preference store: any bytes in its place open as a working store (the damaged
// one set aside), and a value written then reads back.
#include "FuzzScratch.h"
#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    const std::filesystem::path file = FuzzScratch::Folder() / "prefs.sqlite3";
    FuzzScratch::Write(file, FuzzScratch::Text(data, size));
    eng::Prefs prefs(file);
    (void)prefs.GetInt("LEVEL", 0);
    (void)prefs.GetString("BuyGlove_1", "");
    prefs.SetInt("GOLD", 1234);
    if (prefs.GetInt("GOLD", 0) != 1234) __builtin_trap();  // the write was lost
    return 0;
}
