#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/CountriesRoot.h"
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
    if (is_merchant(get_nation_faction(weaker)) && get_emerald_wealth(weaker) >= EMERALD_PEACE_COST) {
        nations_.set_wealth(weaker, get_emerald_wealth(weaker) - EMERALD_PEACE_COST);
        set_relation(weaker, stronger, Relation::Neutral);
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
    set_relation(weaker, stronger, Relation::Neutral);
    log.info(QStringLiteral("[外交] 国家%1(%2) 求和成功,与国家%3 战争结束 -> 中立")
                 .arg(weaker)
                 .arg(w_name)
                 .arg(stronger));
}

namespace {

// Which of the loser's cells goes next when land is ceded: the first of its
// cells (container order) that touches the winner's land, else the first at
// the smallest |dx| + |dy| to any of the winner's squares, every dimension
// folded onto one plane. This is what a scan of every pair, oldest first,
// stopping at the first touching pair, would choose; it costs the two lands'
// sizes instead of their product, which matters when two large nations far
// apart make peace.
//
// Up to twenty cells change hands in one peace. The search is made once and
// then kept in step with each cell ceded (a ceded square becomes the
// winner's, which can only bring the rest nearer), so twenty cells cost
// little more than one.
class CessionSearch {
public:
    CessionSearch(const std::vector<Country*>& lost, const std::vector<Country*>& won) : lost_(lost) {
        pos_.reserve(lost.size());
        dist_.assign(lost.size(), kUnknown);
        for (const Country* l : lost) pos_.push_back(l->grid_pos);
        won_.reserve(won.size());
        for (const Country* s : won) won_.push_back(s->grid_pos);
        // The grid's own block index serves as a set of squares, without a
        // node to allocate per square.
        GridSlotIndex theirs;
        for (const GridPos& p : won_) theirs.set(p, 0);
        const auto has = [&](GridPos p) { return theirs.find(p) != GridSlotIndex::npos; };
        for (std::size_t i = 0; i < pos_.size(); ++i) {
            const GridPos p = pos_[i];
            if (has(p) || has({p.x + 1, p.y}) || has({p.x - 1, p.y}) || has({p.x, p.y + 1}) || has({p.x, p.y - 1}))
                dist_[i] = 1;
        }
    }

    bool empty() const { return left_ == 0; }

    // The cell to cede next; the search must not be empty.
    Country* next() {
        if (const std::size_t t = first_touching(); t != kNone) return take(t);
        if (!exact_) measure();
        std::size_t chosen = kNone;
        for (std::size_t i = 0; i < pos_.size(); ++i) {
            if (lost_[i] && (chosen == kNone || dist_[i] < dist_[chosen])) chosen = i;
        }
        return take(chosen);
    }

    // The square just ceded is now the winner's.
    void won(GridPos p) {
        won_.push_back(p);
        for (std::size_t i = 0; i < pos_.size(); ++i) {
            if (!lost_[i]) continue;
            const long long d = std::llabs(static_cast<long long>(pos_[i].x) - p.x) +
                                std::llabs(static_cast<long long>(pos_[i].y) - p.y);
            if (d < dist_[i]) dist_[i] = d;
        }
    }

private:
    // A distance not yet measured (only touching cells are known until the
    // first cell that touches nothing has to be chosen).
    static constexpr long long kUnknown = LLONG_MAX;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t first_touching() const {
        for (std::size_t i = 0; i < pos_.size(); ++i)
            if (lost_[i] && dist_[i] <= 1) return i;
        return kNone;
    }
    Country* take(std::size_t i) {
        Country* c = lost_[i];
        lost_[i] = nullptr;
        --left_;
        return c;
    }

    // Every remaining cell's distance to the winner's land, measured over
    // the rectangle around both lands (a shortest |dx| + |dy| path never
    // leaves it); when the rectangle is larger than the pairs, the pairs are
    // cheaper.
    void measure() {
        exact_ = true;
        GridPos lo = won_.front(), hi = lo;
        const auto widen = [&](GridPos p) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        };
        for (const GridPos& p : won_) widen(p);
        for (std::size_t i = 0; i < pos_.size(); ++i)
            if (lost_[i]) widen(pos_[i]);
        const long long w = static_cast<long long>(hi.x) - lo.x + 1;
        const long long h = static_cast<long long>(hi.y) - lo.y + 1;
        constexpr long long kMaxArea = 1LL << 24;
        if (w * h > kMaxArea || w * h > static_cast<long long>(left_) * static_cast<long long>(won_.size())) {
            for (std::size_t i = 0; i < pos_.size(); ++i) {
                if (!lost_[i]) continue;
                for (const GridPos& s : won_) {
                    const long long d = std::llabs(static_cast<long long>(pos_[i].x) - s.x) +
                                        std::llabs(static_cast<long long>(pos_[i].y) - s.y);
                    dist_[i] = std::min(dist_[i], d);
                }
            }
            return;
        }
        const auto index = [&](GridPos p) {
            return static_cast<std::size_t>((static_cast<long long>(p.y) - lo.y) * w +
                                            (static_cast<long long>(p.x) - lo.x));
        };
        // Two sweeps over the rectangle, down-right then up-left, give every
        // square its |dx| + |dy| to the nearest of the winner's squares.
        const auto W = static_cast<std::size_t>(w), H = static_cast<std::size_t>(h);
        const int far = static_cast<int>(w + h);
        std::vector<int> dist(W * H, far);
        for (const GridPos& p : won_) dist[index(p)] = 0;
        for (std::size_t y = 0; y < H; ++y) {
            int* row = dist.data() + y * W;
            const int* above = y > 0 ? row - W : nullptr;
            for (std::size_t x = 0; x < W; ++x) {
                int v = row[x];
                if (x > 0) v = std::min(v, row[x - 1] + 1);
                if (above) v = std::min(v, above[x] + 1);
                row[x] = v;
            }
        }
        for (std::size_t y = H; y-- > 0;) {
            int* row = dist.data() + y * W;
            const int* below = y + 1 < H ? row + W : nullptr;
            for (std::size_t x = W; x-- > 0;) {
                int v = row[x];
                if (x + 1 < W) v = std::min(v, row[x + 1] + 1);
                if (below) v = std::min(v, below[x] + 1);
                row[x] = v;
            }
        }
        for (std::size_t i = 0; i < pos_.size(); ++i)
            if (lost_[i]) dist_[i] = dist[index(pos_[i])];
    }

    std::vector<Country*> lost_;  // none once ceded
    std::vector<GridPos> pos_;
    std::vector<long long> dist_;
    std::vector<GridPos> won_;
    std::size_t left_ = lost_.size();
    bool exact_ = false;
};

}  // namespace

int GameManager::_cede_cells(int loser, int winner, int count) {
    GridManager& g = grid();
    int ceded = 0;
    std::optional<CessionSearch> search;
    std::uint64_t expected_changes = 0;
    for (int i = 0; i < count; ++i) {
        // Anything else that changed the land (a crisis set off by a death,
        // a reaction of the new cell) and the search starts again.
        if (search && (!countries_root_ || countries_root_->changes() != expected_changes)) search.reset();
        Country* chosen = nullptr;
        if (search) {
            if (search->empty()) break;
            chosen = search->next();
        } else {
            const std::vector<Country*> lost = get_nation_cells(loser);
            if (lost.empty()) break;
            const std::vector<Country*> won = get_nation_cells(winner);
            if (won.empty()) {
                chosen = services_.random().pick(lost);
            } else {
                search.emplace(lost, won);
                chosen = search->next();
            }
        }
        const GridPos pos = chosen->grid_pos;
        const int dim = chosen->dimension;
        const std::uint64_t before = countries_root_ ? countries_root_->changes() : 0;
        chosen->_die();
        const Faction faction = nations_.faction_or(winner, Faction::Diamond);
        // The new cell is made the way every cell is, in the dimension in
        // view; a cell in another dimension has the grid moved there and back.
        const int viewed = g.current_dimension();
        if (dim != viewed) g.switch_dimension(dim);
        Country* gained = spawn_country(pos, faction, winner);
        if (dim != viewed) g.switch_dimension(viewed);
        ++ceded;
        // The search follows only the one cell out and the one cell in.
        if (search && gained && countries_root_ && countries_root_->changes() == before + 2) {
            search->won(pos);
            expected_changes = before + 2;
        } else {
            search.reset();
        }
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
    if (get_relation(a, b) != Relation::War) return;
    if (get_nation_cell_count(a) == 0 || get_nation_cell_count(b) == 0) {
        set_relation(a, b, Relation::Neutral);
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
