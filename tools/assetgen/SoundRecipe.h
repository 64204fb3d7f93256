#pragma once

#include <functional>
#include <string>
#include <vector>

// One sound the game loads. Samples are mono at Synth::RATE, in [-1, 1].
struct SoundRecipe {
    std::string path;    // resource path, no extension
    bool loops = false;  // music: its end runs straight into its start
    std::function<std::vector<float>()> render;
    // A tune: written as Ogg Vorbis, which the game streams instead of holding it decoded whole.
    bool streamed = false;
};
