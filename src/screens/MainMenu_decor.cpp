// What the title screen shows around its menu: the picture and its
// sparkles, the hero, the egg, the footer, the two link badges, the startup
// notice and the entrance that follows it.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "screens/MainMenu.h"
#include "ui/UiServices.h"
#include "world/Services.h"

namespace {

using W = QPointer<QWidget>;

// Starts a real-clock tween of one WidgetFx value and hands it back already playing. The value is
// chosen by a getter and setter pair such as get_scale and set_scale, so a single function serves
// every effect here. The caller keeps the returned pointer: the badge in its own members, the
// entrance in tweens_, which the menu's destructor stops.
std::shared_ptr<Tween> fx_tween(Engine& engine, W w, double (*get)(WidgetFx*), void (*set)(WidgetFx*, double),
                                double to, double duration, QEasingCurve::Type curve, double delay = 0.0) {
    auto t = std::make_shared<Tween>(engine, Clock::Real);
    // The closures hold a guarded pointer because a tween can outlive its widget. Once the widget
    // is gone the getter answers 0.0 and the setter does nothing.
    t->property([w, get] { return w ? get(WidgetFx::of(w)) : 0.0; },
                [w, set](double v) {
                    if (w) set(WidgetFx::of(w), v);
                },
                to, duration, curve);
    if (delay > 0.0) t->delay(delay);
    t->play();
    return t;
}

// These plain functions match fx_tween's pointer parameters. Each getter must read the value its
// setter writes, or a tween would start from the wrong place.
double get_opacity(WidgetFx* fx) {
    return fx->opacity();
}
void set_opacity(WidgetFx* fx, double v) {
    fx->set_opacity(v);
}
// Reading one axis is enough, since set_scale hands over a single factor.
double get_scale(WidgetFx* fx) {
    return fx->scale_x();
}
void set_scale(WidgetFx* fx, double v) {
    fx->set_scale(v);
}
double get_rotation(WidgetFx* fx) {
    return fx->rotation();
}
void set_rotation(WidgetFx* fx, double v) {
    fx->set_rotation(v);
}
double get_offset_x(WidgetFx* fx) {
    return fx->offset().x();
}
void set_offset_x(WidgetFx* fx, double v) {
    fx->set_offset_x(v);
}

// Faint points of light drifting over the middle of the picture, each for
// 4.5 s, fading in and out; a new one is born where another dies.
class SparkleLayer : public QWidget {
public:
    static constexpr int COUNT = 26;
    static constexpr double LIFE = 4.5;
    static constexpr double OPACITY = 0.55;
    // The shortest time between two moves. At 120 frames a second, about four frames are gathered
    // into each one.
    static constexpr double MOVE_EVERY = 1.0 / 30.0;

    SparkleLayer(Engine& engine, Random& random, QPixmap particle, QWidget* parent)
        : QWidget(parent), random_(random), particle_(std::move(particle)) {
        // The layer covers the whole screen, so it must let the mouse through to whatever lies
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The callback captures this, so its handle is kept as a member. Being declared last,
        // frame_ is destroyed before the sparkles and the picture that step() uses.
        frame_ = engine.on_frame(Clock::Real, [this](double dt) { step(dt); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (particle_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Sparkle& s : sparkles_) {
            // Half a sine wave over the life: nothing at birth, the full 0.55 at 2.25 s, nothing
            // again at 4.5 s. At 1.125 s it is 0.55 × 0.707, about 0.39. The fade to nothing hides
            // the jump when step() gives a sparkle a new place.
            p.setOpacity(OPACITY * std::sin(std::numbers::pi * std::clamp(s.age / LIFE, 0.0, 1.0)));
            p.drawPixmap(area(s), particle_, particle_.rect());
        }
    }

private:
    struct Sparkle {
        QPointF pos, velocity;
        double age = 0.0, size = 16.0;
    };

    // The position is the sparkle's centre. Painting and the repaint region both use this
    // rectangle, so they cannot disagree about where a sparkle is.
    static QRectF area(const Sparkle& s) { return {s.pos.x() - s.size / 2, s.pos.y() - s.size / 2, s.size, s.size}; }

    // Gives a sparkle a fresh life in place, so the list keeps its length. In a window 1000 wide
    // and 600 high it is born with x from 250 to 650 and y from 120 to 480. At 14 pixels a second
    // at most, it drifts no more than about 63 pixels before it is born again.
    void spawn(Sparkle& s) {
        const double w = width(), h = height();
        s.pos = QPointF(random_.randf_range(0.25 * w, 0.65 * w), random_.randf_range(0.2 * h, 0.8 * h));
        const double angle = random_.randf_range(0.0, 2.0 * std::numbers::pi);
        const double speed = random_.randf_range(5.0, 14.0);
        s.velocity = QPointF(std::cos(angle) * speed, std::sin(angle) * speed);
        s.size = random_.randf_range(10.0, 26.0);
        s.age = 0.0;
    }

    // Moves the sparkles by the time gathered since the last move and repaints only where they
    // were and where they are now.
    void step(double frame_dt) {
        // Leaving before any time is added means a hidden layer gathers none, so the sparkles go
        // on from where they stood when it is shown again. The size check keeps spawn() from
        // placing them all at one point before the layer has been laid out.
        if (particle_.isNull() || !isVisible() || width() <= 0 || height() <= 0) return;
        // Slow, faint and smoothly drawn, they look the same moved thirty
        // times a second as sixty, for half the painting.
        since_move_ += frame_dt;
        // An empty list passes at once, so the first usable frame fills the layer without waiting
        // for the interval.
        if (!sparkles_.empty() && since_move_ < MOVE_EVERY) return;
        // The whole gathered time is used, not the last frame's share, so speed and lifetime do
        // not depend on the frame rate.
        const double dt = since_move_;
        since_move_ = 0.0;
        QRegion dirty;
        if (sparkles_.empty()) {
            // Born at different ages, so they never all fade together.
            sparkles_.resize(COUNT);
            for (Sparkle& s : sparkles_) {
                spawn(s);
                s.age = random_.randf_range(0.0, LIFE);
            }
            // The first fill has no earlier places to clear, so the whole layer is painted once.
            update();
            return;
        }
        for (Sparkle& s : sparkles_) {
            // The old place must be added before the sparkle moves, or its last image would stay
            // on the screen. The extra pixel on each side covers the soft edges of smooth scaling.
            dirty += area(s).toAlignedRect().adjusted(-1, -1, 1, 1);
            s.age += dt;
            s.pos += s.velocity * dt;
            if (s.age >= LIFE) spawn(s);
            // Added after a possible rebirth, so it also covers a new place far from the old one.
            dirty += area(s).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
        update(dirty);
    }

    Random& random_;
    QPixmap particle_;
    std::vector<Sparkle> sparkles_;
    double since_move_ = 0.0;
    std::unique_ptr<FrameHandle> frame_;
};

// Text with a soft halo of its own colour; `brightness` lifts the colour
// towards white for a hover.
class GlowText : public QWidget {
public:
    GlowText(const QString& text, int pixel_size, QColor colour, bool bold, QWidget* parent)
        : QWidget(parent), text_(text), colour_(colour) {
        font_ = font();
        font_.setPixelSize(pixel_size);
        font_.setBold(bold);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QFontMetrics m(font_);
        // The size is fixed from the text once, with room for the halo on every side. Brightness
        // changes only colours, so a hover never disturbs the layout around the text.
        setFixedSize(m.horizontalAdvance(text_) + 2 * PAD, m.height() + 2 * PAD);
    }
    void set_brightness(double b) {
        // An unchanged value keeps the drawn picture; a new one drops it, and the next paint draws
        // the halo again.
        if (b == brightness_) return;
        brightness_ = b;
        cache_ = QPixmap();
        update();
    }
    double brightness() const { return brightness_; }
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // The halo is three wide strokes of the outline: drawn once per look
        // and then only copied, since the screen repaints around it often.
        const qreal dpr = devicePixelRatioF();
        // The picture is also stale when the window moves to a screen with another pixel ratio. It
        // is made in device pixels, so a 100 × 40 text at ratio 2 gets 200 × 80, while the drawing
        // below stays in logical units.
        if (cache_.isNull() || cache_.devicePixelRatio() != dpr) {
            cache_ = QPixmap((QSizeF(size()) * dpr).toSize());
            cache_.setDevicePixelRatio(dpr);
            cache_.fill(Qt::transparent);
            QPainter p(&cache_);
            p.setRenderHint(QPainter::Antialiasing);
            const QFontMetrics m(font_);
            QPainterPath path;
            // addText takes the baseline, so the ascent is added to the padding to keep the tops
            // of the letters inside the widget.
            path.addText(PAD, PAD + m.ascent(), font_, text_);
            QColor glow = colour_;
            // The strokes go from wide and faint to narrow and stronger, so the halo thickens
            // towards the letters.
            for (const auto& [width, alpha] : {std::pair{8.0, 22}, {5.0, 34}, {2.5, 60}}) {
                // Full brightness raises each alpha by 60 percent: 22 becomes 35, 34 becomes 54
                // and 60 becomes 96.
                glow.setAlpha(static_cast<int>(alpha * (1.0 + 0.6 * brightness_)));
                p.strokePath(path, QPen(glow, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            }
            // Filled last, so the letters cover the inner half of the strokes. The factor runs
            // from 100, the plain colour, to 128 at full brightness.
            p.fillPath(path, colour_.lighter(100 + static_cast<int>(std::lround(28.0 * brightness_))));
        }
        QPainter p(this);
        p.drawPixmap(0, 0, cache_);
    }

private:
    // The widest stroke is 8 pixels and reaches 4 beyond the outline; 5 leaves one to spare before
    // the widget's edge would cut it.
    static constexpr int PAD = 5;
    QString text_;
    QFont font_;
    QColor colour_;
    double brightness_ = 0.0;
    QPixmap cache_;
};

// The round picture of a person, with a ring that breathes around it.
class AvatarFrame : public QWidget {
public:
    static constexpr int SIDE = 52;
    static constexpr int FRAME = 66;

    AvatarFrame(QPixmap avatar, QColor ring, QWidget* parent) : QWidget(parent) {
        setFixedSize(FRAME, FRAME);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The ring is a child widget so that its opacity can pulse by itself, without fading the
        // face. No layout places it, so it takes the frame's rectangle after the fixed size is
        // set.
        ring_ = new Ring(ring, this);
        ring_->setGeometry(rect());
        face_ = round_face(avatar);
    }
    QWidget* ring() const { return ring_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The face is held at twice its shown size: 108 pixels drawn as 54, centred in the 66 of
        // the frame with 6 to spare on each side. The surplus keeps it sharp on dense screens.
        p.drawPixmap((FRAME - face_.width() / 2) / 2, (FRAME - face_.height() / 2) / 2, face_.width() / 2,
                     face_.height() / 2, face_);
    }

private:
    // The disc, the clipped picture and its rim, made once at twice the size.
    static QPixmap round_face(const QPixmap& avatar) {
        // The two pixels around the circle hold the outer half of the rim's 3 pixel pen.
        QPixmap face(2 * SIDE + 4, 2 * SIDE + 4);
        face.fill(Qt::transparent);
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF circle(2, 2, 2 * SIDE, 2 * SIDE);
        p.setPen(Qt::NoPen);
        // The pale disc is drawn in any case, so a badge whose picture is missing still shows a
        // round face.
        p.setBrush(QColor(255, 255, 255, 22));
        p.drawEllipse(circle);
        if (!avatar.isNull()) {
            QPainterPath clip;
            clip.addEllipse(circle);
            // The clip is lifted again before the rim is drawn; otherwise the rim would lose its
            // outer half. The rim then covers the cut edge of the picture.
            p.save();
            p.setClipPath(clip);
            p.drawPixmap(circle, avatar, avatar.rect());
            p.restore();
        }
        p.setPen(QPen(QColor(255, 255, 255, 90), 3.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
        return face;
    }

private:
    class Ring : public QWidget {
    public:
        Ring(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(colour_, 3.0));
            // Half the 3 pixel pen lies outside the line, so an inset of 2.5 ends the ring one
            // pixel within the widget.
            p.drawEllipse(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
        }

    private:
        QColor colour_;
    };

    QPixmap face_;
    QWidget* ring_ = nullptr;
};

// A person's badge in a bottom corner: who they are, and a way to their page
// when the build names one. Without a page it promises none: no hand, no
// arrow, no invitation.
class LinkBadge : public QWidget {
public:
    // With avatar_left the row runs face, name, arrow; without it the order is mirrored. Either
    // way the face sits at the outer edge of the badge's corner. Hover and click are handled by
    // the badge itself, since the texts and the face let the mouse through.
    LinkBadge(UiServices& ui, const QString& top, const QString& name, QColor colour, QPixmap avatar, bool avatar_left,
              bool linked, std::function<void()> on_click, QWidget* parent)
        : QWidget(parent), ui_(ui), on_click_(std::move(on_click)) {
        if (linked) {
            setCursor(Qt::PointingHandCursor);
            setToolTip(MainMenu::tr("去看看%1的个人主页吧").arg(name));
        }
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(8, 6, 8, 6);
        v->setSpacing(0);
        auto* top_label = new GlowText(top, 12, QColor(255, 204, 77), true, this);
        v->addWidget(top_label, 0, avatar_left ? Qt::AlignLeft : Qt::AlignRight);
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        avatar_ = new AvatarFrame(std::move(avatar), colour, this);
        name_ = new GlowText(name, 17, colour, true, this);
        // arrow_ stays null without a link, so every later use checks it. With one, the arrow has
        // its place in the row from the start and only its opacity changes, so nothing shifts on
        // hover.
        if (linked) {
            arrow_ = new QLabel("↗", this);
            arrow_->setObjectName("link_arrow");
            arrow_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
            QFont f = arrow_->font();
            f.setPixelSize(13);
            arrow_->setFont(f);
            WidgetFx::of(arrow_)->set_opacity(0.0);
        }
        if (avatar_left) {
            row->addWidget(avatar_);
            row->addWidget(name_);
            if (arrow_) row->addWidget(arrow_);
            row->addStretch();
        } else {
            row->addStretch();
            if (arrow_) row->addWidget(arrow_);
            row->addWidget(name_);
            row->addWidget(avatar_);
        }
        v->addLayout(row);
        // The ring rises from nothing and falls back, as long as the badge lives.
        QWidget* ring = static_cast<AvatarFrame*>(avatar_)->ring();
        WidgetFx::of(ring)->set_opacity(0.0);
        ui_.glass().pulse_loop(ring, 0.32, 0.0, 1.4);
    }

protected:
    // Each effect has its own member for its tween, so leaving the badge replaces the matching
    // ones and returns each value to rest from wherever it had got to.
    void enterEvent(QEnterEvent*) override {
        Engine& e = ui_.glass().engine();
        scale_ = fx_tween(e, this, get_scale, set_scale, 1.08, 0.2, QEasingCurve::OutBack);
        tilt_ = fx_tween(e, avatar_, get_rotation, set_rotation, -5.0, 0.22, QEasingCurve::OutCubic);
        if (arrow_) arrow_fade_ = fx_tween(e, arrow_, get_opacity, set_opacity, 1.0, 0.16, QEasingCurve::OutSine);
        glow(1.0, 0.16);
    }
    void leaveEvent(QEvent*) override {
        Engine& e = ui_.glass().engine();
        scale_ = fx_tween(e, this, get_scale, set_scale, 1.0, 0.22, QEasingCurve::OutBack);
        tilt_ = fx_tween(e, avatar_, get_rotation, set_rotation, 0.0, 0.22, QEasingCurve::OutCubic);
        if (arrow_) arrow_fade_ = fx_tween(e, arrow_, get_opacity, set_opacity, 0.0, 0.2, QEasingCurve::OutSine);
        glow(0.0, 0.2);
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton) return;
        scale_ = fx_tween(ui_.glass().engine(), this, get_scale, set_scale, 0.93, 0.08, QEasingCurve::OutSine);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton) return;
        ui_.sound().play_click();
        auto t = std::make_shared<Tween>(ui_.glass().engine(), Clock::Real);
        const W w(this);
        auto set = [w](double v) {
            if (w) WidgetFx::of(w)->set_scale(v);
        };
        auto get = [w] { return w ? WidgetFx::of(w)->scale_x() : 1.0; };
        // The release overshoots to 1.12 and settles at 1.08, the size enterEvent gives a hovered
        // badge.
        t->property(get, set, 1.12, 0.1, QEasingCurve::OutSine);
        t->property(get, set, 1.08, 0.1, QEasingCurve::InOutSine);
        t->play();
        scale_ = t;
        // Called last, when the badge has finished with its own members. It runs without a link
        // too; the menu's default link_opener then opens nothing.
        if (on_click_) on_click_();
    }

private:
    void glow(double to, double duration) {
        auto t = std::make_shared<Tween>(ui_.glass().engine(), Clock::Real);
        const QPointer<QWidget> name(name_);
        // The guarded pointer knows only QWidget, so the typed one is kept beside it for the
        // brightness calls and used only while the guard still holds.
        auto* text = name_;
        t->property([name, text] { return name ? text->brightness() : 0.0; },
                    [name, text](double v) {
                        if (name) text->set_brightness(v);
                    },
                    to, duration, QEasingCurve::OutSine);
        t->play();
        glow_ = t;
    }

    UiServices& ui_;
    std::function<void()> on_click_;
    QWidget* avatar_ = nullptr;
    GlowText* name_ = nullptr;
    QLabel* arrow_ = nullptr;
    std::shared_ptr<Tween> scale_, tilt_, arrow_fade_, glow_;
};

// The notice's dimming layer: it takes every click while it is there.
class DimLayer : public QWidget {
public:
    explicit DimLayer(QWidget* parent) : QWidget(parent) { setObjectName("startup_notice"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.62f));
    }
    // An event left unaccepted would pass on to the parent widget. The notice's own button is a
    // child of this layer and gets its clicks first.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// A missing file gives a null pixmap instead of an error. The users test for that: the sparkles
// draw nothing, the logo label stays empty and the background falls back to a plain fill.
QPixmap load(const Resources& resources, const QString& name) {
    return resources.exists(name) ? QPixmap(resources.path(name)) : QPixmap();
}

QLabel* faint(const QString& text, int pixel_size, double opacity, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixel_size);
    l->setFont(f);
    WidgetFx::of(l)->set_opacity(opacity);
    return l;
}

QString credit_lines() {
    // The four names go in through one arg() call, so a percent sign within a name is not taken
    // for another placeholder.
    return MainMenu::tr("灵感来源:%1\n作者:%2\n制作:%3\n版权最终所有方:%4")
        .arg(MainMenu::inspiration_name(), MainMenu::author_name(), MainMenu::production_credit(),
             MainMenu::rights_holder());
}

}  // namespace

void MainMenu::build_background() {
    const Resources& res = services_.resources();
    background_ = load(res, "assets/menu_bg.jpg");
    // Created before the other children, so it lies beneath them. It has no size of its own until
    // place_children() stretches it over the window.
    sparkles_ =
        new SparkleLayer(services_.engine(), services_.cosmetic_random(), load(res, "assets/particle.png"), this);
    sparkles_->setObjectName("sparkles");
}

void MainMenu::build_hero() {
    hero_ = new QWidget(this);
    hero_->setObjectName("hero");
    auto* v = new QVBoxLayout(hero_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    logo_ = new QLabel(hero_);
    logo_->setObjectName("logo");
    const QPixmap logo = load(services_.resources(), "assets/logo.png");
    // A logo 75 pixels high is doubled and one of 300 is halved. The result is kept in logo_art_,
    // so fit_logo() shrinks from the full picture each time and a window made wide again gets it
    // back unharmed.
    if (!logo.isNull()) {
        // Pixel art: doubled or halved without smoothing keeps it crisp.
        logo_art_ = logo.height() == 150 ? logo : logo.scaledToHeight(150, Qt::FastTransformation);
        logo_->setPixmap(logo_art_);
    }
    // Hidden until start_intro() fades it in, once the notice is dismissed.
    WidgetFx::of(logo_)->set_opacity(0.0);
    v->addWidget(logo_, 0, Qt::AlignLeft);
    auto* title = new GlowText("Ostrevane", 54, QColor(246, 248, 255), true, hero_);
    title->setObjectName("title");
    v->addWidget(title, 0, Qt::AlignLeft);
    QLabel* tagline = faint(tr("灵感来源:%1 · 八种矿石,八种命运").arg(inspiration_name()), 15, 0.6, hero_);
    tagline->setObjectName("tagline");
    v->addWidget(tagline, 0, Qt::AlignLeft);
}

void MainMenu::build_egg_button() {
    egg_ = new QPushButton("🥚", this);
    egg_->setObjectName("egg_button");
    egg_->setFixedSize(36, 36);
    egg_->setFocusPolicy(Qt::NoFocus);
    egg_->setToolTip("?");
    QFont f = egg_->font();
    f.setPixelSize(18);
    egg_->setFont(f);
    ui_.glass().style_button(egg_, 18);
    // The resting opacity, which must match the value eventFilter() restores when the pointer
    // leaves.
    WidgetFx::of(egg_)->set_opacity(0.45);
    egg_->installEventFilter(this);
    UISound* sound = &ui_.sound();
    // The sound comes on the press, while the change of scene waits for the completed click.
    connect(egg_, &QPushButton::pressed, egg_, [sound] { sound->play_click(); });
    connect(egg_, &QPushButton::clicked, this, [this] { fade_to(SceneId::EasterEgg); });
}

void MainMenu::build_footer() {
    footer_ = faint(tr("Ostrevane · 灵感来自 %1 的矿石世界").arg(inspiration_name()), 11, 0.42, this);
    footer_->setObjectName("footer");
}

void MainMenu::build_badges() {
    const Resources& res = services_.resources();
    // The first badge belongs to the left corner and the second to the right; place_children()
    // relies on this order. Their callbacks read link_opener at the moment of the click, so
    // replacing it later still takes effect.
    badges_[0] = new LinkBadge(
        ui_, tr("灵感来源"), inspiration_name(), QColor(255, 224, 102),
        load(res, "assets/credits/inspiration_avatar.png"), true, has_link(inspiration_url()),
        [this] { link_opener(inspiration_url()); }, this);
    badges_[0]->setObjectName("inspiration_badge");
    badges_[1] = new LinkBadge(
        ui_, tr("作者"), author_name(), QColor(143, 211, 255), load(res, "assets/credits/author_avatar.png"), false,
        has_link(author_url()), [this] { link_opener(author_url()); }, this);
    badges_[1]->setObjectName("author_badge");
}

void MainMenu::build_notice() {
    auto* dim = new DimLayer(this);
    notice_ = dim;
    // The panel is a child of the dimming layer and goes with it. notice_panel_ is a plain
    // pointer, to be used only while notice_ is still set.
    auto* panel = new QFrame(dim);
    notice_panel_ = panel;
    GlassUI::apply_panel(panel, 0.85, 20);
    panel->setMinimumWidth(380);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(28, 24, 28, 22);
    v->setSpacing(14);
    auto* title = new QLabel(tr("关于本作品"), panel);
    QFont tf = title->font();
    tf.setPixelSize(20);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* text = new QLabel(credit_lines(), panel);
    text->setObjectName("notice_text");
    QFont f = text->font();
    f.setPixelSize(14);
    text->setFont(f);
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text);
    QPushButton* ok = ui_.glass().row_button(tr("确定"), 44, true, 14, panel);
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QPushButton::clicked, this, &MainMenu::dismiss_notice);
    v->addWidget(ok);
    dim->raise();
}

void MainMenu::dismiss_notice() {
    // A second click during the fade must not start the entrance again. notice_ clears itself once
    // the layer is deleted, and notice_closing_ covers the time before that.
    if (!notice_ || notice_closing_) return;
    notice_closing_ = true;
    GlassUI& glass = ui_.glass();
    const QPointer<QWidget> dim = notice_;
    if (!isVisible()) {
        // On a hidden screen there is nothing to animate, so the layer goes at once.
        delete dim.data();
    } else {
        glass.animate_out(notice_panel_, 0.16);
        glass.animate_backdrop_out(dim, 0.18, [dim] {
            // Deletion is deferred and guarded, as the layer may already have gone with the menu
            // by the time the fade ends.
            if (dim) dim->deleteLater();
        });
    }
    // The entrance does not wait for the notice to fade; the two overlap.
    start_intro();
    start_logo_float();
}

void MainMenu::start_intro() {
    Engine& e = services_.engine();
    tweens_.push_back(fx_tween(e, logo_, get_opacity, set_opacity, 1.0, 0.6, QEasingCurve::OutQuad));
    // The card arrives from a little to the right as it appears.
    WidgetFx::of(menu_card_)->set_offset_x(24.0);
    // The card's fade and slide share one delay and duration, so both end 0.65 s after the start.
    // Change them together.
    tweens_.push_back(fx_tween(e, menu_card_, get_opacity, set_opacity, 1.0, 0.5, QEasingCurve::OutSine, 0.15));
    tweens_.push_back(fx_tween(e, menu_card_, get_offset_x, set_offset_x, 0.0, 0.5, QEasingCurve::OutCubic, 0.15));
    ui_.glass().stagger_in(menu_items_, 0.055, 0.3, 0.35);
}

// Lets the logo drift up to 8 pixels above and below its place. Only the effect's vertical offset
// moves, so the layout and the fade in start_intro() are left alone.
void MainMenu::start_logo_float() {
    auto t = std::make_shared<Tween>(services_.engine(), Clock::Real);
    const W w(logo_);
    auto get = [w] { return w ? WidgetFx::of(w)->offset().y() : 0.0; };
    auto set = [w](double v) {
        if (w) WidgetFx::of(w)->set_offset_y(v);
    };
    t->property(get, set, -8.0, 1.8, QEasingCurve::InOutSine);
    t->property(get, set, 8.0, 1.8, QEasingCurve::InOutSine);
    t->set_loops(0);
    t->play();
    // Kept in tweens_ so that the menu's destructor stops it.
    tweens_.push_back(t);
}
