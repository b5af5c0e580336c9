#pragma once

#include <QImage>
#include <QRectF>

#include <array>
#include <cstdint>
#include <vector>

#include "world/GridPos.h"

class GridManager;
class PosSet;
class QPainter;
class TextureCache;

// The ring of bedrock around the land of the dimension in view: every void
// square touching land on one of its eight sides, holes inside the land too.
// Without its texture each square is drawn from a seed derived from its
// position, so it looks the same on every redraw with nothing stored.
class BedrockBorder {
public:
    static constexpr const char* TEXTURE = "assets/ground/bedrock.png";
    static constexpr int SPECK_COUNT = 7;

    struct Speck {
        int x = 0, y = 0, w = 0, h = 0;  // offset inside the cell and size
        bool dark = false;
        bool operator==(const Speck&) const = default;
    };

    BedrockBorder(GridManager& grid, TextureCache& textures);

    void request_redraw() { dirty_ = true; }
    bool needs_redraw() const { return dirty_; }
    void regenerate();
    // Only the ring squares that reach into `world` when it is given (a
    // part of a picture painted on its own).
    void paint(QPainter& p, const QRectF& world = QRectF()) const;

    // The bounds of the dimension in view grown by one cell on every side,
    // in world units.
    QRectF get_outer_bounds() const;

    const std::vector<GridPos>& ring() const { return ring_; }
    bool has_texture() const { return !texture_.isNull(); }
    int generation() const { return generation_; }

    static std::vector<GridPos> collect_ring(const PosSet& land);
    static std::int64_t cell_seed(int gx, int gy);
    static std::array<Speck, SPECK_COUNT> specks_for(int gx, int gy);

private:
    GridManager& grid_;
    QImage texture_;
    std::vector<GridPos> ring_;
    bool dirty_ = true;
    int generation_ = 0;
};
