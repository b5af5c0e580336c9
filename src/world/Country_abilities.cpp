#include "world/Country.h"

// Battle abilities arrive with their own rules; until then every attack is a
// plain duel.
void Country::_trigger_ability(Country*) {}
