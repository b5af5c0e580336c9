#include "view/GridDraw.h"

#include <QPainter>
#include <QPen>

void GridDraw::regenerate() {
    dirty_ = false;
    ++generation_;
    bounds_ = grid_.bounds();
}

void GridDraw::paint(QPainter& p, double zoom) const {
    constexpr double S = GridManager::CELL_SIZE;
    const int x0 = bounds_.min_x, y0 = bounds_.min_y;
    const int x1 = bounds_.max_x + 1, y1 = bounds_.max_y + 1;
    QPen pen(QColor::fromRgbF(1, 1, 1, 0.12f));
    // One world unit wide; below zoom 1 that would thin out to nothing, so
    // the line stays one device pixel.
    if (zoom < 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    } else {
        pen.setWidthF(1.0);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    for (int x = x0; x <= x1; ++x) p.drawLine(QPointF(x * S, y0 * S), QPointF(x * S, y1 * S));
    for (int y = y0; y <= y1; ++y) p.drawLine(QPointF(x0 * S, y * S), QPointF(x1 * S, y * S));
    p.restore();
}
