#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <memory>

class Camera;
class Engine;
class FrameHandle;
class GridManager;
class TextureCache;
class Tween;

// The bedrock that covers the land while a world is reset: it rises over the
// land, holds, tells the screen the land is hidden (reset_ready), and falls
// away from the new world. It lies in the world, above the cells, moving and
// zooming with the camera; it never takes the pointer.
//
// Its times are game time: the speed bar speeds it up, a stop or the pause
// holds it.
class WorldResetOverlay : public QWidget {
    Q_OBJECT
public:
    static inline const QString TEXTURE = QStringLiteral("assets/ground/bedrock.png");
    static constexpr double FADE_TIME = 0.6;
    static constexpr double HOLD_TIME = 5.0;

    WorldResetOverlay(Engine& engine, GridManager& grid, const Camera& camera, TextureCache& textures,
                      QWidget* parent = nullptr);
    ~WorldResetOverlay() override;

    // Starts the cover; ignored while one runs.
    void play_reset_sequence();
    bool is_running() const { return running_; }
    // World rectangle the cover took at its start.
    QRectF cover_rect() const { return rect_; }
    double cover_opacity() const { return opacity_; }

signals:
    // The land is fully covered: once per sequence.
    void reset_ready();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void set_cover_opacity(double v);
    void finish();

    Engine& engine_;
    GridManager& grid_;
    const Camera& camera_;
    QImage texture_;
    QRectF rect_;
    double opacity_ = 0.0;
    bool running_ = false;
    std::unique_ptr<Tween> tween_;
    std::unique_ptr<FrameHandle> frame_;
};
