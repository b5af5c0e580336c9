/*
 * Runs the simulator from the command line. The parsed arguments lead to one of two paths: with a
 * run count a whole batch is played and printed as one table, otherwise a single SimRunner is set
 * up, run, summarised and then asked for each output file that was named. Results go to stdout and
 * messages to stderr. The exit code is 0 on success, 1 when the work or a write fails, and 2 when
 * the arguments are refused.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHashSeed>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "SimBatch.h"
#include "SimRunner.h"
#include "SimTimelapse.h"

int main(int argc, char** argv) {
    // Hash order must not differ between two runs of one seed.
    QHashSeed::setDeterministicGlobalSeed();
    // A timelapse paints text, which needs Qt Gui's fonts: the offscreen
    // platform gives them without a display. Other runs stay on QtCore.
    const bool paints = std::any_of(argv + 1, argv + argc,
                                    [](const char* a) { return std::string_view(a).starts_with("--timelapse"); });
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first.
    // It replaces a value the caller had exported.
    if (paints) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrevane-sim"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    // arguments() needs the application object, which is why the scan for --timelapse above reads
    // the raw argv instead.
    const ParsedArguments parsed = parse_sim_arguments(QCoreApplication::arguments());
    if (parsed.show_help) {
        out << parsed.help_text;
        return 0;
    }
    if (!parsed.options) {
        err << "ostrevane-sim: " << parsed.error << "\n"
            << "Try 'ostrevane-sim --help'.\n";
        return 2;
    }

    const SimOptions& options = *parsed.options;
    if (options.runs > 0) {
        // The optional is tested, not the number, so a given seed of 0 is kept and not redrawn.
        const std::uint64_t seed = options.seed ? *options.seed : SimRunner::drawn_seed();
        const BatchResult result = SimBatch::run(options, seed, options.runs, options.jobs);
        if (!result.error.isEmpty()) {
            err << "ostrevane-sim: " << result.error << "\n";
            return 1;
        }
        out << SimBatch::format(result);
        out.flush();
        if (!options.runs_csv.isEmpty()) {
            // QSaveFile puts the bytes in place only at commit(), so a failure leaves an earlier
            // table as it was.
            QSaveFile file(options.runs_csv);
            const QByteArray bytes = SimBatch::csv(result);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                err << "ostrevane-sim: cannot write " << options.runs_csv << ": " << file.errorString() << "\n";
                return 1;
            }
            out << "table written to " << options.runs_csv << "\n";
        }
        return 0;
    }

    SimRunner runner(options);
    QString error;
    if (!runner.setup(&error)) {
        err << "ostrevane-sim: " << error << "\n";
        return 1;
    }
    runner.run();
    // The world's own log lines may have gone to stdout meanwhile.
    std::fflush(stdout);
    out << format_summary(runner.summary());
    // Flushed now so the summary is out before the file writes and the video, any of which can end
    // the program with 1.
    out.flush();
    if (!parsed.options->save_path.isEmpty()) {
        if (!runner.save(&error)) {
            err << "ostrevane-sim: " << error << "\n";
            return 1;
        }
        out << "saved to " << parsed.options->save_path << "\n";
    }
    if (!parsed.options->chronicle_path.isEmpty() && !runner.write_chronicle(&error)) {
        err << "ostrevane-sim: " << error << "\n";
        return 1;
    }
    if (!options.history_csv.isEmpty()) {
        if (!runner.write_history_csv(&error)) {
            err << "ostrevane-sim: " << error << "\n";
            return 1;
        }
        out << "history written to " << options.history_csv << "\n";
    }
    if (!options.timelapse.isEmpty()) {
        QString report;
        if (!write_sim_timelapse(runner.services(), options, &error, &report)) {
            err << "ostrevane-sim: " << error << "\n";
            return 1;
        }
        out << report << "\n";
    }
    return 0;
}
