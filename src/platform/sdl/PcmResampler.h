#pragma once
// Changes the pitch of a clip the way a tape does: played pitch times faster, so pitch 2 sounds an
// octave up and lasts half as long. SDL_mixer has no pitch control, so pitched clips are made anew.
#include <SDL.h>

#include <span>
#include <vector>

namespace sdl {

class PcmResampler {
public:
    struct Format {
        SDL_AudioFormat format = AUDIO_S16SYS;
        int channels = 2;
        int frequency = 44100;
        int FrameBytes() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }
    };

    // The samples of pcm (whole frames in this format) replayed at pitch; empty if SDL refuses.
    static std::vector<Uint8> Resample(std::span<const Uint8> pcm, const Format& format, float pitch);
};

}  // namespace sdl
