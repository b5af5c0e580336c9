#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <array>
#include <vector>

class GridManager;
class TextureCache;

// The ground under the land of the dimension in view: one continuous image
// tiled across the world at one texture pixel per world unit, so the land
// reads as one field rather than a copy of the picture per cell. A dimension
// whose texture is missing shows no ground at all.
class Ground {
public:
    static constexpr const char* OVERWORLD_TEXTURE = "assets/ground/grass_bg.jpg";
    static constexpr const char* NETHER_TEXTURE = "assets/ground/nether_bg.png";
    static constexpr const char* END_TEXTURE = "assets/ground/end_bg.png";

    Ground(GridManager& grid, TextureCache& textures);

    // Cheap; the next paint regenerates once however many came in between.
    void request_redraw() { dirty_ = true; }
    bool needs_redraw() const { return dirty_; }
    // Rebuilds the picture from the land of the dimension in view.
    void regenerate();
    // Paints the ground into a transparent premultiplied ARGB32 picture in
    // which world point w lies at device pixel w * zoom + origin, pixel for
    // pixel as the painter's pattern fill of the land's rectangles would;
    // only within `clip` when it is given, the same pixels as a paint of the
    // whole picture.
    void paint(QImage& target, double zoom, QPointF origin, const QRect& clip = QRect()) const;

    // The texture chosen at the last regeneration (null: nothing drawn).
    const QImage& texture() const { return texture_; }
    // The land as rectangles of grid squares, rows merged where they repeat.
    const std::vector<QRect>& land_rects() const { return rects_; }
    int generation() const { return generation_; }

    // Rectangles of grid squares covering exactly the given squares.
    template <typename Squares>
    static std::vector<QRect> merge_into_rects(const Squares& squares);

private:
    GridManager& grid_;
    std::array<QImage, 3> textures_;
    QImage texture_;
    std::vector<QRect> rects_;
    bool dirty_ = true;
    int generation_ = 0;
};
