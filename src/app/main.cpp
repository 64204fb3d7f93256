// icerub: the game's executable. Parses the command line and hands over to App.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#ifdef __GLIBC__  // known once a C library header is in
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "engine/Log.h"

namespace {

// --verbose, or ICERUB_LOG=info, keeps info lines; errors print in every run.
void ChooseLogLevel(const Options& options) {
    // getenv returns null when the variable is unset. Turning that into an empty view lets the
    // comparisons below run without a null check, and makes unset and set-but-empty mean the same.
    const char* env = std::getenv("ICERUB_LOG");
    const std::string_view level = env ? env : "";
    if (!level.empty() && level != "info" && level != "error") {
        std::fprintf(stderr, "icerub: ICERUB_LOG=%s is not a log level (info or error); errors only\n", env);
    }
    // Either source is enough: ICERUB_LOG=error does not take back --verbose, and an unknown value
    // has warned above and then counts as unset.
    eng::Log::SetVerbose(options.verbose || level == "info");
}

// One heap for every thread. The threads that decode pictures free nothing themselves: what
// they allocate is let go by the thread that draws, so in heaps of their own it would stay until
// the next trim while the drawing thread's heap grew for the textures made from it. In one heap
// the next texture reuses it. The few threads (decoding, mixing) rarely allocate at once.
void OneHeapForEveryThread() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    OneHeapForEveryThread();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "icerub: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage(DataFolder::Resolve(parsed.options.dataDir).string()).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("icerub %s\n", ICERUB_VERSION);
        return 0;
    }
    ChooseLogLevel(parsed.options);
    return App::Run(parsed.options, argv[0]);
}
