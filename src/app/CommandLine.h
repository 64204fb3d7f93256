#pragma once
// Parses the command line into Options; a bad command line gives one clear error line.
#include <string>
#include <vector>

#include "app/Options.h"

class CommandLine {
public:
    struct Result {
        Options options;
        std::string error;  // empty when the command line was good
    };

    static Result Parse(const std::vector<std::string>& args);
    // The options, the keys, and the data folder this run would use.
    static std::string Usage(const std::string& dataFolder);
};
