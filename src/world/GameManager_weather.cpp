/*
 * Forwards rain queries and weather resets to the shared weather service.
 */
#include "world/GameManager.h"
#include "world/Services.h"
#include "world/Weather.h"

bool GameManager::is_raining() const {
    return services_.weather().is_raining();
}

void GameManager::_reset_weather() {
    services_.weather().reset_weather();
}
