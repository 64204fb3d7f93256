#pragma once
// Which audio drivers SDL may try. Left to itself SDL also tries ALSA on a machine with no sound
// card, and ALSA prints a screenful of its own errors before the game can say "no sound device";
// its device thread then holds up the exit too. So without a card ALSA (and sndio, which plays
// through it) is not tried at all.
#include <optional>
#include <string>
#include <vector>

namespace sdl {

class AudioDriverChoice {
public:
    // The drivers to ask SDL for, comma-separated in SDL's order; none to leave SDL's own choice,
    // and an empty list when no driver is worth trying. `available` is SDL's list of drivers.
    static std::optional<std::string> Drivers(const std::vector<std::string>& available, bool soundCard);
    // Sets SDL's audio-driver hint unless the player chose a driver with SDL_AUDIODRIVER; false
    // when there is nothing to try (then the game is silent without asking SDL).
    static bool Apply();
    // A PCM device under /dev/snd: what ALSA needs to play anything by itself.
    static bool HasSoundCard();
};

}  // namespace sdl
