// GameManager: spawning the passing creatures, the fever drain and the summoned attackers.
// Placeholders: each is already called from its real place but has no effect yet.
#include "game/GameManager.h"

void GameManager::ControlCreature() {}
void GameManager::CreateCreature(int, int) {}
void GameManager::CreateItem(int) {}
void GameManager::FarAwayBird() {}
void GameManager::FarAwayPenguin() {}
void GameManager::FarAwayBear() {}
void GameManager::CheckFever() {}
void GameManager::ControlSanta() {}
void GameManager::ResetSanta() {}
