// icerub-assetgen: writes every picture and sound the game loads.
//   icerub-assetgen --out DIR [--gallery FILE.png] [--threads N]

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "Generator.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: icerub-assetgen [--out DIR] [--gallery FILE.png] [--threads N]\n"
                 "  --out DIR          write the game's pictures and sounds under DIR\n"
                 "  --gallery FILE.png write contact sheets FILE-1.png, FILE-2.png, ...\n"
                 "  --threads N        worker threads (default: one per core it may use)\n");
}

}  // namespace

int main(int argc, char** argv) {
    Generator::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag in last place has no value, so it matches no branch and ends in the usage
        // message: with argc 3 and "--out" at i = 2, 3 < 3 is false.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            // The increment consumes the value, so the loop never reads it as a flag; a repeated
            // flag overwrites the earlier value.
            options.out = argv[++i];
        } else if (arg == "--gallery" && hasValue) {
            options.gallery = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            options.threads = std::atoi(argv[++i]);
        } else {
            Usage();
            return 2;
        }
    }
    // Either output is enough alone, but --threads by itself is refused.
    if (!options.out && !options.gallery) {
        Usage();
        return 2;
    }
    try {
        Generator(options).Run();
    } catch (const std::exception& e) {
        // Status 1 means the run threw; 2 means a bad command line.
        std::fprintf(stderr, "icerub-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
