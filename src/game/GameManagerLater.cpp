// GameManager: operations whose subsystems are still to be built (spawning, fever, the summoned
// attackers). Each is called from its real place and does nothing yet.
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
