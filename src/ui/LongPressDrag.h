#pragma once

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>

class Engine;
class QWidget;
class Timer;

// A grip that, held still long enough, drags another widget (the panel's
// body) with the pointer. Moving too far before the hold ends cancels it,
// so a quick press or a flick never picks the panel up. Runs on real time:
// panels stay movable while the game is paused.
class LongPressDrag : public QObject {
    Q_OBJECT
public:
    LongPressDrag(Engine& engine, QWidget* grip, QWidget* body, double hold_seconds, double cancel_distance,
                  QObject* parent = nullptr);
    ~LongPressDrag() override;

    bool dragging() const { return dragging_; }
    // The body's position when the drag began, which the owner may move when
    // the ground under the body shifts (a window resize).
    void shift_origin(QPointF by) { body_start_ += by; }

    // The hold turned into a drag.
    std::function<void()> on_started;
    // The body followed the pointer.
    std::function<void()> on_moved;
    // The drag ended with a release.
    std::function<void()> on_dropped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QPointF global);
    void move(QPointF global);
    void release();
    void hold_elapsed();

    QWidget* grip_;
    QWidget* body_;
    double hold_seconds_;
    double cancel_distance_;
    std::unique_ptr<Timer> hold_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pointer_start_;
    QPointF body_start_;
    QPointF last_pointer_;
};
