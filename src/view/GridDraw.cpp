#include "view/GridDraw.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

#include "view/PixelBlend.h"

void GridDraw::regenerate() {
    dirty_ = false;
    ++generation_;
    bounds_ = grid_.bounds();
}

namespace {
using PixelBlend::byte_mul;
}  // namespace

void GridDraw::paint(QImage& target, double zoom, QPointF origin, const QRect& clip) const {
    constexpr double S = GridManager::CELL_SIZE;
    const int x0 = bounds_.min_x, y0 = bounds_.min_y;
    const int x1 = bounds_.max_x + 1, y1 = bounds_.max_y + 1;
    const QRgb px = qPremultiply(QColor::fromRgbF(1, 1, 1, 0.12f).rgba());
    const uint keep = 255 - qAlpha(px);
    // Lines one world unit wide, but never thinner than one device pixel,
    // as device-aligned strips: a stroked pen under a scaled painter blurs
    // the line across two pixels. Blended by hand: a zoom step lays them
    // over the whole window, and the painter's fill of a pattern as wide as
    // the land cost more than the strips themselves.
    const int w = std::max(1, static_cast<int>(std::lround(zoom)));
    const auto dev_x = [&](double wx) { return wx * zoom + origin.x(); };
    const auto dev_y = [&](double wy) { return wy * zoom + origin.y(); };
    const int left = static_cast<int>(std::floor(dev_x(x0 * S))), top = static_cast<int>(std::floor(dev_y(y0 * S)));
    const int right = static_cast<int>(std::floor(dev_x(x1 * S))) + w;
    const int bottom = static_cast<int>(std::floor(dev_y(y1 * S))) + w;
    // Columns and rows of the picture (or of its part) the lines'
    // rectangle covers.
    const QRect within = clip.isNull() ? target.rect() : clip & target.rect();
    if (within.isEmpty()) return;
    const int from_x = std::max(left, within.left()), to_x = std::min(right - 1, within.right());
    const int from_y = std::max(top, within.top()), to_y = std::min(bottom - 1, within.bottom());
    if (from_x > to_x) return;
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    // The lines that can reach the part painted: a line lies within its
    // width of its own world edge.
    const double unit = S * zoom;
    const auto first_line = [&](int device, double o, int lo) {
        return std::max(lo, static_cast<int>(std::floor((device - w - 1 - o) / unit)) - 1);
    };
    const auto last_line = [&](int device, double o, int hi) {
        return std::min(hi, static_cast<int>(std::ceil((device + w + 1 - o) / unit)) + 1);
    };
    // The columns of the vertical lines, each once however close they lie.
    std::vector<int> columns;
    for (int x = first_line(from_x, origin.x(), x0); x <= last_line(to_x, origin.x(), x1); ++x) {
        const int dx = static_cast<int>(std::floor(dev_x(x * S) - (w - 1) / 2.0));
        for (int i = 0; i < w; ++i)
            if (dx + i >= from_x && dx + i <= to_x && (columns.empty() || columns.back() < dx + i))
                columns.push_back(dx + i);
    }
    for (int y = from_y; y <= to_y; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x : columns) line[x] = px + byte_mul(line[x], keep);
    }
    for (int y = first_line(within.top(), origin.y(), y0); y <= last_line(within.bottom(), origin.y(), y1); ++y) {
        const int dy = static_cast<int>(std::floor(dev_y(y * S) - (w - 1) / 2.0));
        for (int r = std::max(dy, within.top()); r < dy + w && r <= within.bottom(); ++r) {
            auto* line = reinterpret_cast<QRgb*>(bits + r * stride);
            for (int x = from_x; x <= to_x; ++x) line[x] = px + byte_mul(line[x], keep);
        }
    }
}
