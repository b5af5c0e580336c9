/*
 * Rectangle arithmetic that holds panels and popups within an area, plus an event filter that
 * applies it to a combo box's drop-down. keep_popup_in_window puts the filter on the popup's own
 * window; whenever that shows, the filter measures the chooser's window in screen coordinates and
 * refits the popup.
 */
#include "ui/PanelFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

#include <algorithm>

QPoint PanelFit::keep_inside(QPoint wanted, int width, int min_height, QRect area, int bottom_reserve) {
    // QRect::right() is left + width - 1, hence the + 1: a panel 300 wide in an area 1000 wide
    // from 0 gets at most 700. The outer max keeps std::clamp's bounds in order when the panel is
    // larger than the area.
    const int max_x = std::max(area.left(), area.right() + 1 - width);
    const int max_y = std::max(area.top(), area.bottom() + 1 - bottom_reserve - min_height);
    return QPoint(std::clamp(wanted.x(), area.left(), max_x), std::clamp(wanted.y(), area.top(), max_y));
}

int PanelFit::height_below(int top, QRect area, int bottom_reserve, int min_height) {
    return std::max(min_height, area.bottom() + 1 - bottom_reserve - top);
}

QRect PanelFit::fit_popup(QRect popup, QRect area) {
    QRect r = popup;
    // Cut before moving: a popup no larger than the area can be pushed in at one edge without
    // leaving at the other.
    if (r.height() > area.height()) r.setHeight(area.height());
    if (r.width() > area.width()) r.setWidth(area.width());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.top() < area.top()) r.moveTop(area.top());
    if (r.left() < area.left()) r.moveLeft(area.left());
    return r;
}

PanelFit::PanelFit(QComboBox* chooser) : QObject(chooser), chooser_(chooser) {}

void PanelFit::keep_popup_in_window(QComboBox* chooser) {
    if (!chooser || !chooser->view()) return;
    // The drop-down's frame is created with the view and lives as long as
    // the chooser; its showing is the moment its place is known.
    if (QWidget* popup = chooser->view()->window(); popup && popup != chooser->window())
        popup->installEventFilter(new PanelFit(chooser));
}

bool PanelFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* popup = static_cast<QWidget*>(watched);
        const QWidget* window = chooser_->window();
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        const QRect fitted = fit_popup(popup->geometry(), area);
        if (fitted != popup->geometry()) popup->setGeometry(fitted);
    }
    return QObject::eventFilter(watched, event);
}
