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

// A loaded world arms all its cells' timers at once, often after a quiet
// spell (the title screen) in which the queue's ring ran empty and its
// bucket at hand jumped ahead to a long timer still waiting.
static void BM_SchedulerArmAllAfterAQuietSpell(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        Timer long_wait(engine, Clock::Game, [] {});
        long_wait.start(60.0);
        for (int frame = 0; frame < 60; ++frame) engine.advance(1.0 / 60.0);
        std::vector<std::unique_ptr<Timer>> timers;
        timers.reserve(n);
        for (std::size_t i = 0; i < n; ++i) timers.push_back(std::make_unique<Timer>(engine, Clock::Game, [] {}));
        state.ResumeTiming();
        for (std::size_t i = 0; i < n; ++i) timers[i]->start(1.7 + 0.6 * static_cast<double>(i * 7919 % n) / n);
        benchmark::DoNotOptimize(engine.scheduler().live_timers());
        state.PauseTiming();
        timers.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SchedulerArmAllAfterAQuietSpell)->Arg(40000)->Arg(262144)->Unit(benchmark::kMillisecond);
