#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

namespace {

// A seeded headless world of size x size land with its own container.
struct BenchWorld {
    QTemporaryDir dir;
    std::unique_ptr<Services> services;
    std::unique_ptr<CountriesRoot> root;

    BenchWorld(int size, std::uint64_t seed) {
        services = std::make_unique<Services>(std::make_unique<Random>(seed),
                                              Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)), UserData(dir.path()));
        services->log().set_echo(false);
        root = std::make_unique<CountriesRoot>();
        services->game().reset_game_state();
        services->grid().configure(size, size);
        services->game().cells().set_countries_root(root.get());
    }
    ~BenchWorld() { root.reset(); }
    GameManager& game() { return services->game(); }
    GridManager& grid() { return services->grid(); }
};

}  // namespace

// 200 x 200 land grown full from one seed cell of each of the 17 factions,
// in frames of 0.1 s of game time. Reports the game time it took.
static void BM_GrowFullLand(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    double game_seconds = 0.0;
    double fill = 0.0;
    std::size_t cells = 0;
    std::unique_ptr<BenchWorld> w;
    for (auto _ : state) {
        state.PauseTiming();
        w.reset();
        w = std::make_unique<BenchWorld>(size, 1234);
        for (int f = 0; f < FACTION_COUNT; ++f) {
            const int x = (f % 5) * size / 5 + size / 10;
            const int y = (f / 5) * size / 4 + size / 8;
            w->game().place_new_country_at({x, y}, faction_from_id(f));
        }
        state.ResumeTiming();
        double t = 0.0;
        // Wars, blasts and fading tiles can keep a few squares open for a
        // while; the world counts as grown once 99.9 % of it is held.
        while (w->grid().get_fill_ratio() < 0.999 && t < 1200.0) {
            w->services->engine().run_for(1.0, 0.1);
            t += 1.0;
        }
        game_seconds = t;
        fill = w->grid().get_fill_ratio();
        cells = w->root->size();
    }
    w.reset();
    state.counters["game_s"] = game_seconds;
    state.counters["fill"] = fill;
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_GrowFullLand)->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// A full 200 x 200 world in which one nation holds N cells and another the
// rest: asking about the small nation must cost its own N cells only.
static void BM_NationQueryScalesWithTheNationsCells(benchmark::State& state) {
    const auto small_cells = static_cast<int>(state.range(0));
    BenchWorld w(200, 99);
    GameManager& gm = w.game();
    gm.register_nation(0, Faction::Diamond);
    gm.register_nation(1, Faction::Gold);
    int placed = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) gm.cells().spawn_country({x, y}, Faction::Gold, placed++ < small_cells ? 0 : 1);
    double sink = 0.0;
    for (auto _ : state) {
        sink += gm.cells().nation_population(0);
        benchmark::DoNotOptimize(gm.cells().nation_cells(0));
    }
    benchmark::DoNotOptimize(sink);
    state.SetComplexityN(small_cells);
    state.counters["world_cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_NationQueryScalesWithTheNationsCells)->RangeMultiplier(8)->Range(8, 4096)->Complexity(benchmark::oN);

// A new small world and its end: the services, a 20 x 20 land and a cell
// container, as a load into a fresh world starts. Made once per input by the
// save loader's fuzzing harness, so it bounds how many inputs a core tries.
static void BM_NewSmallWorld(benchmark::State& state) {
    QTemporaryDir dir;
    const Resources resources(QStringLiteral(OSTREVANE_SOURCE_DIR));
    for (auto _ : state) {
        auto services = std::make_unique<Services>(std::make_unique<Random>(1), resources, UserData(dir.path()));
        services->log().set_echo(false);
        auto root = std::make_unique<CountriesRoot>();
        services->game().reset_game_state();
        services->grid().configure(20, 20);
        services->game().cells().set_countries_root(root.get());
        benchmark::DoNotOptimize(services->grid().get_fill_ratio());
        root.reset();
        services.reset();
    }
}
BENCHMARK(BM_NewSmallWorld)->Unit(benchmark::kMicrosecond);
