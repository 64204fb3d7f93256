/*
 * Turns normalised time into eased progress and finds curves by name. Evaluate pins both ends,
 * then works out family and form from the enum's numeric value; apart from a shortcut for OutQuad,
 * the out and in-out forms are mirrored from the family's in curve. Reordering the enum would
 * therefore change which curve is drawn.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;

// Four parabolas that meet at 1, since n is d squared: the first reaches 7.5625 / 7.5625 at t = 1
// / d. The later ones are shifted to their own centre and lifted: t = 0.5 falls in the second,
// becomes about -0.045 and gives 0.0156 + 0.75, about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
}

// Builds the in-out form of an "in" curve.
template <class F>
float InOut(F in, float t) {
    // The second half is the first turned about the midpoint: with InQuad, t = 0.75 gives 1 - 0.25
    // * 0.5 = 0.875.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float InCurve(Ease family, float t) {
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        // Dips below 0 before it rises: t = 0.5 gives about -0.088, so callers must accept results
        // outside 0..1.
        case Ease::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
        case Ease::InElastic: return InElastic(t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        default: return t;
    }
}

constexpr std::array<std::pair<std::string_view, Ease>, 25> NAMES{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},         {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Families are laid out In, Out, InOut after Linear.
    if (ease == Ease::OutQuad) return t * (2 - t);  // the default, straight to its formula
    const int index = static_cast<int>(ease);
    if (index == 0) return t;
    // InOutQuad is 6: (5 / 3) * 3 + 1 = 4 is InQuad, and 5 % 3 = 2 picks the in-out form.
    const Ease in = static_cast<Ease>(((index - 1) / 3) * 3 + 1);
    switch ((index - 1) % 3) {
        case 0: return InCurve(in, t);
        case 1: return 1 - InCurve(in, 1 - t);
        default: return InOut([in](float x) { return InCurve(in, x); }, t);
    }
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact, case included.
    for (const auto& [n, e] : NAMES) {
        if (n == name) return e;
    }
    return std::nullopt;
}

}  // namespace eng
