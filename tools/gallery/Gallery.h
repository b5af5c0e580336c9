#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class Engine;
class GlassUI;
class QFrame;
class QLabel;
class QVBoxLayout;
class Timer;
class UiServices;

// Every piece of the glass kit on one screen over a mock world, each
// animation on its own tile with a button to play it again.
class Gallery : public QWidget {
    Q_OBJECT
public:
    Gallery(Engine& engine, UiServices& ui, QWidget* parent = nullptr);
    ~Gallery() override;

    // Starts every tile's animation at once (as on opening).
    void play_all();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build_hud();
    void build_side_panel();
    void build_tiles();
    // A tile with a title, a body for the demo and a replay button; returns
    // the body's layout.
    QVBoxLayout* add_tile(const QString& title, std::function<void()> run);
    QLabel* chip(const QString& text, QWidget* parent);
    void later(double seconds, std::function<void()> fn);

    Engine& engine_;
    UiServices& ui_;
    GlassUI& glass_;
    QFrame* tiles_ = nullptr;
    int tile_count_ = 0;
    std::vector<std::function<void()>> runs_;
    std::vector<std::unique_ptr<Timer>> timers_;
};
