#include <QCoreApplication>
#include <QHashSeed>
#include <QTextStream>

#include <cstdio>

#include "SimRunner.h"

int main(int argc, char** argv) {
    // Hash order must not differ between two runs of one seed.
    QHashSeed::setDeterministicGlobalSeed();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrevane-sim"));

    QTextStream out(stdout);
    QTextStream err(stderr);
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

    SimRunner runner(*parsed.options);
    QString error;
    if (!runner.setup(&error)) {
        err << "ostrevane-sim: " << error << "\n";
        return 1;
    }
    runner.run();
    // The world's own log lines may have gone to stdout meanwhile.
    std::fflush(stdout);
    out << format_summary(runner.summary());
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
    return 0;
}
