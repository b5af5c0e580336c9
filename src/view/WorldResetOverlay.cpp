/*
 * Covers the land with a tiled texture that fades in, holds and fades out. play_reset_sequence()
 * fixes the covered rectangle and queues tween steps that drive opacity_, which paintEvent()
 * reads. The tween runs on game time but repaints on real time, so the cover follows the camera
 * even while game time stands still.
 */
#include "view/WorldResetOverlay.h"

#include <QPainter>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "ui/TextureCache.h"
#include "view/Camera.h"
#include "world/GridManager.h"

WorldResetOverlay::WorldResetOverlay(Engine& engine, GridManager& grid, const Camera& camera, TextureCache& textures,
                                     QWidget* parent)
    : QWidget(parent), engine_(engine), grid_(grid), camera_(camera), texture_(textures.image(TEXTURE)) {
    setObjectName("WorldResetOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

// Defined here because the header only forward-declares Tween, and unique_ptr needs the whole type
// to delete it.
WorldResetOverlay::~WorldResetOverlay() = default;

void WorldResetOverlay::play_reset_sequence() {
    if (running_) return;
    running_ = true;
    // The land's box as it is now; the land changes behind the cover, the cover stays put.
    const double s = GridManager::CELL_SIZE;
    rect_ = QRectF(grid_.min_x() * s, grid_.min_y() * s, grid_.grid_width() * s, grid_.grid_height() * s);
    set_cover_opacity(0.0);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    // The camera may move while the cover is up.
    frame_ = engine_.on_frame(Clock::Real, [this](double) { update(); });

    tween_ = std::make_unique<Tween>(engine_, Clock::Game);
    auto set = [this](double v) { set_cover_opacity(v); };
    tween_->property(set, 0.0, 1.0, FADE_TIME);
    tween_->interval(HOLD_TIME);
    // Reached at full opacity, 0.6 + 5.0 = 5.6 of game time after the start; the fade out ends at
    // 6.2.
    tween_->callback([this] { emit reset_ready(); });
    tween_->property(set, 1.0, 0.0, FADE_TIME);
    tween_->on_finished([this] { finish(); });
    tween_->play();
}

// Called by the tween itself, so tween_ is left in place until the next sequence replaces it.
void WorldResetOverlay::finish() {
    hide();
    frame_.reset();
    running_ = false;
}

void WorldResetOverlay::set_cover_opacity(double v) {
    opacity_ = v;
    update();
}

void WorldResetOverlay::paintEvent(QPaintEvent*) {
    if (texture_.isNull() || opacity_ <= 0.0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setOpacity(opacity_);
    p.setTransform(camera_.transform());
    // Tiled at the texture's own size, starting from the cover's corner.
    QBrush brush(texture_);
    // Without the shift, tiles count from the world origin: for a left edge at -24 and a texture
    // 16 wide, the first tile would be cut in half.
    brush.setTransform(QTransform::fromTranslate(rect_.left(), rect_.top()));
    p.fillRect(rect_, brush);
}
