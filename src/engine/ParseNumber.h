#pragma once
// A number read from outside text (an option, a script word, a query, an object's name) counts
// only when all of the text is the number: "10abc" is not 10, " 7" is not 7, and "nan" or "inf"
// is no float. Header-only, so the leaderboard server reads its numbers the same way.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace eng {

// True, with `out` set, when the whole text is a T; otherwise `out` is left as it was.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace eng
