#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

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
// (opacity 1, scale 1, no turn, no offset) the effect switches itself off
// unless there is a shadow or it is asked to keep the widget's picture; then
// it draws the widget from a picture kept until anything inside the widget
// changes, so a panel over a moving world costs one copy per frame.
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

    // Whether the widget is drawn from its kept picture while at rest, even
    // without a shadow: for a panel over something that moves, so the
    // moving thing under it does not make it draw itself again.
    bool keeps_picture() const { return keep_picture_; }
    void set_keep_picture(bool keep);
    // Keeps the pictures of the layer's children, all but `skip`; a child
    // that covers the whole layer is a layer itself and its children are
    // kept instead (a picture of it would be mostly empty and cover the
    // whole screen).
    static void keep_pictures(QWidget* layer, const std::vector<const QWidget*>& skip = {});

    bool at_rest() const;
    // Maps the widget's own coordinates to where they are drawn.
    QTransform transform_for(const QRectF& widget_rect) const;

    // The soft shadow of a box, kept between frames since building it walks
    // every pixel, and its fill and border, since smoothed rounded shapes
    // are slow to fill.
    struct ShadowCache {
        QImage image;
        QSize size;
        int radius = -1;
        int spread = -1;
        QRgb colour = 0;
        QImage fill;
        StyleBox fill_for;
    };
    // Paints a box (shadow, fill, border) into rect; shared with anything
    // that draws the same look by hand. With a cache, a box on whole pixels
    // that is not scaled or turned is copied from the picture of its last
    // look.
    static void paint_box(QPainter* painter, const QRectF& rect, const StyleBox& box, ShadowCache* cache = nullptr);
    static void paint_shadow(QPainter* painter, const QRectF& rect, const StyleBox& box, ShadowCache* cache = nullptr);
    static void paint_fill(QPainter* painter, const QRectF& rect, const StyleBox& box, ShadowCache* cache = nullptr);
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

    QPointer<QWidget> target_;
    double opacity_ = 1.0;
    double scale_x_ = 1.0;
    double scale_y_ = 1.0;
    double rotation_ = 0.0;
    QPointF offset_;
    std::optional<StyleBox> background_;
    bool keep_picture_ = false;
    ShadowCache shadow_cache_;
    // The widget with all of its children as drawn last at rest.
    QPixmap content_;
    QPoint content_at_;
};
