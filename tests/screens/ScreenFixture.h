#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <vector>

#include "screens/Main.h"
#include "support/WorldFixture.h"
#include "ui/MusicManager.h"
#include "ui/SceneManager.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "world/GameManager.h"
#include "world/GridManager.h"

// Voices that only write down what they were asked to play.
class SoundLog {
public:
    UISound::PlayerFactory factory() {
        return [this] { return std::make_unique<Voice>(*this); };
    }
    int count(const QString& name) const {
        int n = 0;
        for (const QString& p : plays)
            if (p.endsWith(name)) ++n;
        return n;
    }
    std::vector<QString> plays;

private:
    class Voice : public SoundPlayer {
    public:
        explicit Voice(SoundLog& log) : log_(log) {}
        void play(const QString& path, double) override { log_.plays.push_back(path); }

    private:
        SoundLog& log_;
    };
};

// A voice that plays nothing, so no test reaches for an audio device.
class SilentVoice : public MusicPlayer {
public:
    void set_source(const QString&) override {}
    void play_from_start() override {}
    void pause() override {}
    void resume() override {}
    void set_volume_db(double) override {}
    void seek(double) override {}
    double position() const override { return 0.0; }
    double length() const override { return 0.0; }
};

inline void send_mouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButton button,
                       Qt::MouseButtons buttons) {
    QMouseEvent e(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

// One wheel notch (negative: towards the user) over a widget, delivered as
// the window system does, so Qt passes it on to the parents if the widget
// ignores it.
inline void send_wheel(QWidget* target, QPointF local, int notches = -1) {
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    // Straight to notify: sendEvent would mark the turn as synthetic again.
    QCoreApplication::instance()->notify(target, &e);
}

// A left-button drag step on a panel's grip at a screen point: press, move
// with the button held, or release.
inline void send_grip(QWidget* grip, QEvent::Type type, QPointF global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, grip->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(grip, &e);
}

// A fresh 40 x 40 world on a shown world screen of 1280 x 800.
class WorldScreen {
public:
    WorldScreen() {
        grid().configure(40, 40);
        game().reset_game_state();
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        scenes = std::make_unique<SceneManager>(&host, [](SceneId, SceneManager&) -> QWidget* { return nullptr; });
        screen = std::make_unique<Main>(w.services(), *ui, *scenes);
        screen->resize(1280, 800);
        screen->show();
        QCoreApplication::processEvents();
    }
    ~WorldScreen() { screen.reset(); }

    GridManager& grid() { return w.services().grid(); }
    GameManager& game() { return w.services().game(); }
    void publish(const WorldEvent& e) { w.services().events().publish(e); }
    QStringList log_lines() const { return const_cast<WorldFixture&>(w).log().lines(); }

    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget host;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Main> screen;
};
