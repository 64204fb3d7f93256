#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

// One sound the game loads. Samples are mono at `rate`, in [-1, 1].
struct SoundRecipe {
    std::string path; // resource path, no extension
    bool loops = false; // music: its end runs straight into its start
    std::function<std::vector<float>()> render;
    int rate = Synth::RATE;
};
