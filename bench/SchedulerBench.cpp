#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Timer.h"

// Many live repeating timers with spread periods, advanced frame by frame:
// the cost per firing should grow with log n, not n.
static void BM_SchedulerRepeatingTimers(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Engine engine;
    std::vector<std::unique_ptr<Timer>> timers;
    timers.reserve(n);
    std::size_t fired = 0;
    for (std::size_t i = 0; i < n; ++i) {
        timers.push_back(std::make_unique<Timer>(engine, Clock::Game, [&fired] { ++fired; }));
        timers.back()->start(1.7 + 0.6 * static_cast<double>(i % 1000) / 1000.0);
    }
    for (auto _ : state) engine.advance(1.0 / 60.0);
    state.counters["firings_per_s"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kIsRate);
    state.SetComplexityN(static_cast<benchmark::IterationCount>(n));
    state.counters["live"] = static_cast<double>(engine.scheduler().live_timers());
}
BENCHMARK(BM_SchedulerRepeatingTimers)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN);
