#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// The world camera: the world point shown at the centre of the viewport, one
// zoom factor for both axes (above 1 magnifies) and four limits the visible
// area never crosses.
//
// Screen positions are snapped to whole device pixels so that cached layers
// blitted at an offset line up exactly with what is drawn fresh each frame.
class Camera {
public:
    static constexpr double ZOOM_MIN = 0.35;
    static constexpr double ZOOM_MAX = 3.0;

    QPointF position() const { return position_; }
    // Moves the centre; it is kept inside the limits at once.
    void set_position(QPointF p);
    double zoom() const { return zoom_; }
    // Clamped to ZOOM_MIN..ZOOM_MAX. The centre stays where it is.
    void set_zoom(double z);

    // Limits in world units (left, top, right, bottom).
    void set_limits(double left, double top, double right, double bottom);
    QRectF limits() const { return limits_; }
    bool has_limits() const { return has_limits_; }

    void set_viewport(QSizeF size);
    QSizeF viewport() const { return viewport_; }

    // Device offset of the world origin: screen = world * zoom + offset().
    QPointF offset() const;
    QPointF world_to_screen(QPointF world) const;
    QPointF screen_to_world(QPointF screen) const;
    QTransform transform() const;
    // The world rectangle currently visible.
    QRectF visible_world_rect() const;

private:
    QPointF clamped(QPointF p) const;

    QPointF position_;
    double zoom_ = 1.0;
    QRectF limits_;
    bool has_limits_ = false;
    QSizeF viewport_{1280, 720};
};
