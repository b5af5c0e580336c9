/*
 * Turns the program's arguments into a ParsedLaunch, supplies the help and version texts, and
 * settles which folder holds the game's data. Parsing and help build their parser from the same
 * option definitions, so the help lists what the parser accepts. Parsing stops at the first
 * problem and hands its text back in the result, leaving printing and exiting to the caller. It
 * only checks that a data folder was named; prepare_data_dir takes the parsed options afterwards
 * and looks at or makes the folder on disk.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "BuildInfo.h"
#include "engine/UserData.h"
#include "world/SaveManager.h"

namespace {

// Larger than any screen, small enough that width * height stays an int.
constexpr int MAX_WINDOW_SIDE = 16384;

// An option with a value name as its last argument, such as N or WxH, takes a value; the others
// are plain flags. The members serve both to register the options and to look them up after
// parsing.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and the licence.")};
    QCommandLineOption load{QStringLiteral("load"),
                            QStringLiteral("Opens save slot <N> (1 to %1, or autosave) straight into the world.")
                                .arg(SaveManager::SLOT_COUNT),
                            QStringLiteral("N")};
    QCommandLineOption fullscreen{QStringLiteral("fullscreen"), QStringLiteral("Starts in full screen.")};
    QCommandLineOption windowed{QStringLiteral("windowed"),
                                QStringLiteral("Starts in a window of <WxH> pixels, such as 1280x720."),
                                QStringLiteral("WxH")};
    QCommandLineOption data_dir{
        QStringLiteral("data-dir"),
        QStringLiteral("Keeps saves and settings in <DIR> instead of the per-user folder (made if missing)."),
        QStringLiteral("DIR")};
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("Shows the game in <LANG> for this run: zh (Chinese) or en (English)."),
                            QStringLiteral("LANG")};
    QCommandLineOption paths{QStringLiteral("print-paths"),
                             QStringLiteral("Prints where the game reads its assets and keeps its data, then exits.")};

    void add_to(QCommandLineParser& parser) const {
        parser.setApplicationDescription(QStringLiteral("Ostrevane, a sandbox of ore nations."));
        parser.addOptions({help, version, load, fullscreen, windowed, data_dir, lang, paths});
    }
};

// Five digits at most keep toInt from overflowing. 1280x720 gives 1280 by 720, while 0x720 and
// 20000x720 fit the pattern but fall to the range check; a side of exactly 16384 still passes.
std::optional<QSize> parse_size(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < 1 || h < 1 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) return std::nullopt;
    return QSize(w, h);
}

ParsedLaunch failure(QString error) {
    ParsedLaunch out;
    out.outcome = ParsedLaunch::Outcome::Error;
    out.error = std::move(error);
    return out;
}

}  // namespace

// Expects the program's name as the first entry, as QCommandLineParser does.
ParsedLaunch parse_launch_arguments(const QStringList& arguments) {
    const Options o;
    QCommandLineParser parser;
    o.add_to(parser);
    // parse() returns false on an unknown option or a missing value, where process() would print
    // the error and end the program itself.
    if (!parser.parse(arguments)) return failure(parser.errorText());

    ParsedLaunch out;
    // Help comes before version, and both before the values are checked: --help --windowed 0x0
    // still shows the help.
    if (parser.isSet(o.help)) {
        out.outcome = ParsedLaunch::Outcome::Help;
        return out;
    }
    if (parser.isSet(o.version)) {
        out.outcome = ParsedLaunch::Outcome::Version;
        return out;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return failure(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }

    LaunchOptions& opts = out.options;
    if (parser.isSet(o.load)) {
        const QString text = parser.value(o.load);
        bool ok = false;
        // Text that is no number leaves ok false and slot 0, so it is refused below whatever
        // is_slot says of 0.
        int slot = text.toInt(&ok);
        // The autosave's slot number is ours, not the player's: it goes by its name.
        if (text == QStringLiteral("autosave")) {
            ok = true;
            slot = SaveManager::AUTOSAVE_SLOT;
        } else if (!SaveManager::is_slot(slot)) {
            ok = false;
        }
        if (!ok) {
            // The player's text is filled in last, so a %1 typed in it is not taken for a
            // placeholder.
            return failure(QStringLiteral("--load needs a slot from 1 to %1 or autosave, not '%2'.")
                               .arg(SaveManager::SLOT_COUNT)
                               .arg(text));
        }
        opts.load_slot = slot;
    }
    opts.fullscreen = parser.isSet(o.fullscreen);
    if (parser.isSet(o.windowed)) {
        const QString text = parser.value(o.windowed);
        opts.window_size = parse_size(text);
        if (!opts.window_size) {
            return failure(QStringLiteral("--windowed needs a size such as 1280x720 (1 to %1 pixels a side), not '%2'.")
                               .arg(MAX_WINDOW_SIDE)
                               .arg(text));
        }
    }
    // Comes after the size is parsed, so a malformed size is reported before the clash.
    if (opts.fullscreen && opts.window_size) {
        return failure(QStringLiteral("--fullscreen and --windowed cannot be used together."));
    }
    if (parser.isSet(o.data_dir)) {
        opts.data_dir = parser.value(o.data_dir);
        // An empty data_dir means the option was not given, so letting an empty value through
        // would quietly select the standard folder.
        if (opts.data_dir.isEmpty()) return failure(QStringLiteral("--data-dir needs a folder."));
    }
    if (parser.isSet(o.lang)) {
        const QString text = parser.value(o.lang);
        opts.language = Language::from_code(text);
        if (!opts.language) return failure(QStringLiteral("--lang needs zh or en, not '%1'.").arg(text));
    }
    // Set last, so the other options must pass their checks first and a given data_dir still
    // reaches the caller in the options.
    if (parser.isSet(o.paths)) out.outcome = ParsedLaunch::Outcome::Paths;
    return out;
}

QString launch_help_text() {
    const Options o;
    QCommandLineParser parser;
    o.add_to(parser);
    return parser.helpText();
}

// The version and year macros must be string literals, as they are joined to their neighbours at
// compile time.
QString launch_version_text() {
    return QStringLiteral("Ostrevane " OSTREVANE_VERSION
                          "\n"
                          "Copyright (C) " OSTREVANE_COPYRIGHT_YEAR
                          " the Ostrevane developers\n"
                          "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Returns an empty string on failure, with the reason in *error, which must not be null. The
// standard folder is returned without being made or checked here; a relative data_dir is resolved
// against the current directory.
QString prepare_data_dir(const LaunchOptions& options, QString* error) {
    if (options.data_dir.isEmpty()) return UserData::standard_root();
    const QString dir = QDir(options.data_dir).absolutePath();
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir()) {
        *error = QStringLiteral("--data-dir '%1' is a file, not a folder.").arg(options.data_dir);
        return QString();
    }
    // mkpath also succeeds when the folder already exists. A new QFileInfo is needed because the
    // one above may hold what it saw before the folder was made.
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isWritable()) {
        *error = QStringLiteral("cannot make or write the data folder '%1'.").arg(options.data_dir);
        return QString();
    }
    return dir;
}
