#include <benchmark/benchmark.h>

#include "world/GridManager.h"
#include "world/LandGenerator.h"
#include "world/NewWorld.h"

namespace {

const LandKind KINDS[] = {LandKind::Continents, LandKind::Islands, LandKind::Island, LandKind::Ring};

LandRecipe recipe(const benchmark::State& state, std::uint64_t seed) {
    return {KINDS[state.range(0)], static_cast<int>(state.range(1)), static_cast<int>(state.range(1)), 0.5, seed};
}

}  // namespace

// The land of all three dimensions for a new world (overworld of the kind,
// nether caverns, the end's islands), a new seed each time.
static void BM_GenerateWorldLand(benchmark::State& state) {
    std::uint64_t seed = 1;
    std::size_t land = 0;
    for (auto _ : state) {
        const std::array<LandMask, 3> w = LandGenerator::world(recipe(state, seed++));
        land += w[0].count();
        benchmark::DoNotOptimize(w);
    }
    state.SetLabel(LandGenerator::kind_name(KINDS[state.range(0)]).toStdString());
    benchmark::DoNotOptimize(land);
}
BENCHMARK(BM_GenerateWorldLand)->ArgsProduct({{0, 1, 2, 3}, {512, 1000}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The overworld alone, as the title screen's preview makes it.
static void BM_GenerateOverworld(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(LandGenerator::overworld(recipe(state, seed++)));
    state.SetLabel(LandGenerator::kind_name(KINDS[state.range(0)]).toStdString());
}
BENCHMARK(BM_GenerateOverworld)->ArgsProduct({{0, 1, 2, 3}, {512}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Generating and laying the land into the grid's three dimensions, as a new
// world from the title screen does.
static void BM_BeginGeneratedWorld(benchmark::State& state) {
    GridManager grid;
    NewWorld world;
    std::uint64_t seed = 1;
    for (auto _ : state) world.begin(grid, recipe(state, seed++));
    state.SetLabel(LandGenerator::kind_name(KINDS[state.range(0)]).toStdString());
}
BENCHMARK(BM_BeginGeneratedWorld)->ArgsProduct({{0}, {512, 1000}})->Unit(benchmark::kMillisecond)->UseRealTime();
