#pragma once

#include <optional>
#include <string>

// Paints every picture and renders every sound of the catalogue, in parallel, into the asset
// folder and/or a contact sheet.
class Generator {
public:
    struct Options {
        std::optional<std::string> out;      // asset folder
        std::optional<std::string> gallery;  // contact sheet file name
        int threads = 0;                     // 0: one per core
    };

    explicit Generator(Options options);
    // Throws with a message naming the resource that failed.
    void Run();

private:
    Options options;
};
