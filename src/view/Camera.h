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
    // Clamped to zoom_min()..ZOOM_MAX. The centre stays where it is.
    void set_zoom(double z);
    // The smallest zoom: ZOOM_MIN, or less where a large land would not fit
    // the window at ZOOM_MIN. A zoom below it is raised to it.
    double zoom_min() const { return zoom_min_; }
    void set_zoom_min(double z);
    // The zoom at which `world` (world units) just fits `viewport`, never
    // above ZOOM_MIN: the smallest zoom a land of that size needs.
    static double zoom_to_fit(QRectF world, QSizeF viewport);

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
    double zoom_min_ = ZOOM_MIN;
    QRectF limits_;
    bool has_limits_ = false;
    QSizeF viewport_{1280, 720};
};
