#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "ui/TextureCache.h"
#include "view/BedrockBorder.h"
#include "view/Camera.h"
#include "view/CellVisuals.h"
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
// repaints only its own square. Effects and texts are drawn fresh each frame.
class WorldView : public QWidget {
    Q_OBJECT
public:
    // Extra device pixels cached on every side, so a pan reuses the picture.
    static constexpr int CACHE_MARGIN = 256;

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

    // Draws one frame into `target` as the widget would show it.
    void render_frame(QPainter& target);
    QImage render_image();

    // Full rebuilds of the cached picture so far (for tests and benchmarks).
    int full_rebuilds() const { return full_rebuilds_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void ensure_cache();
    void rebuild_cache();
    void repaint_squares();
    QRect square_rect(GridPos g) const;  // device rectangle in the cache picture
    void apply_brightness(QImage& img) const;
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

    QImage static_;  // ground, ring and lines
    QImage base_;    // the same with the lasting parts of the cells
    QPointF cache_offset_;
    double cache_zoom_ = 0.0;
    int cache_dim_ = -1;
    bool cache_valid_ = false;
    QImage frame_buffer_;
    int full_rebuilds_ = 0;
};
