#include "view/GridDraw.h"

#include <QPainter>
#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>

void GridDraw::regenerate() {
    dirty_ = false;
    ++generation_;
    bounds_ = grid_.bounds();
}

void GridDraw::paint(QPainter& p, double zoom) const {
    constexpr double S = GridManager::CELL_SIZE;
    const int x0 = bounds_.min_x, y0 = bounds_.min_y;
    const int x1 = bounds_.max_x + 1, y1 = bounds_.max_y + 1;
    const QColor colour = QColor::fromRgbF(1, 1, 1, 0.12f);
    // Lines one world unit wide, but never thinner than one device pixel.
    // Filled as device-aligned strips: a stroked pen under a scaled painter
    // costs far more and blurs the line across two pixels.
    const QTransform t = p.transform();
    const int w = std::max(1, static_cast<int>(std::lround(zoom)));
    auto dev = [&](double wx, double wy) { return t.map(QPointF(wx, wy)); };
    const QPointF top_left = dev(x0 * S, y0 * S);
    const QPointF bottom_right = dev(x1 * S, y1 * S);
    const int left = static_cast<int>(std::floor(top_left.x())), top = static_cast<int>(std::floor(top_left.y()));
    const int right = static_cast<int>(std::floor(bottom_right.x())) + w;
    const int bottom = static_cast<int>(std::floor(bottom_right.y())) + w;
    p.save();
    p.resetTransform();
    // The vertical lines as one row of pixels repeated down the rectangle:
    // a single textured fill instead of a thousand narrow spans per line.
    if (right > left && bottom > top) {
        QImage row(right - left, 1, QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::transparent);
        const QRgb px = colour.rgba();
        const QRgb premul = qPremultiply(px);
        auto* line = reinterpret_cast<QRgb*>(row.scanLine(0));
        for (int x = x0; x <= x1; ++x) {
            const int dx = static_cast<int>(std::floor(dev(x * S, 0).x() - (w - 1) / 2.0)) - left;
            for (int i = 0; i < w; ++i)
                if (dx + i >= 0 && dx + i < row.width()) line[dx + i] = premul;
        }
        p.setBrushOrigin(left, 0);
        p.fillRect(QRect(left, top, right - left, bottom - top), QBrush(row));
    }
    for (int y = y0; y <= y1; ++y) {
        const int dy = static_cast<int>(std::floor(dev(0, y * S).y() - (w - 1) / 2.0));
        p.fillRect(QRect(left, dy, right - left, w), colour);
    }
    p.restore();
}
