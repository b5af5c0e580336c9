// The history charts over a two-hour game: how long the panel takes to open
// (its chart built and the screen painted once), and the frames while it
// stays open over a world at war running at sixteen-fold speed, where it
// looks at the recorder every half second of real time and redraws when a
// frame came in. Figures in bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../WarWorld.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/UiServices.h"
#include "world/HistoryRecorder.h"

namespace {

// A world at war whose recorder holds two hours: 900 frames of its nations
// (sampled with the clock set by hand) and a mark every 20 s.
struct ChartsStage {
    explicit ChartsStage(int size) : world(size, 3) {
        GameManager& gm = world.services->game();
        HistoryRecorder& history = world.services->history();
        const std::vector<int> nations = gm.get_active_nation_ids();
        for (int tick = 1; tick <= 900; ++tick) {
            gm.clock().set_ms(tick * 8000.0);
            history.sample();
            if (tick % 5 == 0) {
                const int a = nations[std::size_t(tick) % nations.size()];
                const int b = nations[std::size_t(tick / 5) % nations.size()];
                if (a != b) gm.diplomacy().set_relation(a, b, tick % 10 == 0 ? Relation::Neutral : Relation::War);
            }
        }
        ui = std::make_unique<UiServices>(world.services->engine(), world.services->resources());
        screen.resize(1280, 720);
        panel = new HistoryChartsPanel(history, world.services->factions(), *ui, &screen);
        screen.show();
        QCoreApplication::processEvents();
    }
    double open_ms() {
        QElapsedTimer t;
        t.start();
        panel->open();
        screen.repaint();
        return double(t.nsecsElapsed()) / 1e6;
    }
    WarWorld world;
    std::unique_ptr<UiServices> ui;
    QWidget screen;
    HistoryChartsPanel* panel = nullptr;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void BM_ChartsOpenTwoHourGame(benchmark::State& state) {
    ChartsStage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(stage.open_ms() / 1000.0);
        stage.panel->close_panel();
        stage.world.services->engine().advance(0.5);  // the exit animation ends
        QCoreApplication::processEvents();
    }
    state.counters["frames"] = double(stage.world.services->history().frames().size());
}
BENCHMARK(BM_ChartsOpenTwoHourGame)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Ten seconds of 60 Hz frames with the panel open: the world's step at 16x
// (a diplomacy tick, and a new history frame, every half second), then the
// screen's paint. `frame_ms_p50` and `frame_ms_p99` against the 16.7 ms a
// frame has at 60 fps. With the second argument 0 the panel stays shut: the
// world's own share of those frames.
void BM_ChartsOpenWhileTheWorldRunsAt16x(benchmark::State& state) {
    ChartsStage stage(static_cast<int>(state.range(0)));
    Engine& engine = stage.world.services->engine();
    engine.set_time_scale(16.0);
    if (state.range(1) != 0) stage.open_ms();
    std::vector<double> frames;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        engine.advance(1.0 / 60.0);
        stage.screen.repaint();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["frame_ms_p50"] = percentile(frames, 0.5);
    state.counters["frame_ms_p99"] = percentile(frames, 0.99);
    state.counters["frame_ms_max"] = percentile(frames, 1.0);
    state.counters["frames_over_16_7ms"] =
        double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000.0 / 60.0; }));
    state.counters["history_frames"] = double(stage.world.services->history().frames().size());
}
BENCHMARK(BM_ChartsOpenWhileTheWorldRunsAt16x)
    ->Args({100, 1})
    ->Args({100, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
namespace {
// A refresh frame taken apart: the panel's look at the recorder after one
// new frame (its series take their new points), then the screen's paint.
void BM_ChartsRefreshParts(benchmark::State& state) {
    ChartsStage stage(100);
    stage.open_ms();
    GameManager& gm = stage.world.services->game();
    double t_refresh = 0, t_paint = 0;
    int n = 0;
    for (auto _ : state) {
        gm.clock().set_ms(gm.clock().ms() + 8000.0);
        stage.world.services->history().sample();
        QElapsedTimer t;
        t.start();
        stage.panel->refresh();
        t_refresh += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        stage.screen.repaint();
        t_paint += double(t.nsecsElapsed()) / 1e6;
        ++n;
        state.SetIterationTime(1e-3);
    }
    state.counters["refresh_ms"] = t_refresh / n;
    state.counters["paint_ms"] = t_paint / n;
}
BENCHMARK(BM_ChartsRefreshParts)->UseManualTime()->Iterations(20);
}  // namespace
