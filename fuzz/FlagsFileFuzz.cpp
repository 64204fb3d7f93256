// The tutorial flags file: any bytes read as nine flags (a bad file set aside and replaced), and
// what is saved afterwards reads back as the same flags.
#include "FuzzScratch.h"
#include "data/ClientData.h"
#include "engine/Object.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Quiet();
    const std::filesystem::path folder = FuzzScratch::Folder();
    FuzzScratch::Write(folder / ClientData::FILE_NAME, FuzzScratch::Text(data, size));
    eng::World world;
    auto& flags = world.CreateObject("flags").AddComponent<ClientData>();
    flags.SetFolder(folder);
    flags.IsExistClientData();
    std::array<std::string, ClientData::ClientDataCount> first;
    for (int n = 0; n < ClientData::ClientDataCount; ++n) first[n] = flags.GetClientData(n);
    if (!flags.SaveClientData()) return 0;

    auto& again = world.CreateObject("again").AddComponent<ClientData>();
    again.SetFolder(folder);
    again.IsExistClientData();
    for (int n = 0; n < ClientData::ClientDataCount; ++n) {
        const bool set = first[n] == "1";
        if ((again.GetClientData(n) == "1") != set) __builtin_trap();  // a saved flag came back changed
    }
    return 0;
}
