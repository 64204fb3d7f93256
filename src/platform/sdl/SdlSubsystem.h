#pragma once
// One reference to SDL subsystems (video, audio) for the lifetime of its owner. SDL counts the
// references, so the window and the mixer can each hold their own.
#include <SDL.h>

#include <string>

namespace sdl {

class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }

private:
    Uint32 flags;
    bool ok = false;
    std::string error;
};

}  // namespace sdl
