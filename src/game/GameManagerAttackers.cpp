// GameManager: the summoned attackers (Santa, the penguin, the sun) and the items birds carry.
// Placeholders: each is called from its real place but has no effect yet.
#include "game/GameManager.h"

void GameManager::CreateItem(int) {}
// Sends every penguin off at 14.4; a placeholder while there are no penguins.
void GameManager::FarAwayPenguin() {}
void GameManager::ControlSanta() {}
void GameManager::ResetSanta() {}
