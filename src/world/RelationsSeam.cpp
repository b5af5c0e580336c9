/*
 * Gives the relation, alliance and combat members of GameManager and Country fixed answers that
 * keep no state. Setters drop their arguments, so a later query returns the same as before, and
 * the combat calls change no cell.
 */
#include "world/Country.h"
#include "world/GameManager.h"

// Placeholders until relations, alliances and combat arrive.

QString GameManager::get_relation(int a, int b) const {
    return a == b ? QStringLiteral("self") : QStringLiteral("unknown");
}
// Records no meeting: two different nations are still "unknown" to each other afterwards.
QString GameManager::establish_contact(int a, int b) { return get_relation(a, b); }
void GameManager::set_relation(int, int, const QString&) {}
double GameManager::get_favorability(int, int) const { return 0.0; }
void GameManager::adjust_favorability(int, int, double) {}
bool GameManager::is_in_peace_cooldown(int, int) const { return false; }
double GameManager::peace_cooldown_remaining(int, int) const { return 0.0; }
RelationsLists GameManager::get_relations_lists(int) const { return {}; }
int GameManager::get_alliance_id(int) const { return -1; }
QString GameManager::get_alliance_name(int) const { return QString(); }
std::vector<int> GameManager::get_alliance_members(int) const { return {}; }
void GameManager::set_alliance_name(int, const QString&) {}
void GameManager::_erase_nation_relations(int) {}
void GameManager::_reset_relations_state() {}
// The smaller id goes first, so both orders give one key: (7, 3) and (3, 7) become "3_7".
QString GameManager::pair_key(int a, int b) {
    return QStringLiteral("%1_%2").arg(std::min(a, b)).arg(std::max(a, b));
}

bool Country::player_initiate_attack(Country*) { return false; }
void Country::_attack(Country*) {}
// The plain attack value with no bonus applied; the defence below works the same way.
double Country::get_effective_attack() const { return attack; }
double Country::get_effective_defense() const { return defense; }
void Country::take_damage(double) {}
void Country::_breakthrough_capture(int, int, const QString&) {}
void Country::_area_capture_from(GridPos, int, const QString&) {}
// Null for every position, so a caller has to cope with getting no cell.
Country* Country::_claim_cell(GridPos) { return nullptr; }
void Country::_update_enchant_label() {}
void Country::_spawn_effect(const QString&, double) {}
void Country::_spawn_floating_text(const QString&, Rgb, double) {}
void Country::_spawn_explosion() {}
