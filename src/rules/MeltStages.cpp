/*
 * Turns hit points into a share and looks that share up in the row of bounds for the block's stage
 * count. Rows shorter than the widest are filled with zeros.
 */
#include "rules/MeltStages.h"

#include <array>
#include <cstddef>

namespace rules {

namespace {

// Rows by stage count 7..13; the bounds are 32-bit floats as designers wrote them.
constexpr std::array<std::array<float, MAX_STAGES - 1>, MAX_STAGES - MIN_STAGES + 1> STAGE_BOUNDS{{
    {0.90f, 0.70f, 0.40f, 0.20f, 0.05f, 0.0f},
    {0.85f, 0.60f, 0.45f, 0.30f, 0.15f, 0.05f, 0.0f},
    {0.90f, 0.70f, 0.55f, 0.40f, 0.25f, 0.15f, 0.05f, 0.0f},
    {0.90f, 0.80f, 0.65f, 0.50f, 0.35f, 0.25f, 0.15f, 0.05f, 0.0f},
    {0.90f, 0.80f, 0.65f, 0.50f, 0.40f, 0.30f, 0.20f, 0.10f, 0.05f, 0.0f},
    {0.90f, 0.75f, 0.68f, 0.60f, 0.50f, 0.40f, 0.30f, 0.20f, 0.10f, 0.05f, 0.0f},
    {0.92f, 0.83f, 0.72f, 0.65f, 0.57f, 0.50f, 0.40f, 0.30f, 0.20f, 0.10f, 0.05f, 0.0f},
}};

bool HasRow(int stageCount) { return stageCount >= MIN_STAGES && stageCount <= MAX_STAGES; }

}  // namespace

// The check keeps a level with no hit points from dividing by zero.
float HitPointShare(int hitPoints, int fullHitPoints) {
    return fullHitPoints > 0 ? static_cast<float>(hitPoints) / static_cast<float>(fullHitPoints) : 0.0f;
}

float StageLowerBound(int stageCount, int stage) {
    if (!HasRow(stageCount) || stage < 0 || stage >= MAX_STAGES - 1) return 0.0f;
    return STAGE_BOUNDS[static_cast<std::size_t>(stageCount - MIN_STAGES)][static_cast<std::size_t>(stage)];
}

// Bounds fall along a row, so the first one reached is the right stage: with 7 stages, a share of
// 0.5 misses 0.90 and 0.70 and gives stage 2. A share of 0 still matches the closing 0.0 bound,
// giving stage 5, not 6.
int MeltStage(int stageCount, float share) {
    if (!HasRow(stageCount)) return 0;
    const int shown = stageCount - 1;  // the last stage is kept for the clear
    for (int stage = 0; stage < shown; ++stage) {
        if (share >= StageLowerBound(stageCount, stage)) return stage;
    }
    return stageCount - 1;
}

}  // namespace rules
