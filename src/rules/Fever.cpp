/*
 * Pure arithmetic for the fever gauge and damage factors; the caller keeps the gauge and passes it
 * through each frame.
 */
#include "rules/Fever.h"

namespace rules {

FactorRange FeverFactorRange(bool upgraded) { return upgraded ? FactorRange{3.0f, 4.0f} : FactorRange{1.5f, 2.0f}; }

float FeverFactor(bool inFever, float drawn, float gloveFeverFactor) {
    return inFever ? drawn * gloveFeverFactor : 1.0f;
}

float TorchFactor(bool torchBurning, float gloveItemFactor) {
    return torchBurning ? gloveItemFactor * TORCH_FACTOR : 1.0f;
}

float FeverLength(float gloveBonusSeconds) { return gloveBonusSeconds + FEVER_SECONDS; }

float GaugeAfterRub(float gauge, float deltaTime, float drain) {
    gauge += deltaTime;
    // The negative divisor makes this a loss: gauge 2, frame 0.5 and drain 5 give 2.5, then 2.45.
    if (gauge > 0) gauge += deltaTime * (drain / -RUB_DRAIN_SHARE);
    return gauge;
}

float GaugeAfterDrain(float gauge, float deltaTime, float drain) {
    return gauge > 0 ? gauge - deltaTime * drain : gauge;
}

}  // namespace rules
