/*
 * Sets up the Qt application's font and light text colours, builds the engine, resources and UI
 * services, and shows the gallery window on top of them. From there control takes one of two
 * paths. With --screenshot the engine is run by hand for a fixed span, the window is saved and the
 * process ends without entering the event loop; otherwise a repeating timer feeds measured time to
 * the engine. The window works on references to the engine and the services, so they are created
 * before it and destroyed after it.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFont>
#include <QPalette>
#include <QTimer>

#include <cstdio>

#include "Gallery.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "ui/UiServices.h"

// The gallery of the glass kit. With --screenshot it plays every animation,
// lets them settle (or stops at --at seconds), saves the window and quits, so
// the look can be checked without a person at the screen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrevane");

    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({"screenshot", "Save the window to <path> and quit.", "path"});
    args.addOption({"at", "Seconds of animation before the screenshot (default 2).", "seconds",
                    "2"});
    args.process(app);

    QFont font = QApplication::font();
    font.setFamilies({"Noto Sans CJK SC", "Noto Color Emoji"});
    font.setPixelSize(14);
    QApplication::setFont(font);
    QPalette palette = QApplication::palette();
    const QColor text(236, 239, 246);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    QApplication::setPalette(palette);

    Engine engine;
    const Resources resources(Resources::find_root(QApplication::applicationDirPath()));
    UiServices ui(engine, resources);

    Gallery gallery(engine, ui);
    gallery.show();

    if (args.isSet("screenshot")) {
        QApplication::processEvents();
        gallery.play_all();
        // Text that is not a number turns into 0.0 here.
        engine.run_for(args.value("at").toDouble());
        QApplication::processEvents();
        const QString path = args.value("screenshot");
        if (!gallery.grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        return 0;
    }

    QElapsedTimer clock;
    clock.start();
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        // Real time since the last tick, not an assumed 16 ms, so a late tick advances the
        // animations further instead of slowing them.
        const double dt = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        engine.advance(dt);
    });
    frames.start(16);
    QTimer::singleShot(100, &gallery, [&] { gallery.play_all(); });
    return app.exec();
}
