/*
 * Turns a long press on one widget into a drag of another. The event filter on the grip feeds
 * press, move and release, while a one-shot timer calls hold_elapsed when the hold is over. Two
 * flags carry the state: pressed_ while a hold may still count, and dragging_ once it has become a
 * drag.
 */
#include "ui/LongPressDrag.h"

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Timer.h"

LongPressDrag::LongPressDrag(Engine& engine, QWidget* grip, QWidget* body, double hold_seconds,
                             double cancel_distance, QObject* parent)
    : QObject(parent),
      grip_(grip),
      body_(body),
      hold_seconds_(hold_seconds),
      cancel_distance_(cancel_distance),
      hold_(std::make_unique<Timer>(engine, Clock::Real, [this] { hold_elapsed(); })) {
    hold_->set_one_shot(true);
    grip_->installEventFilter(this);
}

LongPressDrag::~LongPressDrag() = default;

bool LongPressDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grip_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt delivers the second press of a quick pair as a double click, so it has to start a
        // hold as well.
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) press(e->globalPosition());
            return true;
        }
        case QEvent::MouseMove:
            move(static_cast<QMouseEvent*>(event)->globalPosition());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) release();
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

void LongPressDrag::press(QPointF global) {
    pressed_ = true;
    pointer_start_ = global;
    last_pointer_ = global;
    hold_->start(hold_seconds_);
}

void LongPressDrag::move(QPointF global) {
    last_pointer_ = global;
    if (!pressed_) return;
    if (dragging_) {
        // The offset is taken from the start of the drag, so rounding does not add up: a body at
        // (100,50) with the pointer gone from (300,200) to (310,195) lands at (110,45).
        const QPointF p = body_start_ + (global - pointer_start_);
        body_->move(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
        if (on_moved) on_moved();
        return;
    }
    const QPointF d = global - pointer_start_;
    // Once cancelled, further movement is ignored until the next press.
    if (std::hypot(d.x(), d.y()) > cancel_distance_) {
        hold_->stop();
        pressed_ = false;
    }
}

void LongPressDrag::hold_elapsed() {
    if (!pressed_) return;
    dragging_ = true;
    body_start_ = body_->pos();
    // The pointer may have drifted within the allowed distance during the hold; measuring from
    // where it is now keeps the body from jumping by that drift.
    pointer_start_ = last_pointer_;
    if (on_started) on_started();
}

void LongPressDrag::release() {
    pressed_ = false;
    hold_->stop();
    if (!dragging_) return;
    // Cleared before the callback, so on_dropped already sees dragging() as false.
    dragging_ = false;
    if (on_dropped) on_dropped();
}
