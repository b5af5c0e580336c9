#include "view/WorldView.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Piglin.h"
#include "world/Portal.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"

namespace {
constexpr double S = GridManager::CELL_SIZE;
const QColor VOID_COLOR(0x14, 0x16, 0x1b);
}  // namespace

WorldView::WorldView(Services& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      textures_(services.resources()),
      ground_(services.grid(), textures_),
      grid_draw_(services.grid()),
      bedrock_(services.grid(), textures_),
      cells_(services.engine(), textures_),
      portals_(textures_),
      piglins_(textures_) {
    setObjectName("WorldView");
    // Input belongs to the controller underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    GridManager& grid = services.grid();
    connect(&grid, &GridManager::bounds_expanded, this, [this] {
        ground_.request_redraw();
        grid_draw_.request_redraw();
        bedrock_.request_redraw();
    });
    connect(&grid, &GridManager::dimension_changed, this, [this] { ground_.request_redraw(); });
    frame_ = services.engine().on_frame(Clock::Real, [this](double) { update(); });
    camera_.set_viewport(size());
}

WorldView::~WorldView() = default;

void WorldView::set_brightness(double v) {
    brightness_ = v;
    update();
}

void WorldView::resizeEvent(QResizeEvent* e) {
    camera_.set_viewport(e->size());
    QWidget::resizeEvent(e);
}

QRect WorldView::square_rect(GridPos g) const {
    // Edges rounded the same way for every square, so neighbours tile the
    // picture without gaps or overlaps at any zoom.
    const double z = cache_zoom_;
    const double ox = cache_offset_.x() + CACHE_MARGIN, oy = cache_offset_.y() + CACHE_MARGIN;
    const int x0 = static_cast<int>(std::floor(g.x * S * z + ox));
    const int x1 = static_cast<int>(std::floor((g.x + 1) * S * z + ox));
    const int y0 = static_cast<int>(std::floor(g.y * S * z + oy));
    const int y1 = static_cast<int>(std::floor((g.y + 1) * S * z + oy));
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void WorldView::ensure_cache() {
    bool layers_changed = false;
    if (ground_.needs_redraw()) ground_.regenerate(), layers_changed = true;
    if (grid_draw_.needs_redraw()) grid_draw_.regenerate(), layers_changed = true;
    if (bedrock_.needs_redraw()) bedrock_.regenerate(), layers_changed = true;

    const QSize vp = size();
    const int dim = services_.grid().current_dimension();
    const QPointF o = camera_.offset();
    const QPointF d = cache_offset_ - o + QPointF(CACHE_MARGIN, CACHE_MARGIN);
    const bool fits = cache_valid_ && cache_zoom_ == camera_.zoom() && cache_dim_ == dim && d.x() >= 0 &&
                      d.y() >= 0 && d.x() + vp.width() <= base_.width() && d.y() + vp.height() <= base_.height();
    if (layers_changed || !fits)
        rebuild_cache();
    else
        repaint_squares();
}

void WorldView::rebuild_cache() {
    ++full_rebuilds_;
    const QSize vp = size().expandedTo(QSize(1, 1));
    const QSize sz(vp.width() + 2 * CACHE_MARGIN, vp.height() + 2 * CACHE_MARGIN);
    if (static_.size() != sz) {
        static_ = QImage(sz, QImage::Format_ARGB32_Premultiplied);
        base_ = QImage(sz, QImage::Format_ARGB32_Premultiplied);
    }
    cache_offset_ = camera_.offset();
    if (cache_zoom_ != camera_.zoom()) cells_.clear_scaled();
    cache_zoom_ = camera_.zoom();
    cache_dim_ = services_.grid().current_dimension();
    cache_valid_ = true;

    static_.fill(Qt::transparent);
    {
        QPainter p(&static_);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setTransform(QTransform(cache_zoom_, 0, 0, cache_zoom_, cache_offset_.x() + CACHE_MARGIN,
                                  cache_offset_.y() + CACHE_MARGIN));
        ground_.paint(p);
        bedrock_.paint(p);
        grid_draw_.paint(p, cache_zoom_);
    }
    // Same size and format: a straight copy into the picture kept from before.
    std::memcpy(base_.bits(), static_.constBits(), static_cast<std::size_t>(static_.sizeInBytes()));
    // Every lasting part is repainted now; earlier change reports are moot.
    cells_.clear_dirty();
    const QRect bounds = base_.rect();
    CountriesRoot* root = services_.game().countries_root();
    if (!root) return;
    const int dim = cache_dim_;
    root->for_each([&](Country* c) {
        if (c->dimension != dim) return;
        const CellVisuals::Visual* v = cells_.visual(c);
        if (!v) return;
        const QRect r = square_rect(c->grid_pos);
        if (!r.intersects(bounds)) return;
        cells_.paint_base(base_, *v, r, texts_, cache_zoom_);
    });
}

void WorldView::repaint_squares() {
    const std::vector<GridPos> dirty = cells_.take_dirty(cache_dim_);
    if (dirty.empty()) return;
    GridManager& grid = services_.grid();
    const QRect bounds = base_.rect();
    for (const GridPos& g : dirty) {
        const QRect r = square_rect(g) & bounds;
        if (r.isEmpty()) continue;
        // The ground, ring and lines under the square come back first.
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(base_.scanLine(y)) + r.left(),
                        reinterpret_cast<const QRgb*>(static_.constScanLine(y)) + r.left(),
                        static_cast<std::size_t>(r.width()) * sizeof(QRgb));
        Country* c = grid.get_cell_in_dim(cache_dim_, g);
        if (!c) continue;
        const CellVisuals::Visual* v = cells_.visual(c);
        if (!v) continue;
        cells_.paint_base(base_, *v, square_rect(g), texts_, cache_zoom_);
    }
}

void WorldView::apply_brightness(QImage& img) const {
    const double v = brightness_;
    if (v == 1.0) return;
    if (v < 1.0) {
        // Darkening keeps transparent pixels transparent.
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(img.rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(std::clamp(1.0 - v, 0.0, 1.0))));
        return;
    }
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0) continue;
            auto ch = [&](int c) { return std::min(a, static_cast<int>(c * v + 0.5)); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

void WorldView::render_frame(QPainter& target) {
    camera_.set_viewport(size());
    ensure_cache();
    const QSize vp = size();
    const QPointF d = cache_offset_ - camera_.offset() + QPointF(CACHE_MARGIN, CACHE_MARGIN);
    const QRect src(QPoint(static_cast<int>(d.x()), static_cast<int>(d.y())), vp);
    const int dim = services_.grid().current_dimension();

    if (brightness_ == 1.0) {
        target.fillRect(QRect(QPoint(0, 0), vp), VOID_COLOR);
        target.drawImage(QPoint(0, 0), base_, src);
        paint_structures(target, dim);
        cells_.paint_overlays(target, camera_, dim, texts_);
        return;
    }
    if (frame_buffer_.size() != vp) frame_buffer_ = QImage(vp, QImage::Format_ARGB32_Premultiplied);
    frame_buffer_.fill(Qt::transparent);
    {
        QPainter p(&frame_buffer_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), base_, src);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paint_structures(p, dim);
        cells_.paint_overlays(p, camera_, dim, texts_);
    }
    apply_brightness(frame_buffer_);
    target.fillRect(QRect(QPoint(0, 0), vp), VOID_COLOR);
    target.drawImage(QPoint(0, 0), frame_buffer_);
}

void WorldView::paint_structures(QPainter& p, int dim) {
    StructuresRoot* root = services_.game().structures_root();
    if (!root) return;
    portals_.paint(p, camera_, root->portals(), dim, services_.engine().game_time());
    piglins_.paint(p, camera_, root->piglins(), dim);
}

QImage WorldView::render_image() {
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    render_frame(p);
    return img;
}

void WorldView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render_frame(p);
}
