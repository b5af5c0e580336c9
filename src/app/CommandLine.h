#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/Language.h"

// What the player asked for on the command line, for this run only: it wins
// over whatever the game remembered from the last run.
struct LaunchOptions {
    std::optional<int> load_slot;  // open this slot (or the autosave's) straight into the world
    bool fullscreen = false;
    std::optional<QSize> window_size;        // a window of this size, not full screen
    QString data_dir;                        // empty: the platform's per-user folder
    std::optional<Language::Code> language;  // nothing: the remembered one, else the system's
};

struct ParsedLaunch {
    // Everything but Run is answered on the console without opening a window,
    // so it works where there is no display at all.
    enum class Outcome { Run, Help, Version, Paths, Error };
    Outcome outcome = Outcome::Run;
    LaunchOptions options;
    QString error;  // one line, for the player
};

// Reads the command line (program name first). Never exits the process.
ParsedLaunch parse_launch_arguments(const QStringList& arguments);

// The option list as --help prints it; the usage line names the running
// program, so a QCoreApplication must exist.
QString launch_help_text();

// The --version text: the name and version on the first line, the licence after.
QString launch_version_text();

// The data folder the game will use, made if it is missing. Empty with an
// error for the player when the folder cannot be made or written.
QString prepare_data_dir(const LaunchOptions& options, QString* error);
