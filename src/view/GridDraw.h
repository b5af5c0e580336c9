#pragma once

#include <QPointF>
#include <QRect>

#include "world/GridManager.h"

class QImage;

// Faint lines over the whole bounding rectangle of the dimension in view,
// void squares inside it included.
class GridDraw {
public:
    explicit GridDraw(GridManager& grid) : grid_(grid) {}

    void request_redraw() { dirty_ = true; }
    bool needs_redraw() const { return dirty_; }
    void regenerate();
    // Blends the lines into a premultiplied ARGB32 picture in which world
    // point w lies at device pixel w * zoom + origin, as the painter's fills
    // of the strips would; `zoom` keeps them at least a pixel wide. Only
    // within `clip` when it is given.
    void paint(QImage& target, double zoom, QPointF origin, const QRect& clip = QRect()) const;

    // The bounds the lines were drawn for at the last regeneration.
    const GridManager::Bounds& bounds() const { return bounds_; }
    int generation() const { return generation_; }

private:
    GridManager& grid_;
    GridManager::Bounds bounds_;
    bool dirty_ = true;
    int generation_ = 0;
};
