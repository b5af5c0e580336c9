#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "world/Chronicle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"
#include "world/WorldEvents.h"

#include "WarWorld.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

static void BM_FullLandAtWar(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    double game_seconds = 0.0;
    double cells = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<WarWorld>(size, seed++);
        w->run_game_seconds(kWarmup);
        state.ResumeTiming();
        w->run_game_seconds(kMeasured);
        state.PauseTiming();
        game_seconds += kMeasured;
        cells += static_cast<double>(w->root->size());
        w.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
    state.counters["cells"] = benchmark::Counter(cells, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(static_cast<std::int64_t>(size) * size);
}
BENCHMARK(BM_FullLandAtWar)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

namespace {
double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

// How the cost grows with the land: each iteration runs the smaller and the
// larger world on the same seed, one right after the other, so both see the
// same machine. Run apart, minutes apart, the two figures each move with
// whatever else shares the cache, and their quotient moves twice as much.
// `growth` is the larger world's CPU time over the smaller's, and
// `per_cell` the same for one cell's share (1 is a flat cost per cell).
static void BM_FullLandGrowth(benchmark::State& state) {
    const int small = static_cast<int>(state.range(0));
    const int large = static_cast<int>(state.range(1));
    std::uint64_t seed = 1;
    double small_cpu = 0.0, large_cpu = 0.0;
    double small_cells = 0.0, large_cells = 0.0;
    for (auto _ : state) {
        double spent = 0.0;
        for (int size : {small, large}) {
            auto w = std::make_unique<WarWorld>(size, seed);
            w->run_game_seconds(kWarmup);
            const double start = thread_cpu_seconds();
            w->run_game_seconds(kMeasured);
            const double cpu = thread_cpu_seconds() - start;
            (size == small ? small_cpu : large_cpu) += cpu;
            (size == small ? small_cells : large_cells) += static_cast<double>(w->root->size());
            spent += cpu;
        }
        ++seed;
        state.SetIterationTime(spent);
    }
    state.counters["growth"] = small_cpu > 0.0 ? large_cpu / small_cpu : 0.0;
    state.counters["per_cell"] =
        small_cpu > 0.0 && large_cells > 0.0 ? (large_cpu / large_cells) / (small_cpu / small_cells) : 0.0;
    state.counters["small_ms"] = benchmark::Counter(small_cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["large_ms"] = benchmark::Counter(large_cpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullLandGrowth)
    ->Args({50, 100})
    ->Args({100, 200})
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Up to the largest land the game is tuned for; a 512 x 512 iteration takes
// some seconds, so fewer of them.
BENCHMARK(BM_FullLandGrowth)
    ->Args({100, 300})
    ->Args({100, 512})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The review of every pair of nations every 8 s, on a full 200 x 200 land
// at war. The world moves 8 s between two reviews (untimed), so wars age,
// end and break out as in play; only the review itself is timed.
static void BM_DiplomacyTick(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    WarWorld w(size, 7);
    GameManager& gm = w.services->game();
    w.run_game_seconds(kWarmup);
    gm.diplomacy().timer().stop();
    for (auto _ : state) {
        gm.diplomacy().tick();
        state.PauseTiming();
        w.run_game_seconds(tune::diplomacy::INTERVAL);
        state.ResumeTiming();
    }
    state.counters["nations"] = static_cast<double>(gm.get_active_nation_ids().size());
    state.counters["cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_DiplomacyTick)->Arg(100)->Arg(200)->Iterations(40)->Unit(benchmark::kMicrosecond);
// The large world of the frame targets: one review there must fit in a frame.
BENCHMARK(BM_DiplomacyTick)->Arg(512)->Iterations(20)->Unit(benchmark::kMicrosecond);

// Writing a full 200 x 200 world at war to a slot file.
static void BM_SaveWorld(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 11);
    w.run_game_seconds(kWarmup);
    SaveManager& saves = w.services->save_manager();
    for (auto _ : state) {
        if (!saves.save_game(1)) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(w.services->save_manager().build_save_bytes().size());
    state.counters["cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_SaveWorld)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A full 512 x 512 world, as the large-world target names it.
BENCHMARK(BM_SaveWorld)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(3);

// What an autosave costs the game's thread: the world's text built and
// checked; the write that follows runs on its own thread, untimed here.
static void BM_AutosaveOnTheGameThread(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 11);
    w.run_game_seconds(kWarmup);
    SaveManager& saves = w.services->save_manager();
    for (auto _ : state) {
        if (!saves.start_autosave()) state.SkipWithError("autosave refused");
        state.PauseTiming();
        saves.wait_autosave();
        if (saves.take_autosave_result() != true) state.SkipWithError("autosave failed");
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_AutosaveOnTheGameThread)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reading that file back into fresh containers, as the world screen does
// after the title screen's begin_load.
static void BM_LoadWorld(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 11);
    w.run_game_seconds(kWarmup);
    SaveManager& saves = w.services->save_manager();
    if (!saves.save_game(1)) state.SkipWithError("save failed");
    for (auto _ : state) {
        state.PauseTiming();
        w.fresh_roots();
        state.ResumeTiming();
        if (!saves.begin_load(1) || !saves.load_pending()) state.SkipWithError("load failed");
    }
    state.counters["cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_LoadWorld)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A full 512 x 512 world (262,144 cells), as the load target names it.
BENCHMARK(BM_LoadWorld)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {

// A field of /proc/self/status in MB (Linux); 0 where there is none.
double status_mb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double kb = 0.0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n);
    std::fclose(f);
    return kb / 1024.0;
}

// The resident memory a step takes beyond what stood before it: the free
// heap goes back first (as the game does at a change of screen), then the
// kernel's high-water mark is reset to the present and read after the step.
class PeakMeter {
public:
    PeakMeter() {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        before_ = status_mb("VmRSS:");
    }
    double extra_mb() const {
        return status_mb("VmHWM:") - before_;
    }
    double before_mb() const {
        return before_;
    }

private:
    double before_ = 0.0;
};

}  // namespace

// The slot list's line for a full world's file, and what it takes on top of
// the world standing (the list is shown over the title, after a world).
static void BM_SlotSummary(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 11);
    w.run_game_seconds(kWarmup);
    SaveManager& saves = w.services->save_manager();
    if (!saves.save_game(1)) state.SkipWithError("save failed");
    const double file_bytes = static_cast<double>(saves.build_save_bytes().size());
    double peak = 0.0;
    for (auto _ : state) {
        const PeakMeter meter;
        if (!saves.get_slot_summary(1)) state.SkipWithError("no summary");
        peak = std::max(peak, meter.extra_mb());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(file_bytes) * state.iterations());
    state.counters["file_MB"] = file_bytes / 1e6;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_SlotSummary)->Arg(200)->Arg(512)->Iterations(3)->Unit(benchmark::kMillisecond);

// The memory a save and a load take beyond the world standing: the save's
// text, and the file's reading with the world it builds (the old world's
// cells closed first, as the world screen closes them).
static void BM_SaveAndLoadPeak(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 11);
    w.run_game_seconds(kWarmup);
    SaveManager& saves = w.services->save_manager();
    double save_peak = 0.0, load_peak = 0.0, world = 0.0;
    for (auto _ : state) {
        {
            const PeakMeter meter;
            if (!saves.save_game(1)) state.SkipWithError("save failed");
            save_peak = std::max(save_peak, meter.extra_mb());
            world = meter.before_mb();
        }
        w.fresh_roots();
        const PeakMeter meter;
        if (!saves.begin_load(1) || !saves.load_pending()) state.SkipWithError("load failed");
        load_peak = std::max(load_peak, meter.extra_mb());
    }
    state.counters["world_MB"] = world;
    state.counters["save_peak_MB"] = save_peak;
    state.counters["load_peak_MB"] = load_peak;
}
BENCHMARK(BM_SaveAndLoadPeak)->Arg(512)->Iterations(2)->Unit(benchmark::kMillisecond);

// What a recorder costs the simulation: each iteration runs the same seed
// twice, one right after the other, with the recorder off and on, and takes
// the CPU time of each, so both runs see the same machine. `overhead` is the
// recorded run's time over the other's, less one.
static void paired_recorder_cost(benchmark::State& state, void (*set_recording)(Services&, bool)) {
    const int size = static_cast<int>(state.range(0));
    constexpr double span = 96.0;  // twelve diplomacy ticks
    std::uint64_t seed = 1;
    double off_cpu = 0.0, on_cpu = 0.0;
    for (auto _ : state) {
        double spent = 0.0;
        for (bool recording : {false, true}) {
            auto w = std::make_unique<WarWorld>(size, seed);
            set_recording(*w->services, recording);
            w->run_game_seconds(kWarmup);
            const double start = thread_cpu_seconds();
            w->run_game_seconds(span);
            const double cpu = thread_cpu_seconds() - start;
            (recording ? on_cpu : off_cpu) += cpu;
            spent += cpu;
        }
        ++seed;
        state.SetIterationTime(spent);
    }
    state.counters["overhead_pct"] = off_cpu > 0.0 ? 100.0 * (on_cpu / off_cpu - 1.0) : 0.0;
    state.counters["off_ms"] = benchmark::Counter(off_cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["on_ms"] = benchmark::Counter(on_cpu * 1e3, benchmark::Counter::kAvgIterations);
}

static void BM_HistoryRecorderCost(benchmark::State& state) {
    paired_recorder_cost(state, [](Services& s, bool on) { s.history().set_recording(on); });
}
BENCHMARK(BM_HistoryRecorderCost)->Arg(200)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// One sample of the full land alone: the recorder's whole cost per 8 s of game time.
static void BM_HistorySample(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 7);
    w.run_game_seconds(kWarmup);
    HistoryRecorder& history = w.services->history();
    for (auto _ : state) history.sample();
    state.counters["cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_HistorySample)->Arg(200)->Unit(benchmark::kMicrosecond);

// The recorder's memory after two hours of game time (900 diplomacy ticks).
// On 100 x 100 the world really runs the two hours; on 512 x 512 the full
// land of seventeen nations is sampled 900 times with the clock moved by
// hand, since the memory depends on the frames and nations, not on what
// happens between them. `nations_per_frame` sets how many nations each
// sample holds there (many small nations are the recorder's worst case).
static void BM_HistoryMemoryTwoHours(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool simulate = state.range(1) != 0;
    const int extra_nations = static_cast<int>(state.range(2));
    double bytes = 0.0, frames = 0.0, samples = 0.0;
    for (auto _ : state) {
        WarWorld w(size, 3);
        GameManager& gm = w.services->game();
        HistoryRecorder& history = w.services->history();
        // Nations of one cell each, on squares taken from the big ones.
        for (int i = 0; i < extra_nations; ++i) {
            const GridPos p{i % size, (i / size) * 2 % size};
            if (Country* c = w.services->grid().get_cell(p)) {
                const int nid = 1000 + i;
                gm.register_nation(nid, c->faction());
                gm.cells().remove_cell_silently(c);
                gm.cells().spawn_country(p, gm.nations().faction_of(nid), nid);
            }
        }
        if (simulate) {
            w.services->engine().set_time_scale(64.0);
            w.services->engine().run_for(7200.0 / 64.0, 1.0 / 60.0);
        } else {
            gm.diplomacy().timer().stop();
            for (int tick = 1; tick <= 900; ++tick) {
                gm.clock().set_ms(tick * tune::diplomacy::INTERVAL * 1000.0);
                history.sample();
            }
        }
        bytes = static_cast<double>(history.memory_bytes());
        frames = static_cast<double>(history.frames().size());
        samples = static_cast<double>(history.all_samples().size());
    }
    state.counters["MB"] = bytes / 1e6;
    state.counters["frames"] = frames;
    state.counters["samples"] = samples;
}
BENCHMARK(BM_HistoryMemoryTwoHours)
    ->Args({100, 1, 0})
    ->Args({512, 0, 0})
    ->Args({100, 0, 4000})
    ->Args({512, 0, 60000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

static void BM_ReplayRecorderCost(benchmark::State& state) {
    paired_recorder_cost(state, [](Services& s, bool on) { s.replay().set_recording(on); });
}
BENCHMARK(BM_ReplayRecorderCost)->Arg(200)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// One moment of the full land, a set of changes (the common case) and a key
// frame every fourth: the replay's whole cost per 8 s of game time.
static void BM_ReplayRecord(benchmark::State& state) {
    WarWorld w(static_cast<int>(state.range(0)), 7);
    w.run_game_seconds(kWarmup);
    w.services->game().diplomacy().timer().stop();
    ReplayRecorder& replay = w.services->replay();
    for (auto _ : state) replay.record();
    state.counters["cells"] = static_cast<double>(w.root->size());
}
BENCHMARK(BM_ReplayRecord)->Arg(200)->Arg(512)->Unit(benchmark::kMicrosecond);

// Changes a share of the land's squares to a neighbour's nation by hand, as
// a war that moves `per_mille` of the land between two moments would.
static void churn(WarWorld& w, int size, int per_mille, std::mt19937& draws) {
    GridManager& grid = w.services->grid();
    std::uniform_int_distribution<int> at(0, size - 1);
    const int n = size * size * per_mille / 1000;
    for (int i = 0; i < n; ++i) {
        Country* c = grid.get_cell({at(draws), at(draws)});
        Country* other = grid.get_cell({at(draws), at(draws)});
        if (c && other && c->nation_id() >= 0 && other->nation_id() >= 0) c->set_nation_id(other->nation_id());
    }
}

// The replay's memory after two hours of game time (900 moments). On
// 100 x 100 the world really runs the two hours; otherwise the clock is moved
// by hand and `per_mille` of the land changes hands between moments, scattered
// (the compressor's worst case), since the memory depends on the changes, not
// on how they came about. `scrub_ms` is the mean time to rebuild a moment
// picked at random, the replay view's cost of a drag.
static void BM_ReplayMemoryTwoHours(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool simulate = state.range(1) != 0;
    const int per_mille = static_cast<int>(state.range(2));
    double bytes = 0.0, frames = 0.0, scrub = 0.0;
    for (auto _ : state) {
        WarWorld w(size, 3);
        GameManager& gm = w.services->game();
        ReplayRecorder& replay = w.services->replay();
        std::mt19937 draws(11);
        if (simulate) {
            w.services->engine().set_time_scale(64.0);
            w.services->engine().run_for(7200.0 / 64.0, 1.0 / 60.0);
        } else {
            gm.diplomacy().timer().stop();
            for (int tick = 1; tick <= 900; ++tick) {
                gm.clock().set_ms(tick * tune::diplomacy::INTERVAL * 1000.0);
                churn(w, size, per_mille, draws);
                replay.record();
            }
        }
        bytes = static_cast<double>(replay.memory_bytes());
        frames = static_cast<double>(replay.frames().size());
        std::uniform_real_distribution<double> moment(0.0, replay.now());
        ReplayRaster r;
        const double start = thread_cpu_seconds();
        for (int i = 0; i < 20; ++i) replay.state_at(moment(draws), r);
        scrub = (thread_cpu_seconds() - start) / 20.0;
    }
    state.counters["MB"] = bytes / 1e6;
    state.counters["frames"] = frames;
    state.counters["scrub_ms"] = scrub * 1e3;
}
BENCHMARK(BM_ReplayMemoryTwoHours)
    ->Args({100, 1, 0})
    ->Args({100, 0, 20})
    ->Args({512, 0, 5})
    ->Args({512, 0, 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// What the chronicle costs the simulation: every capture of a full land at
// war reaches it (its square and, at most, one folded line).
static void BM_ChronicleCost(benchmark::State& state) {
    paired_recorder_cost(state, [](Services& s, bool on) { s.chronicle().set_recording(on); });
}
BENCHMARK(BM_ChronicleCost)->Arg(200)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chronicle's memory after two hours of game time. On 100 x 100 a full
// land at war really runs them (`simulated` 1). On 512 x 512 the stream is
// fed by hand as a fully contested land would feed it, the chronicle's
// worst case: the clock moves in frames of 1/60 s (the speed bar at 1x, so
// the most distinct times), `per_frame` squares drawn at random change
// hands between random nations of seventeen each frame (every square of the
// land some ten times over, so every ring is full), and a relation changes
// every second (which is never let go).
static void BM_ChronicleMemoryTwoHours(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool simulate = state.range(1) != 0;
    const int per_frame = static_cast<int>(state.range(2));
    double bytes = 0.0, entries = 0.0, squares = 0.0, record_ns = 0.0;
    for (auto _ : state) {
        if (simulate) {
            WarWorld w(size, 3);
            w.services->engine().set_time_scale(64.0);
            w.services->engine().run_for(7200.0 / 64.0, 1.0 / 60.0);
            const Chronicle& chronicle = w.services->chronicle();
            bytes = static_cast<double>(chronicle.memory_bytes());
            entries = static_cast<double>(chronicle.entries().size());
            squares = static_cast<double>(chronicle.square_count());
            continue;
        }
        QTemporaryDir dir;
        Services services(std::make_unique<Random>(1), Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)),
                          UserData(dir.path()));
        services.log().set_echo(false);
        services.grid().configure(size, size);
        GameManager& gm = services.game();
        gm.diplomacy().timer().stop();
        WorldEvents& events = services.events();
        std::mt19937 draws(5);
        std::uniform_int_distribution<int> at(0, size - 1), nation(0, FACTION_COUNT - 1);
        const int frames = 7200 * 60;
        const double start = thread_cpu_seconds();
        for (int f = 1; f <= frames; ++f) {
            gm.clock().set_ms(f * 1000.0 / 60.0);
            for (int i = 0; i < per_frame; ++i) {
                const int from = nation(draws);
                const int to = (from + 1 + nation(draws) % (FACTION_COUNT - 1)) % FACTION_COUNT;
                events.publish(WorldEvent::cell_taken(0, {at(draws), at(draws)}, from, to, CaptureCause::Battle));
            }
            if (f % 60 == 0) {
                const int a = nation(draws), b = (a + 1) % FACTION_COUNT;
                const bool war = (f / 60) % 2 == 0;
                events.publish(WorldEvent::relation_changed(a, b, war ? Relation::War : Relation::Neutral,
                                                            war ? Relation::Neutral : Relation::War,
                                                            RelationCause::Crowding));
            }
        }
        record_ns = (thread_cpu_seconds() - start) * 1e9 / (double(frames) * per_frame);
        const Chronicle& chronicle = services.chronicle();
        bytes = static_cast<double>(chronicle.memory_bytes());
        entries = static_cast<double>(chronicle.entries().size());
        squares = static_cast<double>(chronicle.square_count());
    }
    state.counters["MB"] = bytes / 1e6;
    state.counters["entries"] = entries;
    state.counters["squares"] = squares;
    if (!simulate) state.counters["ns_per_capture"] = record_ns;
}
BENCHMARK(BM_ChronicleMemoryTwoHours)->Args({100, 1, 0})->Args({512, 0, 6})->Iterations(1)->Unit(benchmark::kSecond);
