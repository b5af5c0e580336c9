#include "ui/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace {
QAbstractScrollArea* enclosing_area(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) return area;
    return nullptr;
}
}  // namespace

WheelGuard::WheelGuard(QWidget* control) : QObject(control) {
    setObjectName("wheel_guard");
    // Click or Tab, so the wheel can still be given to the control on purpose.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(this);
}

void WheelGuard::guard(QWidget* control) {
    if (!control || control->findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new WheelGuard(control);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control->hasFocus()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Handed to the panel straight away: Qt passes a wheel turn on to the
    // parents only when it came from the window system.
    if (QAbstractScrollArea* area = enclosing_area(control)) {
        QWidget* port = area->viewport();
        QWheelEvent turn(port->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                         wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                         wheel->source());
        QCoreApplication::sendEvent(port, &turn);
        wheel->accept();
        return true;
    }
    wheel->ignore();
    return true;
}
