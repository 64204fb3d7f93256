/*
 * Converts between script words and engine values. One table, built on first use, serves both
 * directions for keys: readers look a name up, and KeyName searches it for the value. Coordinates
 * are flipped about the screen height both ways, and numbers are written independently of the
 * locale.
 */
#include "dev/ScriptFormat.h"

#include <array>
#include <charconv>
#include <sstream>

#include "engine/ParseNumber.h"

const std::map<std::string, eng::Key>& ScriptFormat::Keys() {
    static const std::map<std::string, eng::Key> names = [] {
        std::map<std::string, eng::Key> m;
        for (char c = 'A'; c <= 'Z'; ++c) {
            m[std::string(1, c)] = static_cast<eng::Key>(c);
            m[std::string(1, static_cast<char>(c - 'A' + 'a'))] = static_cast<eng::Key>(c);
        }
        m["Escape"] = eng::Key::Escape;
        m["Space"] = eng::Key::Space;
        m["Enter"] = eng::Key::Enter;
        m["F11"] = eng::Key::F11;
        m["F12"] = eng::Key::F12;
        return m;
    }();
    return names;
}

std::string ScriptFormat::KeyName(eng::Key key) {
    // The upper-case letter comes first in the table's order, so a letter is written as a capital.
    for (const auto& [name, k] : Keys()) {
        if (k == key) return name;
    }
    return {};
}

eng::Vec2 ScriptFormat::ToScreen(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(static_cast<double>(eng::Input::SCREEN_HEIGHT) - y)};
}

std::string ScriptFormat::FromScreen(eng::Vec2 screen) {
    const double y = static_cast<double>(eng::Input::SCREEN_HEIGHT) - static_cast<double>(screen.y);
    return Number(screen.x) + " " + Number(y);
}

std::string ScriptFormat::Number(double value) {
    std::array<char, 32> text{};
    // The shortest form of a double takes at most 24 characters, so 32 are enough.
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("0");
}

std::optional<std::uint64_t> ScriptFormat::DeclaredSeed(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream in(line);
        std::string command;
        if (!(in >> command) || command[0] == '#') continue;
        std::string value;
        // Only the first command counts: any other word there ends the search. The stream is left
        // past the lines read, so a caller that wants to run the script must rewind or reopen it.
        if (command != "seed" || !(in >> value)) return std::nullopt;
        std::uint64_t seed = 0;
        if (!eng::ParseNumber(value, seed)) return std::nullopt;
        return seed;
    }
    return std::nullopt;
}
