#include "world/GameManager.h"

// The sculk vein's claim; filled in with the sculk abilities.
void GameManager::sculk_claim_cell(Country*, int) {}
