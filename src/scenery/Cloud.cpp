/*
 * Swaps a cloud's picture set for that of the current background band, in a routine started by
 * SetTex.
 */
#include "scenery/Cloud.h"

#include "data/AssetManager.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/GameManager.h"

void Cloud::SetTex() { StartRoutine(Redress()); }

eng::Task<> Cloud::Redress() {
    // Reading backgroundNum before this wait would still give the old band.
    co_await eng::FixedStep{};
    const AssetManager* assets = AssetManager::gAssetManager;
    const GameManager* game = GameManager::gGameManager;
    if (!assets || !game) co_return;
    if (const auto* set = assets->GetSpCloud(game->backgroundNum)) spCloud = *set;
    if (spCloud.empty()) co_return;
    Dress(spCloud[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(spCloud.size())))]);
}
