/*
 * Turns command-line arguments into checked options, builds a world from them, steps it without a
 * display and reports what became of it. Parsing stops at the first bad value and hands back its
 * message as text. Set-up then creates the services, loads a save or lays new land, places the
 * nations and hooks counters onto the world's signals and frames. It has to succeed before the
 * world is run, summed up or written out, since those steps use the services it made. The summary
 * joins the counters gathered during the run with a walk over the world's present state.
 */
#include "SimRunner.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>
#include <set>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UserData.h"
#include "ui/LandPicture.h"
#include "view/VideoExporter.h"
#include "world/Chronicle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryCsv.h"
#include "world/NewWorld.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"
#include "world/WorldEvents.h"

namespace {

constexpr int kMaxSide = 1000;
constexpr double kMaxDuration = 1.0e7;
// Captures are counted from the world's per-second log, which keeps 90 s:
// a frame must stay well inside that window.
constexpr double kMaxStep = 10.0;
// These two bound --runs and --jobs; the help text and the range check both read them, so changing
// one here keeps the two in step.
constexpr int kMaxRuns = 100'000;
constexpr int kMaxJobs = 1024;
constexpr double kMinTimelapse = 1.0;
constexpr double kMaxTimelapse = VideoExporter::MAX_SECONDS;

constexpr Relation kWar = Relation::War;
constexpr Relation kAlly = Relation::Ally;

// Gives nothing for text that is not a whole number or lies outside 1 to kMaxSide, so "50", "1"
// and "1000" pass while "0", "1001" and "50a" do not.
std::optional<int> parse_side(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 1 || v > kMaxSide) return std::nullopt;
    return v;
}

std::optional<double> parse_seconds(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "diamond", "0", "diamond@3,4" or "0@-2,7".
std::optional<FactionPlacement> parse_faction(const QString& text, const FactionData& catalogue, QString* error) {
    // Cuts at the first "@": "0@-2,7" gives the name "0" and the position text "-2,7". Without an
    // "@" the whole text is the name and the position stays empty, which later means a random
    // square.
    const int at = text.indexOf(QLatin1Char('@'));
    const QString name = (at < 0 ? text : text.left(at)).trimmed();
    FactionPlacement p;
    bool ok = false;
    // A whole number is taken as an id before the keys are looked at, so a negative or too large
    // number is reported as an unknown id and never searched for as a key.
    const int id = name.toInt(&ok);
    if (ok) {
        if (id < 0 || id >= catalogue.get_faction_count()) {
            *error = QStringLiteral("unknown faction id %1 (0 to %2)").arg(id).arg(catalogue.get_faction_count() - 1);
            return std::nullopt;
        }
        p.faction = faction_from_id(id);
    } else {
        // None serves as the "not found" mark while the keys are compared. The comparison is
        // exact, so "Diamond" does not match "diamond".
        p.faction = Faction::None;
        for (int f = 0; f < catalogue.get_faction_count(); ++f)
            if (catalogue.get_faction(f).key == name) p.faction = faction_from_id(f);
        if (p.faction == Faction::None) {
            *error = QStringLiteral("unknown faction \"%1\"").arg(name);
            return std::nullopt;
        }
    }
    if (at >= 0) {
        const QStringList xy = text.mid(at + 1).split(QLatin1Char(','));
        bool okx = false, oky = false;
        // Anything but exactly two parts leaves both flags false, so "diamond@3" and
        // "diamond@3,4,5" end in the same error as letters would. Whether the square lies on the
        // land is not known yet; place_factions checks that.
        const int x = xy.size() == 2 ? xy[0].trimmed().toInt(&okx) : 0;
        const int y = xy.size() == 2 ? xy[1].trimmed().toInt(&oky) : 0;
        if (!okx || !oky) {
            *error = QStringLiteral("bad position in \"%1\" (expected KEY@X,Y)").arg(text);
            return std::nullopt;
        }
        p.pos = GridPos{x, y};
    }
    return p;
}

// The video options, checked before the run so a long one is not lost to a typo.
QString parse_timelapse(const QCommandLineParser& parser, const QCommandLineOption& file_opt,
                        const QCommandLineOption& fps_opt, const QCommandLineOption& size_opt,
                        const QCommandLineOption& seconds_opt, bool batch, SimOptions& o) {
    // Returns the error text, or an empty string when all is well, and fills the timelapse fields
    // of the options as it goes. Without --timelapse none of its side options may be given, since
    // they would have no effect.
    if (!parser.isSet(file_opt)) {
        for (const QCommandLineOption* opt : {&fps_opt, &size_opt, &seconds_opt})
            if (parser.isSet(*opt)) return QStringLiteral("--%1 needs --timelapse").arg(opt->names().first());
        return {};
    }
    if (batch) return QStringLiteral("--timelapse cannot be used with --runs: a batch keeps no world");
    o.timelapse = parser.value(file_opt);
    if (o.timelapse.isEmpty()) return QStringLiteral("--timelapse needs a file");
    // The video format is picked from the file name's ending, so a name without a known one is
    // refused here.
    if (!VideoExporter::format_for(o.timelapse))
        return QStringLiteral("--timelapse \"%1\" must end in .mp4, .webm or .gif").arg(o.timelapse);
    if (parser.isSet(fps_opt)) {
        bool ok = false;
        const int fps = parser.value(fps_opt).toInt(&ok);
        if (!ok || fps < VideoExporter::MIN_FPS || fps > VideoExporter::MAX_FPS)
            return QStringLiteral("bad --timelapse-fps \"%1\" (expected a whole number from %2 to %3)")
                .arg(parser.value(fps_opt))
                .arg(VideoExporter::MIN_FPS)
                .arg(VideoExporter::MAX_FPS);
        o.timelapse_fps = fps;
    }
    if (parser.isSet(size_opt)) {
        // "1280x720" splits into 1280 and 720; lower-casing first lets "1280X720" through as well.
        // A missing or third part leaves the flags false and falls into the range error. Both
        // sides must also be even, so 1281x720 is refused even though it may lie within the
        // limits.
        const QStringList parts = parser.value(size_opt).trimmed().toLower().split(QLatin1Char('x'));
        bool okw = false, okh = false;
        const int w = parts.size() == 2 ? parts[0].toInt(&okw) : 0;
        const int h = parts.size() == 2 ? parts[1].toInt(&okh) : 0;
        if (!okw || !okh || w < VideoExporter::MIN_SIDE || w > VideoExporter::MAX_WIDTH ||
            h < VideoExporter::MIN_SIDE || h > VideoExporter::MAX_HEIGHT || w % 2 != 0 || h % 2 != 0)
            return QStringLiteral(
                       "bad --timelapse-size \"%1\" (expected WxH, even sides, %2 to %3 wide and %2 "
                       "to %4 high)")
                .arg(parser.value(size_opt))
                .arg(VideoExporter::MIN_SIDE)
                .arg(VideoExporter::MAX_WIDTH)
                .arg(VideoExporter::MAX_HEIGHT);
        o.timelapse_width = w;
        o.timelapse_height = h;
    }
    if (parser.isSet(seconds_opt)) {
        // The empty result is tested before it is read, so text that is no number and a length out
        // of range share one message.
        const std::optional<double> t = parse_seconds(parser.value(seconds_opt));
        if (!t || *t < kMinTimelapse || *t > kMaxTimelapse)
            return QStringLiteral("bad --timelapse-seconds \"%1\" (expected seconds from %2 to %3)")
                .arg(parser.value(seconds_opt))
                .arg(kMinTimelapse)
                .arg(kMaxTimelapse);
        o.timelapse_seconds = *t;
    }
    return {};
}

// Processor time of the whole process, not of one thread: only the difference between two readings
// says anything, and work done on other threads in between is part of it.
double process_cpu_seconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Why nothing may be saved at the path, or empty. A save replaces its file
// through a temporary one renamed over it, so whatever is there besides a
// regular file (a device, a FIFO, a socket) would be swapped for the save.
QString unfit_save_target(const QString& path) {
    const QFileInfo target(path);
    // A folder would also fail the next test, as it exists and is not a file, so it is asked about
    // first to get its own message. A path with nothing at it passes both, and a symbolic link is
    // judged by what it points to.
    if (target.isDir()) return QStringLiteral("%1 is a folder").arg(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral(
                   "%1 is not a regular file (a device, a FIFO or a socket?); a save goes to a file of its own")
            .arg(path);
    return QString();
}

}  // namespace

// The result is one of three: an error text, a request for help, or checked options. The options
// are built in a local and copied out on the last step, so a caller that sees an error finds no
// half-filled options. Nothing is printed and no file is opened here.
ParsedArguments parse_sim_arguments(const QStringList& arguments) {
    ParsedArguments out;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs an Ostrevane world without a display and prints what became of it.\n"
                       "\n"
                       "A new world is a square (or rectangle) of land with one seed cell for each\n"
                       "faction named by --faction, at the given square or a random free one. With\n"
                       "no --faction all seventeen factions are placed at random. The same --seed\n"
                       "gives the same run. A saved world (--load) continues from where it was\n"
                       "saved, with any --faction added to it; --save writes the end state.\n"
                       "\n"
                       "Factions: diamond coal iron gold lapis redstone emerald copper netherite\n"
                       "quartz soul_sand blackstone obsidian crying_obsidian end_stone purpur sculk\n"
                       "(or their ids 0 to 16)."));
    const QCommandLineOption help_opt({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Shows this help."));
    // The limits in these texts come from the constants the checks use. The defaults are written
    // out by hand, so they have to be changed together with those in SimOptions.
    const QCommandLineOption size_opt(
        {QStringLiteral("s"), QStringLiteral("size")},
        QStringLiteral("Land of N x N squares, or W x H written WxH (1 to %1 a side; default 50).").arg(kMaxSide),
        QStringLiteral("N|WxH"));
    const QCommandLineOption faction_opt({QStringLiteral("f"), QStringLiteral("faction")},
                                         QStringLiteral("A seed cell of the faction, at square X,Y when given, else "
                                                        "at a random free square. Repeatable; \"all\" places every "
                                                        "faction."),
                                         QStringLiteral("KEY[@X,Y]"));
    const QCommandLineOption seed_opt(QStringLiteral("seed"),
                                      QStringLiteral("Seed of every random draw (default: drawn and printed)."),
                                      QStringLiteral("N"));
    const QCommandLineOption time_opt({QStringLiteral("t"), QStringLiteral("time")},
                                      QStringLiteral("Game seconds to run (default 60)."), QStringLiteral("SECONDS"));
    const QCommandLineOption step_opt(
        QStringLiteral("step"),
        QStringLiteral("Game seconds per frame, above 0 and at most %1 (default 0.1).").arg(kMaxStep),
        QStringLiteral("SECONDS"));
    const QCommandLineOption fill_opt(QStringLiteral("fill"),
                                      QStringLiteral("Fill every free square from the start: each goes to the "
                                                     "nation of the nearest seed cell."));
    const QCommandLineOption war_opt(QStringLiteral("war"), QStringLiteral("Every pair of nations starts at war."));
    const QCommandLineOption load_opt(QStringLiteral("load"),
                                      QStringLiteral("Continue the world of a save slot file (slot_N.json)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption save_opt(QStringLiteral("save"),
                                      QStringLiteral("Write the end state to FILE, in the save slot format."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption chronicle_opt(QStringLiteral("chronicle"),
                                           QStringLiteral("Write the world's chronicle to FILE, one entry a line."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption chronicle_format_opt(
        QStringLiteral("chronicle-format"),
        QStringLiteral("How the chronicle's lines read: text (the default) or json (JSON lines)."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption log_opt(QStringLiteral("log"),
                                     QStringLiteral("Print the world's log lines as they come."));
    const QCommandLineOption land_opt(
        QStringLiteral("land"),
        QStringLiteral("Land made by a generator from the run's seed: continents, islands, island, ring or plain "
                       "(default plain, the whole rectangle)."),
        QStringLiteral("KIND"));
    const QCommandLineOption share_opt(
        QStringLiteral("land-share"),
        QStringLiteral("Share of the rectangle a generator makes land, in percent (%1 to %2; default 60).")
            .arg(LandGenerator::MIN_SHARE * 100)
            .arg(LandGenerator::MAX_SHARE * 100),
        QStringLiteral("P"));
    const QCommandLineOption image_opt(
        QStringLiteral("land-image"),
        QStringLiteral("Land from a picture (PNG, JPEG, WebP): its opaque pixels that differ from the background, "
                       "scaled whole into the --size rectangle."),
        QStringLiteral("FILE"));
    const QCommandLineOption history_opt(
        QStringLiteral("history-csv"),
        QStringLiteral("After the run, write the world's history to FILE as CSV: every nation's squares per "
                       "dimension, population, wars and allies every 8 game s."),
        QStringLiteral("FILE"));
    const QCommandLineOption runs_opt(
        QStringLiteral("runs"),
        QStringLiteral("Batch mode: run N worlds, of seeds --seed, --seed + 1, ..., and print for each faction how "
                       "often it survives, how often it wins (holds the most land at the end) and its mean share "
                       "of the land (1 to %1).")
            .arg(kMaxRuns),
        QStringLiteral("N"));
    const QCommandLineOption jobs_opt(QStringLiteral("jobs"),
                                      QStringLiteral("Worlds run at once in batch mode, one per thread (1 to %1; "
                                                     "default 1).")
                                          .arg(kMaxJobs),
                                      QStringLiteral("J"));
    const QCommandLineOption runs_csv_opt(QStringLiteral("runs-csv"),
                                          QStringLiteral("In batch mode, also write the table to FILE as CSV."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption timelapse_opt(
        QStringLiteral("timelapse"),
        QStringLiteral("After the run, render its timelapse to FILE as a video: MP4, WebM or GIF by the name's "
                       "ending (needs ffmpeg, or the converter named by %1).")
            .arg(QLatin1String(VideoExporter::PROGRAM_VARIABLE)),
        QStringLiteral("FILE"));
    const QCommandLineOption timelapse_fps_opt(
        QStringLiteral("timelapse-fps"),
        QStringLiteral("Frames a second of the timelapse (%1 to %2; default 30).")
            .arg(VideoExporter::MIN_FPS)
            .arg(VideoExporter::MAX_FPS),
        QStringLiteral("N"));
    const QCommandLineOption timelapse_size_opt(
        QStringLiteral("timelapse-size"),
        QStringLiteral("Size of the timelapse in pixels, even sides (default 1280x720)."), QStringLiteral("WxH"));
    const QCommandLineOption timelapse_seconds_opt(
        QStringLiteral("timelapse-seconds"),
        QStringLiteral("Length of the timelapse (default: a game minute a second, %1 to %2 s).")
            .arg(kMinTimelapse)
            .arg(kMaxTimelapse),
        QStringLiteral("SECONDS"));
    // An option missing from this list is unknown to the parser: parsing fails on it and the help
    // does not show it.
    parser.addOptions(
        {help_opt, size_opt,     faction_opt,   seed_opt,          time_opt,           step_opt,
         fill_opt, war_opt,      load_opt,      save_opt,          chronicle_opt,      chronicle_format_opt,
         log_opt,  land_opt,     share_opt,     image_opt,         history_opt,        runs_opt,
         jobs_opt, runs_csv_opt, timelapse_opt, timelapse_fps_opt, timelapse_size_opt, timelapse_seconds_opt});

    // Made after the options are added, as it lists them, and before parsing, so that it is filled
    // in on the error paths too.
    out.help_text = parser.helpText();
    // parse() reports a failure to the caller, where process() would print it and end the program.
    // It takes the first element of the list as the program's name, so that one is not read as an
    // option.
    if (!parser.parse(arguments)) {
        out.error = parser.errorText();
        return out;
    }
    // Help is answered before any value is checked, so "--help --size 0" still shows the help.
    if (parser.isSet(help_opt)) {
        out.show_help = true;
        return out;
    }
    if (!parser.positionalArguments().isEmpty()) {
        out.error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return out;
    }

    SimOptions o;
    if (parser.isSet(size_opt)) {
        const QString text = parser.value(size_opt).trimmed().toLower();
        const QStringList parts = text.split(QLatin1Char('x'));
        // One number stands for both sides: "50" gives 50 x 50, "80x40" gives 80 x 40. Three or
        // more parts leave both sides empty and end in the error below. Splitting yields at least
        // one part even for empty text, so reading the first is in range.
        const std::optional<int> w = parts.size() <= 2 ? parse_side(parts[0]) : std::nullopt;
        const std::optional<int> h = parts.size() == 2 ? parse_side(parts[1]) : w;
        if (!w || !h) {
            out.error = QStringLiteral("bad --size \"%1\" (expected N or WxH, 1 to %2 a side)")
                            .arg(parser.value(size_opt))
                            .arg(kMaxSide);
            return out;
        }
        o.width = *w;
        o.height = *h;
        // Width and height have defaults, so their values cannot tell whether --size was given;
        // the clash with --load needs this flag.
        o.size_given = true;
    }
    const FactionData catalogue;
    for (const QString& value : parser.values(faction_opt)) {
        // Items are split at semicolons because the comma already separates X from Y:
        // "diamond@3,4;coal" is two factions. Empty items are dropped, so a trailing semicolon
        // does no harm.
        for (const QString& item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "all" stands only as a whole item and takes no position. It adds to the list instead
            // of replacing it, so "all;coal" places coal twice, as two nations' seed cells.
            if (item.trimmed() == QLatin1String("all")) {
                for (int f = 0; f < catalogue.get_faction_count(); ++f)
                    o.factions.push_back({faction_from_id(f), std::nullopt});
                continue;
            }
            QString why;
            const std::optional<FactionPlacement> p = parse_faction(item, catalogue, &why);
            if (!p) {
                out.error = QStringLiteral("bad --faction: ") + why;
                return out;
            }
            o.factions.push_back(*p);
        }
    }
    if (parser.isSet(seed_opt)) {
        // Read as an unsigned 64-bit number, so a negative one or one too large fails. Without
        // --seed the field stays empty, and the set-up draws a seed.
        bool ok = false;
        const qulonglong s = parser.value(seed_opt).toULongLong(&ok);
        if (!ok) {
            out.error =
                QStringLiteral("bad --seed \"%1\" (expected a whole number from 0)").arg(parser.value(seed_opt));
            return out;
        }
        o.seed = s;
    }
    if (parser.isSet(time_opt)) {
        const std::optional<double> t = parse_seconds(parser.value(time_opt));
        // Zero is allowed: the world is then set up and summed up without being run.
        if (!t || *t < 0.0 || *t > kMaxDuration) {
            out.error = QStringLiteral("bad --time \"%1\" (expected seconds from 0 to %2)")
                            .arg(parser.value(time_opt))
                            .arg(kMaxDuration, 0, 'g', 3);
            return out;
        }
        o.duration = *t;
    }
    if (parser.isSet(step_opt)) {
        const std::optional<double> s = parse_seconds(parser.value(step_opt));
        // Unlike the time, a step of zero is refused, as frames of no length would never add up to
        // the asked time. The upper limit protects the capture count, which reads a log that
        // forgets old seconds.
        if (!s || *s <= 0.0 || *s > kMaxStep) {
            out.error = QStringLiteral("bad --step \"%1\" (expected seconds above 0 and at most %2)")
                            .arg(parser.value(step_opt))
                            .arg(kMaxStep);
            return out;
        }
        o.step = *s;
    }
    o.fill = parser.isSet(fill_opt);
    o.war = parser.isSet(war_opt);
    o.echo_log = parser.isSet(log_opt);
    o.load_path = parser.value(load_opt);
    o.save_path = parser.value(save_opt);
    // An option that was not given and one given with empty text both read as an empty string, and
    // the run takes an empty path as "not wanted". Asking the parser tells them apart, so --load
    // "" is an error and not a new world by mistake.
    if (parser.isSet(load_opt) && o.load_path.isEmpty()) {
        out.error = QStringLiteral("--load needs a file");
        return out;
    }
    if (parser.isSet(save_opt) && o.save_path.isEmpty()) {
        out.error = QStringLiteral("--save needs a file");
        return out;
    }
    o.chronicle_path = parser.value(chronicle_opt);
    if (parser.isSet(chronicle_opt) && o.chronicle_path.isEmpty()) {
        out.error = QStringLiteral("--chronicle needs a file");
        return out;
    }
    if (parser.isSet(chronicle_format_opt)) {
        const QString format = parser.value(chronicle_format_opt).trimmed().toLower();
        if (format != QLatin1String("text") && format != QLatin1String("json")) {
            out.error = QStringLiteral("--chronicle-format must be text or json, not \"%1\"").arg(format);
            return out;
        }
        o.chronicle_json = format == QLatin1String("json");
    }
    if (!o.load_path.isEmpty() && o.size_given) {
        out.error = QStringLiteral("--size cannot be used with --load: the save sets the land");
        return out;
    }
    if (parser.isSet(land_opt)) {
        const QString name = parser.value(land_opt).trimmed().toLower();
        const std::optional<LandKind> kind = LandGenerator::kind_from_name(name);
        // The picture kind is refused by name, because it needs a file, and only --land-image
        // brings one.
        if (!kind || *kind == LandKind::Picture) {
            out.error = QStringLiteral("bad --land \"%1\" (expected continents, islands, island, ring or plain)")
                            .arg(parser.value(land_opt));
            return out;
        }
        o.land = *kind;
    }
    if (parser.isSet(image_opt)) {
        // At this point the kind can only have come from --land, as the picture kind is set
        // further down. That order is what makes this test for the clash work.
        if (o.land) {
            out.error = QStringLiteral("--land and --land-image cannot be used together");
            return out;
        }
        o.land_image = parser.value(image_opt);
        if (o.land_image.isEmpty()) {
            out.error = QStringLiteral("--land-image needs a file");
            return out;
        }
        o.land = LandKind::Picture;
    }
    if (parser.isSet(share_opt)) {
        const std::optional<double> p = parse_seconds(parser.value(share_opt));
        // The limits are fractions turned into percent, and the product can miss the whole number
        // by a hair: 0.07 * 100 gives 7.000000000000001. The small margin keeps a percentage typed
        // exactly at a limit from being refused for that.
        if (!p || *p < LandGenerator::MIN_SHARE * 100 - 1e-9 || *p > LandGenerator::MAX_SHARE * 100 + 1e-9) {
            out.error = QStringLiteral("bad --land-share \"%1\" (expected a percentage from %2 to %3)")
                            .arg(parser.value(share_opt))
                            .arg(LandGenerator::MIN_SHARE * 100)
                            .arg(LandGenerator::MAX_SHARE * 100);
            return out;
        }
        // Comes after both land options, since it looks at the kind they settled on. A plain
        // rectangle and a picture have their shape fixed, so a share would do nothing for them.
        if (!o.land || *o.land == LandKind::Plain || *o.land == LandKind::Picture) {
            out.error = QStringLiteral("--land-share needs a generated --land (continents, islands, island or ring)");
            return out;
        }
        // Typed in percent, kept as a fraction: 60 becomes 0.6.
        o.land_share = *p / 100.0;
    }
    // One test covers both options, as --land-image has set the kind too by now.
    if (!o.load_path.isEmpty() && o.land) {
        out.error = QStringLiteral("--land and --land-image cannot be used with --load: the save sets the land");
        return out;
    }
    o.history_csv = parser.value(history_opt);
    if (parser.isSet(history_opt) && o.history_csv.isEmpty()) {
        out.error = QStringLiteral("--history-csv needs a file");
        return out;
    }
    // --runs and --jobs share one check. Each entry carries the option, a pointer to the field of
    // the options it fills and its upper limit, so an accepted number is written straight into the
    // options.
    for (const auto& [opt, value, top] :
         {std::tuple{&runs_opt, &o.runs, kMaxRuns}, std::tuple{&jobs_opt, &o.jobs, kMaxJobs}}) {
        if (!parser.isSet(*opt)) continue;
        bool ok = false;
        const int v = parser.value(*opt).toInt(&ok);
        if (!ok || v < 1 || v > top) {
            out.error = QStringLiteral("bad --%1 \"%2\" (expected a whole number from 1 to %3)")
                            .arg(opt->names().first(), parser.value(*opt))
                            .arg(top);
            return out;
        }
        *value = v;
    }
    o.runs_csv = parser.value(runs_csv_opt);
    // Two opposite rules: outside batch mode the batch options are refused, and in batch mode
    // those that write or print a single world are. Either way the user hears of it instead of
    // having an option silently ignored.
    if (!parser.isSet(runs_opt)) {
        for (const QCommandLineOption* opt : {&jobs_opt, &runs_csv_opt})
            if (parser.isSet(*opt)) {
                out.error = QStringLiteral("--%1 needs --runs").arg(opt->names().first());
                return out;
            }
    } else {
        for (const QCommandLineOption* opt : {&save_opt, &history_opt, &chronicle_opt, &log_opt})
            if (parser.isSet(*opt)) {
                out.error =
                    QStringLiteral("--%1 cannot be used with --runs: a batch keeps no world").arg(opt->names().first());
                return out;
            }
        if (parser.isSet(runs_csv_opt) && o.runs_csv.isEmpty()) {
            out.error = QStringLiteral("--runs-csv needs a file");
            return out;
        }
    }
    // Works on the same options object and is told whether this is a batch, which has no world
    // left to film.
    if (const QString why = parse_timelapse(parser, timelapse_opt, timelapse_fps_opt, timelapse_size_opt,
                                            timelapse_seconds_opt, parser.isSet(runs_opt), o);
        !why.isEmpty()) {
        out.error = why;
        return out;
    }
    // Two factions on one fixed square are caught here, when inserting the same pair a second time
    // fails. place_factions relies on this, since it tests all fixed squares before it fills any.
    // Factions without a position are skipped, as they draw from free squares only.
    std::set<std::pair<int, int>> spots;
    for (const FactionPlacement& p : o.factions) {
        if (!p.pos) continue;
        if (!spots.insert({p.pos->x, p.pos->y}).second) {
            out.error = QStringLiteral("two factions at %1").arg(p.pos->to_string());
            return out;
        }
    }
    out.options = o;
    return out;
}

SimRunner::SimRunner(SimOptions options) : options_(std::move(options)) {}

SimRunner::~SimRunner() {
    // Cells and piglins hold timers on the engine: they go before it does.
    capture_frame_.reset();
    structures_.reset();
    root_.reset();
}

// Returns false with the error filled in at the first step that fails. The order matters: the
// services come first, then the signal counters, then the land or the save, then the factions, and
// last the filling and the wars, which need the nations to be there. The capture count starts only
// when the world stands complete.
bool SimRunner::setup(QString* error) {
    // Found out now rather than after a long run.
    for (const QString& path :
         {options_.save_path, options_.history_csv, options_.chronicle_path, options_.timelapse}) {
        if (path.isEmpty()) continue;
        const QFileInfo target(path);
        if (const QString why = unfit_save_target(path); !why.isEmpty()) {
            *error = why;
            return false;
        }
        // Only the folder has to exist; the file itself is made when the run is over.
        if (!target.absoluteDir().exists()) {
            *error = QStringLiteral("no folder %1 to save into").arg(target.absolutePath());
            return false;
        }
    }
    if (!user_dir_.isValid()) {
        *error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    // The seed is kept even when it was drawn, so the summary can print it and the same run can be
    // asked for again with --seed.
    seed_ = options_.seed ? *options_.seed : drawn_seed();
    // The user data lives in this run's own temporary folder, so staging a save as slot 1 does not
    // touch a player's slots.
    services_ = std::make_unique<Services>(std::make_unique<Random>(seed_), Resources(Resources::find_root()),
                                           UserData(user_dir_.path()));
    services_->log().set_echo(options_.echo_log);
    GameManager& gm = services_->game();
    root_ = std::make_unique<CountriesRoot>();
    structures_ = std::make_unique<StructuresRoot>(gm);

    // Connected before the world is laid out, so changes signalled during the set-up count as
    // well. Old and new state are looked at separately: a change from War to Ally adds one to the
    // wars ended and one to the alliances formed.
    QObject::connect(&gm, &GameManager::diplomacy_changed, [this](int, int, Relation now, Relation was) {
        if (now == kWar) ++wars_declared_;
        if (was == kWar) ++wars_ended_;
        if (now == kAlly) ++alliances_formed_;
        if (was == kAlly) ++alliances_broken_;
    });
    // Stamped with the world clock, which in a loaded world goes on from the save, and not with
    // the seconds this run has lasted.
    QObject::connect(&gm, &GameManager::nation_eliminated, [this](int nid, const QString& name) {
        eliminations_.push_back({nid, name, services_->game().clock().seconds()});
    });

    // The state is reset before the roots are attached and before anything is loaded or placed, so
    // all that follows builds on an empty game.
    gm.reset_game_state();
    gm.cells().set_countries_root(root_.get());
    gm.cells().set_structures_root(structures_.get());
    if (!options_.load_path.isEmpty()) {
        if (!load(error)) return false;
    } else {
        if (options_.land) {
            if (!lay_land(error)) return false;
        } else {
            // Without a kind of land the whole rectangle is configured directly, and neither a
            // recipe nor a picture is involved.
            services_->grid().configure(options_.width, options_.height);
        }
        // Only a new world gets every faction by default. A loaded one has its own nations, so
        // there an empty list means that nothing is added.
        if (options_.factions.empty())
            for (int f = 0; f < services_->factions().get_faction_count(); ++f)
                options_.factions.push_back({faction_from_id(f), {}});
    }
    if (!place_factions(error)) return false;
    // Filling needs the seed squares and nation ids that place_factions has just recorded. The
    // wars come last, so that nations from a save and those placed now are paired alike.
    if (options_.fill) fill_land();
    if (options_.war) declare_all_wars();

    // The count begins at the current whole second: with the clock at 125.7 it starts from 125,
    // and captures a loaded world logged before that second are not put down to this run.
    captures_counted_until_ = static_cast<int>(std::trunc(gm.clock().seconds()));
    // Registered after the world clock's own frame callback, so it reads
    // the clock this frame has already moved on.
    capture_frame_ = services_->engine().on_frame(Clock::Game, [this](double) { count_new_captures(false); });
    return true;
}

// One draw gives 32 bits, so two are joined: the first is shifted up by 32 bits through the
// multiplication and the second fills the lower half. Draws of 1 and 5 make 4294967301.
std::uint64_t SimRunner::drawn_seed() {
    return std::random_device{}() * 0x100000000ull + std::random_device{}();
}

// Lays the land for the kind in the options, which must be set, as it is read without a test.
// Fails with a message when the picture cannot be used or no land comes out of it.
bool SimRunner::lay_land(QString* error) {
    // Stays as default-made for the generated kinds; only the picture kind fills it.
    LandMask picture;
    if (*options_.land == LandKind::Picture) {
        const LandPicture::Result read = LandPicture::read(options_.land_image);
        if (!read.ok()) {
            *error = QStringLiteral("cannot use %1: %2").arg(options_.land_image, LandPicture::english(read.error));
            // The detail is added in brackets only when the reader gave one.
            if (!read.detail.isEmpty()) *error += QStringLiteral(" (%1)").arg(read.detail);
            return false;
        }
        picture = read.land;
    }
    // The recipe carries the run's seed, so generated land repeats with --seed just as the later
    // draws do.
    const LandRecipe recipe{*options_.land, options_.width, options_.height, options_.land_share, seed_};
    if (!services_->new_world().begin(services_->grid(), recipe, &picture)) {
        *error = QStringLiteral("%1 leaves no land at %2 x %3")
                     .arg(options_.land_image)
                     .arg(options_.width)
                     .arg(options_.height);
        return false;
    }
    return true;
}

// Works in three passes: check all fixed squares, place the fixed factions, then place the others
// on random free squares. A bad position therefore stops the set-up before any faction is put
// down. Running out of free squares is only noticed in the last pass, after some may have been
// placed.
bool SimRunner::place_factions(QString* error) {
    GridManager& grid = services_->grid();
    GameManager& gm = services_->game();
    const int dim = grid.current_dimension();
    for (const FactionPlacement& p : options_.factions) {
        if (!p.pos) continue;
        if (!grid.is_valid_cell_in_dim(dim, p.pos->x, p.pos->y)) {
            *error = QStringLiteral("%1 is not on the land").arg(p.pos->to_string());
            return false;
        }
        // In a loaded world a square can belong to a nation already; in a new one nothing is
        // placed at this stage. Two entries with the same square would both pass here, and
        // parse_sim_arguments refuses those.
        if (!grid.is_cell_empty_in_dim(dim, p.pos->x, p.pos->y)) {
            *error = QStringLiteral("%1 is already taken").arg(p.pos->to_string());
            return false;
        }
    }
    // Fixed spots first, so a random one never takes a square named later.
    for (const FactionPlacement& p : options_.factions) {
        if (!p.pos) continue;
        Country* c = gm.place_new_country_at(*p.pos, p.faction);
        // Square and nation are pushed together, here and in the random pass, so that the same
        // index in both lists means the same seed cell. fill_land depends on it.
        seeds_.push_back(*p.pos);
        seed_nations_.push_back(c->nation_id());
    }
    // Collected after the fixed factions are down, so their squares are no longer in it. A draw
    // from this list always hits a free square, and no retries are needed on a crowded map.
    std::vector<GridPos> free;
    grid.get_valid_cells_for_dim(dim).for_each([&](const GridPos& q) {
        if (grid.is_cell_empty_in_dim(dim, q.x, q.y)) free.push_back(q);
    });
    for (const FactionPlacement& p : options_.factions) {
        if (p.pos) continue;
        if (free.empty()) {
            *error = QStringLiteral("no free square left for a faction");
            return false;
        }
        // The upper bound is the last index, hence the minus one; the list is known not to be
        // empty here. The draw comes from the services' generator, which was made from the run's
        // seed.
        const auto i =
            static_cast<std::size_t>(services_->random().randi_range(0, static_cast<std::int64_t>(free.size()) - 1));
        const GridPos q = free[i];
        // Removes the drawn square without shifting the rest: from A, B, C, D with B drawn, D
        // takes B's place and the list becomes A, D, C. The order changes, but in the same way for
        // the same draws, so runs stay repeatable.
        free[i] = free.back();
        free.pop_back();
        Country* c = gm.place_new_country_at(q, p.faction);
        seeds_.push_back(q);
        seed_nations_.push_back(c->nation_id());
    }
    return true;
}

// Gives each empty square to the nation of the nearest seed cell of this run. Nations that came
// with a save have no entry among the seeds, so they gain nothing here, and with no seeds at all
// the method does nothing. The work grows with land squares times seeds.
void SimRunner::fill_land() {
    GridManager& grid = services_->grid();
    GameManager& gm = services_->game();
    const int dim = grid.current_dimension();
    if (seeds_.empty()) return;
    // Listed up front, so that cells are not spawned in the middle of a walk over the grid's own
    // set.
    const std::vector<GridPos> land = grid.get_valid_cells_for_dim(dim).to_vector();
    for (const GridPos& q : land) {
        if (!grid.is_cell_empty_in_dim(dim, q.x, q.y)) continue;
        std::size_t best = 0;
        long long best_d = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < seeds_.size(); ++i) {
            const long long dx = q.x - seeds_[i].x, dy = q.y - seeds_[i].y;
            const long long d = dx * dx + dy * dy;
            // Squared distances order the same as real ones, so no root is needed. The strict
            // comparison settles ties for the seed placed first: with seeds at (0,0) and (4,0),
            // the square (2,0) is 4 from both and goes to the first. Fixed seeds are recorded
            // before random ones and so win such ties.
            if (d < best_d) best_d = d, best = i;
        }
        const int nid = seed_nations_[best];
        // Spawned under the seed's own nation id, so the square extends that nation and does not
        // found a new one.
        gm.cells().spawn_country_in_dim(dim, q, gm.nations().faction_of(nid), nid);
    }
}

// Sets each pair of living nations to war once, as the inner loop starts after the outer one: 4
// nations make 6 pairs. The cause scope stays open until the method returns, so all these changes
// fall under the set-up cause.
void SimRunner::declare_all_wars() {
    GameManager& gm = services_->game();
    const std::vector<int> nations = gm.get_active_nation_ids();
    WorldEvents::CauseScope why(services_->events(), RelationCause::Setup);
    for (std::size_t i = 0; i < nations.size(); ++i)
        for (std::size_t j = i + 1; j < nations.size(); ++j) gm.diplomacy().set_relation(nations[i], nations[j], kWar);
}

// Moves finished seconds from the world's capture log into the running total. Seconds before
// captures_counted_until_ are already in the total, and the mark moves on with each count, so no
// bucket is added twice. If it stands at 12 and the clock reaches 13.2, bucket 12 is added and the
// mark becomes 13. The final form takes the unfinished second too.
void SimRunner::count_new_captures(bool final_count) {
    const GameManager& gm = services_->game();
    const int now = static_cast<int>(std::trunc(gm.clock().seconds()));
    // With frames shorter than a second the clock often stays within the same second; then there
    // is nothing complete to add, and the log is not walked.
    if (!final_count && now == captures_counted_until_) return;
    // A second's bucket is complete once the clock has left it.
    const int until = final_count ? std::numeric_limits<int>::max() : now;
    for (const auto& [second, count] : gm.captures().buckets())
        if (second >= captures_counted_until_ && second < until) captures_ += count;
    // After a final count the mark is set past the current second, because its bucket is now in
    // the total.
    captures_counted_until_ = final_count ? now + 1 : now;
}

// Runs the engine in frames of the chosen step and adds to this run's own game time, which is kept
// apart from the world clock.
void SimRunner::advance(double seconds) {
    services_->engine().run_for(seconds, options_.step);
    ran_seconds_ += seconds;
}

// Needs a successful setup. The times are added to what is there, so after a second call the
// summary covers both stretches.
void SimRunner::run() {
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = process_cpu_seconds();
    advance(options_.duration);
    cpu_seconds_ += process_cpu_seconds() - cpu0;
    wall_seconds_ += static_cast<double>(wall.nsecsElapsed()) / 1e9;
}

// Reads the world and the counters without changing either, so it can be taken between two runs as
// well as at the end.
SimSummary SimRunner::summary() const {
    SimSummary s;
    GameManager& gm = services_->game();
    GridManager& grid = services_->grid();
    const FactionData& catalogue = services_->factions();
    s.seed = seed_;
    s.width = grid.grid_width();
    s.height = grid.grid_height();
    // The first is the time this run has added, the second the world's own clock. They differ in a
    // loaded world: 60 s run on a save made at 300 s give 60 and 360.
    s.game_seconds = ran_seconds_;
    s.world_seconds = gm.clock().seconds();
    s.step = options_.step;
    s.wall_seconds = wall_seconds_;
    s.cpu_seconds = cpu_seconds_;
    for (int nid : gm.get_active_nation_ids()) {
        NationSummary n;
        n.id = nid;
        n.name = gm.get_nation_display_name(nid);
        n.faction_key = catalogue.get_faction(gm.nations().faction_of(nid)).key;
        n.cells = gm.cells().nation_cell_count(nid);
        n.population = gm.cells().nation_population(nid);
        s.nations.push_back(n);
    }
    // Largest nation first. The stable sort keeps nations with equally many cells in the order the
    // game listed them, so the table does not vary between equal runs.
    std::stable_sort(s.nations.begin(), s.nations.end(),
                     [](const NationSummary& a, const NationSummary& b) { return a.cells > b.cells; });

    const int dim = grid.current_dimension();
    s.land_squares = static_cast<int>(grid.get_valid_cells_for_dim(dim).size());
    // Only cells of the current dimension are counted, because the land figure above covers that
    // dimension alone and the two are set against each other as a percentage. A resource tile
    // counts as held too.
    root_->for_each([&](Country* c) {
        if (c->dimension() != dim) return;
        if (c->is_resource()) ++s.resource_tiles;
        ++s.held_squares;
    });

    std::set<int> groups;
    for (const auto& [a, inner] : gm.diplomacy().table()) {
        if (!gm.nations().is_registered(a)) continue;
        for (const auto& [b, rel] : inner) {
            // Takes a pair only from the side of the lower id, so one stored both as (3,7) and as
            // (7,3) counts once. Pairs with a nation that is no longer registered are left out.
            if (b <= a || !gm.nations().is_registered(b)) continue;
            if (rel == kWar) ++s.wars_now;
            if (rel == kAlly) ++s.allied_pairs_now;
        }
    }
    // The set keeps each alliance id once however many members it has: three nations allied with
    // one another in one alliance are three allied pairs but a single group.
    for (const auto& [nid, alliance] : gm.diplomacy().alliance_membership())
        if (gm.nations().is_registered(nid)) groups.insert(alliance);
    s.alliance_groups_now = static_cast<int>(groups.size());

    s.wars_declared = wars_declared_;
    s.wars_ended = wars_ended_;
    s.alliances_formed = alliances_formed_;
    s.alliances_broken = alliances_broken_;
    // Captures of the second still running are not in the running count yet.
    long long pending = 0;
    // Added to the result only and not to the running total, so the next frame that completes this
    // second counts it there without doubling it.
    for (const auto& [second, count] : gm.captures().buckets())
        if (second >= captures_counted_until_) pending += count;
    s.captures = captures_ + pending;
    s.eliminations = eliminations_;
    return s;
}

bool SimRunner::load(QString* error) {
    // The file goes through the game's own slot loader: copied into the
    // run's private user folder as slot 1, then loaded as the title screen
    // and the world screen would.
    const QFileInfo info(options_.load_path);
    // Each failure has its own message, and all of them are found before the world is touched. A
    // folder or a device exists but is not a file, which is why both are asked.
    if (!info.exists()) {
        *error = QStringLiteral("no file %1").arg(options_.load_path);
        return false;
    }
    if (!info.isFile()) {
        *error = QStringLiteral("%1 is not a file").arg(options_.load_path);
        return false;
    }
    // Checked before opening, so a huge file is turned away without being read.
    if (info.size() > SaveManager::MAX_FILE_BYTES) {
        *error = QStringLiteral("%1 is larger than a save can be (%2 bytes at most)")
                     .arg(options_.load_path)
                     .arg(SaveManager::MAX_FILE_BYTES);
        return false;
    }
    QFile file(options_.load_path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(options_.load_path, file.errorString());
        return false;
    }
    // The limit holds during the reading as well, since a file can grow after its size was asked.
    const std::optional<QByteArray> bytes = UserData::read_capped(file, SaveManager::MAX_FILE_BYTES);
    if (!bytes) {
        *error = QStringLiteral("%1 is larger than a save can be").arg(options_.load_path);
        return false;
    }
    const UserData& data = services_->user_data();
    const QString slot = SaveManager::slot_path(1);
    // The slot is written below the run's temporary folder, and the user's file is only read.
    if (!data.make_dir(QStringLiteral("saves")) || !data.write(slot, *bytes)) {
        *error = QStringLiteral("cannot stage the save in a temporary folder");
        return false;
    }
    SaveManager& saves = services_->save_manager();
    // Only the first half of loading: it fails on bytes that hold no JSON object, and the world
    // itself is filled by load_pending further down.
    if (!saves.begin_load(1)) {
        *error = QStringLiteral("%1 is not a save file (no JSON object in it)").arg(options_.load_path);
        return false;
    }
    Log& log = services_->log();
    // The log is emptied and capturing switched on just around the load, so the warnings collected
    // are those of this save and of nothing before it.
    log.clear();
    log.set_capture(true);
    saves.load_pending();
    // Copied out before the log is cleared again. They are the only sign of trouble used here, so
    // a single warning makes the load fail, and all of them go into the message. Capturing is
    // switched off on both outcomes.
    const QStringList warnings = log.warnings();
    log.set_capture(false);
    log.clear();
    if (!warnings.isEmpty()) {
        *error = QStringLiteral("cannot load %1: %2").arg(options_.load_path, warnings.join(QStringLiteral("; ")));
        return false;
    }
    return true;
}

// Writes one entry a line, as JSON or as plain text in UTF-8, in the order the chronicle holds
// them. The whole text is built in memory first and then written in one go.
bool SimRunner::write_chronicle(QString* error) {
    const QString& path = options_.chronicle_path;
    QByteArray text;
    for (const WorldEvent& e : services_->chronicle().entries()) {
        text += options_.chronicle_json ? Chronicle::entry_json(e) : e.to_text().toUtf8();
        text += '\n';
    }
    QSaveFile file(path);
    // The parts run from left to right and stop at the first failure, so commit is reached only
    // after every byte was taken. Without a commit the file already at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Writes the present world in the save format to the path from the options. Returns false with the
// reason filled in when the place is unfit, the save would be refused or the writing fails.
bool SimRunner::save(QString* error) {
    const QString& path = options_.save_path;
    // Asked again: the place may have changed during the run.
    if (const QString why = unfit_save_target(path); !why.isEmpty()) {
        *error = why;
        return false;
    }
    const SaveManager& saves = services_->save_manager();
    const QByteArray bytes = saves.build_save_bytes();
    // Asked before the file is opened: a world too large to be loaded again is not written, and an
    // older save at the path is kept.
    if (const QString why = saves.save_refusal(bytes); !why.isEmpty()) {
        *error = QStringLiteral("%1 not written: the world is larger than a save can give back (%2)").arg(path, why);
        return false;
    }
    // Written whole or not at all: a failed write leaves an older file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    // A short write counts as a failure even when no error was raised. The commit comes last,
    // because it is what puts the new file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Turns the recorded history into CSV and writes it under the same rule as a save: the target is
// asked about again after the run, and the file is replaced only when all bytes are written.
bool SimRunner::write_history_csv(QString* error) {
    const QString& path = options_.history_csv;
    if (const QString why = unfit_save_target(path); !why.isEmpty()) {
        *error = why;
        return false;
    }
    const QByteArray bytes = HistoryCsv::samples(services_->history(), services_->factions());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Builds the printed report from the summary alone, without looking at the world, so it can be
// made after the runner is gone.
QString format_summary(const SimSummary& s) {
    QString out;
    const auto line = [&](const QString& text) { out += text + QLatin1Char('\n'); };
    line(QStringLiteral("seed %1, land %2 x %3, world clock %4 s")
             .arg(s.seed)
             .arg(s.width)
             .arg(s.height)
             .arg(s.world_seconds, 0, 'f', 1));
    // Speed as game seconds per real second: 60 game s in 0.5 s give 120. When no time was
    // measured, as before any run, the speed is shown as 0 and the division is avoided.
    const double per_wall = s.wall_seconds > 0.0 ? s.game_seconds / s.wall_seconds : 0.0;
    const double per_cpu = s.cpu_seconds > 0.0 ? s.game_seconds / s.cpu_seconds : 0.0;
    line(QStringLiteral("ran %1 game s in frames of %2 s: %3 s wall, %4 s CPU; %5 game s per wall s (%6 per CPU s)")
             .arg(s.game_seconds, 0, 'f', 1)
             .arg(s.step, 0, 'g', 4)
             .arg(s.wall_seconds, 0, 'f', 3)
             .arg(s.cpu_seconds, 0, 'f', 3)
             .arg(per_wall, 0, 'f', 1)
             .arg(per_cpu, 0, 'f', 1));
    line(QString());
    line(QStringLiteral("nations alive: %1").arg(s.nations.size()));
    if (!s.nations.empty()) {
        // Headings and rows use the same widths, so they have to be changed together. A negative
        // width aligns to the left, a positive one to the right. The name has no width and stands
        // last, where its length cannot push another column out of line.
        line(QStringLiteral("  %1  %2  %3  %4  name")
                 .arg(QStringLiteral("id"), 4)
                 .arg(QStringLiteral("faction"), -15)
                 .arg(QStringLiteral("cells"), 7)
                 .arg(QStringLiteral("population"), 12));
        for (const NationSummary& n : s.nations)
            line(QStringLiteral("  %1  %2  %3  %4  %5")
                     .arg(n.id, 4)
                     .arg(n.faction_key, -15)
                     .arg(n.cells, 7)
                     .arg(n.population, 12, 'f', 1)
                     .arg(n.name));
    }
    line(QString());
    // 25 squares held of 200 give 12.5 %. Land of no squares gives 0 and no division. Multiplying
    // by 100.0 first makes the whole sum a floating-point one; plain integers would round down.
    const double held = s.land_squares > 0 ? 100.0 * s.held_squares / s.land_squares : 0.0;
    line(QStringLiteral("land: %1 of %2 squares held (%3 %), %4 resource tiles")
             .arg(s.held_squares)
             .arg(s.land_squares)
             .arg(held, 0, 'f', 1)
             .arg(s.resource_tiles));
    line(QStringLiteral("wars: %1 declared, %2 ended, %3 now").arg(s.wars_declared).arg(s.wars_ended).arg(s.wars_now));
    line(QStringLiteral("alliances: %1 formed, %2 broken, %3 allied pairs in %4 alliances now")
             .arg(s.alliances_formed)
             .arg(s.alliances_broken)
             .arg(s.allied_pairs_now)
             .arg(s.alliance_groups_now));
    line(QStringLiteral("captures: %1").arg(s.captures));
    // The number is printed even when it is zero; the lines below it appear only for nations that
    // fell, in the order they did.
    line(QStringLiteral("eliminations: %1").arg(s.eliminations.size()));
    for (const EliminationRecord& e : s.eliminations)
        line(QStringLiteral("  %1 s  %2 (id %3)").arg(e.at_seconds, 8, 'f', 1).arg(e.name).arg(e.id));
    return out;
}
