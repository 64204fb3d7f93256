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
    // Leaves the subsystems up for the rest of the process, whose exit reclaims them: quitting
    // audio joins SDL's device hot-plug thread, which can sleep 100 ms before it notices.
    void KeepUntilExit() { ok = false; }
    const std::string& Error() const { return error; }

private:
    Uint32 flags;
    bool ok = false;
    std::string error;
};

}  // namespace sdl
