#pragma once

#include "world/GridManager.h"

class QPainter;

// Faint lines over the whole bounding rectangle of the dimension in view,
// void squares inside it included.
class GridDraw {
public:
    explicit GridDraw(GridManager& grid) : grid_(grid) {}

    void request_redraw() { dirty_ = true; }
    bool needs_redraw() const { return dirty_; }
    void regenerate();
    // `zoom` keeps the lines at least one device pixel wide when zoomed out.
    void paint(QPainter& p, double zoom) const;

    // The bounds the lines were drawn for at the last regeneration.
    const GridManager::Bounds& bounds() const { return bounds_; }
    int generation() const { return generation_; }

private:
    GridManager& grid_;
    GridManager::Bounds bounds_;
    bool dirty_ = true;
    int generation_ = 0;
};
