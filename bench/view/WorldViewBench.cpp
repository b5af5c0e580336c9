// Drawing a full world: a 100 x 100 land, every square held by a cell, at the
// smallest zoom so that every cell is on screen at once.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Random.h"
#include "view/WorldView.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

namespace {

struct FullWorld {
    FullWorld() {
        services = std::make_unique<Services>(std::make_unique<Random>(7),
                                              Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)), UserData(dir.path()));
        services->log().set_echo(false);
        services->grid().configure(100, 100);
        services->game().reset_game_state();
        view = std::make_unique<WorldView>(*services);
        services->set_feedback(&view->cells());
        root = std::make_unique<CountriesRoot>();
        services->game().cells().set_countries_root(root.get());
        // Seventeen bands of nations side by side, so borders fight and
        // labels change as they would in a busy world.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                services->game().place_new_country_at(GridPos(x, y), faction_from_id((x / 6) % FACTION_COUNT));
        // The whole land and its ring fit in the view at the smallest zoom.
        view->resize(1200, 1200);
        view->camera().set_zoom(0.35);
        view->camera().set_position(QPointF(1600, 1600));
        frame = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~FullWorld() {
        services->set_feedback(nullptr);
        root.reset();
    }
    double draw_ms() {
        QElapsedTimer t;
        t.start();
        QPainter p(&frame);
        view->render_frame(p);
        p.end();
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    }

    QTemporaryDir dir;
    std::unique_ptr<Services> services;
    std::unique_ptr<WorldView> view;
    std::unique_ptr<CountriesRoot> root;
    QImage frame;
};

FullWorld& world() {
    static FullWorld w;
    return w;
}

// A steady frame: the world runs (cells tick, labels change, effects rise)
// and the view draws what changed. Only the drawing is timed.
void BM_FullWorldFrame(benchmark::State& state) {
    FullWorld& w = world();
    w.draw_ms();
    for (auto _ : state) {
        w.services->engine().advance(1.0 / 60);
        state.SetIterationTime(w.draw_ms() / 1000.0);
    }
    state.counters["cells"] = static_cast<double>(w.root->size());
    state.counters["effects"] = static_cast<double>(w.view->cells().effects().size());
}
BENCHMARK(BM_FullWorldFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// The worst frame: the cached picture is rebuilt from scratch (a zoom step,
// a pan past the cached margin, new land).
void BM_FullWorldRebuild(benchmark::State& state) {
    FullWorld& w = world();
    int flip = 0;
    for (auto _ : state) {
        w.view->camera().set_zoom((flip ^= 1) ? 0.36 : 0.35);
        state.SetIterationTime(w.draw_ms() / 1000.0);
    }
    w.view->camera().set_zoom(0.35);
}
BENCHMARK(BM_FullWorldRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// Panning within the cached margin: a blit at an offset plus the overlays.
void BM_FullWorldPan(benchmark::State& state) {
    FullWorld& w = world();
    int step = 0;
    for (auto _ : state) {
        w.services->engine().advance(1.0 / 60);
        w.view->camera().set_position(QPointF(1600 + (step++ % 40) * 4.0, 1600));
        state.SetIterationTime(w.draw_ms() / 1000.0);
    }
}
BENCHMARK(BM_FullWorldPan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// The parts of a rebuild: the ground, ring and lines of the land ...
void BM_StaticLayers(benchmark::State& state) {
    FullWorld& w = world();
    QImage img(1712, 1712, QImage::Format_ARGB32_Premultiplied);
    const QTransform t(0.35, 0, 0, 0.35, 300, 300);
    for (auto _ : state) {
        img.fill(Qt::transparent);
        w.view->ground().paint(img, 0.35, QPointF(300, 300));
        {
            QPainter p(&img);
            p.setTransform(t);
            w.view->bedrock().paint(p);
        }
        w.view->grid_draw().paint(img, 0.35, QPointF(300, 300));
    }
}
BENCHMARK(BM_StaticLayers)->Unit(benchmark::kMillisecond);

// ... and the lasting parts of every cell.
void BM_AllCellsBase(benchmark::State& state) {
    FullWorld& w = world();
    QImage img(1712, 1712, QImage::Format_ARGB32_Premultiplied);
    TextSprites texts;
    const auto cells = w.root->cells();
    for (auto _ : state) {
        for (Country* c : cells) {
            const int x = static_cast<int>(c->grid_pos().x * 11.2) + 300,
                      y = static_cast<int>(c->grid_pos().y * 11.2) + 300;
            w.view->cells().paint_base(img, c->dimension(), c->grid_pos(), QRect(x, y, 11, 11), texts, 0.35);
        }
    }
}
BENCHMARK(BM_AllCellsBase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setFamilies({"Noto Sans CJK SC", "Noto Color Emoji"});
    QApplication::setFont(font);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
