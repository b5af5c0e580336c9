#include "world/GameManager.h"

// Rain as the rules read it; answered by the weather service once it exists.
bool GameManager::is_raining() const { return false; }

void GameManager::_reset_weather() {}
