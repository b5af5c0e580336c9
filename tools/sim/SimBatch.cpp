/*
 * Runs one world per seed on a small pool of threads and boils the outcomes down to a tally per
 * faction. The threads claim run numbers from a shared counter and each writes to the slot of its
 * run; once they have joined, one pass over the slots in seed order adds up the tallies. The text
 * table and the CSV are then made from that finished result alone, and both leave out factions
 * that took part in no run.
 */
#include "SimBatch.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/Services.h"

namespace {

struct RunOutcome {
    std::array<std::int64_t, FACTION_COUNT> cells_at_start{};
    std::array<std::int64_t, FACTION_COUNT> cells_at_end{};
    QString error;
};

// Nations of the same faction are added together, and a nation whose faction id lies outside the
// table is left out.
std::array<std::int64_t, FACTION_COUNT> cells_by_faction(GameManager& game) {
    std::array<std::int64_t, FACTION_COUNT> out{};
    for (int id : game.get_active_nation_ids()) {
        const int f = faction_id(game.nations().faction_of(id));
        if (f >= 0 && f < FACTION_COUNT) out[std::size_t(f)] += game.cells().nation_cell_count(id);
    }
    return out;
}

// The options are taken by value so that each run can set its own seed. When the set-up fails, the
// error is filled in and both cell tables stay at zero.
RunOutcome run_one(SimOptions options, std::uint64_t seed) {
    RunOutcome out;
    options.seed = seed;
    SimRunner runner(options);
    if (!runner.setup(&out.error)) return out;
    out.cells_at_start = cells_by_faction(runner.services().game());
    runner.run();
    out.cells_at_end = cells_by_faction(runner.services().game());
    return out;
}

}  // namespace

BatchResult SimBatch::run(const SimOptions& options, std::uint64_t first_seed, int runs, int jobs) {
    BatchResult result;
    result.first_seed = first_seed;
    result.runs = runs;
    // No more threads than runs, and at least one: 8 jobs for 3 runs become 3, and 0 runs still
    // give 1.
    result.jobs = std::clamp(jobs, 1, std::max(1, runs));
    result.game_seconds = options.duration;
    QElapsedTimer wall;
    wall.start();

    std::vector<RunOutcome> outcomes(std::size_t(std::max(0, runs)));
    std::atomic<int> next{0};
    // Each increment hands out a number once, so no two threads write the same slot and the vector
    // needs no lock. The seed follows from the run number, not from the thread.
    const auto work = [&] {
        for (int i = next++; i < runs; i = next++)
            outcomes[std::size_t(i)] = run_one(options, first_seed + std::uint64_t(i));
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (int j = 1; j < result.jobs; ++j) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    result.wall_seconds = double(wall.nsecsElapsed()) / 1e9;

    for (const RunOutcome& o : outcomes) {
        if (!o.error.isEmpty()) {
            // A failed run adds to no tally; only the first error in seed order is kept.
            if (result.error.isEmpty()) result.error = o.error;
            continue;
        }
        std::int64_t total = 0, most = 0;
        for (std::int64_t c : o.cells_at_end) total += c, most = std::max(most, c);
        // Ends of 40, 40 and 20 cells give two winners with half a win each. When nobody holds
        // land, nobody wins.
        const auto winners = std::count_if(o.cells_at_end.begin(), o.cells_at_end.end(),
                                           [most](std::int64_t c) { return most > 0 && c == most; });
        for (std::size_t f = 0; f < o.cells_at_end.size(); ++f) {
            if (o.cells_at_start[f] == 0) continue;
            FactionTally& t = result.factions[f];
            const std::int64_t end = o.cells_at_end[f];
            ++t.runs;
            if (end > 0) ++t.survived;
            if (most > 0 && end == most) t.wins += 1.0 / double(winners);
            if (total > 0) t.share += double(end) / double(total);
        }
    }
    return result;
}

QString SimBatch::format(const BatchResult& r) {
    const FactionData catalogue;
    QString out;
    const auto line = [&](const QString& text) { out += text + QLatin1Char('\n'); };
    // The last seed is inclusive: 10 runs from seed 5 read "5 to 14".
    line(QStringLiteral("batch: %1 runs, seeds %2 to %3, %4 game s each, on %5 jobs: %6 s wall")
             .arg(r.runs)
             .arg(r.first_seed)
             .arg(r.first_seed + std::uint64_t(std::max(0, r.runs - 1)))
             .arg(r.game_seconds, 0, 'f', 1)
             .arg(r.jobs)
             .arg(r.wall_seconds, 0, 'f', 2));
    line(QString());
    line(QStringLiteral("  %1  %2  %3  %4  %5")
             .arg(QStringLiteral("faction"), -15)
             .arg(QStringLiteral("runs"), 5)
             .arg(QStringLiteral("survives"), 9)
             .arg(QStringLiteral("wins"), 7)
             .arg(QStringLiteral("mean share"), 10));
    for (int f = 0; f < FACTION_COUNT; ++f) {
        const FactionTally& t = r.factions[std::size_t(f)];
        if (t.runs == 0) continue;
        // Sums become rates over the faction's own runs: 1.5 wins in 4 runs print as 37.5 %.
        const auto pct = [&t](double v) { return QStringLiteral("%1 %").arg(100.0 * v / t.runs, 0, 'f', 1); };
        line(QStringLiteral("  %1  %2  %3  %4  %5")
                 .arg(catalogue.get_faction(f).key, -15)
                 .arg(t.runs, 5)
                 .arg(pct(t.survived), 9)
                 .arg(pct(t.wins), 7)
                 .arg(pct(t.share), 10));
    }
    return out;
}

QByteArray SimBatch::csv(const BatchResult& r) {
    const FactionData catalogue;
    QByteArray out = "faction,runs,survived,wins,mean_share\n";
    for (int f = 0; f < FACTION_COUNT; ++f) {
        const FactionTally& t = r.factions[std::size_t(f)];
        if (t.runs == 0) continue;
        out += catalogue.get_faction(f).key.toUtf8() + ',' + QByteArray::number(t.runs) + ',' +
               QByteArray::number(double(t.survived) / t.runs, 'f', 4) + ',' +
               QByteArray::number(t.wins / t.runs, 'f', 4) + ',' + QByteArray::number(t.share / t.runs, 'f', 4) + '\n';
    }
    return out;
}
