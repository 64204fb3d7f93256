// GameManager: operations whose subsystems are still to be built (the summoned attackers). Each is
// called from its real place and does nothing yet.
#include "game/GameManager.h"

void GameManager::CreateItem(int) {}
// Penguins are not built yet; once they are, this sends every penguin off at 14.4.
void GameManager::FarAwayPenguin() {}
void GameManager::ControlSanta() {}
void GameManager::ResetSanta() {}
