#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "screens/EasterEggViewer.h"
#include "screens/ScreenFixture.h"
#include "ui/SceneManager.h"
#include "ui/UiServices.h"
#include "world/Settings.h"

namespace {

// What the tune's voices were asked to do, over every visit.
struct TuneLog {
    int plays = 0;
    int stops = 0;
};

class TuneVoice : public MusicPlayer {
public:
    explicit TuneVoice(TuneLog& log) : log_(log) {}
    void set_source(const QString&) override {}
    void play_from_start() override { ++log_.plays; }
    void pause() override { ++log_.stops; }
    void resume() override {}
    void set_volume_db(double) override {}
    void seek(double) override {}
    double position() const override { return 0.0; }
    double length() const override { return 0.0; }

private:
    TuneLog& log_;
};

constexpr int W = 1280;
constexpr int H = 800;

// The easter-egg screen entered from a stand-in title screen, in a shown
// 1280 x 800 window.
class EggFixture {
public:
    EggFixture() {
        ui = std::make_unique<UiServices>(w.services(), sounds.factory(),
                                          [] { return std::make_unique<SilentVoice>(); });
        scenes = std::make_unique<SceneManager>(&host, [this](SceneId id, SceneManager& sm) -> QWidget* {
            if (id == SceneId::EasterEgg)
                return new EasterEggViewer(w.services(), *ui, sm, [this] { return std::make_unique<TuneVoice>(tune); });
            return new QLabel("title");
        });
        host.resize(W, H);
        host.show();
        enter();
    }
    ~EggFixture() { scenes.reset(); }

    void enter() {
        scenes->change_to(SceneId::EasterEgg);
        QCoreApplication::processEvents();
    }
    EasterEggViewer* egg() const { return qobject_cast<EasterEggViewer*>(scenes->current()); }
    void step(double seconds) { w.engine().run_for(seconds); }
    // Steps frame by frame until `done` holds; answers the time it took.
    template <typename Fn>
    double frames_until(Fn done) {
        double t = 0.0;
        while (!done() && t < 30.0) {
            w.engine().advance(1.0 / 60.0);
            t += 1.0 / 60.0;
        }
        return t;
    }

    void press(double y) { send_mouse(egg(), QEvent::MouseButtonPress, {640, y}, Qt::LeftButton, Qt::LeftButton); }
    void move(double y) { send_mouse(egg(), QEvent::MouseMove, {640, y}, Qt::NoButton, Qt::LeftButton); }
    void release(double y) { send_mouse(egg(), QEvent::MouseButtonRelease, {640, y}, Qt::LeftButton, Qt::NoButton); }
    // A whole swipe from the middle of the window, then the slide it starts.
    void swipe(double offset) {
        press(400);
        move(400 + offset);
        release(400 + offset);
        step(SETTLE);
    }
    // Lands the frame the way the automatic advance would.
    void go_to(int frame) {
        egg()->slide_to(frame);
        step(SETTLE);
    }
    QWidget* image_of(int frame) const {
        for (QWidget* c : egg()->stage()->findChildren<QWidget*>(QStringLiteral("egg_frame_%1").arg(frame)))
            if (c->isVisible()) return c;
        return nullptr;
    }

    static constexpr double SETTLE = EasterEggViewer::SLIDE_TIME + 0.05;

    WorldFixture w;
    SoundLog sounds;
    TuneLog tune;
    std::unique_ptr<UiServices> ui;
    QWidget host;
    std::unique_ptr<SceneManager> scenes;
};

TEST(EasterEggViewer, BuildsOverTheWholeWindowShowingTheFirstFrame) {
    EggFixture f;
    EasterEggViewer* egg = f.egg();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->size(), QSize(W, H));
    EXPECT_EQ(egg->current_frame(), 0);
    EXPECT_EQ(egg->current_image()->geometry(), QRect(0, 0, W, H));
    EXPECT_EQ(egg->hint()->text(), QStringLiteral("↕ 慢慢上下滑动切换 · 右上角 ✕ 关闭"));
    EXPECT_EQ(egg->close_button()->text(), QStringLiteral("✕"));
    EXPECT_EQ(egg->close_button()->size(), QSize(44, 44));
    EXPECT_GT(egg->close_button()->x(), W / 2);
    EXPECT_LT(egg->close_button()->y(), 100);
    // It fades in from transparent over a quarter of a second.
    EXPECT_LT(WidgetFx::of(egg)->opacity(), 0.2);
    f.step(0.3);
    EXPECT_DOUBLE_EQ(WidgetFx::of(egg)->opacity(), 1.0);
}

TEST(EasterEggViewer, AdvancesByItselfRoundTheFourFramesAlwaysFromBelow) {
    EggFixture f;
    // Game pause and speed never reach the show.
    f.w.engine().set_paused(true);
    for (int next : {1, 2, 3, 0}) {
        // A full wait from the end of the previous slide (or from the start).
        EXPECT_NEAR(f.frames_until([&] { return f.egg()->sliding(); }), EasterEggViewer::AUTO_ADVANCE_TIME, 0.04)
            << "frame " << next;
        f.step(0.1);
        QWidget* incoming = f.image_of(next);
        ASSERT_NE(incoming, nullptr);
        EXPECT_GT(incoming->y(), 0) << "frame " << next << " must come up from below";
        EXPECT_LT(f.egg()->current_image()->y(), 0);
        EXPECT_NEAR(0.1 + f.frames_until([&] { return !f.egg()->sliding(); }), EasterEggViewer::SLIDE_TIME, 0.04);
        EXPECT_EQ(f.egg()->current_frame(), next);
        EXPECT_EQ(f.egg()->current_image(), incoming);
        EXPECT_EQ(incoming->y(), 0);
    }
}

TEST(EasterEggViewer, SwipeTurnsOnlyBeyondTheThresholdAndNeverPastTheEnds) {
    struct Case {
        int start;
        double offset;
        int peek;  // during the drag; -1 for none
        int after;
    };
    const std::vector<Case> cases = {
        {0, -90, 1, 0},    // exactly the threshold springs back
        {0, -91, 1, 1},    // one more turns the frame
        {1, 91, 0, 0},     // dragging down goes back a frame
        {1, 60, 0, 1},     // short drags spring back
        {0, 500, -1, 0},   // nothing before the first frame
        {3, -500, -1, 3},  // and nothing after the last
    };
    for (const Case& c : cases) {
        EggFixture f;
        if (c.start != 0) f.go_to(c.start);
        ASSERT_EQ(f.egg()->current_frame(), c.start);
        f.press(400);
        f.move(400 + c.offset);
        EXPECT_TRUE(f.egg()->dragging());
        EXPECT_EQ(f.egg()->current_image()->y(), static_cast<int>(c.offset));
        EXPECT_EQ(f.egg()->peek_frame(), c.peek) << c.start << " by " << c.offset;
        EXPECT_EQ(f.egg()->peek_image() != nullptr, c.peek >= 0);
        f.release(400 + c.offset);
        EXPECT_FALSE(f.egg()->dragging());
        EXPECT_TRUE(f.egg()->sliding());
        f.step(EggFixture::SETTLE);
        EXPECT_FALSE(f.egg()->sliding());
        EXPECT_EQ(f.egg()->current_frame(), c.after) << c.start << " by " << c.offset;
        EXPECT_EQ(f.egg()->current_image()->y(), 0);
        EXPECT_EQ(f.egg()->peek_image(), nullptr);
        EXPECT_EQ(f.egg()->peek_frame(), -1);
    }
}

TEST(EasterEggViewer, PeekFollowsTheSideTheDragPointsTo) {
    EggFixture f;
    f.go_to(1);
    f.press(400);
    f.move(300);  // up: the next frame waits one height below
    ASSERT_NE(f.egg()->peek_image(), nullptr);
    EXPECT_EQ(f.egg()->peek_frame(), 2);
    EXPECT_EQ(f.egg()->peek_image()->y(), -100 + H);
    f.move(520);  // across the start: the previous frame, one height above
    EXPECT_EQ(f.egg()->peek_frame(), 0);
    EXPECT_EQ(f.egg()->peek_image()->y(), 120 - H);
    EXPECT_EQ(f.egg()->current_image()->y(), 120);
    // Springing back sends the peek off the edge it came from.
    f.release(450);
    f.step(EasterEggViewer::SLIDE_TIME / 2);
    QWidget* peek = f.image_of(0);
    ASSERT_NE(peek, nullptr);
    EXPECT_LT(peek->y(), 120 - H);
    f.step(EasterEggViewer::SLIDE_TIME);
    EXPECT_EQ(f.image_of(0), nullptr);
    EXPECT_EQ(f.egg()->current_frame(), 1);
}

TEST(EasterEggViewer, HoldingTheButtonHoldsTheShowAndTheTimerRestartsAfterTheSlide) {
    EggFixture f;
    f.press(400);
    f.move(380);
    f.step(6.0);
    EXPECT_EQ(f.egg()->current_frame(), 0);
    EXPECT_FALSE(f.egg()->sliding());
    f.release(380);  // springs back over one slide time
    f.step(EasterEggViewer::SLIDE_TIME + EasterEggViewer::AUTO_ADVANCE_TIME - 0.05);
    EXPECT_FALSE(f.egg()->sliding());
    EXPECT_EQ(f.egg()->current_frame(), 0);
    f.step(0.1);
    EXPECT_TRUE(f.egg()->sliding());
}

TEST(EasterEggViewer, InputDuringASlideIsIgnored) {
    EggFixture f;
    f.swipe(-200);
    EXPECT_EQ(f.egg()->current_frame(), 1);
    f.press(400);
    f.move(200);
    f.release(200);
    ASSERT_TRUE(f.egg()->sliding());
    // A press in the middle of the slide starts no drag.
    f.press(400);
    EXPECT_FALSE(f.egg()->dragging());
    f.move(100);
    f.release(100);
    f.step(EggFixture::SETTLE);
    EXPECT_EQ(f.egg()->current_frame(), 2);
    EXPECT_EQ(f.egg()->current_image()->y(), 0);
}

TEST(EasterEggViewer, TunePlaysOnTheFirstVisitOnlyAndCloseStopsIt) {
    EggFixture f;
    EXPECT_EQ(f.tune.plays, 1);
    EXPECT_TRUE(f.w.settings().easter_egg_played);
    const int clicks = f.sounds.count("click.wav");
    f.egg()->close_button()->click();
    EXPECT_EQ(f.sounds.count("click.wav"), clicks + 1);
    EXPECT_EQ(f.tune.stops, 1);
    // Straight back, no fade in between.
    EXPECT_EQ(f.scenes->current_id(), SceneId::Title);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f.enter();
    EXPECT_EQ(f.tune.plays, 1);
    // A closing press on the button starts no drag underneath.
    send_mouse(f.egg()->close_button(), QEvent::MouseButtonPress, {22, 22}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(f.egg()->dragging());
}

TEST(Starfield, StarsFallWrapAndTwinkleWithinTheirBounds) {
    Engine engine;
    ScriptedRandom random(7);
    // Two stars placed by hand: one about to fall out of the bottom, one
    // drifting out past the left edge; each draws x, y, radius, phase,
    // twinkle speed, drift x, drift y.
    random.push_all({0.5, 0.99, 0.0, 0.0, 0.0, 0.5, 0.999});
    random.push_all({0.0, 0.5, 0.999, 0.25, 0.999, 0.0, 0.0});
    QWidget host;
    Starfield field(engine, random, &host);
    field.resize(100, 100);
    field.populate(QSizeF(100, 100));
    ASSERT_EQ(field.stars().size(), static_cast<std::size_t>(Starfield::STAR_COUNT));
    for (const Starfield::Star& s : field.stars()) {
        EXPECT_GE(s.radius, 0.6);
        EXPECT_LT(s.radius, 1.9);
        EXPECT_GE(s.drift.y(), 2.0);
        EXPECT_LT(s.drift.y(), 7.0);
        EXPECT_GE(s.pos.x(), 0.0);
        EXPECT_LT(s.pos.x(), 100.0);
    }
    // A later resize does not move the bounds.
    field.resize(400, 300);
    field.step(1.0);
    EXPECT_EQ(field.bounds(), QSizeF(100, 100));
    const Starfield::Star& falling = field.stars()[0];
    EXPECT_DOUBLE_EQ(falling.pos.y(), -4.0);
    EXPECT_GE(falling.pos.x(), 0.0);
    EXPECT_LT(falling.pos.x(), 100.0);
    field.step(1.1);  // the second star now lies 4.2 left of the left edge
    EXPECT_DOUBLE_EQ(field.stars()[1].pos.x(), 104.0);
    EXPECT_DOUBLE_EQ(field.time(), 2.1);
    for (const Starfield::Star& s : field.stars()) {
        EXPECT_GE(field.brightness(s), 0.2);
        EXPECT_LE(field.brightness(s), 1.0);
    }
    // The first star, phase 0 and speed 0.7, at time 2.1.
    EXPECT_NEAR(field.brightness(falling), 0.2 + 0.8 * (0.5 + 0.5 * std::sin(2.1 * 0.7)), 1e-9);
}

}  // namespace
