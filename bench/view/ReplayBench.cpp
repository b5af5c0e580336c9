// The replay of a two-hour game: a moment rebuilt from the recording and
// drawn at 1280 x 720, when the timeline is dragged to any moment (scrub)
// and when it plays at 256-fold speed (60 frames a second of real time, so
// 256 / 60 game seconds a frame).
//
// The recording is made up rather than simulated (two hours of a 512 x 512
// war take far longer to run than to replay): seventeen nations on the
// overworld, four in the nether, borders that move by one per cent of the
// land every diplomacy tick, recorded by the recorder's own encoding, a key
// frame every fourth tick, 900 moments in all. Each benchmark reports the
// median and the 99th percentile of a redraw, `ms` and `p99_ms`.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/Random.h"
#include "view/ReplayPainter.h"
#include "world/GridManager.h"
#include "world/ReplayCursor.h"
#include "world/ReplayRecorder.h"
#include "world/Services.h"

namespace {

constexpr double kTick = 8.0;
constexpr int kMoments = 900;  // two hours of diplomacy ticks
const QSize kPicture(1280, 720);

struct Recording {
    QTemporaryDir user_dir;
    std::unique_ptr<Services> services;
    ReplayPalette palette;
    ReplayLand land;
    double last = 0.0;
};

ReplayRaster voronoi(int n, std::mt19937& draws) {
    ReplayRaster r;
    r.width = n;
    r.height = n;
    r.owners.assign(std::size_t(n) * std::size_t(n) * 3, -1);
    auto seeds = [&](int count, int side) {
        std::uniform_int_distribution<int> at(0, side - 1);
        std::vector<std::pair<int, int>> s;
        for (int i = 0; i < count; ++i) s.emplace_back(at(draws), at(draws));
        return s;
    };
    const auto over = seeds(17, n);
    const int nether_side = std::max(2, n / 3);
    const auto nether = seeds(4, nether_side);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int best = 0;
            long long d = -1;
            for (int i = 0; i < 17; ++i) {
                const long long dx = x - over[i].first, dy = y - over[i].second, e = dx * dx + dy * dy;
                if (d < 0 || e < d) d = e, best = i;
            }
            r.owners[std::size_t(y) * std::size_t(n) + std::size_t(x)] = best;
        }
    for (int y = 0; y < nether_side; ++y)
        for (int x = 0; x < nether_side; ++x) {
            int best = 0;
            long long d = -1;
            for (int i = 0; i < 4; ++i) {
                const long long dx = x - nether[i].first, dy = y - nether[i].second, e = dx * dx + dy * dy;
                if (d < 0 || e < d) d = e, best = i;
            }
            r.owners[r.squares_per_dim() + std::size_t(y) * std::size_t(n) + std::size_t(x)] = 17 + best;
        }
    return r;
}

// Borders move: a square takes the owner of a random neighbour.
void wage_war(ReplayRaster& r, std::mt19937& draws) {
    const int n = r.width;
    std::uniform_int_distribution<int> at(0, n - 1), side(0, 3);
    const int moves = std::max(1, n * n / 100);
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int dim = 0; dim < 2; ++dim)
        for (int i = 0; i < (dim == 0 ? moves : moves / 9); ++i) {
            const int x = at(draws), y = at(draws), s = side(draws);
            const int nx = x + dx[s], ny = y + dy[s];
            if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
            const std::size_t base = std::size_t(dim) * r.squares_per_dim();
            const std::int32_t from = r.owners[base + std::size_t(ny) * std::size_t(n) + std::size_t(nx)];
            if (from >= 0) r.owners[base + std::size_t(y) * std::size_t(n) + std::size_t(x)] = from;
        }
}

Recording& recording(int n) {
    static std::map<int, std::unique_ptr<Recording>> made;
    std::unique_ptr<Recording>& rec = made[n];
    if (rec) return *rec;
    rec = std::make_unique<Recording>();
    rec->services = std::make_unique<Services>(
        std::make_unique<Random>(1), Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)), UserData(rec->user_dir.path()));
    rec->services->grid().configure(n, n);
    std::mt19937 draws(42);
    ReplayRaster now = voronoi(n, draws);
    std::vector<ReplayFrame> frames;
    ReplayRaster before;
    for (int i = 0; i < kMoments; ++i) {
        ReplayFrame f;
        f.time = i * kTick;
        f.key = i % ReplayRecorder::KEY_EVERY == 0;
        f.width = f.height = n;
        f.data = f.key ? ReplayRecorder::encode_key(now) : ReplayRecorder::encode_changes(before, now);
        frames.push_back(std::move(f));
        before = now;
        wage_war(now, draws);
    }
    rec->last = frames.back().time;
    if (!rec->services->replay().restore(std::move(frames), 0.0)) std::abort();
    for (int i = 0; i < 21; ++i) rec->palette.add(i, faction_from_id(i % 17), QStringLiteral("第%1国").arg(i + 1));
    rec->land = ReplayLand::capture(rec->services->grid());
    return *rec;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

void report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}

// The timeline dragged: a moment anywhere in the game, rebuilt and drawn.
void BM_ReplayScrub(benchmark::State& state) {
    Recording& rec = recording(int(state.range(0)));
    const ReplayLayout layout = state.range(1) ? ReplayLayout::AllThree : ReplayLayout::Overworld;
    ReplayCursor cursor(rec.services->replay());
    ReplayPainter painter(rec.palette);
    ReplayPaintOptions o;
    o.layout = layout;
    o.land = &rec.land;
    QImage picture(kPicture, QImage::Format_RGB32);
    std::mt19937 draws(7);
    std::uniform_real_distribution<double> when(0.0, rec.last);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!cursor.seek(when(draws))) state.SkipWithError("no moment");
        painter.paint(cursor.raster(), picture, o);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}
BENCHMARK(BM_ReplayScrub)->ArgsProduct({{100, 512}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Playing at 256-fold speed: each frame moves 256 / 60 s of game time on.
void BM_ReplayPlay256(benchmark::State& state) {
    Recording& rec = recording(int(state.range(0)));
    ReplayCursor cursor(rec.services->replay());
    ReplayPainter painter(rec.palette);
    ReplayPaintOptions o;
    o.layout = state.range(1) ? ReplayLayout::AllThree : ReplayLayout::Overworld;
    o.land = &rec.land;
    QImage picture(kPicture, QImage::Format_RGB32);
    double t_game = 0.0;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        t_game += 256.0 / 60.0;
        if (t_game > rec.last) t_game = 0.0;
        if (!cursor.seek(t_game)) state.SkipWithError("no moment");
        painter.paint(cursor.raster(), picture, o);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}
BENCHMARK(BM_ReplayPlay256)->ArgsProduct({{100, 512}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The painter alone, the moment already rebuilt.
void BM_ReplayPaint(benchmark::State& state) {
    Recording& rec = recording(int(state.range(0)));
    ReplayRaster moment;
    if (!rec.services->replay().state_at(rec.last / 2, moment)) std::abort();
    ReplayPainter painter(rec.palette);
    ReplayPaintOptions o;
    o.layout = state.range(1) ? ReplayLayout::AllThree : ReplayLayout::Overworld;
    o.land = &rec.land;
    QImage picture(kPicture, QImage::Format_RGB32);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        painter.paint(moment, picture, o);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}
BENCHMARK(BM_ReplayPaint)->ArgsProduct({{100, 512}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
