#pragma once
// Text from files the game does not control reaches labels and fonts only as valid UTF-8: every
// byte that does not start a well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut short)
// becomes U+FFFD, so a renderer never reads past the end of a sequence.
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    static std::string Sanitize(std::string_view text);
};

}  // namespace eng
