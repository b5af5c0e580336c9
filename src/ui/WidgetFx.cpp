/*
 * Draws a widget faded, scaled, turned or shifted as one picture, with an optional rounded box and
 * soft shadow behind it. Setters for the look store their value through change(), which also
 * settles whether the effect is enabled and tells Qt when the drawn area moves. While it is
 * enabled, Qt calls draw(), which paints the shadow and then the widget's picture. The box's fill
 * is painted by the event filter during the widget's own paint event, so it is already part of
 * that picture. Both paths share shadow_cache_.
 */
#include "ui/WidgetFx.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

bool shows_shadow(const StyleBox& box) {
    return box.shadow_size > 0 && box.shadow.alpha() > 0;
}

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    // The radius is held to half the shorter side: a 40 by 20 box asked for radius 30 gets 10.
    const double rr = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2.0);
    path.addRoundedRect(r, rr, rr);
    return path;
}

// The shadow fades out over `spread` units beyond the box's edge; the falloff
// is eased so it has no visible rim where it starts or ends.
QImage build_shadow(QSize box_size, int radius, int spread, QColor colour) {
    // The image holds the box plus the spread on every side: a 100 by 40 box with spread 10 needs
    // 120 by 60.
    const int w = box_size.width() + 2 * spread;
    const int h = box_size.height() + 2 * spread;
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double half_w = box_size.width() / 2.0;
    const double half_h = box_size.height() / 2.0;
    const double r = std::clamp(static_cast<double>(radius), 0.0, std::min(half_w, half_h));
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double a = colour.alphaF();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // qx and qy tell how far a pixel's centre lies beyond the box shrunk by r, negative when
        // inside it. Together they give d, the distance to the rounded edge, which is negative
        // within the box.
        const double qy = std::abs(y + 0.5 - cy) - (half_h - r);
        for (int x = 0; x < w; ++x) {
            const double qx = std::abs(x + 0.5 - cx) - (half_w - r);
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
            const double d = outside + std::min(std::max(qx, qy), 0.0) - r;
            double k;
            if (d <= 0.0) {
                k = 1.0;
            } else if (d >= spread) {
                continue;
            } else {
                const double t = d / spread;
                // An eased fall from 1 to 0: with spread 10, a pixel 5 units out keeps half the
                // shadow's alpha, one 2.5 out about 0.84.
                k = 1.0 - t * t * (3.0 - 2.0 * t);
            }
            const int alpha = static_cast<int>(std::lround(255.0 * a * k));
            line[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    return img;
}

}  // namespace

WidgetFx::WidgetFx(QObject* parent) : QGraphicsEffect(parent) {
    setEnabled(false);
}

WidgetFx* WidgetFx::of(QWidget* widget) {
    if (!widget) return nullptr;
    if (auto* fx = qobject_cast<WidgetFx*>(widget->graphicsEffect())) return fx;
    auto* fx = new WidgetFx;
    fx->target_ = widget;
    // The filter is what gets the box's fill painted. The call after it makes the widget the
    // effect's owner.
    widget->installEventFilter(fx);
    widget->setGraphicsEffect(fx);
    return fx;
}

WidgetFx* WidgetFx::find(const QWidget* widget) {
    return widget ? qobject_cast<WidgetFx*>(widget->graphicsEffect()) : nullptr;
}

bool WidgetFx::at_rest() const {
    // Whole turns (a finished spin) look the same as none.
    return opacity_ >= 1.0 && scale_x_ == 1.0 && scale_y_ == 1.0 && std::fmod(rotation_, 360.0) == 0.0 &&
           offset_.isNull();
}

template <typename Fn>
void WidgetFx::change(bool moves, Fn&& apply) {
    // The old picture may cover more than the new one; both areas are redrawn.
    if (isEnabled()) update();
    apply();
    // Settled before the last update, since the new value may just have switched the effect on.
    refresh_enabled();
    if (moves) updateBoundingRect();
    if (isEnabled()) update();
}

bool WidgetFx::has_shadow() const {
    return background_ && shows_shadow(*background_);
}

void WidgetFx::refresh_enabled() {
    // With none of these three reasons the effect is off and Qt paints the widget directly,
    // without calling draw().
    const bool needed = !at_rest() || has_shadow() || keep_picture_;
    if (needed != isEnabled()) setEnabled(needed);
}

void WidgetFx::set_keep_picture(bool keep) {
    if (keep == keep_picture_) return;
    keep_picture_ = keep;
    refresh_enabled();
}

void WidgetFx::keep_pictures(QWidget* layer, const std::vector<const QWidget*>& skip) {
    if (!layer) return;
    for (QWidget* child : layer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || std::find(skip.begin(), skip.end(), child) != skip.end()) continue;
        // A child's geometry is in the layer's coordinates, so equality means it starts at the
        // corner and fills the layer. Sizes are read at the moment of the call, so the layer has
        // to be laid out by then.
        if (child->geometry() == layer->rect())
            keep_pictures(child, skip);
        else
            of(child)->set_keep_picture(true);
    }
}

void WidgetFx::set_opacity(double opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    // Opacity leaves the drawn area as it was, so the bounding rectangle is not recomputed.
    change(false, [&] { opacity_ = opacity; });
}

void WidgetFx::set_scale(double sx, double sy) {
    if (sx == scale_x_ && sy == scale_y_) return;
    change(true, [&] {
        scale_x_ = sx;
        scale_y_ = sy;
    });
}

void WidgetFx::set_rotation(double degrees) {
    if (degrees == rotation_) return;
    change(true, [&] { rotation_ = degrees; });
}

void WidgetFx::set_offset(QPointF offset) {
    if (offset == offset_) return;
    change(true, [&] { offset_ = offset; });
}

void WidgetFx::set_background(std::optional<StyleBox> box) {
    if (box == background_) return;
    change(true, [&] { background_ = std::move(box); });
    // The fill belongs to the widget's own paint event, so the widget itself has to repaint, not
    // only the effect.
    if (target_) target_->update();
}

bool WidgetFx::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == target_ && background_) {
        // The filter runs before the widget's own handler, which puts the fill beneath the
        // content. This painter ends with the block, before the widget opens its own.
        QPainter p(target_);
        paint_fill(&p, QRectF(QPointF(), QSizeF(target_->size())), *background_, &shadow_cache_);
    }
    return QGraphicsEffect::eventFilter(watched, event);
}

// Each step applies after the ones before it: centre to the origin, scale, turn, then back with
// the offset. For a 100 by 40 widget at scale 2 and offset (10, 0), the corner (0, 0) goes to
// (-50, -20), then (-100, -40), and lands on (-40, -20).
QTransform WidgetFx::transform_for(const QRectF& widget_rect) const {
    const QPointF c = widget_rect.center();
    QTransform t = QTransform::fromTranslate(-c.x(), -c.y());
    t *= QTransform::fromScale(scale_x_, scale_y_);
    if (rotation_ != 0.0) t *= QTransform().rotate(rotation_);
    t *= QTransform::fromTranslate(c.x() + offset_.x(), c.y() + offset_.y());
    return t;
}

QRectF WidgetFx::box_extent(const QRectF& rect, const StyleBox& box) {
    if (!shows_shadow(box)) return rect;
    const double s = box.shadow_size;
    // With size 10 and offset (0, 4), a 100 by 40 box at the origin reaches from (-10, -6) to
    // (110, 54).
    return rect.united(rect.translated(box.shadow_offset).adjusted(-s, -s, s, s));
}

QRectF WidgetFx::boundingRectFor(const QRectF& rect) const {
    // The shadow is added before the transform, because draw() scales and turns it along with the
    // widget.
    const QRectF drawn = has_shadow() ? box_extent(rect, *background_) : rect;
    // One unit more for the smoothed edges of a scaled or turned picture.
    return transform_for(rect).mapRect(drawn).adjusted(-1, -1, 1, 1);
}

void WidgetFx::paint_box(QPainter* p, const QRectF& rect, const StyleBox& box, ShadowCache* cache) {
    paint_shadow(p, rect, box, cache);
    paint_fill(p, rect, box, cache);
}

void WidgetFx::paint_shadow(QPainter* p, const QRectF& rect, const StyleBox& box, ShadowCache* cache) {
    if (rect.isEmpty() || !shows_shadow(box)) return;
    const QSize size = rect.size().toSize();
    ShadowCache local;
    ShadowCache& c = cache ? *cache : local;
    // The shadow's offset is not compared, since it only decides where the image is placed, not
    // its pixels.
    if (c.image.isNull() || c.size != size || c.radius != box.radius || c.spread != box.shadow_size ||
        c.colour != box.shadow.rgba()) {
        c.image = build_shadow(size, box.radius, box.shadow_size, box.shadow);
        c.size = size;
        c.radius = box.radius;
        c.spread = box.shadow_size;
        c.colour = box.shadow.rgba();
    }
    const QPointF at = rect.topLeft() + QPointF(box.shadow_offset) - QPointF(box.shadow_size, box.shadow_size);
    p->drawImage(at, c.image);
}

void WidgetFx::paint_fill(QPainter* p, const QRectF& rect, const StyleBox& box, ShadowCache* cache) {
    if (rect.isEmpty()) return;
    const QTransform& t = p->worldTransform();
    const QRectF placed = t.mapRect(rect);
    // A copied picture matches a fresh drawing only without scale or turn and on whole units;
    // other boxes are drawn directly below.
    const bool on_pixels = t.type() <= QTransform::TxTranslate && placed.topLeft() == placed.topLeft().toPoint() &&
                           rect.size() == rect.size().toSize();
    if (cache && on_pixels) {
        const qreal dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
        const QSize size = (rect.size() * dpr).toSize();
        if (cache->fill.size() != size || !(cache->fill_for == box) || cache->fill.devicePixelRatio() != dpr) {
            cache->fill = QImage(size, QImage::Format_ARGB32_Premultiplied);
            cache->fill.setDevicePixelRatio(dpr);
            cache->fill.fill(Qt::transparent);
            QPainter fp(&cache->fill);
            // Called without a cache, so this inner call goes straight to the drawing code and
            // cannot recurse further.
            paint_fill(&fp, QRectF(QPointF(), rect.size()), box);
            cache->fill_for = box;
        }
        p->drawImage(rect.topLeft(), cache->fill);
        return;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(Qt::NoPen);
    if (box.border_width > 0 && box.border.alpha() > 0) {
        // The border is a ring just inside the edge; a stroke down its middle
        // draws it without the cost of cutting one shape out of another.
        const double bw = box.border_width;
        // With border 4 and radius 12, the fill is inset by 4 with radius 8, and the stroke runs
        // at inset 2 with radius 10, covering the 4 units between fill and edge.
        p->fillPath(rounded(rect.adjusted(bw, bw, -bw, -bw), std::max(0.0, box.radius - bw)), box.bg);
        const double h = bw / 2.0;
        p->setPen(QPen(box.border, bw));
        p->setBrush(Qt::NoBrush);
        p->drawPath(rounded(rect.adjusted(h, h, -h, -h), std::max(0.0, box.radius - h)));
    } else {
        p->fillPath(rounded(rect, box.radius), box.bg);
    }
    p->restore();
}

void WidgetFx::draw(QPainter* painter) {
    if (opacity_ <= 0.0) return;
    const QRectF rect = sourceBoundingRect(Qt::LogicalCoordinates);
    // The widget and everything inside it come from a picture taken when
    // they last changed: a panel over a moving world is one copy per frame,
    // and a fade, slide or growth moves the picture instead of repainting
    // every button and text in it. Qt keeps its own reference to the
    // picture it hands out until anything inside the widget asks to be
    // repainted; once ours is the only one left, the picture is stale.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (content_.isNull() || content_.isDetached() || content_.devicePixelRatio() != dpr)
        content_ = sourcePixmap(Qt::LogicalCoordinates, &content_at_, NoPad);
    if (at_rest()) {
        // Only the shadow is painted here, as the picture already holds the fill.
        if (has_shadow()) paint_shadow(painter, rect, *background_, &shadow_cache_);
        painter->drawPixmap(content_at_, content_);
        return;
    }
    painter->save();
    // Multiplied, so a fade already set on the painter still counts.
    painter->setOpacity(painter->opacity() * opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The widget's own transform comes first and the painter's placement second; the other way
    // round, scale and turn would not be about the widget's centre.
    painter->setWorldTransform(transform_for(rect) * painter->worldTransform());
    if (has_shadow()) paint_shadow(painter, rect, *background_, &shadow_cache_);
    if (!content_.isNull()) painter->drawPixmap(content_at_, content_);
    painter->restore();
}
