#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <optional>

// A flat rounded box: what a panel, a card or a button draws behind its
// content. Sizes are in interface units (pixels at scale 1).
struct StyleBox {
    QColor bg;
    int radius = 0;
    int border_width = 0;
    QColor border;
    // No shadow while its colour is fully transparent or its size is 0.
    QColor shadow;
    int shadow_size = 0;
    QPoint shadow_offset;
    // Room kept free inside the box for its content.
    QMargins margins;

    bool operator==(const StyleBox&) const = default;
};

// The one way a widget is faded, scaled, rotated or nudged on screen. The
// effect transforms the painter about the widget's centre, so the widget and
// all of its children move as one picture while the layout still sees the
// widget at its real place and size. It can also paint a StyleBox with its
// soft shadow behind the widget; the shadow and any growth may reach beyond
// the widget's rectangle, which a plain widget could never draw into.
//
// The box's fill and border are painted in the widget's own paint event, so
// a card costs nothing extra; only the shadow needs the effect. At rest
// (opacity 1, scale 1, no turn, no offset) the widget paints straight
// through, and without a shadow the effect switches itself off.
class WidgetFx : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit WidgetFx(QObject* parent = nullptr);

    // The widget's effect, installed on first use (replacing any other
    // graphics effect the widget had).
    static WidgetFx* of(QWidget* widget);
    // The widget's effect when it has one, else nullptr.
    static WidgetFx* find(const QWidget* widget);

    double opacity() const { return opacity_; }
    void set_opacity(double opacity);

    double scale_x() const { return scale_x_; }
    double scale_y() const { return scale_y_; }
    void set_scale(double scale) { set_scale(scale, scale); }
    void set_scale(double sx, double sy);
    void set_scale_x(double sx) { set_scale(sx, scale_y_); }
    void set_scale_y(double sy) { set_scale(scale_x_, sy); }

    // Degrees, clockwise.
    double rotation() const { return rotation_; }
    void set_rotation(double degrees);

    // Drawn this far from the widget's laid-out place.
    QPointF offset() const { return offset_; }
    void set_offset(QPointF offset);
    void set_offset_x(double x) { set_offset({x, offset_.y()}); }
    void set_offset_y(double y) { set_offset({offset_.x(), y}); }

    const std::optional<StyleBox>& background() const { return background_; }
    void set_background(std::optional<StyleBox> box);

    bool at_rest() const;
    // Maps the widget's own coordinates to where they are drawn.
    QTransform transform_for(const QRectF& widget_rect) const;

    // The soft shadow of a box, kept between frames since building it walks
    // every pixel.
    struct ShadowCache {
        QImage image;
        QSize size;
        int radius = -1;
        int spread = -1;
        QRgb colour = 0;
    };
    // Paints a box (shadow, fill, border) into rect; shared with anything
    // that draws the same look by hand.
    static void paint_box(QPainter* painter, const QRectF& rect, const StyleBox& box,
                          ShadowCache* cache = nullptr);
    static void paint_shadow(QPainter* painter, const QRectF& rect, const StyleBox& box,
                             ShadowCache* cache = nullptr);
    static void paint_fill(QPainter* painter, const QRectF& rect, const StyleBox& box);
    // How far the box's shadow reaches beyond rect.
    static QRectF box_extent(const QRectF& rect, const StyleBox& box);

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks the area drawn before a change, then the area after it.
    template <typename Fn>
    void change(bool moves, Fn&& apply);
    void refresh_enabled();
    bool has_shadow() const;
    // Whether a widget inside is drawn through an effect of its own right now.
    bool effects_inside() const;

    QPointer<QWidget> target_;
    double opacity_ = 1.0;
    double scale_x_ = 1.0;
    double scale_y_ = 1.0;
    double rotation_ = 0.0;
    QPointF offset_;
    std::optional<StyleBox> background_;
    ShadowCache shadow_cache_;
    // The fill and border as drawn last, redrawn when the size or box changes.
    QImage fill_cache_;
    StyleBox fill_cached_for_;
};
