/*
 * Paints a checkable button as a pill whose fill and knob position follow isChecked(), while
 * QAbstractButton does the toggling.
 */
#include "ui/ToggleSwitch.h"

#include <QPainter>

#include "ui/GlassUI.h"
#include "ui/UISound.h"

ToggleSwitch::ToggleSwitch(UISound& sound, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(46, 26);
    // The lambda holds a reference, so the sound object must outlive this switch.
    connect(this, &QAbstractButton::pressed, this, [&sound] { sound.play_click(); });
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(isChecked() ? GlassUI::ACCENT : QColor(255, 255, 255, 36));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // The inset pill is 44 by 24, so the knob is 18 across and starts at x 4 when off, 24 when on.
    const double d = r.height() - 6;
    const double x = isChecked() ? r.right() - d - 3 : r.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 240));
    p.drawEllipse(QRectF(x, r.top() + 3, d, d));
}
