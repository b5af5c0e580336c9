/*
 * Finds the empty squares around the land and paints them as bedrock. regenerate() collects the
 * ring from the grid's valid cells, and paint() draws that stored ring without looking at the
 * dirty flag, so a changed grid shows only after another regenerate(). Squares use the texture if
 * it loaded, otherwise specks computed afresh from each position.
 */
#include "view/BedrockBorder.h"

#include <QPainter>

#include <algorithm>
#include <unordered_set>

#include "engine/Random.h"
#include "ui/TextureCache.h"
#include "world/GridManager.h"

namespace {
constexpr int S = GridManager::CELL_SIZE;
const QColor BASE_COLOR = QColor::fromRgbF(0.22f, 0.22f, 0.24f);
const QColor SPECK_DARK = QColor::fromRgbF(0.11f, 0.11f, 0.13f);
const QColor SPECK_LIGHT = QColor::fromRgbF(0.34f, 0.34f, 0.37f);
const QColor EDGE_COLOR = QColor::fromRgbF(0, 0, 0, 0.35f);
}  // namespace

BedrockBorder::BedrockBorder(GridManager& grid, TextureCache& textures) : grid_(grid) {
    const QImage& img = textures.image(QString::fromLatin1(TEXTURE));
    // A missing image leaves texture_ null, which sends paint() to the speck pattern.
    if (!img.isNull()) texture_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::vector<GridPos> BedrockBorder::collect_ring(const PosSet& land) {
    std::vector<GridPos> ring;
    std::unordered_set<GridPos, GridPosHash> seen;
    land.for_each([&](const GridPos& p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const GridPos n{p.x + dx, p.y + dy};
                // One empty square can touch several land cells, so seen lets it in only once. A
                // single land cell gives a ring of 8.
                if (land.contains(n) || !seen.insert(n).second) continue;
                ring.push_back(n);
            }
    });
    return ring;
}

std::int64_t BedrockBorder::cell_seed(int gx, int gy) {
    // Widened before multiplying, so large coordinates do not overflow int. Cell (1, 2) gives
    // 928371 + 12226 + 100000 = 1040597.
    return static_cast<std::int64_t>(gx) * 928371 + static_cast<std::int64_t>(gy) * 6113 + 100000;
}

std::array<BedrockBorder::Speck, BedrockBorder::SPECK_COUNT> BedrockBorder::specks_for(int gx, int gy) {
    Random rng(static_cast<std::uint64_t>(cell_seed(gx, gy)));
    const int hi = std::max(3, S - 6);
    std::array<Speck, SPECK_COUNT> out;
    // The order of the draws is part of the pattern: swapping or adding one changes the specks of
    // the squares.
    for (Speck& s : out) {
        s.x = static_cast<int>(rng.randi_range(2, hi));
        s.y = static_cast<int>(rng.randi_range(2, hi));
        s.w = static_cast<int>(rng.randi_range(3, 8));
        s.h = static_cast<int>(rng.randi_range(3, 8));
        s.dark = rng.randf() < 0.6;
    }
    return out;
}

void BedrockBorder::regenerate() {
    dirty_ = false;
    ++generation_;
    ring_ = collect_ring(grid_.valid_cells());
}

QRectF BedrockBorder::get_outer_bounds() const {
    // One cell more on each side: a grid 10 cells wide starting at 0 spans 12 cells from -1.
    return QRectF((grid_.min_x() - 1) * S, (grid_.min_y() - 1) * S, (grid_.grid_width() + 2) * S,
                  (grid_.grid_height() + 2) * S);
}

void BedrockBorder::paint(QPainter& p, const QRectF& world) const {
    // Specks reach past their square's edge, so a square a little outside
    // still counts.
    const QRectF near = world.isNull() ? QRectF() : world.adjusted(-2 * S, -2 * S, 2 * S, 2 * S);
    // A null rectangle means no limit, so nothing is skipped.
    const auto skipped = [&](const GridPos& g) {
        return !near.isNull() && !near.intersects(QRectF(g.x * S, g.y * S, S, S));
    };
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (has_texture()) {
        for (const GridPos& g : ring_)
            if (!skipped(g)) p.drawImage(QRectF(g.x * S, g.y * S, S, S), texture_);
    } else {
        QPen edge(EDGE_COLOR);
        edge.setWidthF(1.0);
        for (const GridPos& g : ring_) {
            if (skipped(g)) continue;
            const double x = g.x * S, y = g.y * S;
            p.fillRect(QRectF(x, y, S, S), BASE_COLOR);
            // Specks may reach past the cell's edge, as the pattern wants.
            for (const Speck& s : specks_for(g.x, g.y))
                p.fillRect(QRectF(x + s.x, y + s.y, s.w, s.h), s.dark ? SPECK_DARK : SPECK_LIGHT);
            p.setPen(edge);
            p.setBrush(Qt::NoBrush);
            // The half-unit inset keeps the one-unit outline wholly inside its own square.
            p.drawRect(QRectF(x + 0.5, y + 0.5, S - 1, S - 1));
        }
    }
    p.restore();
}
