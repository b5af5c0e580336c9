#include "view/WorldView.h"

#include <QPaintEvent>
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
    // What the squares show is kept for the land's box from the start.
    auto cover_land = [this] {
        const GridManager& g = services_.grid();
        cells_.cover(g.current_dimension(), QRect(g.min_x(), g.min_y(), g.grid_width(), g.grid_height()));
    };
    cover_land();
    connect(&grid, &GridManager::bounds_expanded, this, [this, cover_land] {
        cover_land();
        ground_.request_redraw();
        grid_draw_.request_redraw();
        bedrock_.request_redraw();
    });
    connect(&grid, &GridManager::dimension_changed, this, [this, cover_land] {
        cover_land();
        ground_.request_redraw();
    });
    frame_ = services.engine().on_frame(Clock::Real, [this](double) {
        // Pictures age by the world's time: a paused world keeps them all.
        const double now = services_.engine().game_time();
        cells_.age(now);
        texts_.age(now);
        schedule_repaint();
    });
    camera_.set_viewport(size());
}

WorldView::~WorldView() = default;

void WorldView::let_go() {
    frame_.reset();
    drop_pictures();
    cells_.let_go();
}

void WorldView::drop_pictures() {
    static_ = QImage();
    static_ready_.clear();
    base_ = QImage();
    frame_buffer_ = QImage();
    cache_valid_ = false;
    cells_.clear_pictures();
    texts_.clear();
    ask_paint(rect());
}

void WorldView::set_brightness(double v) {
    brightness_ = v;
    ask_paint(rect());
}

void WorldView::ask_paint(const QRegion& region) {
    update(region);
    pending_ += region;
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

    if (layers_changed || !cache_fits())
        rebuild_cache();
    else
        repaint_squares();
}

bool WorldView::cache_fits() const {
    const QSize vp = size();
    const QPointF d = cache_offset_ - camera_.offset() + QPointF(CACHE_MARGIN, CACHE_MARGIN);
    return cache_valid_ && cache_zoom_ == camera_.zoom() && cache_dim_ == services_.grid().current_dimension() &&
           d.x() >= 0 && d.y() >= 0 && d.x() + vp.width() <= base_.width() && d.y() + vp.height() <= base_.height();
}

QPoint WorldView::cache_to_screen() const {
    const QPointF d = cache_offset_ - camera_.offset() + QPointF(CACHE_MARGIN, CACHE_MARGIN);
    return QPoint(static_cast<int>(d.x()), static_cast<int>(d.y()));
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

    // The ground, ring and lines are painted where a square lets them
    // through, a block at a time as they are first needed: over a full land
    // every square's opaque tile covers them, and painting them under the
    // whole window was a third of a zoom step.
    const QPointF origin = cache_offset_ + QPointF(CACHE_MARGIN, CACHE_MARGIN);
    static_blocks_ =
        QSize((sz.width() + STATIC_BLOCK - 1) / STATIC_BLOCK, (sz.height() + STATIC_BLOCK - 1) / STATIC_BLOCK);
    static_ready_.assign(static_cast<std::size_t>(static_blocks_.width() * static_blocks_.height()), 0);
    // Every lasting part is repainted now; earlier change reports are moot.
    cells_.clear_dirty();
    cells_.set_labels_shown(cache_zoom_ >= CellVisuals::LABEL_MIN_ZOOM);
    GridManager& grid = services_.grid();
    const int dim = cache_dim_;
    // Only the squares the picture covers are read, whatever the world's size.
    const QPointF& o = origin;
    const double unit = S * cache_zoom_;
    const QRect squares(
        QPoint(static_cast<int>(std::floor(-o.x() / unit)) - 1, static_cast<int>(std::floor(-o.y() / unit)) - 1),
        QPoint(static_cast<int>(std::floor((sz.width() - o.x()) / unit)) + 1,
               static_cast<int>(std::floor((sz.height() - o.y()) / unit)) + 1));
    cells_.watch(dim, squares);
    // The squares' edges, rounded as square_rect rounds them.
    const double z = cache_zoom_;
    edges_x_.resize(static_cast<std::size_t>(squares.width()) + 1);
    edges_y_.resize(static_cast<std::size_t>(squares.height()) + 1);
    for (std::size_t i = 0; i < edges_x_.size(); ++i)
        edges_x_[i] = static_cast<int>(std::floor((squares.left() + static_cast<int>(i)) * S * z + o.x()));
    for (std::size_t i = 0; i < edges_y_.size(); ++i)
        edges_y_[i] = static_cast<int>(std::floor((squares.top() + static_cast<int>(i)) * S * z + o.y()));
    cells_.paint_bases(
        base_, dim, squares, edges_x_, edges_y_, texts_, cache_zoom_,
        [&](GridPos g, const Country* shown) -> const Country* {
            // The occupant the grid keeps beside the square is the cell the
            // full look-up finds there whenever it lives.
            if (const Country* known = grid.known_cell_in_dim(dim, g); known == shown && !known->is_gone())
                return known;
            const Country* live = grid.get_cell_in_dim(dim, g);
            return live == shown ? live : nullptr;
        },
        [&](const QRect& run) { copy_static(run); });
}

void WorldView::ensure_static(const QRect& device) {
    const QRect d = device & static_.rect();
    if (d.isEmpty() || static_ready_.empty()) return;
    const int bx0 = d.left() / STATIC_BLOCK, bx1 = d.right() / STATIC_BLOCK;
    for (int by = d.top() / STATIC_BLOCK; by <= d.bottom() / STATIC_BLOCK; ++by) {
        std::uint8_t* ready = static_ready_.data() + static_cast<std::size_t>(by * static_blocks_.width());
        // Blocks side by side that are missing are painted as one.
        for (int bx = bx0; bx <= bx1;) {
            if (ready[bx]) {
                ++bx;
                continue;
            }
            int end = bx;
            while (end + 1 <= bx1 && !ready[end + 1]) ++end;
            paint_static(QRect(bx * STATIC_BLOCK, by * STATIC_BLOCK, (end - bx + 1) * STATIC_BLOCK, STATIC_BLOCK) &
                         static_.rect());
            std::fill(ready + bx, ready + end + 1, std::uint8_t{1});
            bx = end + 1;
        }
    }
}

void WorldView::paint_static(const QRect& clip) {
    const QPointF origin = cache_offset_ + QPointF(CACHE_MARGIN, CACHE_MARGIN);
    uchar* bits = static_.bits();
    const qsizetype stride = static_.bytesPerLine();
    for (int y = clip.top(); y <= clip.bottom(); ++y)
        std::memset(bits + y * stride + clip.left() * qsizetype(sizeof(QRgb)), 0,
                    static_cast<std::size_t>(clip.width()) * sizeof(QRgb));
    ground_.paint(static_, cache_zoom_, origin, clip);
    {
        QPainter p(&static_);
        p.setClipRect(clip);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QTransform t(cache_zoom_, 0, 0, cache_zoom_, origin.x(), origin.y());
        p.setTransform(t);
        bedrock_.paint(p, t.inverted().mapRect(QRectF(clip)));
    }
    grid_draw_.paint(static_, cache_zoom_, origin, clip);
}

void WorldView::copy_static(const QRect& device) {
    const QRect d = device & base_.rect();
    if (d.isEmpty()) return;
    ensure_static(d);
    for (int y = d.top(); y <= d.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(base_.scanLine(y)) + d.left(),
                    reinterpret_cast<const QRgb*>(static_.constScanLine(y)) + d.left(),
                    static_cast<std::size_t>(d.width()) * sizeof(QRgb));
}

void WorldView::repaint_squares() {
    if (cells_.dirty_count(cache_dim_) == 0) return;
    GridManager& grid = services_.grid();
    const QRect bounds = base_.rect();
    const QPoint at = cache_to_screen();
    const int dim = cache_dim_;
    for (const GridPos& g : cells_.take_dirty(dim)) {
        const QRect r = square_rect(g) & bounds;
        if (r.isEmpty()) continue;
        // A paint of part of the widget may take a change the frame loop has
        // not seen yet; the rest of the screen still has to show it.
        const QRect on_screen = r.translated(-at);
        if (!painting_.contains(on_screen)) ask_paint(on_screen);
        Country* c = grid.get_cell_in_dim(dim, g);
        if (c && cells_.visual_of(dim, g) == c) {
            // The ground, ring and lines under the square come back wherever
            // the cell lets them through.
            ensure_static(r);
            cells_.paint_base(base_, dim, g, square_rect(g), texts_, cache_zoom_, &static_);
            continue;
        }
        copy_static(r);
    }
}

void WorldView::apply_brightness(QImage& img, const QRect& area) const {
    const double v = brightness_;
    if (v == 1.0) return;
    if (v < 1.0) {
        // Darkening keeps transparent pixels transparent.
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(area, QColor::fromRgbF(0, 0, 0, static_cast<float>(std::clamp(1.0 - v, 0.0, 1.0))));
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0) continue;
            auto ch = [&](int c) { return std::min(a, static_cast<int>(c * v + 0.5)); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

void WorldView::render_frame(QPainter& target, const QRegion& region) {
    camera_.set_viewport(size());
    const QSize vp = size();
    const QRect whole(QPoint(0, 0), vp);
    const QRegion clip = region.isEmpty() ? QRegion(whole) : region & whole;
    const QRect area = clip.boundingRect();
    ensure_cache();
    const QRect src = area.translated(cache_to_screen());
    const int dim = services_.grid().current_dimension();

    target.save();
    target.setClipRegion(clip, Qt::IntersectClip);
    // Clipped to several rectangles, the painter scales pictures on another
    // path that picks their pixels a little differently; drawn within one
    // rectangle into the frame buffer and copied, they come out as in a
    // whole frame.
    if (brightness_ == 1.0 && clip.rectCount() == 1) {
        target.fillRect(area, VOID_COLOR);
        target.drawImage(area.topLeft(), base_, src);
        paint_structures(target, dim);
        cells_.paint_overlays(target, camera_, dim, texts_);
        target.restore();
        return;
    }
    if (frame_buffer_.size() != vp) frame_buffer_ = QImage(vp, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&frame_buffer_);
        p.setClipRect(area);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The brightness works on the world alone, so the void goes under it
        // only afterwards.
        p.fillRect(area, brightness_ == 1.0 ? VOID_COLOR : QColor(Qt::transparent));
        if (brightness_ == 1.0) p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(area.topLeft(), base_, src);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paint_structures(p, dim);
        cells_.paint_overlays(p, camera_, dim, texts_);
    }
    apply_brightness(frame_buffer_, area);
    if (brightness_ != 1.0) target.fillRect(area, VOID_COLOR);
    target.drawImage(area.topLeft(), frame_buffer_, area);
    target.restore();
}

void WorldView::collect_marks(std::vector<DrawMark>& out) {
    out.clear();
    const int dim = services_.grid().current_dimension();
    if (StructuresRoot* root = services_.game().cells().structures_root()) {
        portals_.marks(camera_, root->portals(), dim, services_.engine().game_time(), out);
        piglins_.marks(camera_, root->piglins(), dim, out);
    }
    cells_.overlay_marks(camera_, dim, texts_, out);
}

QRegion WorldView::schedule_repaint() {
    camera_.set_viewport(size());
    const QRect whole(QPoint(0, 0), size());
    const int dim = services_.grid().current_dimension();
    const Shown now{camera_.offset(), camera_.zoom(), size(), dim, brightness_};
    collect_marks(scratch_marks_);
    const bool marks_changed = scratch_marks_ != marks_;
    std::swap(marks_, scratch_marks_);
    if (!(now == shown_) || !cache_fits() || ground_.needs_redraw() || grid_draw_.needs_redraw() ||
        bedrock_.needs_redraw()) {
        ask_paint(whole);
        return QRegion(whole);
    }
    QRegion region;
    // What was drawn fresh before and what is drawn now: the old place is
    // cleared and the new one painted.
    if (marks_changed) {
        // A burst of effects over a zoomed-out land is hundreds of marks, and
        // a region of each, built every frame, cost tens of ms; past a few
        // dozen the box around them is asked for, which is what a region of
        // several rectangles is painted through anyway.
        if (scratch_marks_.size() + marks_.size() > 64) {
            QRect box;
            for (const DrawMark& m : scratch_marks_) box |= m.rect;
            for (const DrawMark& m : marks_) box |= m.rect;
            region += box;
        } else {
            for (const DrawMark& m : scratch_marks_) region += m.rect;
            for (const DrawMark& m : marks_) region += m.rect;
        }
    }
    if (const std::size_t n = cells_.dirty_count(dim)) {
        const QPoint at = cache_to_screen();
        // A region of thousands of rectangles costs more to walk than the
        // pixels it saves; a busy world repaints the box around its changes.
        QRect box;
        QRegion each;
        const bool many = n > 64;
        cells_.for_each_dirty(dim, [&](GridPos g) {
            const QRect r = square_rect(g).translated(-at) & whole;
            if (r.isEmpty()) return;
            if (many)
                box |= r;
            else
                each += r;
        });
        region += many ? QRegion(box) : each;
    }
    region &= whole;
    if (!region.isEmpty()) ask_paint(region);
    return region;
}

void WorldView::paint_structures(QPainter& p, int dim) {
    StructuresRoot* root = services_.game().cells().structures_root();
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

void WorldView::paintEvent(QPaintEvent* e) {
    const QRect whole(QPoint(0, 0), size());
    const QRect area = e->rect() & whole;
    const int rebuilds = full_rebuilds_;
    painting_ = area;
    {
        QPainter p(this);
        render_frame(p, e->region());
    }
    painting_ = QRect();
    pending_ -= e->region();
    // Only a whole frame puts the screen in step with the camera and the
    // rest; a part drawn after a change asks for the whole.
    const Shown now{camera_.offset(), camera_.zoom(), size(), services_.grid().current_dimension(), brightness_};
    if (area == whole)
        shown_ = now;
    else if (!(now == shown_) || full_rebuilds_ != rebuilds)
        ask_paint(whole);
}
