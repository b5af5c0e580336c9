/*
 * Converts between world units and device pixels from a centre, a zoom and a viewport size.
 * Changes to zoom, limits or viewport pass the stored centre through clamped() again, and a centre
 * pulled in this way is not restored later. Both conversions, the transform and the visible
 * rectangle share the one rounded offset(), so they agree.
 */
#include "view/Camera.h"

#include <algorithm>
#include <cmath>

void Camera::set_position(QPointF p) {
    position_ = clamped(p);
}

void Camera::set_zoom(double z) {
    zoom_ = std::clamp(z, zoom_min_, ZOOM_MAX);
    position_ = clamped(position_);
}

void Camera::set_zoom_min(double z) {
    // The floor keeps the zoom above zero, since clamped() and screen_to_world() divide by it.
    zoom_min_ = std::clamp(z, 1e-3, ZOOM_MIN);
    if (zoom_ < zoom_min_) set_zoom(zoom_min_);
}

double Camera::zoom_to_fit(QRectF world, QSizeF viewport) {
    if (world.width() <= 0 || world.height() <= 0 || viewport.isEmpty()) return ZOOM_MIN;
    // A few pixels to spare, so the whole-pixel offset never cuts an edge.
    const double fit = std::min((viewport.width() - 8.0) / world.width(), (viewport.height() - 8.0) / world.height());
    // A viewport under 8 pixels makes the fit negative; the floor catches that.
    return std::min(ZOOM_MIN, std::max(1e-3, fit));
}

void Camera::set_limits(double left, double top, double right, double bottom) {
    limits_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    has_limits_ = true;
    position_ = clamped(position_);
}

void Camera::set_viewport(QSizeF size) {
    viewport_ = size;
    position_ = clamped(position_);
}

QPointF Camera::clamped(QPointF p) const {
    if (!has_limits_) return p;
    const double half_w = viewport_.width() / zoom_ / 2.0;
    const double half_h = viewport_.height() / zoom_ / 2.0;
    // A view wider than the limits cannot keep both edges inside them; it is
    // centred on them instead of favouring one side.
    auto axis = [](double v, double lo, double hi, double half) {
        // With half = 640, limits 0..1000 give 500, while 0..2000 keep v within 640..1360.
        // Returning here also ensures std::clamp never gets a lower bound above its upper one.
        if (hi - lo <= 2.0 * half) return (lo + hi) / 2.0;
        return std::clamp(v, lo + half, hi - half);
    };
    return {axis(p.x(), limits_.left(), limits_.right(), half_w), axis(p.y(), limits_.top(), limits_.bottom(), half_h)};
}

QPointF Camera::offset() const {
    // Width 1280, centre 100.3 and zoom 1 give 539.7, rounded to 540.
    return {std::round(viewport_.width() / 2.0 - position_.x() * zoom_),
            std::round(viewport_.height() / 2.0 - position_.y() * zoom_)};
}

QPointF Camera::world_to_screen(QPointF world) const {
    return world * zoom_ + offset();
}

QPointF Camera::screen_to_world(QPointF screen) const {
    return (screen - offset()) / zoom_;
}

QTransform Camera::transform() const {
    const QPointF o = offset();
    return QTransform(zoom_, 0, 0, zoom_, o.x(), o.y());
}

QRectF Camera::visible_world_rect() const {
    return QRectF(screen_to_world(QPointF(0, 0)), screen_to_world(QPointF(viewport_.width(), viewport_.height())));
}
