/*
 * Times the redraw of the map options panel's preview for four kinds of land at sides of 50 and
 * 512, with the panel built once outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

#include "engine/Random.h"
#include "ui/MapOptionsPanel.h"
#include "ui/UiServices.h"
#include "world/FactionData.h"
#include "world/NewWorld.h"
#include "world/Services.h"

namespace {

// The benchmark's first argument indexes this table, so the values 0 to 3 in its registration must
// stay within it.
const LandKind KINDS[] = {LandKind::Continents, LandKind::Islands, LandKind::Island, LandKind::Ring};

// The title screen's preview redrawn after a change of its options: the
// overworld generated at the previewed size, painted, scaled into the box.
void BM_MapPreview(benchmark::State& state) {
    QTemporaryDir dir;
    Services services(std::make_unique<Random>(3), Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)),
                      UserData(dir.path()));
    UiServices ui(services.engine(), services.resources());
    NewWorld world;
    Random dice(5);
    MapOptionsPanel panel(world, services.factions(), ui, dice);
    const int side = static_cast<int>(state.range(1));
    panel.set_preview_size(side, side);
    panel.choose_kind(KINDS[state.range(0)]);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // A new seed each pass keeps two passes from asking for the same map. Counting starts at 1
        // in every run.
        panel.set_seed_text(QString::number(seed++));
        panel.refresh_preview();
    }
    state.SetLabel(LandGenerator::kind_name(KINDS[state.range(0)]).toStdString());
}
BENCHMARK(BM_MapPreview)->ArgsProduct({{0, 1, 2, 3}, {50, 512}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
