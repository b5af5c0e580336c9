/*
 * Shows a vertical slideshow of four pictures above a field of drifting stars. At rest, one
 * FrameImage fills the stage; the timer or a call to slide_to brings in a neighbour, while a mouse
 * drag moves the picture directly with the next or previous one peeking in beside it. Both ways
 * end in run_slide, whose tween moves the widgets and whose finishing callback makes the new
 * picture current and restarts the timer. The flags sliding_ and dragging_ keep timer and pointer
 * from moving the same pictures at once.
 */
#include "screens/EasterEggViewer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "ui/SceneManager.h"
#include "ui/Tooltips.h"
#include "ui/UiServices.h"
#include "world/Services.h"
#include "world/Settings.h"

namespace {

// One picture of the slideshow, fitted into the window with its proportions
// kept and centred; a frame without its picture stays empty.
class FrameImage : public QWidget {
public:
    FrameImage(int frame, QPixmap picture, QWidget* parent)
        : QWidget(parent), frame_(frame), picture_(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("egg_frame_%1").arg(frame));
    }
    int frame() const { return frame_; }

protected:
    // Only drops the scaled copy; the next paint builds it again at the new size.
    void resizeEvent(QResizeEvent*) override { fitted_ = QPixmap(); }
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull() || width() <= 0 || height() <= 0) return;
        // Scaling a large picture every frame of a slide would cost more
        // than the slide itself.
        if (fitted_.isNull()) fitted_ = picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter p(this);
        // A 1600 x 900 picture in an 800 x 600 window is scaled to 800 x 450 and drawn 75 pixels
        // down.
        p.drawPixmap((width() - fitted_.width()) / 2, (height() - fitted_.height()) / 2, fitted_);
    }

private:
    int frame_;
    QPixmap picture_;
    QPixmap fitted_;
};

// The remainder keeps the sign of its left side in C++, so n is added before the second one: with
// four frames, -1 gives -1, then 3, and 4 gives 0.
int wrap_frame(int frame) {
    const int n = static_cast<int>(EasterEggViewer::FRAMES.size());
    return ((frame % n) + n) % n;
}

// Tween setters hold their picture through a QPointer, so a step that comes after the widget is
// gone does nothing.
void move_y(const QPointer<QWidget>& w, double y) {
    if (w) w->move(0, static_cast<int>(std::lround(y)));
}

}  // namespace

// --- Starfield ---------------------------------------------------------------

Starfield::Starfield(Engine& engine, Random& random, QWidget* parent) : QWidget(parent), random_(random) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_ = engine.on_frame(Clock::Real, [this](double dt) { step(dt); });
}

// Defined here because FrameHandle is only declared in the header, and unique_ptr needs the whole
// type to destroy it.
Starfield::~Starfield() = default;

void Starfield::populate(QSizeF bounds) {
    bounds_ = bounds;
    stars_.assign(STAR_COUNT, Star{});
    for (Star& s : stars_) {
        // Each draw goes into its own variable because the order in which call arguments are
        // evaluated is unspecified; this way the same random sequence gives the same sky.
        const double x = random_.randf_range(0.0, bounds.width());
        const double y = random_.randf_range(0.0, bounds.height());
        s.pos = QPointF(x, y);
        s.radius = random_.randf_range(0.6, 1.9);
        s.phase = random_.randf_range(0.0, 2.0 * std::numbers::pi);
        s.twinkle_speed = random_.randf_range(0.7, 2.3);
        const double dx = random_.randf_range(-2.0, 2.0);
        const double dy = random_.randf_range(2.0, 7.0);
        s.drift = QPointF(dx, dy);
    }
}

void Starfield::step(double dt) {
    if (stars_.empty()) {
        // Without a size there is nowhere to scatter the stars, so the field waits, and its clock
        // with it, for a later frame.
        if (width() <= 0 || height() <= 0) return;
        populate(QSizeF(size()));
    }
    time_ += dt;
    const double w = bounds_.width(), h = bounds_.height();
    for (Star& s : stars_) {
        s.pos += s.drift * dt;
        // The margin of 4 exceeds the largest radius of 1.9, so a star is wholly out of sight when
        // it jumps. From the bottom it returns at the top in a new column; sideways it keeps its
        // height.
        if (s.pos.y() > h + 4.0) s.pos = QPointF(random_.randf_range(0.0, w), -4.0);
        if (s.pos.x() > w + 4.0)
            s.pos.setX(-4.0);
        else if (s.pos.x() < -4.0)
            s.pos.setX(w + 4.0);
    }
    update();
}

double Starfield::brightness(const Star& star) const {
    // The inner bracket maps the sine from -1..1 to 0..1: a sine of -1 gives 0.2, 0 gives 0.6 and
    // 1 gives 1.
    return 0.2 + 0.8 * (0.5 + 0.5 * std::sin(time_ * star.twinkle_speed + star.phase));
}

void Starfield::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const Star& s : stars_) {
        p.setOpacity(brightness(s));
        p.drawEllipse(s.pos, s.radius, s.radius);
    }
}

// --- EasterEggViewer -----------------------------------------------------------

EasterEggViewer::EasterEggViewer(Services& services, UiServices& ui, SceneManager& scenes,
                                 MusicManager::PlayerFactory voice, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui), scenes_(scenes), advance_(services.engine(), Clock::Real, [this] {
          // A tick during a drag or slide is dropped. The show still goes on, since every release
          // runs a slide and a finished slide starts the timer again.
          if (!dragging_ && !sliding_) slide_to(current_frame_ + 1);
      }) {
    setObjectName(QStringLiteral("EasterEggViewer"));

    const Resources& res = services.resources();
    // A missing file leaves a null pixmap: the frame keeps its place in the order and shows only
    // stars.
    for (std::size_t i = 0; i < FRAMES.size(); ++i)
        if (res.exists(FRAMES[i])) pictures_[i] = QPixmap(res.path(FRAMES[i]));

    stars_ = new Starfield(services.engine(), services.cosmetic_random(), this);

    // Siblings stack in the order they are made: stars, then the stage, the hint and the button.
    // The first three let the mouse through, so drags reach the viewer itself.
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("egg_stage"));
    stage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    current_ = make_image(0, 0.0);

    hint_ = new QLabel(tr("↕ 慢慢上下滑动切换 · 右上角 ✕ 关闭"), this);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setStyleSheet(QStringLiteral("color: white; font-size: 14px; background: transparent;"));
    WidgetFx::of(hint_)->set_opacity(0.45);

    close_ = new QPushButton(QStringLiteral("✕"), this);
    close_->setObjectName(QStringLiteral("egg_close"));
    close_->setFixedSize(44, 44);
    close_->setFocusPolicy(Qt::NoFocus);
    ui.glass().style_button(close_, 22);
    // The glyph alone has to read as a way out against any picture.
    QFont glyph = close_->font();
    glyph.setPixelSize(20);
    close_->setFont(glyph);
    connect(close_, &QPushButton::clicked, this, [this] { close_viewer(); });

    if (res.exists(AUDIO_PATH)) {
        voice_ = voice ? voice() : make_media_music_player();
        voice_->set_source(res.path(AUDIO_PATH));
        voice_->set_volume_db(MusicManager::volume_to_db(ui.music().get_volume()));
        // Only the first visit of a run is greeted with the tune.
        Settings& settings = services.settings();
        if (!settings.easter_egg_played) {
            settings.easter_egg_played = true;
            voice_->play_from_start();
        }
    }

    advance_.start(AUTO_ADVANCE_TIME);

    fade_ = std::make_unique<Tween>(services.engine(), Clock::Real);
    QPointer<QWidget> self(this);
    // Set before the tween runs, so the screen does not appear at full strength ahead of the fade.
    WidgetFx::of(this)->set_opacity(0.0);
    fade_->property(
        [self](double v) {
            if (self) WidgetFx::of(self)->set_opacity(v);
        },
        0.0, 1.0, FADE_IN_TIME);
    fade_->play();
    Tooltips::apply(this);
}

EasterEggViewer::~EasterEggViewer() = default;

// Expects a frame already within range. The stage owns the image, and show() is needed because a
// child added to a visible parent stays hidden.
QWidget* EasterEggViewer::make_image(int frame, double y) {
    auto* image = new FrameImage(frame, pictures_[static_cast<std::size_t>(frame)], stage_);
    image->setGeometry(0, static_cast<int>(std::lround(y)), stage_->width(), stage_->height());
    image->show();
    return image;
}

// Hides at once but deletes from the event loop, and clears the caller's pointer. An empty pointer
// is fine.
void EasterEggViewer::discard(QPointer<QWidget>& image) {
    if (image) {
        image->hide();
        image->deleteLater();
    }
    image = nullptr;
}

// `build` is called before this returns, so it may capture locals by reference; `done` is kept
// until the tween finishes and must hold its own copies.
void EasterEggViewer::run_slide(const std::function<void(Tween&)>& build, std::function<void()> done) {
    sliding_ = true;
    slide_ = std::make_unique<Tween>(services_.engine(), Clock::Real);
    build(*slide_);
    slide_->on_finished([this, done = std::move(done)] {
        done();
        sliding_ = false;
        advance_.start();
    });
    slide_->play();
}

void EasterEggViewer::slide_to(int frame) {
    if (sliding_) return;
    const int target = wrap_frame(frame);
    const int last = static_cast<int>(FRAMES.size()) - 1;
    // Going from the last frame to the first counts as forward, so the show keeps moving up. From
    // frame 0, a call with -1 targets frame 3 and comes in from above.
    const bool forward = target == current_frame_ + 1 || (target == 0 && current_frame_ == last);
    const double h = height_units();
    QPointer<QWidget> incoming = make_image(target, forward ? h : -h);
    QPointer<QWidget> outgoing = current_;
    run_slide(
        [&](Tween& t) {
            t.property([outgoing](double y) { move_y(outgoing, y); }, 0.0, forward ? -h : h, SLIDE_TIME,
                       QEasingCurve::InCubic);
            // The curves differ, so the new picture runs over the old one: halfway through a
            // forward slide in a window 800 high, the old one is at -100 and the new one already
            // at 100.
            t.parallel().property([incoming](double y) { move_y(incoming, y); }, forward ? h : -h, 0.0, SLIDE_TIME,
                                  QEasingCurve::OutCubic);
        },
        [this, incoming, outgoing, target]() mutable {
            discard(outgoing);
            current_ = incoming;
            current_frame_ = target;
        });
}

void EasterEggViewer::drag_to(double pointer_y) {
    const double offset = pointer_y - drag_start_;
    const double h = height_units();
    move_y(current_, offset);
    const bool up = offset < 0.0;
    const int candidate = up ? current_frame_ + 1 : current_frame_ - 1;
    // A drag never wraps around: the ends of the show spring back.
    if (candidate < 0 || candidate >= static_cast<int>(FRAMES.size())) {
        discard(peek_);
        peek_frame_ = -1;
        return;
    }
    // Reversing the drag past its start changes the candidate, so the peek on the other side is
    // replaced.
    if (!peek_ || peek_frame_ != candidate) {
        discard(peek_);
        peek_ = make_image(candidate, 0.0);
        peek_frame_ = candidate;
    }
    // Keeps the two pictures edge to edge: 800 high and dragged by -100, the current one is at
    // -100 and the peek at 700.
    move_y(peek_, up ? offset + h : offset - h);
}

void EasterEggViewer::release(double pointer_y) {
    dragging_ = false;
    const double offset = pointer_y - drag_start_;
    const double h = height_units();
    QPointer<QWidget> outgoing = current_;
    QPointer<QWidget> incoming = peek_;
    const double from_current = current_ ? current_->y() : 0.0;
    const double from_peek = peek_ ? peek_->y() : 0.0;
    // Exactly 90 pixels still springs back, as does a pull of any length past either end, where
    // there is no peek.
    if (std::abs(offset) > SWIPE_THRESHOLD && peek_) {
        // The peek shows the frame the drag points to, so its side decides
        // which way the old picture leaves.
        const bool up = peek_frame_ == current_frame_ + 1;
        const int target = peek_frame_;
        // The slide takes over the picture, which becomes current_ when it lands, so it must no
        // longer count as a peek.
        peek_ = nullptr;
        peek_frame_ = -1;
        run_slide(
            [&](Tween& t) {
                // Both pictures have the same distance left and share one curve, so their edges
                // stay together. Part of the way is already covered, hence the shorter time of
                // 0.192 seconds.
                t.property([outgoing](double y) { move_y(outgoing, y); }, from_current, up ? -h : h, 0.6 * SLIDE_TIME,
                           QEasingCurve::OutCubic);
                t.parallel().property([incoming](double y) { move_y(incoming, y); }, from_peek, 0.0, 0.6 * SLIDE_TIME,
                                      QEasingCurve::OutCubic);
            },
            [this, incoming, outgoing, target]() mutable {
                discard(outgoing);
                current_ = incoming;
                current_frame_ = target;
            });
        return;
    }
    // The peek returns to the side it came from. peek_ stays set until the slide ends and discards
    // it; a click without movement also passes through here.
    const bool peek_below = incoming && incoming->y() > from_current;
    run_slide(
        [&](Tween& t) {
            t.property([outgoing](double y) { move_y(outgoing, y); }, from_current, 0.0, SLIDE_TIME,
                       QEasingCurve::OutCubic);
            if (incoming)
                t.parallel().property([incoming](double y) { move_y(incoming, y); }, from_peek, peek_below ? h : -h,
                                      SLIDE_TIME, QEasingCurve::OutCubic);
        },
        [this] {
            discard(peek_);
            peek_frame_ = -1;
        });
}

void EasterEggViewer::close_viewer() {
    ui_.sound().play_click();
    // There is a player only when the audio file was found.
    if (voice_) voice_->pause();
    scenes_.change_to(SceneId::Title);
}

void EasterEggViewer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void EasterEggViewer::resizeEvent(QResizeEvent*) {
    stars_->setGeometry(rect());
    stage_->setGeometry(rect());
    // Pictures at rest stay in view; one in motion is put back by its slide.
    for (QWidget* image : stage_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) image->resize(size());
    if (current_ && !sliding_ && !dragging_) current_->move(0, 0);
    hint_->setGeometry(0, height() - 64, width(), 28);
    close_->move(width() - close_->width() - 20, 20);
    // Keeps the button above the pictures so that it can be clicked.
    close_->raise();
}

void EasterEggViewer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A press during a slide starts no drag, so the moves and the release that follow it are
    // ignored too.
    if (sliding_ || event->button() != Qt::LeftButton) return;
    dragging_ = true;
    drag_start_ = event->position().y();
}

void EasterEggViewer::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (sliding_ || !dragging_) return;
    drag_to(event->position().y());
}

void EasterEggViewer::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (sliding_ || !dragging_ || event->button() != Qt::LeftButton) return;
    release(event->position().y());
}
