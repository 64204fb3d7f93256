/*
 * Computes damage in floats and cuts it to whole points towards zero; HitPointsAfter then applies
 * the result to the block. Sensitivity is a divisor, so it must not be zero.
 */
#include "rules/RubDamage.h"

#include <algorithm>

namespace rules {

int MoveRubValue(float movedPixels, int glovePower, float sensitivity) {
    return static_cast<int>(movedPixels * RUB_PIXEL_FACTOR * static_cast<float>(glovePower) / sensitivity);
}

int FeverTapValue(int glovePower, float sensitivity) {
    return static_cast<int>(static_cast<float>(glovePower * FEVER_TAP_FACTOR) / sensitivity);
}

int DesktopRubValue(int glovePower, float sensitivity) {
    return static_cast<int>(static_cast<float>(glovePower * DESKTOP_RUB_FACTOR) / sensitivity);
}

// The two cuts make the order count: a worth of 101 at fever 1.5 and torch 2 becomes 151, then
// 302, where a single cut would give 303.
int RubDamage(int rubValue, float feverFactor, float torchFactor) {
    const int withFever = static_cast<int>(feverFactor * static_cast<float>(rubValue));
    return static_cast<int>(torchFactor * static_cast<float>(withFever));
}

int CrushDamage(int hitPoints) { return static_cast<int>(static_cast<float>(hitPoints) * CRUSH_SHARE); }

int SantaDamage(float santaDamage, int santas, int glovePower, float feverFactor, float attackRatio, float itemFactor) {
    const float all = santaDamage * attackRatio * static_cast<float>(santas);
    return static_cast<int>(itemFactor * (feverFactor * all * static_cast<float>(glovePower)));
}

int AttackerDamage(float damageFactor, int glovePower, float feverFactor, float itemFactor) {
    return static_cast<int>(itemFactor * (damageFactor * feverFactor * static_cast<float>(glovePower)));
}

int HitPointsAfter(int hitPoints, int damage) {
    // Widened before subtracting, because a large negative damage could overflow an int before the
    // clamp is reached.
    const long long next = static_cast<long long>(hitPoints) - damage;
    return static_cast<int>(std::clamp<long long>(next, 0, MAX_HP));
}

}  // namespace rules
