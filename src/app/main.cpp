// icerub: the game's executable. Parses the command line and hands over to App.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "icerub: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("icerub %s\n", ICERUB_VERSION);
        return 0;
    }
    return App::Run(parsed.options, argv[0]);
}
