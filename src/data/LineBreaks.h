#pragma once
// The text tables write a line break as the two characters backslash and n, as their editors do.
#include <string>

class LineBreaks {
public:
    LineBreaks() = delete;

    static std::string Expand(std::string text) {
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
        return text;
    }
};
