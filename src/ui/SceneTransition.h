#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "ui/SceneManager.h"

class Engine;
class FrameHandle;
class QWidget;
class Tween;

// A colour over the whole window that rises and falls: around a change of
// screen, or around an action that changes what the screen shows (a trip
// through a portal). While it covers the window it swallows every click, so
// nothing is pressed half-way through. It runs on real time: neither the
// pause nor the speed bar slows it.
class SceneTransition : public QObject {
    Q_OBJECT
public:
    static constexpr double FADE_TIME = 0.4;
    static constexpr double TRANSITION_TIME = 0.35;

    explicit SceneTransition(Engine& engine, QObject* parent = nullptr);
    ~SceneTransition() override;

    // The window to cover and the screens to change; the cover stays above
    // every screen the manager shows.
    void attach(QWidget* window, SceneManager* scenes);

    // Cover, change to the screen, let it build for two frames, uncover.
    void change_scene_with_fade(SceneId scene, double duration = FADE_TIME, QColor colour = Qt::black);
    // Uncover.
    void fade_in(double duration = FADE_TIME);
    // Cover, run the action, wait a frame, uncover; on_done once uncovered.
    void play_transition(std::function<void()> action = {}, double duration = TRANSITION_TIME,
                         QColor colour = Qt::black, std::function<void()> on_done = {});

    // Covering, waiting or uncovering.
    bool is_running() const { return running_; }
    // Whether clicks are being swallowed right now.
    bool blocks_input() const;
    double opacity() const { return opacity_; }
    QColor colour() const { return colour_; }
    QWidget* cover() const { return cover_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The cover has fallen and clicks pass again.
    void transition_finished();

private:
    void begin(QColor colour);
    void set_opacity(double opacity);
    void fade(double to, double duration, std::function<void()> then);
    void after_frames(int frames, std::function<void()> then);
    void finish();
    void raise_cover();

    Engine& engine_;
    QPointer<QWidget> window_;
    QPointer<SceneManager> scenes_;
    QPointer<QWidget> cover_;
    QMetaObject::Connection scene_watch_;
    std::shared_ptr<Tween> tween_;
    std::unique_ptr<FrameHandle> wait_;
    std::function<void()> on_done_;
    QColor colour_ = Qt::black;
    double opacity_ = 0.0;
    bool running_ = false;
};
