#include "ui/MouseCatcher.h"

#include <QMouseEvent>
#include <QWheelEvent>

void MouseCatcher::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (on_press) on_press(e);
}

void MouseCatcher::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}

// The second press of a quick pair is a press like the first.
void MouseCatcher::mouseDoubleClickEvent(QMouseEvent* e) {
    mousePressEvent(e);
}

void MouseCatcher::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}

void MouseCatcher::wheelEvent(QWheelEvent* e) {
    e->accept();
}
