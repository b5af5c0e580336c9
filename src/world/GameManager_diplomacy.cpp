#include "engine/Engine.h"
#include "world/GameManager.h"
#include "world/Services.h"

// The weighing of wars and peace every 8 s; the steps after the cleanup
// (crises, the ending, the pairs) come with the diplomacy rules.
void GameManager::_diplomacy_tick() {
    if (services_.engine().paused()) return;
    _reconcile_grid_registry();
    cleanup_dead_nations();
}
