#pragma once
// The fever gauge that rubbing fills, the length of a fever, and the two damage factors: the
// fever's (drawn from a range) and the torch's.
namespace rules {

constexpr float GAUGE_FULL = 10.0f;       // seconds of rubbing, less the drain, that start a fever
constexpr float FEVER_SECONDS = 5.0f;     // plus the glove's bonus, fixed when fever starts
constexpr float RUB_DRAIN_SHARE = 50.0f;  // a rub loses this fraction of the per-frame drain
constexpr float TORCH_FACTOR = 2.0f;

struct FactorRange {
    float min, max;  // both ends can be drawn
};

// The range a fever factor is drawn from: the upgrade raises it.
FactorRange FeverFactorRange(bool upgraded);
// The factor a hit uses: the drawn one times the glove's, during fever; 1 outside it.
float FeverFactor(bool inFever, float drawn, float gloveFeverFactor);
float TorchFactor(bool torchBurning, float gloveItemFactor);
float FeverLength(float gloveBonusSeconds);

// The gauge after a frame of rubbing: it gains the frame, less a share of the drain.
float GaugeAfterRub(float gauge, float deltaTime, float drain);
// The gauge after a frame of the play tick, which drains it while it holds anything.
float GaugeAfterDrain(float gauge, float deltaTime, float drain);
inline float GaugeShare(float gauge) { return gauge / GAUGE_FULL; }
inline bool GaugeIsFull(float gauge) { return gauge >= GAUGE_FULL; }

}  // namespace rules
