/*
 * Answers questions of geometry, colour and destination for a portal, all from its Shape and
 * top-left square. setup comes first, since the cell tests subtract top_left_ from a grid position
 * and compare the local offset with the shape. The pulse and the destination need only the shape.
 */
#include "world/Portal.h"

#include <cmath>
#include <numbers>

#include "world/GridManager.h"

void Portal::setup(GridPos pos, int dim) {
    top_left_ = pos;
    set_dimension(dim);
    position_ = GridManager::grid_to_world(pos);
}

bool Portal::is_inner_cell(GridPos pos) const {
    const GridPos l = pos - top_left_;
    const GridPos lo = inner_min(), hi = inner_max();
    return l.x >= lo.x && l.x <= hi.x && l.y >= lo.y && l.y <= hi.y;
}

bool Portal::contains_cell(GridPos pos) const {
    const GridPos l = pos - top_left_;
    return l.x >= 0 && l.x < shape_.width && l.y >= 0 && l.y < shape_.height;
}

std::vector<GridPos> Portal::footprint_cells() const {
    std::vector<GridPos> out;
    out.reserve(static_cast<std::size_t>(shape_.width * shape_.height));
    for (int gx = 0; gx < shape_.width; ++gx)
        for (int gy = 0; gy < shape_.height; ++gy) out.push_back(top_left_ + GridPos(gx, gy));
    return out;
}

// Takes local offsets, so a grid position needs top_left_ subtracted first.
bool Portal::is_empty_corner(int gx, int gy) const {
    if (!shape_.corners_empty) return false;
    return (gx == 0 || gx == shape_.width - 1) && (gy == 0 || gy == shape_.height - 1);
}

Rgb Portal::pulse_color(double elapsed) const {
    const double step = shape_.pulse_step;
    // Guards the division below; without a positive step the first colour holds.
    if (step <= 0.0) return shape_.pulse_first;
    const double t = std::max(0.0, elapsed);
    // n counts finished steps and f is the share of the current one: with a step of 2, 5 seconds
    // gives n = 2 and f = 0.5, halfway from the second colour back to the first.
    const auto n = static_cast<long long>(std::floor(t / step));
    const double f = t / step - static_cast<double>(n);
    // Sine in-out: slow at both ends of every half.
    const double e = -(std::cos(std::numbers::pi * f) - 1.0) / 2.0;
    Rgb from, to;
    if (n == 0) {
        from = Rgb{1.0, 1.0, 1.0};
        to = shape_.pulse_first;
    } else if (n % 2 == 1) {
        from = shape_.pulse_first;
        to = shape_.pulse_second;
    } else {
        from = shape_.pulse_second;
        to = shape_.pulse_first;
    }
    return Rgb{from.r + (to.r - from.r) * e, from.g + (to.g - from.g) * e, from.b + (to.b - from.b) * e};
}

int Portal::target_dimension(int from_dim) const {
    if (from_dim != GridManager::DIM_OVERWORLD) return GridManager::DIM_OVERWORLD;
    return shape_.kind == Kind::Nether ? GridManager::DIM_NETHER : GridManager::DIM_END;
}
