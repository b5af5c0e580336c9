#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UserData.h"
#include "screens/Main.h"
#include "screens/MainMenu.h"
#include "ui/SceneManager.h"
#include "ui/UiServices.h"
#include "world/Services.h"

namespace {

// Stands in for the easter-egg screen until it is built: a dark page with
// its way back.
QWidget* easter_egg_stand_in(UiServices& ui, SceneManager& scenes) {
    auto* page = new QWidget();
    page->setObjectName("EasterEggStandIn");
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet("#EasterEggStandIn { background: black; } QLabel { color: #e8ecf4; font-size: 48px; }");
    auto* egg = new QLabel("🥚", page);
    egg->setAlignment(Qt::AlignCenter);
    QPushButton* close = ui.glass().row_button("✕", 44, false, 12, page);
    close->setFixedSize(44, 44);
    QObject::connect(close, &QPushButton::clicked, page, [&scenes] { scenes.change_to(SceneId::Title); });
    auto place = [page, egg, close] {
        egg->setGeometry(page->rect());
        close->move(page->width() - 60, 16);
    };
    struct Resizer : QObject {
        std::function<void()> fn;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) fn();
            return false;
        }
    };
    auto* resizer = new Resizer;
    resizer->setParent(page);
    resizer->fn = place;
    page->installEventFilter(resizer);
    return page;
}

}  // namespace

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
            case SceneId::EasterEgg: return easter_egg_stand_in(ui, sm);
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
