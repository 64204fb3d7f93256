/*
 * Writes digits left to right, with a comma wherever a multiple of three remains: -1234567 gives
 * -1,234,567.
 */
#include "game/NumberFormat.h"

std::string NumberFormat::Grouped(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}
