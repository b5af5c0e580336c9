#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "BuildInfo.h"
#include "app/CommandLine.h"
#include "engine/Language.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UserData.h"
#include "screens/EasterEggViewer.h"
#include "screens/Main.h"
#include "screens/MainMenu.h"
#include "ui/SceneManager.h"
#include "ui/Shortcuts.h"
#include "ui/TextCache.h"
#include "ui/UiServices.h"
#include "ui/WindowPlacement.h"
#include "world/SaveManager.h"
#include "world/Services.h"

namespace {

QStringList arguments_of(int argc, char** argv) {
    QStringList out;
    for (int i = 0; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
    return out;
}

QString resource_root() {
    return Resources::find_root(QCoreApplication::applicationDirPath());
}

// Help, version and mistakes are answered before any window system is
// touched, so `ostrevane --version` works over ssh or in a package check.
int answer_on_console(const ParsedLaunch& launch) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (launch.outcome) {
        case ParsedLaunch::Outcome::Help:
            out << launch_help_text();
            return 0;
        case ParsedLaunch::Outcome::Version:
            out << launch_version_text();
            return 0;
        case ParsedLaunch::Outcome::Paths: {
            QString error;
            const QString data = prepare_data_dir(launch.options, &error);
            if (data.isEmpty()) {
                err << "ostrevane: " << error << "\n";
                return 1;
            }
            out << "assets: " << resource_root() << "\n"
                << "data: " << data << "\n";
            return 0;
        }
        case ParsedLaunch::Outcome::Error:
        case ParsedLaunch::Outcome::Run:
            break;
    }
    err << "ostrevane: " << launch.error << "\n"
        << "Try 'ostrevane --help'.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedLaunch launch = parse_launch_arguments(arguments_of(argc, argv));
    if (launch.outcome != ParsedLaunch::Outcome::Run) {
        QCoreApplication console(argc, argv);
        return answer_on_console(launch);
    }
    const LaunchOptions& options = launch.options;

    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrevane");
    QApplication::setApplicationVersion(OSTREVANE_VERSION);
    // Ties the window to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(OSTREVANE_APP_ID);

    QString data_error;
    const QString data_root = prepare_data_dir(options, &data_error);
    if (data_root.isEmpty()) {
        QTextStream(stderr) << "ostrevane: " << data_error << "\n";
        return 1;
    }
    if (!options.data_dir.isEmpty()) {
        // A portable or test run keeps every setting beside its saves too.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, data_root);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, data_root);
    }

    // Before the first widget, so every screen is built in it. A language
    // asked for on the command line holds for this run; the chooser in the
    // settings still remembers a change made during it.
    Language::install(options.language.value_or(Language::remembered(UserData(data_root))));

    // Emoji in labels and buttons only come out in colour with the emoji
    // family listed next to the CJK one.
    QFont font = QApplication::font();
    font.setFamilies({"Noto Sans CJK SC", "Noto Color Emoji"});
    QApplication::setFont(font);
    // Labels and buttons keep their laid-out text between paints.
    CachedTextStyle::install();

    Services services(std::make_unique<Random>(), Resources(resource_root()), UserData(data_root));
    // Refused before any interface exists, so nothing is left half built.
    if (options.load_slot && !services.save_manager().begin_load(*options.load_slot)) {
        if (*options.load_slot == SaveManager::AUTOSAVE_SLOT)
            QTextStream(stderr) << "ostrevane: the autosave cannot be loaded.\n";
        else
            QTextStream(stderr) << "ostrevane: save slot " << *options.load_slot << " cannot be loaded.\n";
        return 1;
    }
    UiServices ui(services);

    QWidget window;
    window.setWindowTitle("Ostrevane");
    // The installed icon when there is one; our own drawing when run from the build.
    const QIcon themed = QIcon::fromTheme(OSTREVANE_APP_ID);
    // Set for the whole application, so its dialogs carry it too.
    QApplication::setWindowIcon(themed.isNull() ? WindowPlacement::icon(services.resources()) : themed);
    const WindowPlacement placement(services.user_data().path(QStringLiteral("window.ini")));
    placement.restore(window);
    // A size or mode asked for on the command line holds for that run only;
    // the next plain start returns to what the player last chose.
    if (!options.window_size && !options.fullscreen) {
        QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { placement.save(window); });
    }

    SceneManager scenes(&window, [&services, &ui](SceneId id, SceneManager& sm) -> QWidget* {
        switch (id) {
            case SceneId::Title:
                return new MainMenu(services, ui, sm);
            case SceneId::World:
                return new Main(services, ui, sm);
            case SceneId::EasterEgg:
                return new EasterEggViewer(services, ui, sm);
        }
        return nullptr;
    });
    ui.transition().attach(&window, &scenes);
    // Keys of the window itself, on every screen; behind a dialog of the
    // world screen they wait like the world's own.
    Shortcuts window_keys(&window, [&scenes] {
        const auto* world = qobject_cast<const Main*>(scenes.current());
        return world && world->dialog_open();
    });
    window_keys.bind(Command::Fullscreen, [&window] { WindowPlacement::toggle_fullscreen(window); });
    // Closing the window or quitting from a menu: the world screen autosaves on its way out.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &scenes, &SceneManager::about_to_quit);
    scenes.change_to(options.load_slot ? SceneId::World : SceneId::Title);
    // The command line wins over the size and state the window remembers.
    if (options.window_size) {
        window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
        window.resize(*options.window_size);
    }
    if (options.fullscreen) {
        window.showFullScreen();
    } else {
        window.show();
    }
    ui.music().start();

    // The frame loop: every frame hands the engine the real time that passed.
    services.engine().set_max_game_step(0.25);
    QElapsedTimer clock;
    clock.start();
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const double dt = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        services.engine().advance(dt);
    });
    frames.start(16);

    return app.exec();
}
