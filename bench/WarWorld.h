#pragma once

#include <QTemporaryDir>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"

// Standard worlds for the simulation's speed: a square land filled from the
// start by all seventeen factions, every pair at war. Each iteration gets a
// fresh world (untimed), warms it up until the borders fight, then runs a
// fixed span of game time at sixteen-fold speed in 60 Hz frames, as the game
// does at the top of its speed bar. `game_s_per_cpu_s` is the figure the
// targets are written in.

namespace {

constexpr double kWarmup = 16.0;  // game seconds: new cells reach 16 and attack
constexpr double kMeasured = 32.0;
constexpr double kSpeed = 16.0;

struct WarWorld {
    QTemporaryDir dir;
    std::unique_ptr<Services> services;
    std::unique_ptr<CountriesRoot> root;
    std::unique_ptr<StructuresRoot> structures;

    // `listen` runs before any cell is placed (a view attaches there).
    WarWorld(int size, std::uint64_t seed, const std::function<void(Services&)>& listen = {}) {
        services = std::make_unique<Services>(std::make_unique<Random>(seed),
                                              Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)), UserData(dir.path()));
        services->log().set_echo(false);
        if (listen) listen(*services);
        GameManager& gm = services->game();
        root = std::make_unique<CountriesRoot>();
        structures = std::make_unique<StructuresRoot>(gm);
        gm.reset_game_state();
        services->grid().configure(size, size);
        gm.cells().set_countries_root(root.get());
        gm.cells().set_structures_root(structures.get());

        // Seventeen seed squares at random; every square joins the nearest.
        Random& rnd = services->random();
        std::vector<GridPos> seeds;
        std::vector<int> nations;
        for (int f = 0; f < FACTION_COUNT; ++f) {
            GridPos p;
            do {
                p = {static_cast<int>(rnd.randi_range(0, size - 1)), static_cast<int>(rnd.randi_range(0, size - 1))};
            } while (!services->grid().is_cell_empty(p));
            nations.push_back(gm.place_new_country_at(p, faction_from_id(f))->nation_id());
            seeds.push_back(p);
        }
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                if (!services->grid().is_cell_empty(GridPos{x, y})) continue;
                std::size_t best = 0;
                long long best_d = LLONG_MAX;
                for (std::size_t i = 0; i < seeds.size(); ++i) {
                    const long long dx = x - seeds[i].x, dy = y - seeds[i].y;
                    if (dx * dx + dy * dy < best_d) best_d = dx * dx + dy * dy, best = i;
                }
                gm.cells().spawn_country({x, y}, gm.nations().faction_of(nations[best]), nations[best]);
            }
        }
        for (std::size_t i = 0; i < nations.size(); ++i)
            for (std::size_t j = i + 1; j < nations.size(); ++j)
                gm.diplomacy().set_relation(nations[i], nations[j], Relation::War);
        services->engine().set_time_scale(kSpeed);
    }
    ~WarWorld() {
        structures.reset();
        root.reset();
    }
    // Empty containers for the cells and structures, as the world screen
    // makes them before a load; the old ones (and their cells) go first.
    // (The first ones are made apart, in the order a new world makes them.)
    void fresh_roots() {
        GameManager& gm = services->game();
        structures.reset();
        root.reset();
        root = std::make_unique<CountriesRoot>();
        structures = std::make_unique<StructuresRoot>(gm);
        gm.cells().set_countries_root(root.get());
        gm.cells().set_structures_root(structures.get());
    }
    void run_game_seconds(double s) { services->engine().run_for(s / kSpeed, 1.0 / 60.0); }
};

}  // namespace
