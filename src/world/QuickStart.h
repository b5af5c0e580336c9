#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "world/Faction.h"
#include "world/GridPos.h"

class GameManager;
class GridManager;

struct QuickStartOptions {
    // How many nations, each of its own faction; 0 places none.
    int nations = 0;
    // The factions to draw from; empty means all of them.
    std::vector<Faction> factions;
    // Every pair starts at war.
    bool war = false;
    // Every free square of the land goes to a nation from the start.
    bool fill = false;
    // The least distance between two nations, in squares; 0 spreads them
    // as far apart as the land allows.
    int min_distance = 0;
    std::uint64_t seed = 0;

    bool operator==(const QuickStartOptions&) const = default;
};

struct QuickStartSeat {
    GridPos pos;
    Faction faction = Faction::Diamond;
};

struct QuickStartPlan {
    std::vector<QuickStartSeat> seats;
    // The distance every two seats keep at least.
    int min_distance = 0;
    // For the player; empty when the plan can be carried out.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Places a whole set of nations in one go, spread out over the land, each on
// a free square of its own. Draws from its own stream of the options' seed,
// so the same seed on the same land places the same nations.
class QuickStart {
public:
    static constexpr int MIN_NATIONS = 2;
    static constexpr int MAX_NATIONS = 17;

    // Where the nations go on the given free squares. The order of the
    // squares is part of the input: the same list gives the same plan.
    static QuickStartPlan plan(const std::vector<GridPos>& free_land, int faction_count,
                               const QuickStartOptions& options);
    // Founds the plan's nations in the dimension in view, then the wars and
    // the filled land it asks for. Returns the new nations' ids.
    static std::vector<int> apply(GameManager& game, GridManager& grid, const QuickStartPlan& plan,
                                  const QuickStartOptions& options);
    // Both on the free land of the dimension in view. Returns the plan's
    // error, empty when the nations were placed.
    static QString run(GameManager& game, GridManager& grid, int faction_count, const QuickStartOptions& options);
};
