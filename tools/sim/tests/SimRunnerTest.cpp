/*
 * Tests the simulator at three levels: the argument parser alone, a SimRunner driven in-process,
 * and the built program started as a child process. Most in-process tests go from arguments
 * through parse_ok and run_sim to a summary, then compare it with a second run, with the world's
 * own managers or with a file read back. The order is fixed: setup() builds the world and checks
 * paths, run() or advance() moves time, and only then are results read or written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QHashSeed>
#include <QProcess>
#include <QTemporaryDir>

#include "SimRunner.h"
#include "world/Chronicle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/SaveManager.h"
#include "world/Services.h"

namespace {

// Parses arguments a test expects to be good. A refusal is recorded as a failure and default
// options are returned, since gtest's fatal ASSERT macros cannot be used in a function that
// returns a value.
SimOptions parse_ok(const QStringList& args) {
    const ParsedArguments p = parse_sim_arguments(QStringList{QStringLiteral("ostrevane-sim")} + args);
    EXPECT_TRUE(p.options.has_value()) << args.join(' ').toStdString() << ": " << p.error.toStdString();
    return p.options.value_or(SimOptions{});
}

// The summary without the figures that depend on the machine.
QString world_outcome(SimSummary s) {
    s.wall_seconds = 0.0;
    s.cpu_seconds = 0.0;
    return format_summary(s);
}

// A finished run together with its summary. The runner is kept so that a test can look into the
// world, save it or advance it further; the summary is a value taken when run() ended and does not
// follow later changes.
struct Ran {
    std::unique_ptr<SimRunner> runner;
    SimSummary summary;
};

// Setup, run and summary in one call. A failed setup is recorded but does not stop the function,
// so tests of refused worlds use SimRunner directly instead.
Ran run_sim(const QStringList& args) {
    Ran r;
    r.runner = std::make_unique<SimRunner>(parse_ok(args));
    QString error;
    EXPECT_TRUE(r.runner->setup(&error)) << error.toStdString();
    r.runner->run();
    r.summary = r.runner->summary();
    return r;
}

}  // namespace

TEST(SimArguments, ReadsEveryOption) {
    // Factions are given once by name with a square and once by number without one; 12 is
    // Obsidian. The chronicle format is written in capitals to show that its case does not matter.
    const SimOptions o = parse_ok({"--size",   "30x20",  "--faction",   "diamond@3,4", "-f",
                                   "12",       "--seed", "77",          "-t",          "90.5",
                                   "--step",   "0.25",   "--fill",      "--war",       "--save",
                                   "out.json", "--log",  "--chronicle", "c.jsonl",     "--chronicle-format",
                                   "JSON"});
    EXPECT_EQ(o.width, 30);
    EXPECT_EQ(o.height, 20);
    ASSERT_EQ(o.factions.size(), 2u);
    EXPECT_EQ(o.factions[0].faction, Faction::Diamond);
    ASSERT_TRUE(o.factions[0].pos.has_value());
    EXPECT_EQ(*o.factions[0].pos, GridPos(3, 4));
    EXPECT_EQ(o.factions[1].faction, Faction::Obsidian);
    EXPECT_FALSE(o.factions[1].pos.has_value());
    EXPECT_EQ(o.seed, 77u);
    EXPECT_DOUBLE_EQ(o.duration, 90.5);
    EXPECT_DOUBLE_EQ(o.step, 0.25);
    EXPECT_TRUE(o.fill);
    EXPECT_TRUE(o.war);
    EXPECT_TRUE(o.echo_log);
    EXPECT_EQ(o.save_path, QStringLiteral("out.json"));
    EXPECT_EQ(o.chronicle_path, QStringLiteral("c.jsonl"));
    EXPECT_TRUE(o.chronicle_json);

    // One number makes a square map. "all" adds the 17 factions at indices 0 to 16, so the second
    // sculk lands at index 17. Its negative square passes the parser, which does not know the
    // land; setup() is what refuses such a spot.
    const SimOptions square = parse_ok({"-s", "64", "-f", "all", "-f", "sculk@-1,-2"});
    EXPECT_EQ(square.width, 64);
    EXPECT_EQ(square.height, 64);
    ASSERT_EQ(square.factions.size(), 18u);
    EXPECT_EQ(square.factions[16].faction, Faction::Sculk);
    EXPECT_EQ(*square.factions[17].pos, GridPos(-1, -2));
    EXPECT_FALSE(square.seed.has_value());
}

TEST(SimArguments, RefusesBadArgumentsWithAMessage) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--size", "0"}, "bad --size"},
        {{"--size", "1001"}, "bad --size"},
        {{"--size", "20x"}, "bad --size"},
        {{"--size", "ax3"}, "bad --size"},
        {{"--faction", "granite"}, "unknown faction \"granite\""},
        {{"--faction", "17"}, "unknown faction id 17"},
        {{"--faction", "coal@3"}, "bad position"},
        {{"--faction", "coal@x,2"}, "bad position"},
        {{"-f", "coal@1,1", "-f", "iron@1,1"}, "two factions at (1, 1)"},
        {{"--seed", "-4"}, "bad --seed"},
        {{"--time", "-1"}, "bad --time"},
        {{"--time", "nan"}, "bad --time"},
        {{"--step", "0"}, "bad --step"},
        {{"--step", "11"}, "bad --step"},
        {{"--load", "a.json", "--size", "20"}, "--size cannot be used with --load"},
        {{"--bogus"}, "Unknown option"},
        {{"--time"}, "Missing value"},
        {{"extra"}, "unexpected argument \"extra\""},
        {{"--chronicle", ""}, "--chronicle needs a file"},
        {{"--chronicle-format", "xml"}, "--chronicle-format must be text or json"},
    };
    // Each case has to leave no options at all and name its cause. Only a part of the message is
    // matched, so its wording can grow. 1001 and 17 lie just past what is accepted: a side of 1000
    // and the faction ids 0 to 16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ParsedArguments p = parse_sim_arguments(QStringList{QStringLiteral("ostrevane-sim")} + c.args);
        EXPECT_FALSE(p.options.has_value());
        EXPECT_TRUE(p.error.contains(QLatin1String(c.says))) << p.error.toStdString();
    }
}

TEST(SimRunner, OneSeedGivesOneWorldAndAnotherSeedAnother) {
    // With no faction named, all 17 are placed.
    const QStringList args{"--size", "24", "--time", "120", "--seed", "5"};
    const Ran a = run_sim(args);
    const Ran b = run_sim(args);
    EXPECT_EQ(world_outcome(a.summary).toStdString(), world_outcome(b.summary).toStdString());
    EXPECT_EQ(a.summary.seed, 5u);
    EXPECT_DOUBLE_EQ(a.summary.game_seconds, 120.0);
    // More squares than the 17 factions began with, so the equality above is not that of two
    // worlds where nothing happened.
    EXPECT_GT(a.summary.held_squares, 17);

    const Ran c = run_sim({"--size", "24", "--time", "120", "--seed", "6"});
    EXPECT_NE(world_outcome(a.summary), world_outcome(c.summary));
}

TEST(SimRunner, PlacesFactionsAtTheirSquaresAndTheRestAtRandom) {
    // Gold is named twice and Lapis once without a square, so this covers fixed spots, a random
    // spot and a repeated faction in one world.
    SimRunner runner(parse_ok({"--size", "10", "--seed", "3", "-f", "gold@2,7", "-f", "lapis", "-f", "gold@9,0"}));
    QString error;
    ASSERT_TRUE(runner.setup(&error)) << error.toStdString();
    GridManager& grid = runner.services().grid();
    GameManager& gm = runner.services().game();
    ASSERT_NE(grid.get_cell(2, 7), nullptr);
    ASSERT_NE(grid.get_cell(9, 0), nullptr);
    EXPECT_EQ(grid.get_cell(2, 7)->faction(), Faction::Gold);
    // One nation per faction, as the place tool does it.
    EXPECT_EQ(grid.get_cell(2, 7)->nation_id(), grid.get_cell(9, 0)->nation_id());
    // Three countries stand on the map but only two nations are active, because both gold squares
    // belong to one.
    EXPECT_EQ(runner.root().size(), 3u);
    ASSERT_EQ(gm.get_active_nation_ids().size(), 2u);
    EXPECT_EQ(gm.cells().nation_cell_count(gm.nations().nation_of_faction(Faction::Lapis)), 1);
}

TEST(SimRunner, RefusesSpotsOffTheLandAndWorldsWithoutRoom) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--size", "10", "-f", "coal@10,3"}, "(10, 3) is not on the land"},
        {{"--size", "10", "-f", "coal@-1,0"}, "(-1, 0) is not on the land"},
        {{"--size", "2", "-f", "all"}, "no free square left"},
    };
    // These arguments parse well and fail only in setup(), where the land is known. On a 10 x 10
    // map the coordinates run from 0 to 9, so x = 10 is one step off. A 2 x 2 map has four squares
    // for 17 factions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        SimRunner runner(parse_ok(c.args));
        QString error;
        EXPECT_FALSE(runner.setup(&error));
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }
}

TEST(SimRunner, FilledLandAtWarFightsAndTheSummaryAddsUp) {
    // Zero seconds, so the summary shows the world as setup() left it, before any fighting.
    Ran r = run_sim({"--size", "30", "--seed", "11", "--fill", "--war", "--time", "0"});
    EXPECT_EQ(r.summary.held_squares, 900);
    EXPECT_EQ(r.summary.land_squares, 900);
    // Each pair of the 17 nations is at war once: 17 * 16 / 2 = 136.
    EXPECT_EQ(r.summary.wars_now, 17 * 16 / 2);
    EXPECT_EQ(r.summary.wars_declared, 17 * 16 / 2);
    EXPECT_EQ(r.summary.captures, 0);
    int cells = 0;
    for (const NationSummary& n : r.summary.nations) cells += n.cells;
    EXPECT_EQ(cells, 900);

    // Long enough for peace, surrender and a few nations to fall.
    r.runner->advance(240.0);
    // A new summary, since r.summary still holds the figures from before the 240 seconds.
    const SimSummary s = r.runner->summary();
    EXPECT_GT(s.captures, 200);
    EXPECT_GT(s.wars_ended, 0);
    EXPECT_FALSE(s.eliminations.empty());
    // No nation may be lost from the books: the living and the fallen together are still 17.
    EXPECT_EQ(s.nations.size() + s.eliminations.size(), 17u);
    for (const EliminationRecord& e : s.eliminations) {
        EXPECT_FALSE(r.runner->services().game().nations().is_registered(e.id));
        EXPECT_GT(e.at_seconds, 0.0);
    }
    // The running count of captures agrees with the world's own log of the
    // last 90 seconds, which it never overtakes.
    EXPECT_GE(s.captures, r.runner->services().game().captures().in_window(90.0));
    // The summary lists nations by size, largest first; equal sizes may stand next to each other.
    for (std::size_t i = 1; i < s.nations.size(); ++i) EXPECT_GE(s.nations[i - 1].cells, s.nations[i].cells);
}

TEST(SimRunner, CapturesAreCountedOnceWhateverTheFrame) {
    // Fine frames and coarse frames cut the same world differently; each
    // must count every capture once. Compared with a tally of the same run.
    for (const char* step : {"0.05", "1", "7.5"}) {
        // Over 150 seconds the steps make about 3000, 150 and 20 frames. At 7.5 a single frame
        // spans several whole seconds, at 0.05 many frames fall within one.
        SCOPED_TRACE(step);
        SimRunner runner(parse_ok({"--size", "16", "--seed", "2", "--fill", "--war", "--step", step, "-t", "0"}));
        QString error;
        ASSERT_TRUE(runner.setup(&error));
        GameManager& gm = runner.services().game();
        // Captures counted here from the world's log, which keeps one bucket a second. seen_second
        // is the first second not yet added, so that no bucket is taken twice.
        long long tally = 0;
        int seen_second = 0;
        // The world's log for the current second, read after each frame.
        auto frame = runner.services().engine().on_frame(Clock::Game, [&](double) {
            // The second now running is left out because its bucket can still grow. With a step of
            // 7.5 the first frame ends in second 7 and adds 0 to 6; the next ends at 15 and adds 7
            // to 14.
            const int now = static_cast<int>(gm.clock().seconds());
            for (const auto& [second, count] : gm.captures().buckets())
                if (second >= seen_second && second < now) tally += count;
            seen_second = std::max(seen_second, now);
        });
        runner.advance(150.0);
        // The handler is dropped before the closing count, so from here the tally changes only in
        // the loop below.
        frame.reset();
        // Adds what the handler held back: the buckets from seen_second on, which were still open
        // at its last call.
        for (const auto& [second, count] : gm.captures().buckets())
            if (second >= seen_second) tally += count;
        EXPECT_GT(tally, 0);
        EXPECT_EQ(runner.summary().captures, tally);
    }
}

TEST(SimProgram, HelpAndBadArgumentsFromTheCommandLine) {
    QProcess help;
    // The built program is started so that main() itself is covered, with its exit codes and its
    // choice of stdout or stderr.
    help.start(QStringLiteral(OSTREVANE_SIM_EXE), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char* option : {"--size", "--faction", "--seed", "--time", "--step", "--load", "--save", "--fill"})
        EXPECT_TRUE(text.contains(QLatin1String(option))) << option;

    QProcess bad;
    bad.start(QStringLiteral(OSTREVANE_SIM_EXE), {QStringLiteral("--size"), QStringLiteral("zero")});
    ASSERT_TRUE(bad.waitForFinished(30000));
    EXPECT_NE(bad.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(bad.readAllStandardError()).contains(QLatin1String("bad --size")));

    QProcess run;
    // Only the two named factions are placed, each on its own square, so the summary must report
    // two nations alive.
    run.start(QStringLiteral(OSTREVANE_SIM_EXE),
              {QStringLiteral("--size"), QStringLiteral("12"), QStringLiteral("-f"), QStringLiteral("gold@1,1"),
               QStringLiteral("-f"), QStringLiteral("lapis@10,10"), QStringLiteral("--seed"), QStringLiteral("9"),
               QStringLiteral("-t"), QStringLiteral("30")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0);
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QLatin1String("seed 9, land 12 x 12"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("nations alive: 2"))) << out.toStdString();
    // The nation's Chinese name has to come through the pipe intact as UTF-8.
    EXPECT_TRUE(out.contains(QStringLiteral("金块国"))) << out.toStdString();
}

TEST(SimSaves, AWorldSavedAndLoadedGoesOnWhereItStood) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("world.json"));
    // --save only tells the runner where to write; run_sim does not save. That is main()'s step,
    // done here by the call to save() below.
    Ran first = run_sim({"--size", "30", "--seed", "4", "-t", "150", "--save", file});
    QString error;
    ASSERT_TRUE(first.runner->save(&error)) << error.toStdString();

    // Loaded and run for zero seconds, so any difference from the first summary comes from saving
    // or loading and not from time passing.
    Ran loaded = run_sim({"--load", file, "-t", "0"});
    const SimSummary& a = first.summary;
    const SimSummary& b = loaded.summary;
    // No --size was given with --load, so the width can only have come from the file.
    EXPECT_EQ(b.width, 30);
    EXPECT_EQ(b.held_squares, a.held_squares);
    EXPECT_EQ(b.wars_now, a.wars_now);
    EXPECT_EQ(b.allied_pairs_now, a.allied_pairs_now);
    ASSERT_EQ(b.nations.size(), a.nations.size());
    for (std::size_t i = 0; i < a.nations.size(); ++i) {
        // Nations are compared by position, so their order in the summary must survive the file
        // too.
        EXPECT_EQ(b.nations[i].id, a.nations[i].id);
        EXPECT_EQ(b.nations[i].name, a.nations[i].name);
        EXPECT_EQ(b.nations[i].cells, a.nations[i].cells);
        // Population is a fraction and is allowed a tiny difference; the counts above must match
        // exactly.
        EXPECT_NEAR(b.nations[i].population, a.nations[i].population, 1e-6);
    }

    // It lives on, and factions join it at free squares.
    Ran more = run_sim({"--load", file, "-t", "60", "-f", "sculk", "--seed", "3"});
    // A sign of life that holds either way: the nations may have taken free land, which raises
    // held squares, or each other's, which raises captures.
    EXPECT_GT(more.summary.captures + more.summary.held_squares, a.held_squares);
    // One below the next id is the id given out last, and that nation must be Sculk's.
    EXPECT_EQ(more.runner->services().game().nations().faction_of(
                  more.runner->services().game().nations().next_nation_id() - 1),
              Faction::Sculk);
}

TEST(SimChronicle, OneEntryALineAsTextOrJson) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("chronicle.txt"));
    const QString json = dir.filePath(QStringLiteral("chronicle.jsonl"));
    // The same world is written in both formats. The text round passes no --chronicle-format, so
    // it also shows that text is the default.
    for (const QString& file : {text, json}) {
        QStringList args{"--size", "20", "--seed", "4", "--war", "-t", "40", "--chronicle", file};
        if (file == json)
            args << "--chronicle-format"
                 << "json";
        Ran r = run_sim(args);
        QString error;
        ASSERT_TRUE(r.runner->write_chronicle(&error)) << error.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        const auto& entries = r.runner->services().chronicle().entries();
        // split() gives one piece more than there are newlines. An entry whose text held a line
        // break would upset this count, so it also guards the rule of one line an entry.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(entries.size()) + 1);  // and the last newline
        EXPECT_TRUE(lines.last().isEmpty());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The expected line is made by the entry's own formatter. The test therefore checks
            // which entries are written and in what order, not how they are worded.
            const QByteArray expected =
                file == json ? Chronicle::entry_json(entries[i]) : entries[i].to_text().toUtf8();
            EXPECT_EQ(lines[static_cast<qsizetype>(i)], expected) << i;
        }
        // A world at war from the start: every pair's war is in it.
        EXPECT_TRUE(lines[0].contains(file == json ? "\"nation_founded\"" : " nation_founded "));
        // At least one line must mention setup, so the record reaches back to the building of the
        // world and not just to its first step.
        EXPECT_GT(std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("setup"); }),
                  0);
    }
}

TEST(SimSaves, RefusesFilesThatAreNoSavesAndPlacesThatTakeNone) {
    QTemporaryDir dir;
    // Makes a small file in the temporary folder and returns its full path. The QFile closes when
    // the lambda returns, which also flushes the bytes before anyone reads them.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString text = write("text.json", "not json at all");
    const QString list = write("list.json", "[1, 2, 3]");
    const QString huge = write("huge.json", "{}");
    // Grown to one byte over the limit without writing that much data. The refusal must speak of
    // the size, not of the contents.
    ASSERT_TRUE(QFile::resize(huge, SaveManager::MAX_FILE_BYTES + 1));
    // A save must not swap these for a regular file.
    const QString fifo = dir.filePath("pipe");
    // A named pipe: it exists and is not a folder, so only a check of the file type can tell it
    // from a place to save.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("pipe.json");
    // The link has an ordinary .json name and leads to the pipe, so the check has to look at the
    // target and not at the link.
    ASSERT_TRUE(QFile::link(fifo, link));
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"--load", dir.filePath("missing.json")}, "no file"},
        {{"--load", dir.path()}, "is not a file"},
        {{"--load", text}, "is not a save file"},
        {{"--load", list}, "is not a save file"},
        {{"--load", huge}, "larger than a save can be"},
        {{"--save", dir.path()}, "is a folder"},
        {{"--save", dir.filePath("no/such/place.json")}, "no folder"},
        {{"--save", fifo}, "is not a regular file"},
        {{"--save", link}, "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        SimRunner runner(parse_ok(c.args));
        QString error;
        // The --save cases fail here as well, before any time is simulated, so a bad destination
        // does not cost a whole run.
        EXPECT_FALSE(runner.setup(&error));
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    }
    // Had a refused save put a new file in place by renaming, the pipe would now be a regular file
    // and the link would no longer be a link.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // From the command line: the message, a failed exit, the FIFO as it was.
    QProcess sim;
    // The same refusal through main(), which has to turn it into a message on stderr and a failing
    // exit code.
    sim.start(QStringLiteral(OSTREVANE_SIM_EXE), {"--size", "8", "-t", "1", "--save", fifo});
    ASSERT_TRUE(sim.waitForFinished(30000));
    EXPECT_NE(sim.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(sim.readAllStandardError()).contains("is not a regular file"));
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}
