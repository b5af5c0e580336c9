#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/TextureCache.h"
#include "view/BedrockBorder.h"
#include "view/Camera.h"
#include "view/CellVisuals.h"
#include "view/DrawMark.h"
#include "view/GridDraw.h"
#include "view/Ground.h"
#include "view/PiglinView.h"
#include "view/PortalView.h"
#include "view/TextSprites.h"

class FrameHandle;
class Services;

// Draws the world of the dimension in view: ground, bedrock ring, grid
// lines, the cells with everything they show, and the brightness over it
// all. It takes no input itself; the world screen's controller under it
// reads the mouse and moves the camera.
//
// Ground, ring and lines regenerate only on their triggers. Together with the
// lasting parts of the cells they are kept in a picture a little larger than
// the window, reused while the camera pans within it; a cell that changes
// repaints only its own square. Effects and texts are drawn fresh on top.
//
// The widget asks to be painted only where what it shows changed since the
// last frame: a changed square, an effect or text that aged or moved, a
// portal's pulse, a piglin; the camera, the size, the dimension, the
// brightness or a regenerated layer ask for the whole. A paused world with
// nothing moving costs no painting at all, and neither do the translucent
// panels over it.
class WorldView : public QWidget {
    Q_OBJECT
public:
    // Extra device pixels cached on every side, so a pan reuses the picture.
    static constexpr int CACHE_MARGIN = 160;

    explicit WorldView(Services& services, QWidget* parent = nullptr);
    ~WorldView() override;

    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Ground& ground() { return ground_; }
    GridDraw& grid_draw() { return grid_draw_; }
    BedrockBorder& bedrock() { return bedrock_; }
    CellVisuals& cells() { return cells_; }
    TextureCache& textures() { return textures_; }

    // The colour multiplier over the world (not over the interface).
    void set_brightness(double v);
    double brightness() const { return brightness_; }

    QPointF screen_to_world(QPointF screen) const { return camera_.screen_to_world(screen); }

    // Draws one frame into `target` as the widget would show it; `region`
    // (widget pixels) limits the work to that part, the rest left untouched.
    void render_frame(QPainter& target, const QRegion& region = {});
    QImage render_image();

    // The screen is leaving: nothing more is drawn, and every picture kept
    // for drawing goes now instead of when the widget is deleted.
    void let_go();
    // Every picture kept for drawing goes; the next frame makes them anew.
    // For a moment that needs the memory more (reading a large save).
    void drop_pictures();

    // Full rebuilds of the cached picture so far (for tests and benchmarks).
    int full_rebuilds() const { return full_rebuilds_; }

    // What the next frame must draw again, as the frame loop works it out
    // (empty: nothing changed); asks the widget to paint it. Public so tests
    // can step it without a frame loop.
    QRegion schedule_repaint();
    // What has been asked for and not painted yet.
    const QRegion& pending_repaint() const { return pending_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void ensure_cache();
    void ask_paint(const QRegion& region);
    // Whether the cached picture covers the window at the camera as it is.
    bool cache_fits() const;
    // Where the window's top-left corner lies in the cached picture.
    QPoint cache_to_screen() const;
    void rebuild_cache();
    void repaint_squares();
    // The ground, ring and lines of the cached picture are painted a block at
    // a time, when a square first lets them show through.
    static constexpr int STATIC_BLOCK = 64;
    void ensure_static(const QRect& device);
    void paint_static(const QRect& clip);
    // The ground, ring and lines within `device` into the lasting picture.
    void copy_static(const QRect& device);
    QRect square_rect(GridPos g) const;  // device rectangle in the cache picture
    void apply_brightness(QImage& img, const QRect& area) const;
    // Everything drawn fresh over the cached picture, as marks.
    void collect_marks(std::vector<DrawMark>& out);
    // Portals and piglins of the dimension in view, fresh every frame.
    void paint_structures(QPainter& p, int dim);

    Services& services_;
    TextureCache textures_;
    Camera camera_;
    Ground ground_;
    GridDraw grid_draw_;
    BedrockBorder bedrock_;
    CellVisuals cells_;
    TextSprites texts_;
    PortalView portals_;
    PiglinView piglins_;
    std::unique_ptr<FrameHandle> frame_;
    double brightness_ = 1.0;

    QImage static_;  // ground, ring and lines, where static_ready_ says
    QSize static_blocks_;
    std::vector<std::uint8_t> static_ready_;
    QImage base_;  // the same with the lasting parts of the cells
    QPointF cache_offset_;
    double cache_zoom_ = 0.0;
    int cache_dim_ = -1;
    bool cache_valid_ = false;
    QImage frame_buffer_;
    std::vector<int> edges_x_, edges_y_;  // a rebuild's squares' device edges
    int full_rebuilds_ = 0;

    // What the screen shows (or will once the asked paint is done).
    struct Shown {
        QPointF offset;
        double zoom = 0.0;
        QSize size;
        int dim = -1;
        double brightness = 1.0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    QRect painting_;  // the part of the widget the paint under way draws
    QRegion pending_;
    std::vector<DrawMark> marks_;
    std::vector<DrawMark> scratch_marks_;
};
