#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/GridSlotIndex.h"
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

namespace {

// The first of `lost` (container order) that touches `won`, else the
// first at the smallest |dx| + |dy| to any of `won`, every dimension folded
// onto one plane. This is what a scan of every pair, oldest first, stopping
// at the first touching pair, would choose; it costs the two lands' sizes
// instead of their product, which matters when two large nations far apart
// make peace.
Country* nearest_to(const std::vector<Country*>& lost, const std::vector<Country*>& won) {
    // The grid's own block index serves as a set of squares, without a
    // node to allocate per square.
    GridSlotIndex theirs;
    const auto has = [&](GridPos p) { return theirs.find(p) != GridSlotIndex::npos; };
    std::vector<GridPos> sources;
    sources.reserve(won.size());
    GridPos lo = won.front()->grid_pos, hi = lo;
    const auto widen = [&](GridPos p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (const Country* s : won) {
        if (!has(s->grid_pos)) sources.push_back(s->grid_pos);
        theirs.set(s->grid_pos, 0);
        widen(s->grid_pos);
    }
    for (Country* l : lost) {
        const GridPos p = l->grid_pos;
        if (has(p) || has({p.x + 1, p.y}) || has({p.x - 1, p.y}) || has({p.x, p.y + 1}) || has({p.x, p.y - 1}))
            return l;
        widen(p);
    }

    // Nothing touches. Distances from a breadth-first walk out of the
    // winner's squares over the rectangle around both lands are exact
    // (a shortest |dx| + |dy| path never leaves that rectangle); when the
    // rectangle is larger than the pairs, the pairs are cheaper.
    const long long w = static_cast<long long>(hi.x) - lo.x + 1;
    const long long h = static_cast<long long>(hi.y) - lo.y + 1;
    constexpr long long kMaxWalk = 1LL << 24;
    Country* chosen = nullptr;
    int best = INT_MAX;
    if (w * h > kMaxWalk || w * h > static_cast<long long>(lost.size()) * static_cast<long long>(won.size())) {
        for (Country* l : lost) {
            for (const Country* s : won) {
                const long long d = std::llabs(static_cast<long long>(l->grid_pos.x) - s->grid_pos.x) +
                                    std::llabs(static_cast<long long>(l->grid_pos.y) - s->grid_pos.y);
                if (d < best) {
                    best = static_cast<int>(std::min<long long>(d, INT_MAX - 1));
                    chosen = l;
                }
            }
        }
        return chosen;
    }
    const auto index = [&](GridPos p) {
        return static_cast<std::size_t>((static_cast<long long>(p.y) - lo.y) * w +
                                        (static_cast<long long>(p.x) - lo.x));
    };
    std::vector<int> dist(static_cast<std::size_t>(w * h), -1);
    std::vector<char> loser_square(static_cast<std::size_t>(w * h), 0);
    for (const Country* l : lost) loser_square[index(l->grid_pos)] = 1;
    std::vector<GridPos> queue;
    queue.reserve(sources.size());
    for (const GridPos& p : sources) {
        dist[index(p)] = 0;
        queue.push_back(p);
    }
    // The walk goes out ring by ring and ends with the ring that first
    // reaches one of the loser's squares: that ring is the smallest distance.
    int reached = INT_MAX;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const GridPos p = queue[head];
        const int next = dist[index(p)] + 1;
        if (next > reached) break;
        for (const GridPos q :
             {GridPos{p.x + 1, p.y}, GridPos{p.x - 1, p.y}, GridPos{p.x, p.y + 1}, GridPos{p.x, p.y - 1}}) {
            if (q.x < lo.x || q.x > hi.x || q.y < lo.y || q.y > hi.y || dist[index(q)] >= 0) continue;
            dist[index(q)] = next;
            if (loser_square[index(q)]) reached = next;
            queue.push_back(q);
        }
    }
    for (Country* l : lost)
        if (dist[index(l->grid_pos)] == reached) return l;
    return chosen;
}

}  // namespace

int GameManager::_cede_cells(int loser, int winner, int count) {
    GridManager& g = grid();
    int ceded = 0;
    for (int i = 0; i < count; ++i) {
        const std::vector<Country*> lost = get_nation_cells(loser);
        if (lost.empty()) break;
        const std::vector<Country*> won = get_nation_cells(winner);

        Country* chosen = won.empty() ? services_.random().pick(lost) : nearest_to(lost, won);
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
