#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

// Peace is always paid by the weaker side: in wealth when it is a merchant
// nation that can afford it, otherwise in land nearest to the winner.

QString GameManager::_faction_name_of(int nation_id) const {
    const FactionRecord& rec = factions().get_faction(get_nation_faction(nation_id));
    return rec.is_empty() ? QStringLiteral("?") : rec.name;
}

int GameManager::cede_count_for_ratio(double ratio) {
    // std::round takes halves away from zero.
    const double raw = std::round((1.0 - ratio) * MAX_CEDE_CELLS);
    return static_cast<int>(std::clamp(raw, 1.0, static_cast<double>(MAX_CEDE_CELLS)));
}

void GameManager::_resolve_peace(int weaker, int stronger) {
    Log& log = services_.log();
    const QString w_name = _faction_name_of(weaker);
    const QString& key = factions().get_faction(get_nation_faction(weaker)).key;
    const bool merchant = key == QLatin1String("emerald") || key == QLatin1String("quartz");
    if (merchant && get_emerald_wealth(weaker) >= EMERALD_PEACE_COST) {
        emerald_wealth.set(weaker, get_emerald_wealth(weaker) - EMERALD_PEACE_COST);
        set_relation(weaker, stronger, QStringLiteral("neutral"));
        log.info(QStringLiteral("[求和] %1国家%2 送上大量财富向国家%3 求和,未割让领土")
                     .arg(w_name)
                     .arg(weaker)
                     .arg(stronger));
        log.info(QStringLiteral("[外交] 国家%1(%2) 求和成功,与国家%3 战争结束 -> 中立")
                     .arg(weaker)
                     .arg(w_name)
                     .arg(stronger));
        return;
    }

    const double ratio = get_nation_power(weaker) / std::max(1.0, get_nation_power(stronger));
    _cede_cells(weaker, stronger, cede_count_for_ratio(ratio));

    if (get_nation_cell_count(weaker) == 0) {
        log.info(QStringLiteral("[外交] 国家%1(%2) 割地求和后领土耗尽,国家宣告灭亡")
                     .arg(weaker)
                     .arg(w_name));
        remove_nation(weaker);
        return;
    }
    set_relation(weaker, stronger, QStringLiteral("neutral"));
    log.info(QStringLiteral("[外交] 国家%1(%2) 求和成功,与国家%3 战争结束 -> 中立")
                 .arg(weaker)
                 .arg(w_name)
                 .arg(stronger));
}

int GameManager::_cede_cells(int loser, int winner, int count) {
    GridManager& g = grid();
    int ceded = 0;
    for (int i = 0; i < count; ++i) {
        const std::vector<Country*> lost = get_nation_cells(loser);
        if (lost.empty()) break;
        const std::vector<Country*> won = get_nation_cells(winner);

        Country* chosen = nullptr;
        if (won.empty()) {
            chosen = services_.random().pick(lost);
        } else {
            // Oldest first on both sides; the first touching cell wins, so
            // the scan usually ends long before it has seen every pair.
            int best = INT_MAX;
            for (Country* l : lost) {
                for (Country* s : won) {
                    const int d = std::abs(l->grid_pos.x - s->grid_pos.x) +
                                  std::abs(l->grid_pos.y - s->grid_pos.y);
                    if (d < best) {
                        best = d;
                        chosen = l;
                        if (best <= 1) break;
                    }
                }
                if (best <= 1) break;
            }
        }

        const GridPos pos = chosen->grid_pos;
        const int dim = chosen->dimension;
        chosen->_die();
        const int faction = nation_faction.value(winner, 0);
        // The new cell is made the way every cell is, in the dimension in
        // view; a cell in another dimension has the grid moved there and back.
        const int viewed = g.current_dimension();
        if (dim != viewed) g.switch_dimension(dim);
        spawn_country(pos, faction, winner);
        if (dim != viewed) g.switch_dimension(viewed);
        ++ceded;
    }
    if (ceded > 0)
        services_.log().info(QStringLiteral("[求和] 国家%1 向国家%2 割让了离对方最近的%3格领土")
                                 .arg(loser)
                                 .arg(winner)
                                 .arg(ceded));
    return ceded;
}

void GameManager::gift_land(int from_nation, int to_nation, int count) {
    _cede_cells(from_nation, to_nation, count);
}

void GameManager::sue_for_peace(int a, int b) {
    if (get_relation(a, b) != QLatin1String("war")) return;
    if (get_nation_cell_count(a) == 0 || get_nation_cell_count(b) == 0) {
        set_relation(a, b, QStringLiteral("neutral"));
        return;
    }
    if (get_nation_power(a) < get_nation_power(b))
        _resolve_peace(a, b);
    else
        _resolve_peace(b, a);
}

bool GameManager::_auto_surrender(int n, int e) {
    const int peak = get_peak_cells(n);
    const int current = get_nation_cell_count(n);
    if (peak <= 0 || current > AUTO_SURRENDER_RATIO * peak) return false;
    services_.log().info(QStringLiteral("[求和] 国家%1 领土损失超过70%(巅峰%2格,现存%3格),自动投降")
                             .arg(n)
                             .arg(peak)
                             .arg(current));
    _resolve_peace(n, e);
    return true;
}
