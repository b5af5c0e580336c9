/*
 * Seats a set of nations on free land and founds them in the world. run collects the free squares
 * of the dimension in view, hands them to plan, and passes a plan without an error on to apply.
 * plan touches nothing in the world: it works on the list alone and reports failure through the
 * plan's error. apply then founds the nations first, because filling the land and declaring the
 * wars both need their ids.
 */
#include "world/QuickStart.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/LandNoise.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

namespace {

// Random sequential placement fills about half of the land with the
// circles a spacing of 0.8 * sqrt(area / n) draws; wider rarely succeeds.
constexpr double SPREAD = 0.8;
// Applied before rounding down, so the spacing drops by at least one square each time: 8, 7, 6, 5
// and so on to 1.
constexpr double SHRINK = 0.9;
constexpr int TRIES_PER_SEAT = 60;
// Rounds at one spacing before it is given up (or, when spread as far as
// the land allows, narrowed).
constexpr int ROUNDS = 6;

// Compares squared distances, which avoids a square root. A distance of exactly d passes: for d =
// 5, an offset of (3, 4) gives 25, which is not below 25. With d = 1 only the very same square is
// refused.
bool far_enough(const std::vector<QuickStartSeat>& seats, GridPos p, long long d2) {
    for (const QuickStartSeat& s : seats) {
        const long long dx = s.pos.x - p.x, dy = s.pos.y - p.y;
        if (dx * dx + dy * dy < d2) return false;
    }
    return true;
}

}  // namespace

QuickStartPlan QuickStart::plan(const std::vector<GridPos>& free_land, int faction_count,
                                const QuickStartOptions& options) {
    QuickStartPlan out;
    const int n = options.nations;
    if (n < MIN_NATIONS || n > MAX_NATIONS) {
        out.error =
            QCoreApplication::translate("QuickStart", "国家数量须在%1到%2之间").arg(MIN_NATIONS).arg(MAX_NATIONS);
        return out;
    }
    // Keeps each known faction once, since no two nations may share one. A list holding nothing
    // but unusable entries leaves the pool empty and fails the size check below; only an empty
    // list stands for all factions.
    std::vector<Faction> pool;
    for (Faction f : options.factions)
        if (f != Faction::None && faction_id(f) < faction_count && std::find(pool.begin(), pool.end(), f) == pool.end())
            pool.push_back(f);
    if (options.factions.empty())
        for (int f = 0; f < faction_count; ++f) pool.push_back(faction_from_id(f));
    if (static_cast<int>(pool.size()) < n) {
        out.error = QCoreApplication::translate("QuickStart", "选择的阵营不够%n个国家", nullptr, n);
        return out;
    }
    if (static_cast<int>(free_land.size()) < n) {
        out.error = QCoreApplication::translate("QuickStart", "空地不够%n个国家", nullptr, n);
        return out;
    }
    // The shuffle and the seats share this one stream, so adding, removing or reordering a draw
    // changes the plan a seed gives.
    LandRandom draws(options.seed ^ 0x71756963ull);
    for (std::size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[static_cast<std::size_t>(draws.below(static_cast<int>(i)))]);

    const bool fixed = options.min_distance > 0;
    // For example, 1000 free squares and 10 nations give 0.8 * sqrt(100) = 8. The floor of 1 keeps
    // crowded land from starting at a spacing of 0, which would let two seats share a square.
    double spacing =
        fixed ? options.min_distance : std::max(1.0, std::floor(SPREAD * std::sqrt(double(free_land.size()) / n)));
    const int land = static_cast<int>(free_land.size());
    std::vector<QuickStartSeat> seats;
    for (;;) {
        const auto d = static_cast<long long>(spacing);
        for (int round = 0; round < ROUNDS; ++round) {
            seats.clear();
            // The limit on draws ends a round whose early seats block the rest; the next round
            // starts over with no seats.
            for (int t = 0; t < TRIES_PER_SEAT * n && static_cast<int>(seats.size()) < n; ++t) {
                const GridPos p = free_land[static_cast<std::size_t>(draws.below(land))];
                // The seat count before the push picks the faction, so seats follow the shuffled
                // pool in order. The index stays below n, which the pool size check covers.
                if (far_enough(seats, p, d * d)) seats.push_back({p, pool[seats.size()]});
            }
            if (static_cast<int>(seats.size()) == n) {
                out.seats = std::move(seats);
                out.min_distance = static_cast<int>(d);
                return out;
            }
        }
        // A distance the player asked for is never narrowed; the plan fails instead.
        if (fixed) {
            out.error = QCoreApplication::translate("QuickStart", "陆地放不下%n个相距至少%1格的国家", nullptr, n)
                            .arg(options.min_distance);
            return out;
        }
        if (d <= 1) break;
        spacing = std::max(1.0, std::floor(spacing * SHRINK));
    }
    // Spacing 1 only asks for squares of their own: take distinct ones.
    std::vector<GridPos> left = free_land;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(draws.below(static_cast<int>(left.size())));
        seats.push_back({left[k], pool[static_cast<std::size_t>(i)]});
        left[k] = left.back();
        left.pop_back();
    }
    out.seats = std::move(seats);
    out.min_distance = 1;
    return out;
}

std::vector<int> QuickStart::apply(GameManager& game, GridManager& grid, const QuickStartPlan& plan,
                                   const QuickStartOptions& options) {
    std::vector<int> nations;
    if (!plan.ok()) return nations;
    const int dim = grid.current_dimension();
    std::vector<const QuickStartSeat*> placed;
    for (const QuickStartSeat& s : plan.seats) {
        // A square may have been taken since the plan was made. Such a seat is skipped, so fewer
        // nations than planned can come back.
        if (!grid.is_cell_empty_in_dim(dim, s.pos)) continue;
        if (Country* c = game.place_new_country_at(s.pos, s.faction)) {
            // nations and placed grow together: index i means the same nation in both, and the
            // fill below relies on that.
            nations.push_back(c->nation_id());
            placed.push_back(&s);
        }
    }
    if (options.fill && !placed.empty()) {
        // Each nation takes the free land it reaches first, growing over
        // the land square by square as its cells would; what no nation can
        // reach (an island of its own) goes to the nearest one.
        // A claimed square is no longer free, which is all the marking the
        // walk needs.
        std::deque<std::pair<GridPos, int>> frontier;
        // All founding squares enter the queue before the walk starts. Being first in, first out,
        // it grows the nations ring by ring; seeding them one after another would let the first
        // take everything within reach.
        for (std::size_t i = 0; i < placed.size(); ++i) frontier.emplace_back(placed[i]->pos, static_cast<int>(i));
        const auto claim = [&](GridPos q, int who) {
            return game.cells().spawn_country_in_dim(dim, q, placed[static_cast<std::size_t>(who)]->faction,
                                                     nations[static_cast<std::size_t>(who)]) != nullptr;
        };
        while (!frontier.empty()) {
            // Copied out, because pop_front destroys the element.
            const auto [p, who] = frontier.front();
            frontier.pop_front();
            // Only a square that was really claimed joins the queue, so a failed spawn does not
            // carry the nation further.
            for (const GridPos& q : grid.neighbors_in_dim(dim, p.x, p.y))
                if (grid.is_cell_empty_in_dim(dim, q) && claim(q, who)) frontier.emplace_back(q, who);
        }
        for (const GridPos& q : grid.get_valid_cells_for_dim(dim).to_vector()) {
            if (!grid.is_cell_empty_in_dim(dim, q)) continue;
            std::size_t best = 0;
            long long best_d = std::numeric_limits<long long>::max();
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const long long dx = q.x - placed[i]->pos.x, dy = q.y - placed[i]->pos.y;
                // Measured to the founding squares, not to the nearest border. The strict
                // comparison gives a tie to the nation placed first.
                if (dx * dx + dy * dy < best_d) best_d = dx * dx + dy * dy, best = i;
            }
            claim(q, static_cast<int>(best));
        }
    }
    if (options.war) {
        // Must stay alive until the last set_relation, so it is declared ahead of the loops.
        WorldEvents::CauseScope why(game.services().events(), RelationCause::Setup);
        for (std::size_t i = 0; i < nations.size(); ++i)
            for (std::size_t j = i + 1; j < nations.size(); ++j)
                game.diplomacy().set_relation(nations[i], nations[j], Relation::War);
    }
    return nations;
}

QString QuickStart::run(GameManager& game, GridManager& grid, int faction_count, const QuickStartOptions& options) {
    const int dim = grid.current_dimension();
    std::vector<GridPos> free;
    grid.get_valid_cells_for_dim(dim).for_each([&](const GridPos& q) {
        if (grid.is_cell_empty_in_dim(dim, q)) free.push_back(q);
    });
    const QuickStartPlan p = plan(free, faction_count, options);
    if (p.ok()) apply(game, grid, p, options);
    return p.error;
}
