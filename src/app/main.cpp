#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UserData.h"
#include "screens/EasterEggViewer.h"
#include "screens/Main.h"
#include "screens/MainMenu.h"
#include "ui/SceneManager.h"
#include "ui/UiServices.h"
#include "world/Services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrevane");

    // Emoji in labels and buttons only come out in colour with the emoji
    // family listed next to the CJK one.
    QFont font = QApplication::font();
    font.setFamilies({"Noto Sans CJK SC", "Noto Color Emoji"});
    QApplication::setFont(font);

    Services services(std::make_unique<Random>(),
                      Resources(Resources::find_root(QApplication::applicationDirPath())),
                      UserData(UserData::standard_root()));
    UiServices ui(services);

    QWidget window;
    window.setWindowTitle("Ostrevane");
    window.resize(1280, 720);

    SceneManager scenes(&window, [&services, &ui](SceneId id, SceneManager& sm) -> QWidget* {
        switch (id) {
            case SceneId::Title: return new MainMenu(services, ui, sm);
            case SceneId::World: return new Main(services, ui, sm);
            case SceneId::EasterEgg: return new EasterEggViewer(services, ui, sm);
        }
        return nullptr;
    });
    ui.transition().attach(&window, &scenes);
    scenes.change_to(SceneId::Title);
    window.show();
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
