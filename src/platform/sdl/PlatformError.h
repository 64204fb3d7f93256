#pragma once
// A fault the player can fix (no display, a missing font package): the message says how.
#include <stdexcept>
#include <string>

namespace sdl {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sdl
