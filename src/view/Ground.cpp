#include "view/Ground.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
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

void Ground::paint(QPainter& p) const {
    if (texture_.isNull() || rects_.empty()) return;
    constexpr int S = GridManager::CELL_SIZE;
    // The brush is anchored at the world origin, so texture coordinates are
    // world coordinates and the pattern runs on seamlessly across rows.
    const QBrush brush(texture_);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setBrushOrigin(0, 0);
    for (const QRect& r : rects_) p.fillRect(QRectF(r.x() * S, r.y() * S, r.width() * S, r.height() * S), brush);
    p.restore();
}
