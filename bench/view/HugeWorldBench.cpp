// The game's frame on a large world at war: the world's step at sixteen-fold
// speed and the view drawing what changed, together, as the running game does
// them once per 60 Hz frame. The view is a shown widget (offscreen), painted
// where it asked to be, at 1920 x 1080.
//
// Each benchmark reports per-frame medians and 99th percentiles: `frame_ms`
// (step + draw), `step_ms` (the engine's advance: the world and the view's
// bookkeeping of what changed) and `draw_ms` (the paint).

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../WarWorld.h"
#include "view/WorldView.h"

namespace {

constexpr QSize kWindow(1920, 1080);

// A war world whose cells were announced to the view from the start.
struct Stage {
    explicit Stage(int size) {
        world = std::make_unique<WarWorld>(size, 1, [this](Services& s) {
            view = std::make_unique<WorldView>(s);
            s.set_feedback(&view->cells());
        });
        view->resize(kWindow);
        view->show();
        QCoreApplication::processEvents();
        GridManager& grid = world->services->grid();
        centre = QPointF((grid.min_x() + grid.grid_width() / 2.0) * GridManager::CELL_SIZE,
                         (grid.min_y() + grid.grid_height() / 2.0) * GridManager::CELL_SIZE);
        // As the world screen does: zoomed out as far as it goes, the land fits.
        view->camera().set_zoom_min(Camera::zoom_to_fit(view->bedrock().get_outer_bounds(), QSizeF(kWindow)));
        world->run_game_seconds(kWarmup);
        view->repaint();
    }
    ~Stage() {
        world->services->set_feedback(nullptr);
        view.reset();
        world.reset();
    }
    void look(double zoom, QPointF at) {
        view->camera().set_zoom(zoom);
        view->camera().set_position(at);
        view->repaint();
    }
    // One frame: the engine's step, then the paint of what it asked for.
    void frame(double& step_ms, double& draw_ms) {
        QElapsedTimer t;
        t.start();
        world->services->engine().advance(1.0 / 60.0);
        step_ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        const QRegion region = view->pending_repaint();
        if (!region.isEmpty()) view->repaint(region);
        draw_ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    }

    std::unique_ptr<WorldView> view;
    std::unique_ptr<WarWorld> world;
    QPointF centre;
};

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

void report(benchmark::State& state, const std::vector<double>& frame, const std::vector<double>& step,
            const std::vector<double>& draw) {
    state.counters["frame_ms"] = percentile(frame, 0.5);
    state.counters["frame_p99_ms"] = percentile(frame, 0.99);
    state.counters["step_ms"] = percentile(step, 0.5);
    state.counters["draw_ms"] = percentile(draw, 0.5);
    state.counters["draw_p99_ms"] = percentile(draw, 0.99);
}

// Steady play at sixteen-fold speed: arg 0 the land's side, arg 1 the zoom
// in hundredths (0: as far out as the camera goes).
void BM_WarAt16x(benchmark::State& state) {
    Stage s(static_cast<int>(state.range(0)));
    const double zoom = state.range(1) == 0 ? s.view->camera().zoom_min() : static_cast<double>(state.range(1)) / 100.0;
    s.look(zoom, s.centre);
    std::vector<double> frame, step, draw;
    for (auto _ : state) {
        double a = 0, b = 0;
        s.frame(a, b);
        step.push_back(a);
        draw.push_back(b);
        frame.push_back(a + b);
        state.SetIterationTime((a + b) / 1000.0);
    }
    report(state, frame, step, draw);
    state.counters["cells"] = static_cast<double>(s.world->root->size());
}
BENCHMARK(BM_WarAt16x)
    ->Args({512, 0})
    ->Args({512, 100})
    ->Args({100, 0})
    ->Args({100, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The frames that build the cached picture anew: a zoom step (in and out
// again by the wheel's factor) at zoom 0.5 (arg 1 = 0) or from the zoom-out
// limit, the whole land in view (2), or a pan by a whole window in one
// frame at zoom 1 (1).
void BM_WarRebuild(benchmark::State& state) {
    Stage s(static_cast<int>(state.range(0)));
    const bool pan = state.range(1) == 1;
    const double zoom = pan ? 1.0 : state.range(1) == 2 ? s.view->camera().zoom_min() : 0.5;
    s.look(zoom, s.centre);
    std::vector<double> frame, step, draw;
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        if (pan)
            s.view->camera().set_position(s.centre + QPointF(flip ? kWindow.width() : 0, 0));
        else
            s.view->camera().set_zoom(flip ? zoom * 1.1 : zoom);
        double a = 0, b = 0;
        s.frame(a, b);
        step.push_back(a);
        draw.push_back(b);
        frame.push_back(a + b);
        state.SetIterationTime((a + b) / 1000.0);
    }
    report(state, frame, step, draw);
}
BENCHMARK(BM_WarRebuild)
    ->Args({512, 0})
    ->Args({512, 1})
    ->Args({512, 2})
    ->Args({100, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
