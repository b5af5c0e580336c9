/*
 * Checks batches and the history table by comparing results that must agree. The same seeds are
 * played with one job and with three, and the first seed is also played by a lone SimRunner, so
 * the batch is measured against an independent run. The other tests cover the option rules around
 * --runs and the line count of the history file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <numeric>

#include "SimBatch.h"
#include "SimRunner.h"
#include "world/GameManager.h"
#include "world/HistoryRecorder.h"
#include "world/Services.h"

namespace {

// A world cheap enough to play many times: 400 squares and 80 / 0.25 = 320 steps. The fields are
// set by hand because these options do not pass through the parser.
SimOptions small_world() {
    SimOptions o;
    o.width = o.height = 20;
    o.size_given = true;
    o.duration = 80.0;
    o.step = 0.25;
    return o;
}

TEST(SimBatch, TheTableCountsEveryRunOnceWhateverTheJobs) {
    const SimOptions o = small_world();
    // Four runs from seed 5 use seeds 5, 6, 7 and 8. Only the last argument, the job count,
    // differs between the two batches, so any difference in the tallies below comes from how the
    // runs were shared out.
    const BatchResult one = SimBatch::run(o, 5, 4, 1);
    const BatchResult three = SimBatch::run(o, 5, 4, 3);
    ASSERT_TRUE(one.error.isEmpty());
    EXPECT_EQ(three.jobs, 3);
    double wins = 0.0, share = 0.0;
    for (int f = 0; f < FACTION_COUNT; ++f) {
        const FactionTally& a = one.factions[std::size_t(f)];
        const FactionTally& b = three.factions[std::size_t(f)];
        EXPECT_EQ(a.runs, 4) << f;  // all seventeen are placed in every run
        EXPECT_EQ(a.survived, b.survived) << f;
        EXPECT_DOUBLE_EQ(a.wins, b.wins) << f;
        EXPECT_DOUBLE_EQ(a.share, b.share) << f;
        EXPECT_LE(a.survived, a.runs);
        wins += a.wins;
        share += a.share;
    }
    // One win and the whole land shared out in each run.
    EXPECT_DOUBLE_EQ(wins, 4.0);
    // The shares are sums of rounded fractions, hence a tolerance where the wins are compared as
    // doubles directly.
    EXPECT_NEAR(share, 4.0, 1e-9);

    // The first run, on its own: the factions alive at its end are those
    // the table says survived it.
    SimOptions first = o;
    // The seed the batch gives its first run, so this runner and the batch of one below must build
    // the same world.
    first.seed = 5;
    SimRunner runner(first);
    QString error;
    ASSERT_TRUE(runner.setup(&error));
    runner.run();
    const BatchResult alone = SimBatch::run(o, 5, 1, 1);
    GameManager& game = runner.services().game();
    std::array<bool, FACTION_COUNT> alive{};
    // The table is indexed by faction while the game lists nation ids, so each living nation is
    // first mapped to its faction.
    for (int id : game.get_active_nation_ids()) alive[std::size_t(faction_id(game.nations().faction_of(id)))] = true;
    for (int f = 0; f < FACTION_COUNT; ++f)
        EXPECT_EQ(alone.factions[std::size_t(f)].survived, alive[std::size_t(f)] ? 1 : 0) << f;

    const QString table = SimBatch::format(one);
    // The last seed is first + runs - 1, here 5 + 4 - 1 = 8.
    EXPECT_TRUE(table.startsWith(QStringLiteral("batch: 4 runs, seeds 5 to 8, 80.0 game s each, on 1 jobs:")))
        << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("  faction           runs   survives     wins  mean share\n")));
    const QList<QByteArray> csv = SimBatch::csv(one).split('\n');
    EXPECT_EQ(csv[0], "faction,runs,survived,wins,mean_share");
    // The header, one line a faction, and the empty piece that split() leaves after the final
    // newline: 1 + 17 + 1 = 19.
    EXPECT_EQ(csv.size(), 1 + FACTION_COUNT + 1);
    EXPECT_TRUE(csv[1].startsWith("diamond,4,"));
}

TEST(SimBatch, OptionsThatABatchCannotKeepAreRefused) {
    struct Case {
        QStringList args;
        QString error;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {{"--runs", "8", "--jobs", "4", "--runs-csv", "t.csv"}, {}},
        {{"--jobs", "2"}, "--jobs needs --runs"},
        {{"--runs-csv", "t.csv"}, "--runs-csv needs --runs"},
        {{"--runs", "0"}, "bad --runs \"0\" (expected a whole number from 1 to 100000)"},
        {{"--runs", "3", "--jobs", "x"}, "bad --jobs \"x\" (expected a whole number from 1 to 1024)"},
        {{"--runs", "3", "--save", "w.json"}, "--save cannot be used with --runs: a batch keeps no world"},
        {{"--runs", "3", "--history-csv", "h.csv"}, "--history-csv cannot be used with --runs: a batch keeps no world"},
    };
    for (const Case& c : cases) {
        const ParsedArguments p = parse_sim_arguments(QStringList{"ostrevane-sim"} + c.args);
        // The whole message is compared, so an accepted case must also leave the error empty.
        EXPECT_EQ(p.error, c.error) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.options.has_value(), c.error.isEmpty());
    }
}

TEST(SimHistoryCsv, TheRunsHistoryIsWrittenAsOneLineANationAFrame) {
    QTemporaryDir dir;
    SimOptions o = small_world();
    o.seed = 3;
    o.history_csv = dir.filePath("history.csv");
    SimRunner runner(o);
    QString error;
    ASSERT_TRUE(runner.setup(&error));
    runner.run();
    ASSERT_TRUE(runner.write_history_csv(&error)) << error.toStdString();
    QFile file(o.history_csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const HistoryRecorder& h = runner.services().history();
    // This size is asserted, not just expected, because lines[1] is read below and needs at least
    // one frame with samples.
    ASSERT_EQ(h.frames().size(), 10u);  // 80 s, a frame every 8
    EXPECT_EQ(std::size_t(lines.size()), 1 + h.all_samples().size() + 1);
    // The first frame, at the first diplomacy tick (within one 0.25 s frame).
    EXPECT_NEAR(lines[1].split(',')[0].toDouble(), 8.0, 0.3) << lines[1].toStdString();

    // The temporary folder exists but its "missing" subfolder does not. setup() has to notice, so
    // that a long run is not played for a table that cannot be written.
    o.history_csv = dir.filePath("missing/history.csv");
    SimRunner refused(o);
    EXPECT_FALSE(refused.setup(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("no folder"))) << error.toStdString();
}

}  // namespace
