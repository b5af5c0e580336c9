#include "screens/BenchStage.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "screens/Main.h"
#include "screens/MainMenu.h"
#include "ui/TimeControlBar.h"
#include "view/WorldView.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

std::optional<BenchStage> bench_stage() {
    static const std::optional<BenchStage> stage = []() -> std::optional<BenchStage> {
        const QString v = qEnvironmentVariable("OSTREVANE_BENCH_STAGE");
        if (v == QLatin1String("title")) return BenchStage::Title;
        if (v == QLatin1String("empty-paused")) return BenchStage::EmptyPaused;
        if (v == QLatin1String("empty-1x")) return BenchStage::EmptyNormal;
        if (v == QLatin1String("full-16x")) return BenchStage::Full16x;
        return std::nullopt;
    }();
    return stage;
}

void stage_title_for_bench(MainMenu& menu) {
    const auto stage = bench_stage();
    // Only the first title screen: coming back to it ends nothing.
    static bool started = false;
    if (!stage || *stage == BenchStage::Title || started) return;
    started = true;
    // The full world's side may be set for measurements of larger worlds.
    const int asked = qEnvironmentVariableIntValue("OSTREVANE_BENCH_SIZE");
    const int size = *stage != BenchStage::Full16x ? 20 : asked >= 1 && asked <= 1000 ? asked : 100;
    // Once the window is up, as a click on a size would.
    QTimer::singleShot(0, &menu, [&menu, size] { menu.start_new_world(size, size); });
}

namespace {
// Every square of the land goes to the nearest of seventeen seeds spread
// over it, so the world is full from the first frame and the borders are
// long enough for wars to run everywhere.
void fill_land(GameManager& game, GridManager& grid) {
    const int factions = std::min(17, game.factions().get_faction_count());
    std::vector<GridPos> seeds;
    const int w = grid.grid_width(), h = grid.grid_height();
    for (int i = 0; i < factions; ++i) {
        // A fixed scatter: the golden ratio walks the land evenly.
        const double fx = std::fmod(0.5 + i * 0.6180339887, 1.0);
        const double fy = (i + 0.5) / factions;
        seeds.push_back(GridPos{grid.min_x() + static_cast<int>(fx * w), grid.min_y() + static_cast<int>(fy * h)});
    }
    for (int y = grid.min_y(); y <= grid.max_y(); ++y) {
        for (int x = grid.min_x(); x <= grid.max_x(); ++x) {
            if (!grid.is_valid_cell(x, y)) continue;
            int best = 0;
            long best_d = std::numeric_limits<long>::max();
            for (int i = 0; i < factions; ++i) {
                const long dx = x - seeds[static_cast<std::size_t>(i)].x;
                const long dy = y - seeds[static_cast<std::size_t>(i)].y;
                if (dx * dx + dy * dy < best_d) best_d = dx * dx + dy * dy, best = i;
            }
            game.place_new_country_at(GridPos{x, y}, faction_from_id(best));
        }
    }
}
}  // namespace

void stage_world_for_bench(Main& world, Services& services) {
    const auto stage = bench_stage();
    if (!stage || *stage == BenchStage::Title) return;
    auto* bar = world.findChild<TimeControlBar*>();
    // The same draws in every run, so two builds are measured on the same
    // course of the world, not on two wars that happened to go differently.
    services.random().seed(1);
    services.cosmetic_random().seed(2);
    if (*stage == BenchStage::Full16x) {
        fill_land(services.game(), services.grid());
        WorldView* view = world.world_view();
        view->camera().set_zoom(view->camera().zoom_min());
        GridManager& grid = services.grid();
        view->camera().set_position(QPointF((grid.min_x() + grid.grid_width() / 2.0) * GridManager::CELL_SIZE,
                                            (grid.min_y() + grid.grid_height() / 2.0) * GridManager::CELL_SIZE));
        view->update();
    }
    if (bar) bar->select(*stage == BenchStage::EmptyPaused ? 0 : *stage == BenchStage::EmptyNormal ? 1 : 5);
}
