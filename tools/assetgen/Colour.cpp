/*
 * Formats a colour as '#' and six lowercase hex digits, which with the terminator exactly fill the
 * buffer.
 */
#include "Colour.h"

#include <cstdio>

std::string Colour::Svg() const {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}
