/*
 * Fades a plain coloured widget over a window, runs a step behind it, then fades it out again. A
 * full run starts in begin(), which cancels the one before, then chains callbacks: fade() drives
 * opacity_ through a tween, the step runs at full opacity, after_frames() counts real-time frames,
 * and a second fade() ends in finish(). Successive runs share the tween, the frame handle and
 * opacity_, so a new run replaces what the old one was waiting for.
 */
#include "ui/SceneTransition.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {

// The full-window rectangle. Shown only while a transition runs, and then
// it takes every press, release, move and wheel turn for itself.
class Cover : public QWidget {
public:
    Cover(QWidget* parent, const SceneTransition& owner) : QWidget(parent), owner_(owner) {
        setObjectName("SceneTransitionCover");
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QColor c = owner_.colour();
        c.setAlphaF(static_cast<float>(owner_.opacity()));
        // A run starts at opacity 0, with the widget shown but nothing to draw.
        if (c.alpha() == 0) return;
        QPainter p(this);
        p.fillRect(rect(), c);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }

private:
    const SceneTransition& owner_;
};

}  // namespace

SceneTransition::SceneTransition(Engine& engine, QObject* parent) : QObject(parent), engine_(engine) {}

SceneTransition::~SceneTransition() {
    // The callbacks behind these two capture this, so they go first; the cover, which keeps a
    // reference to this object, goes last. If the window has already deleted its child, cover_ is
    // null and the delete does nothing.
    wait_.reset();
    tween_.reset();
    if (window_) window_->removeEventFilter(this);
    delete cover_.data();
}

void SceneTransition::attach(QWidget* window, SceneManager* scenes) {
    if (window_) window_->removeEventFilter(this);
    delete cover_.data();
    window_ = window;
    scenes_ = scenes;
    if (window_) {
        cover_ = new Cover(window_, *this);
        cover_->setGeometry(window_->rect());
        window_->installEventFilter(this);
    }
    disconnect(scene_watch_);
    if (scenes_) {
        // A new screen is added on top of its siblings; the cover goes back above it.
        scene_watch_ = connect(scenes_, &SceneManager::scene_changed, this, [this] { raise_cover(); });
    }
}

bool SceneTransition::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && cover_ && event->type() == QEvent::Resize) cover_->setGeometry(window_->rect());
    return QObject::eventFilter(watched, event);
}

bool SceneTransition::blocks_input() const {
    return running_ && (!cover_ || cover_->isVisible());
}

void SceneTransition::change_scene_with_fade(SceneId scene, double duration, QColor colour) {
    begin(colour);
    fade(1.0, duration, [this, scene, duration] {
        if (scenes_) scenes_->change_to(scene);
        raise_cover();
        after_frames(2, [this, duration] { fade_in(duration); });
    });
}

void SceneTransition::fade_in(double duration) {
    running_ = true;
    wait_.reset();
    raise_cover();
    fade(0.0, duration, [this] { finish(); });
}

void SceneTransition::play_transition(std::function<void()> action, double duration, QColor colour,
                                      std::function<void()> on_done) {
    // begin() clears on_done_, so the new callback is stored after it.
    begin(colour);
    on_done_ = std::move(on_done);
    fade(1.0, duration, [this, action = std::move(action), duration] {
        if (action) action();
        raise_cover();
        after_frames(1, [this, duration] { fade(0.0, duration, [this] { finish(); }); });
    });
}

void SceneTransition::begin(QColor colour) {
    // The frame wait and on_done of an interrupted run are dropped without being called, and
    // opacity restarts from 0 even if the old cover was half-way up.
    wait_.reset();
    if (tween_) tween_->stop();
    on_done_ = {};
    // Only the hue counts: the cover always rises to full opacity.
    colour_ = QColor(colour.red(), colour.green(), colour.blue());
    running_ = true;
    set_opacity(0.0);
    raise_cover();
}

void SceneTransition::set_opacity(double opacity) {
    opacity_ = opacity;
    if (cover_) cover_->update();
}

void SceneTransition::fade(double to, double duration, std::function<void()> then) {
    if (tween_) tween_->stop();
    tween_ = std::make_shared<Tween>(engine_, Clock::Real);
    tween_->property([this] { return opacity_; }, [this](double v) { set_opacity(v); }, to, duration,
                     QEasingCurve::InOutSine);
    tween_->on_finished(std::move(then));
    tween_->play();
}

void SceneTransition::after_frames(int frames, std::function<void()> then) {
    // The engine walks a copy of the callback each frame, so the count lives
    // outside it.
    auto left = std::make_shared<int>(frames);
    // With frames = 2 the first call lowers the count to 1 and returns; the second lowers it to 0
    // and goes on.
    wait_ = engine_.on_frame(Clock::Real, [this, left, then = std::move(then)](double) {
        if (--*left > 0) return;
        // Copied to a local, and the handle dropped before the call, so fn() may set a new wait_
        // without having it reset here afterwards.
        auto fn = then;
        wait_.reset();
        fn();
    });
}

void SceneTransition::finish() {
    running_ = false;
    set_opacity(0.0);
    if (cover_) cover_->hide();
    // Taken out before the signal goes out, because a slot may start another run and begin() would
    // clear on_done_.
    auto done = std::move(on_done_);
    on_done_ = {};
    emit transition_finished();
    if (done) done();
}

void SceneTransition::raise_cover() {
    // Outside a run the cover stays hidden, so a plain change of screen, which also emits
    // scene_changed, shows nothing.
    if (!cover_ || !running_) return;
    cover_->setGeometry(window_ ? window_->rect() : cover_->geometry());
    cover_->show();
    cover_->raise();
}
