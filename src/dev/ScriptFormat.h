#pragma once
// The words and numbers a script shares between the runner that reads it and the recorder that
// writes it: key names, and screen coordinates written so that reading them back gives the very
// same floats (a replay must see the recorded positions bit for bit).
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>

#include "engine/Input.h"

class ScriptFormat {
public:
    // Every key a script can press, by its script name (letters in both cases).
    static const std::map<std::string, eng::Key>& Keys();
    static std::string KeyName(eng::Key key);

    // Script coordinates have their origin at the top left; the engine's at the bottom left. The
    // flip is done in double, where it is exact for every float position, so a written and read
    // coordinate is the float it came from.
    static eng::Vec2 ToScreen(double x, double y);
    static std::string FromScreen(eng::Vec2 screen);
    // The shortest decimal that reads back as the same double.
    static std::string Number(double value);

    // The seed a script declares with a `seed N` line before its first other command, if any.
    static std::optional<std::uint64_t> DeclaredSeed(std::istream& script);
};
