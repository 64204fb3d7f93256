#include "platform/sdl/AudioDriverChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace sdl {

namespace {

// ALSA needs a card, and sndio on Linux plays through ALSA, printing the same errors. SDL never
// picks the last two by itself: they play into a file or into nothing, hiding that there is no sound.
constexpr std::array<std::string_view, 4> NEEDS_A_CARD_OR_ASKED{"alsa", "sndio", "disk", "dummy"};

}  // namespace

std::optional<std::string> AudioDriverChoice::Drivers(const std::vector<std::string>& available, bool soundCard) {
    if (soundCard) return std::nullopt;
    std::string list;
    for (const std::string& driver : available) {
        if (std::find(NEEDS_A_CARD_OR_ASKED.begin(), NEEDS_A_CARD_OR_ASKED.end(), driver) !=
            NEEDS_A_CARD_OR_ASKED.end()) {
            continue;
        }
        list += (list.empty() ? "" : ",") + driver;
    }
    return list;
}

bool AudioDriverChoice::HasSoundCard() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind("pcm", 0) == 0) return true;
    }
    return false;
}

bool AudioDriverChoice::Apply() {
    if (const char* asked = SDL_getenv("SDL_AUDIODRIVER"); asked && *asked) return true;
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) available.emplace_back(SDL_GetAudioDriver(i));
    const std::optional<std::string> drivers = Drivers(available, HasSoundCard());
    if (!drivers) return true;
    if (drivers->empty()) return false;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers->c_str());
    return true;
}

}  // namespace sdl
