#pragma once

#include <QPointF>
#include <QString>

#include <vector>

#include "world/CellFeedback.h"
#include "world/GridPos.h"
#include "world/StructuresRoot.h"

// What the two kinds of portal share: a rectangular footprint whose frame is
// one cell wide around an inner block, and the look of that footprint. A
// pair always has the same top-left in both of its dimensions.
class Portal : public StructureNode {
    Q_OBJECT
public:
    enum class Kind { Nether, End };

    struct Shape {
        Kind kind;
        int width;
        int height;
        const char* inner_texture;
        const char* frame_texture;
        bool corners_empty;  // the four corner cells show no image
        Rgb pulse_first;
        Rgb pulse_second;
        double pulse_step;  // seconds for each half of the pulse
    };

    explicit Portal(const Shape& shape) : shape_(shape) {}

    GridPos top_left() const { return top_left_; }

    void setup(GridPos pos, int dim);

    const Shape& shape() const { return shape_; }
    Kind kind() const { return shape_.kind; }
    int width() const { return shape_.width; }
    int height() const { return shape_.height; }
    GridPos inner_min() const { return {1, 1}; }
    GridPos inner_max() const { return {shape_.width - 2, shape_.height - 2}; }

    bool is_inner_cell(GridPos pos) const;
    bool contains_cell(GridPos pos) const;
    // Every footprint position, x in the outer loop and y in the inner one.
    std::vector<GridPos> footprint_cells() const;
    // A local footprint position that shows no image.
    bool is_empty_corner(int gx, int gy) const;

    // The world position of the top-left corner.
    QPointF position() const { return position_; }

    // The inner block's colour multiplier `elapsed` seconds after the portal
    // entered the world: from white to the first colour, then back and forth
    // between the two, one step each, eased in and out along a sine.
    Rgb pulse_color(double elapsed) const;

    // The portal a pair leads to from `from_dim`.
    int target_dimension(int from_dim) const;

private:
    Shape shape_;
    GridPos top_left_;
    QPointF position_;
};
