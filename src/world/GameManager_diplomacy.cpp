#include <algorithm>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

// Every 8 s of game time the world is weighed: the registry healed, empty
// nations buried, the crises checked, and then every pair that has met looked
// at once. A relation change made here runs to the end, with every war it
// drags allies into, before the next pair is looked at.
void GameManager::_diplomacy_tick() {
    if (services_.engine().paused()) return;
    _reconcile_grid_ghosts();
    cleanup_dead_nations();
    check_iron_crisis();
    check_lapis_redstone_ending();

    const double fill = grid().get_fill_ratio();
    Random& random = services_.random();
    Log& log = services_.log();
    std::unordered_set<PairKey> handled;

    for (int a : relations.keys()) {
        const OrderedMap<int, Relation>* row = relations.find(a);
        if (!row) continue;
        for (int b : row->keys()) {
            if (!handled.insert(pair_key(a, b)).second) continue;
            // A peace earlier in this tick may have taken a nation's last cell.
            if (!is_registered(a) || !is_registered(b)) continue;

            const Relation rel = get_relation(a, b);
            if (rel == Relation::War) {
                _war_weariness(a, b);
            } else if (rel == Relation::Neutral) {
                if (fill > 0.85) {
                    if (random.randf() < 0.25) {
                        set_relation(a, b, Relation::War);
                        log.info(
                            QStringLiteral("[外交] 地图已被占满,国家%1与国家%2因资源紧张爆发战争")
                                .arg(a)
                                .arg(b));
                    }
                } else if (play_mode && (a == player_nation_id || b == player_nation_id)) {
                    adjust_favorability(a, b, 2.0);
                }
            } else if (rel == Relation::Ally) {
                if (random.randf() < 0.04) {
                    set_relation(a, b, Relation::War);
                    log.info(QStringLiteral("[外交] 国家%1背刺了盟友国家%2,宣战!").arg(a).arg(b));
                }
            }
        }
    }
}

void GameManager::_war_weariness(int a, int b) {
    for (int n : {a, b}) {
        const int cells = get_nation_cell_count(n);
        if (cells > get_peak_cells(n)) nations_.set_peak_cells(n, cells);
    }
    if (_auto_surrender(a, b)) return;
    if (_auto_surrender(b, a)) return;

    const auto started_at = war_start_time.find(pair_key(a, b));
    const double started = started_at == war_start_time.end() ? 0.0 : started_at->second;
    if ((sim_time_ms - started) / 1000.0 < MIN_WAR_DURATION) return;

    const double power_a = get_nation_power(a);
    const double power_b = get_nation_power(b);
    if (power_a == 0.0 || power_b == 0.0) return;

    const bool a_weaker = power_a < power_b;
    const int weaker = a_weaker ? a : b;
    const int stronger = a_weaker ? b : a;
    const double ratio = get_nation_power(weaker) / std::max(1.0, get_nation_power(stronger));

    double chance = 0.12;
    if (factions().get_faction(get_nation_faction(weaker)).peaceful) chance += 0.15;
    if (ratio < 0.4) chance += 0.2;
    if (services_.random().randf() < chance) _resolve_peace(weaker, stronger);
}
