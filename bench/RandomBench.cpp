#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "engine/Random.h"

// What a quiet cell tick draws: the shuffle of its four neighbours (three
// integer draws over ever smaller ranges) and one unit draw. The game's
// generator against the standard library's mt19937_64 through
// uniform_int_distribution, which the game used before.
static void BM_TickDraws(benchmark::State& state) {
    Random rng(1);
    int four[4]{0, 1, 2, 3};
    double sum = 0.0;
    for (auto _ : state) {
        rng.shuffle(four, 4);
        sum += rng.randf();
        benchmark::DoNotOptimize(four);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TickDraws);

static void BM_TickDrawsMt19937(benchmark::State& state) {
    std::mt19937_64 gen(1);
    int four[4]{0, 1, 2, 3};
    double sum = 0.0;
    for (auto _ : state) {
        for (std::int64_t i = 4; i > 1; --i)
            std::swap(four[i - 1], four[std::uniform_int_distribution<std::int64_t>(0, i - 1)(gen)]);
        sum += static_cast<double>(gen() >> 11) * (1.0 / 9007199254740992.0);
        benchmark::DoNotOptimize(four);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TickDrawsMt19937);
