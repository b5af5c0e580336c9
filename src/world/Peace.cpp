#include "world/Peace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <vector>

#include "engine/Random.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/GridSlotIndex.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

// Peace is always paid by the weaker side: in wealth when it is a merchant
// nation that can afford it, otherwise in land nearest to the winner.

int Peace::cede_count_for_ratio(double ratio) {
    // std::round takes halves away from zero.
    const double raw = std::round((1.0 - ratio) * tune::peace::MAX_CEDE_CELLS);
    return static_cast<int>(std::clamp(raw, 1.0, static_cast<double>(tune::peace::MAX_CEDE_CELLS)));
}

void Peace::make_peace(int weaker, int stronger) {
    GameManager& gm = game_;
    Nations& nations = gm.nations();
    Diplomacy& diplomacy = gm.diplomacy();
    WorldEvents& events = gm.services().events();
    // A surrender keeps its own reason whatever the terms.
    const bool surrender = events.cause() == RelationCause::Surrender;
    if (is_merchant(nations.faction_of(weaker)) && nations.wealth(weaker) >= tune::peace::EMERALD_PEACE_COST) {
        nations.set_wealth(weaker, nations.wealth(weaker) - tune::peace::EMERALD_PEACE_COST);
        {
            WorldEvents::CauseScope why(events, surrender ? RelationCause::Surrender : RelationCause::PeaceByWealth);
            diplomacy.set_relation(weaker, stronger, Relation::Neutral);
        }
        events.publish(WorldEvent::peace_made(weaker, stronger, PeaceTerms::Wealth, 0));
        return;
    }

    const double ratio = gm.get_nation_power(weaker) / std::max(1.0, gm.get_nation_power(stronger));
    const int ceded = cede_land(weaker, stronger, cede_count_for_ratio(ratio));

    if (gm.cells().nation_cell_count(weaker) == 0) {
        events.publish(WorldEvent::peace_made(weaker, stronger, PeaceTerms::Annexed, ceded));
        gm.remove_nation(weaker);
        return;
    }
    {
        WorldEvents::CauseScope why(events, surrender ? RelationCause::Surrender : RelationCause::PeaceByLand);
        diplomacy.set_relation(weaker, stronger, Relation::Neutral);
    }
    events.publish(WorldEvent::peace_made(weaker, stronger, PeaceTerms::Land, ceded));
}

namespace {

// Square -> slot over the rectangle around a set of squares, an array entry
// a square: every peace between two nations indexes both lands, and on a
// large map the block index's look-ups were most of the search. Land too
// scattered for an array of its rectangle keeps the block index.
class SquareSlots {
public:
    static constexpr std::size_t npos = GridSlotIndex::npos;

    SquareSlots() = default;
    explicit SquareSlots(const std::vector<GridPos>& squares) {
        if (squares.empty()) return;
        GridPos lo = squares.front(), hi = squares.front();
        for (const GridPos& p : squares) {
            lo = GridPos{std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = GridPos{std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const long long w = static_cast<long long>(hi.x) - lo.x + 1, h = static_cast<long long>(hi.y) - lo.y + 1;
        if (w * h > kMaxDense) {
            sparse_ = true;
            return;
        }
        lo_ = lo;
        w_ = w;
        h_ = h;
        slots_.assign(static_cast<std::size_t>(w * h), kNone);
    }
    std::size_t find(GridPos p) const {
        if (sparse_) return index_.find(p);
        const long long x = static_cast<long long>(p.x) - lo_.x, y = static_cast<long long>(p.y) - lo_.y;
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return npos;
        const std::uint32_t v = slots_[static_cast<std::size_t>(y * w_ + x)];
        return v == kNone ? npos : v;
    }
    // `p` must be one of the squares the index was made for.
    void set(GridPos p, std::size_t slot) {
        if (sparse_) return index_.set(p, slot);
        slots_[static_cast<std::size_t>((static_cast<long long>(p.y) - lo_.y) * w_ + (p.x - lo_.x))] =
            static_cast<std::uint32_t>(slot);
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    static constexpr long long kMaxDense = 1LL << 20;
    bool sparse_ = false;
    GridSlotIndex index_;
    GridPos lo_{};
    long long w_ = 0, h_ = 0;
    std::vector<std::uint32_t> slots_;
};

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
// winner's, which can only bring the rest nearer). While the loser's land
// touches the winner's, only touching matters: a ceded square makes
// touching the loser's cells on it and beside it, found through an index of
// the loser's squares, and the first touching cell in container order is
// the top of a heap; a peace between two large nations then costs the two
// lands once, not once for every cell ceded.
class CessionSearch {
public:
    CessionSearch(const std::vector<Country*>& lost, const std::vector<Country*>& won) : lost_(lost) {
        pos_.resize(lost.size());
        dist_.assign(lost.size(), kUnknown);
        // The cells lie all over memory: those a few places ahead are asked
        // for while the current one is read.
        for (std::size_t i = 0; i < lost.size(); ++i) {
            if (i + kAhead < lost.size()) __builtin_prefetch(lost[i + kAhead]);
            pos_[i] = lost[i]->grid_pos();
        }
        won_.resize(won.size());
        for (std::size_t i = 0; i < won.size(); ++i) {
            if (i + kAhead < won.size()) __builtin_prefetch(won[i + kAhead]);
            won_[i] = won[i]->grid_pos();
        }
        // The grid's own block index serves as a set of squares, without a
        // node to allocate per square. A square of the loser's may hold a
        // cell of each dimension: its index names the first, and each cell
        // the next one on its square.
        SquareSlots theirs(won_);
        for (const GridPos& p : won_) theirs.set(p, 0);
        ours_ = SquareSlots(pos_);
        next_here_.assign(pos_.size(), kNone);
        for (std::size_t i = pos_.size(); i-- > 0;) {
            const std::size_t first = ours_.find(pos_[i]);
            next_here_[i] = first == SquareSlots::npos ? kNone : first;
            ours_.set(pos_[i], i);
        }
        const auto has = [&](GridPos p) { return theirs.find(p) != SquareSlots::npos; };
        for (std::size_t i = 0; i < pos_.size(); ++i) {
            const GridPos p = pos_[i];
            if (has(p) || has({p.x + 1, p.y}) || has({p.x - 1, p.y}) || has({p.x, p.y + 1}) || has({p.x, p.y - 1}))
                nearer(i, 1);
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
        if (exact_) {
            for (std::size_t i = 0; i < pos_.size(); ++i) {
                if (!lost_[i]) continue;
                nearer(i, std::llabs(static_cast<long long>(pos_[i].x) - p.x) +
                              std::llabs(static_cast<long long>(pos_[i].y) - p.y));
            }
            return;
        }
        // Until a distance is needed only touching is kept: the loser's
        // cells on the square and beside it.
        const GridPos around[] = {p, {p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (const GridPos& q : around) {
            const std::size_t first = ours_.find(q);
            if (first == SquareSlots::npos) continue;
            for (std::size_t i = first; i != kNone; i = next_here_[i])
                if (lost_[i]) nearer(i, q == p ? 0 : 1);
        }
    }

private:
    // A distance not yet measured (only touching cells are known until the
    // first cell that touches nothing has to be chosen).
    static constexpr long long kUnknown = LLONG_MAX;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kAhead = 8;

    void nearer(std::size_t i, long long d) {
        if (d >= dist_[i]) return;
        if (dist_[i] > 1 && d <= 1) touching_.push(i);
        dist_[i] = d;
    }
    std::size_t first_touching() {
        while (!touching_.empty() && !lost_[touching_.top()]) touching_.pop();
        return touching_.empty() ? kNone : touching_.top();
    }
    Country* take(std::size_t i) {
        Country* c = lost_[i];
        lost_[i] = nullptr;
        --left_;
        return c;
    }

    // Every remaining cell's distance to the winner's land. It is measured
    // over the rectangle around the loser's remaining cells only: a
    // winner's square outside it counts as the nearest square of its edge,
    // plus the way from there (for |dx| + |dy| that is the same distance),
    // so two sprawling lands cost the smaller one's rectangle, not the
    // whole map. When the rectangle is larger than the pairs, the pairs are
    // cheaper.
    void measure() {
        exact_ = true;
        GridPos lo{}, hi{};
        bool any = false;
        for (std::size_t i = 0; i < pos_.size(); ++i) {
            if (!lost_[i]) continue;
            const GridPos p = pos_[i];
            lo = any ? GridPos{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
            hi = any ? GridPos{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
            any = true;
        }
        if (!any) return;
        const long long w = static_cast<long long>(hi.x) - lo.x + 1;
        const long long h = static_cast<long long>(hi.y) - lo.y + 1;
        constexpr long long kMaxArea = 1LL << 24;
        if (w * h > kMaxArea || w * h > static_cast<long long>(left_) * static_cast<long long>(won_.size())) {
            for (std::size_t i = 0; i < pos_.size(); ++i) {
                if (!lost_[i]) continue;
                for (const GridPos& s : won_)
                    nearer(i, std::llabs(static_cast<long long>(pos_[i].x) - s.x) +
                                  std::llabs(static_cast<long long>(pos_[i].y) - s.y));
            }
            return;
        }
        const auto W = static_cast<std::size_t>(w), H = static_cast<std::size_t>(h);
        // Far beyond any distance in play (coordinates stay within a few
        // thousand squares); a farther winner's square is no nearer than it.
        constexpr long long kFar = 1LL << 40;
        std::vector<long long> dist(W * H, kFar);
        for (const GridPos& p : won_) {
            const long long cx = std::clamp<long long>(p.x, lo.x, hi.x);
            const long long cy = std::clamp<long long>(p.y, lo.y, hi.y);
            long long& at = dist[static_cast<std::size_t>((cy - lo.y) * w + (cx - lo.x))];
            at = std::min(at, std::llabs(p.x - cx) + std::llabs(p.y - cy));
        }
        // Two sweeps over the rectangle, down-right then up-left, give every
        // square its |dx| + |dy| to the nearest of the winner's squares.
        for (std::size_t y = 0; y < H; ++y) {
            long long* row = dist.data() + y * W;
            const long long* above = y > 0 ? row - W : nullptr;
            for (std::size_t x = 0; x < W; ++x) {
                long long v = row[x];
                if (x > 0) v = std::min(v, row[x - 1] + 1);
                if (above) v = std::min(v, above[x] + 1);
                row[x] = v;
            }
        }
        for (std::size_t y = H; y-- > 0;) {
            long long* row = dist.data() + y * W;
            const long long* below = y + 1 < H ? row + W : nullptr;
            for (std::size_t x = W; x-- > 0;) {
                long long v = row[x];
                if (x + 1 < W) v = std::min(v, row[x + 1] + 1);
                if (below) v = std::min(v, below[x] + 1);
                row[x] = v;
            }
        }
        for (std::size_t i = 0; i < pos_.size(); ++i)
            if (lost_[i])
                nearer(i, dist[static_cast<std::size_t>((static_cast<long long>(pos_[i].y) - lo.y) * w +
                                                        (static_cast<long long>(pos_[i].x) - lo.x))]);
    }

    std::vector<Country*> lost_;  // none once ceded
    std::vector<GridPos> pos_;
    std::vector<long long> dist_;
    SquareSlots ours_;                    // square -> the first of the loser's cells there
    std::vector<std::size_t> next_here_;  // the next of the loser's cells on the same square
    // Every cell that came to touch the winner's land, least first (taken
    // ones leave when they reach the top).
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> touching_;
    std::vector<GridPos> won_;
    std::size_t left_ = lost_.size();
    bool exact_ = false;
};

}  // namespace

int Peace::cede_land(int loser, int winner, int count) {
    GameManager& gm = game_;
    GridManager& g = gm.grid();
    WorldEvents& events = gm.services().events();
    const auto changes = [&gm] { return gm.cells().countries_root() ? gm.cells().countries_root()->changes() : 0; };
    int ceded = 0;
    std::optional<CessionSearch> search;
    std::uint64_t expected_changes = 0;
    for (int i = 0; i < count; ++i) {
        // Anything else that changed the land (a crisis set off by a death,
        // a reaction of the new cell) and the search starts again.
        if (search && (!gm.cells().countries_root() || changes() != expected_changes)) search.reset();
        Country* chosen = nullptr;
        if (search) {
            if (search->empty()) break;
            chosen = search->next();
        } else {
            const std::vector<Country*> lost = gm.cells().nation_cells(loser);
            if (lost.empty()) break;
            const std::vector<Country*> won = gm.cells().nation_cells(winner);
            if (won.empty()) {
                chosen = gm.services().random().pick(lost);
            } else {
                search.emplace(lost, won);
                chosen = search->next();
            }
        }
        const GridPos pos = chosen->grid_pos();
        const int dim = chosen->dimension();
        const std::uint64_t before = changes();
        chosen->die();
        const Faction faction = gm.nations().faction_or(winner, Faction::Diamond);
        const int from = chosen->nation_id();
        // The new cell is made the way every cell is, in the dimension in
        // view; a cell in another dimension has the grid moved there and back.
        const int viewed = g.current_dimension();
        if (dim != viewed) g.switch_dimension(dim);
        Country* gained = gm.cells().spawn_country(pos, faction, winner);
        if (dim != viewed) g.switch_dimension(viewed);
        if (gained && events.listening(WorldEventKind::CellTaken))
            events.publish(WorldEvent::cell_taken(dim, pos, from, winner, CaptureCause::Cession));
        ++ceded;
        // The search follows only the one cell out and the one cell in.
        if (search && gained && gm.cells().countries_root() && changes() == before + 2) {
            search->won(pos);
            expected_changes = before + 2;
        } else {
            search.reset();
        }
    }
    if (ceded > 0) events.publish(WorldEvent::land_ceded(loser, winner, ceded));
    return ceded;
}

void Peace::sue_for_peace(int a, int b) {
    GameManager& gm = game_;
    Diplomacy& diplomacy = gm.diplomacy();
    if (diplomacy.relation(a, b) != Relation::War) return;
    if (gm.cells().nation_cell_count(a) == 0 || gm.cells().nation_cell_count(b) == 0) {
        // Nothing left to pay with: the war just ends.
        WorldEvents::CauseScope why(gm.services().events(), RelationCause::PeaceByLand);
        diplomacy.set_relation(a, b, Relation::Neutral);
        return;
    }
    if (gm.get_nation_power(a) < gm.get_nation_power(b))
        make_peace(a, b);
    else
        make_peace(b, a);
}

bool Peace::auto_surrender(int n, int e) {
    const int peak = game_.nations().peak_cells(n);
    const int current = game_.cells().nation_cell_count(n);
    if (peak <= 0 || current > tune::peace::AUTO_SURRENDER_RATIO * peak) return false;
    WorldEvents& events = game_.services().events();
    events.publish(WorldEvent::surrendered(n, e, current, peak));
    WorldEvents::CauseScope why(events, RelationCause::Surrender);
    make_peace(n, e);
    return true;
}
