#pragma once

#include <QFrame>

#include <functional>

class QMouseEvent;
class QWheelEvent;

// A frame that keeps every press, release, move and wheel turn over it, so
// nothing reaches what lies beneath: the world under a card or a backdrop
// stays out of reach. on_press, when set, hears each press.
class MouseCatcher : public QFrame {
    Q_OBJECT
public:
    explicit MouseCatcher(QWidget* parent = nullptr) : QFrame(parent) {}

    std::function<void(QMouseEvent*)> on_press;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};
