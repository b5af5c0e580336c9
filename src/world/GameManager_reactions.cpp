#include "world/GameManager.h"

// Reactions of the world and its crises; filled in with those rules.

bool GameManager::_resource_tile_reaction(int, GridPos, const QString&, Country*&) { return false; }

void GameManager::convert_obsidian_to_crying(Country*) {}

int GameManager::revert_crying_obsidian_nation(int) { return 0; }

void GameManager::convert_coal_to_diamond_in_nether(Country*) {}

void GameManager::check_iron_crisis() {}

bool GameManager::convert_iron_to_copper(const QString&) { return false; }

void GameManager::check_lapis_redstone_ending() {}

void GameManager::_reconcile_grid_registry() {}
