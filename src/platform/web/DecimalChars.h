#pragma once
// Shortest round-trip formatting and strict parsing of floating-point numbers with the C library,
// behaving as std::to_chars / std::from_chars do (general format). The browser build's libc++ lacks
// those overloads; compat/charconv forwards to these there. Compiled on the desktop too, where
// tests hold them to the standard functions.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace web {

struct DecimalResult {
    const char* ptr;
    std::errc ec;
};

namespace detail {

constexpr int MAX_DOUBLE_DIGITS = 17;
constexpr int MAX_FLOAT_DIGITS = 9;

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
    return static_cast<T>(std::strtod(text, nullptr));
}

// The fewest significant digits that read back as the same value, written as the shorter of plain
// and scientific notation (plain on a tie), as std::to_chars does.
template <class T>
std::string Shortest(T value, int maxDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char scientific[48];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(scientific) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    const char* e = std::strchr(scientific, 'e');
    const int exponent = std::atoi(e + 1);
    const int decimals = digits - 1 - exponent;
    char plain[400];  // the longest double, DBL_MAX, has 309 digits
    std::snprintf(plain, sizeof plain, "%.*f", decimals > 0 ? decimals : 0, static_cast<double>(value));
    return std::strlen(plain) <= std::strlen(scientific) ? std::string(plain) : std::string(scientific);
}

template <class T>
DecimalResult Write(char* first, char* last, T value, int maxDigits) {
    const std::string text = Shortest(value, maxDigits);
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// No leading space or '+', and no hexadecimal: "0x1" reads as 0 and stops at the 'x'.
template <class T>
DecimalResult Read(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    if (const std::size_t x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    const char* start = text.c_str();
    if (*start == '-' && (start[1] == '+' || std::isspace(static_cast<unsigned char>(start[1]))))
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T read = sizeof(T) == sizeof(float) ? std::strtof(start, &end) : static_cast<T>(std::strtod(start, &end));
    if (end == start) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - start);
    // The C library also flags subnormal results, which are numbers all the same.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace detail

inline DecimalResult WriteShortest(char* first, char* last, double value) {
    return detail::Write(first, last, value, detail::MAX_DOUBLE_DIGITS);
}
inline DecimalResult WriteShortest(char* first, char* last, float value) {
    return detail::Write(first, last, value, detail::MAX_FLOAT_DIGITS);
}
inline DecimalResult ReadDecimal(const char* first, const char* last, double& value) {
    return detail::Read(first, last, value);
}
inline DecimalResult ReadDecimal(const char* first, const char* last, float& value) {
    return detail::Read(first, last, value);
}

}  // namespace web
