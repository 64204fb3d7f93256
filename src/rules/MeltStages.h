#pragma once
// Which melt stage of the block shows for the share of hit points left.
namespace rules {

constexpr int MIN_STAGES = 7;
constexpr int MAX_STAGES = 13;

// The share of hit points left, 0 for a level without hit points.
float HitPointShare(int hitPoints, int fullHitPoints);
// The first stage whose lower bound the share reaches; the last stage is kept for the clear, and
// a block whose stage count has no row shows only its intact stage.
int MeltStage(int stageCount, float share);
// The lower bound of one stage, for the stage counts MIN_STAGES .. MAX_STAGES; 0 past the row.
float StageLowerBound(int stageCount, int stage);

}  // namespace rules
