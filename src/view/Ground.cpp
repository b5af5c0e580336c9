#include "view/Ground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "ui/TextureCache.h"
#include "world/GridManager.h"

namespace {
QImage load(TextureCache& textures, const char* name) {
    const QImage& img = textures.image(QString::fromLatin1(name));
    return img.isNull() ? QImage() : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}  // namespace

Ground::Ground(GridManager& grid, TextureCache& textures) : grid_(grid) {
    textures_[GridManager::DIM_OVERWORLD] = load(textures, OVERWORLD_TEXTURE);
    textures_[GridManager::DIM_NETHER] = load(textures, NETHER_TEXTURE);
    textures_[GridManager::DIM_END] = load(textures, END_TEXTURE);
}

template <typename Squares>
std::vector<QRect> Ground::merge_into_rects(const Squares& squares) {
    // Runs along each row, then runs of identical rows stacked into one
    // rectangle: a plain square of land becomes a single fill.
    std::map<int, std::vector<int>> rows;
    for (const GridPos& p : squares) rows[p.y].push_back(p.x);
    std::vector<QRect> out;
    std::vector<QRect> open;  // rectangles that may still grow downward
    int prev_y = 0;
    bool first = true;
    for (auto& [y, xs] : rows) {
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        std::vector<std::pair<int, int>> runs;
        for (int x : xs) {
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        const bool continues = !first && y == prev_y + 1 && runs.size() == open.size() &&
                               std::equal(runs.begin(), runs.end(), open.begin(), [](auto& r, const QRect& o) {
                                   return r.first == o.left() && r.second == o.right();
                               });
        if (continues) {
            for (QRect& o : open) o.setBottom(y);
        } else {
            out.insert(out.end(), open.begin(), open.end());
            open.clear();
            for (auto& r : runs) open.emplace_back(QPoint(r.first, y), QPoint(r.second, y));
        }
        prev_y = y;
        first = false;
    }
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

template std::vector<QRect> Ground::merge_into_rects(const std::vector<GridPos>&);

void Ground::regenerate() {
    dirty_ = false;
    ++generation_;
    rects_.clear();
    const int dim = grid_.current_dimension();
    texture_ = textures_[static_cast<std::size_t>(dim)];
    if (texture_.isNull()) return;
    rects_ = merge_into_rects(grid_.get_valid_cells_for_dim(dim).to_vector());
}

namespace {
// Which device pixels a fill over [from, to) covers: the painter rounds each
// edge to the nearest pixel.
int device_edge(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

int wrap(int t, int period) {
    const int m = t % period;
    return m < 0 ? m + period : m;
}

// The texels a run of device pixels shows, found as the painter's pattern
// fill finds them, so the picture comes out the same pixel for pixel: from
// the inverse of the fill's transform, nudged by 1/65536 as the painter
// nudges it, stepped in 16.16 fixed point along the run where that fits,
// otherwise in floating point.
struct Sampling {
    double step = 1.0, start = 0.0;  // texel per device pixel; the texel at device 0
    bool fixed = false;

    Sampling(double zoom, double origin, double other_origin) {
        constexpr double nudge = 1.0 / 65536;
        step = 1.0 / zoom;
        start = -(nudge * zoom + origin) * step;
        const double other = -(nudge * zoom + other_origin) * step;
        fixed = step * step < 1e4 && step * step > nudge && std::abs(start) < 1e4 && std::abs(other) < 1e4;
    }
    // Whether the fixed-point steps over `length` pixels from device
    // position `from` stay within an int (along the other axis the step is
    // none: `length` 0).
    bool fits(int from, int length) const {
        const double first = (step * (from + 0.5) + start) * 65536.0;
        const double last = first + std::trunc(step * 65536.0) * length;
        return fixed && std::min(first, last) >= std::numeric_limits<int>::min() &&
               std::max(first, last) <= std::numeric_limits<int>::max();
    }
    // Texels of the `length` pixels `skip` places on from device position
    // `from`, where the run starts, wrapped into the pattern's `period`, in
    // fixed or in floating point.
    void run(int from, int skip, int length, int period, bool in_fixed, int* out) const {
        if (in_fixed) {
            const int dt = static_cast<int>(step * 65536.0);
            // Within the run the steps stay within an int (`fits`), so
            // skipping ahead is exact.
            int t = static_cast<int>(static_cast<long long>(static_cast<int>((step * (from + 0.5) + start) * 65536.0)) +
                                     static_cast<long long>(skip) * dt);
            for (int i = 0; i < length; ++i, t += dt) out[i] = wrap(t >> 16, period);
            return;
        }
        // Floating point steps are summed as the painter sums them.
        double t = step * (from + 0.5) + start;
        for (int i = 0; i < skip; ++i) t += step;
        for (int i = 0; i < length; ++i, t += step) out[i] = wrap(static_cast<int>(std::floor(t)), period);
    }
};
}  // namespace

void Ground::paint(QImage& target, double zoom, QPointF origin, const QRect& clip) const {
    if (texture_.isNull() || rects_.empty() || zoom <= 0.0) return;
    constexpr double S = GridManager::CELL_SIZE;
    // A zoom step repaints the ground under the whole window at once, and the
    // painter's transformed pattern fill cost more than everything else the
    // step draws; by hand it is one look-up per pixel, and a row that shows
    // the texel row of the one above is a copy of it.
    const QRect bounds = target.rect();
    const QRect within = clip.isNull() ? bounds : clip & bounds;
    const Sampling across(zoom, origin.x(), origin.y()), down(zoom, origin.y(), origin.x());
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    std::array<std::vector<int>, 2> columns;  // in fixed point where that fits, else floating
    for (const QRect& r : rects_) {
        const QRect area =
            QRect(QPoint(device_edge(r.left() * S * zoom + origin.x()), device_edge(r.top() * S * zoom + origin.y())),
                  QPoint(device_edge((r.right() + 1) * S * zoom + origin.x()) - 1,
                         device_edge((r.bottom() + 1) * S * zoom + origin.y()) - 1)) &
            bounds;
        // The painter's rows run from the rectangle's left edge in the
        // picture, whatever part of them is painted now.
        const QRect out = area & within;
        if (out.isEmpty()) continue;
        // Every row of the rectangle starts at its left edge, so all take
        // the same columns; a row whose texel row does not fit in fixed point
        // steps its columns in floating point too.
        const auto width = static_cast<std::size_t>(out.width());
        const int skip = out.left() - area.left();
        const bool columns_fit = across.fits(area.left(), area.width());
        columns[0].resize(width);
        columns[1].clear();
        across.run(area.left(), skip, out.width(), texture_.width(), columns_fit, columns[0].data());
        int last_row = -1;
        bool last_fixed = false;
        for (int y = out.top(); y <= out.bottom(); ++y) {
            auto* d = reinterpret_cast<QRgb*>(bits + y * stride) + out.left();
            const bool fixed = columns_fit && down.fits(y, 0);
            int row = 0;
            down.run(y, 0, 1, texture_.height(), fixed, &row);
            if (row == last_row && fixed == last_fixed) {
                std::memcpy(d, reinterpret_cast<const QRgb*>(bits + (y - 1) * stride) + out.left(),
                            width * sizeof(QRgb));
                continue;
            }
            last_row = row;
            last_fixed = fixed;
            const std::vector<int>* cols = &columns[0];
            if (columns_fit && !fixed) {
                if (columns[1].empty()) {
                    columns[1].resize(width);
                    across.run(area.left(), skip, out.width(), texture_.width(), false, columns[1].data());
                }
                cols = &columns[1];
            }
            const auto* s = reinterpret_cast<const QRgb*>(texture_.constScanLine(row));
            for (std::size_t x = 0; x < width; ++x) d[x] = s[(*cols)[x]];
        }
    }
}
