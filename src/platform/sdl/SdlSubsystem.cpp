/*
 * Starts SDL subsystems on construction and quits them on destruction only while ok holds.
 */
#include "platform/sdl/SdlSubsystem.h"

namespace sdl {

SdlSubsystem::SdlSubsystem(Uint32 subsystems) : flags(subsystems) {
    ok = SDL_InitSubSystem(flags) == 0;
    if (!ok) error = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (ok) SDL_QuitSubSystem(flags);
}

}  // namespace sdl
