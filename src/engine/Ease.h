#pragma once
// The standard easing curves, as functions of normalised time 0..1.
#include <optional>
#include <string_view>

namespace eng {

// clang-format off: one family of curves a row
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
// clang-format on

float Evaluate(Ease ease, float t);
// Names as designers write them in data files ("OutQuad", "Linear", ...).
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
