#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from editing a control the player only scrolls
// past. A guarded slider or chooser takes the wheel once it has the focus
// (a click or Tab gives it); before that the wheel scrolls the panel the
// control sits in, or goes on to its parents when no panel scrolls.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Guards `control` for as long as it lives; guarding twice is harmless.
    static void guard(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelGuard(QWidget* control);
};
