/*
 * Checks the widget kit by comparing looks, effect values and rendered pixels at chosen moments.
 * GlassUI styles widgets and starts animations; its entries, exits and emphasis write scale,
 * opacity, offset or rotation into the widget's WidgetFx, which alters the drawing and leaves the
 * geometry alone. Animations move only while the test runs the engine, so a value is read just
 * before, at or just after the moment it should change. The rendering tests grab a window into an
 * image and read single pixels, to show that looks and effects really reach the screen.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "ui/GlassUI.h"
#include "ui/WidgetFx.h"

namespace {

// A shown window with a button, on a kit whose clock the test chooses.
class Kit : public ::testing::Test {
protected:
    void SetUp() override { make_kit(Clock::Real); }

    // Replaces kit, window and button together when called a second time, as the tests on the game
    // clock do. A pointer to the earlier button dangles afterwards, so such a test calls this
    // first.
    void make_kit(Clock clock) {
        glass = std::make_unique<GlassUI>(engine, nullptr, clock);
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        button = new QPushButton("按钮", window.get());
        button->setGeometry(20, 20, 120, 40);
        window->show();
    }

    double scale(QWidget* w) const {
        // find gives null for a widget that has no effects yet; it is drawn unscaled, so it reads
        // as 1.0.
        const WidgetFx* fx = WidgetFx::find(w);
        return fx ? fx->scale_x() : 1.0;
    }
    double opacity(QWidget* w) const {
        const WidgetFx* fx = WidgetFx::find(w);
        return fx ? fx->opacity() : 1.0;
    }

    void enter(QWidget* w) {
        QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &ev);
    }
    void leave(QWidget* w) {
        QEvent ev(QEvent::Leave);
        QApplication::sendEvent(w, &ev);
    }
    void mouse(QWidget* w, QEvent::Type type) {
        const QPointF at(10, 10);
        // Qt's held buttons include the button of a press but no longer that of a release.
        QMouseEvent ev(type, at, w->mapToGlobal(at), Qt::LeftButton,
                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }

    // Declared first so that it is destroyed last, after the kit and the window that were built on
    // it.
    Engine engine;
    std::unique_ptr<GlassUI> glass;
    std::unique_ptr<QWidget> window;
    QPushButton* button = nullptr;
};

QColor white(double a) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(a)); }

QImage render(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A black backdrop so rendered colours can be read back as plain numbers.
std::unique_ptr<QWidget> black_window(QSize size) {
    auto w = std::make_unique<QWidget>();
    w->resize(size);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    // Black adds nothing, so a white layer of opacity a reads back as a * 255 in each channel.
    p.setColor(QPalette::Window, Qt::black);
    w->setPalette(p);
    return w;
}

}  // namespace

// --- button looks -----------------------------------------------------------

TEST_F(Kit, ButtonStateLooksAndFontColours) {
    struct Case {
        bool accent;
        double normal, hover, pressed, focus, font;
        bool border;
    };
    for (const Case c : {Case{false, 0.07, 0.16, 0.24, 0.07, 0.92, true},
                         Case{true, 0.92, 1.0, 0.78, 0.92, 0.98, false}}) {
        auto* b = new QPushButton(window.get());
        glass->style_button(b, 10, c.accent);
        const ButtonLook look = GlassUI::button_look(b);
        auto expect = [&](double a) {
            return c.accent ? GlassUI::accent_button_stylebox(a, 10)
                            : GlassUI::button_stylebox(a, 10);
        };
        EXPECT_EQ(look.normal, expect(c.normal)) << c.accent;
        EXPECT_EQ(look.hover, expect(c.hover)) << c.accent;
        EXPECT_EQ(look.pressed, expect(c.pressed)) << c.accent;
        EXPECT_EQ(look.focus, expect(c.focus)) << c.accent;
        EXPECT_EQ(look.font, white(c.font)) << c.accent;
        EXPECT_EQ(look.font_hover, white(1.0)) << c.accent;
        EXPECT_EQ(look.normal->border_width, c.border ? 1 : 0);
        EXPECT_EQ(look.normal->radius, 10);
    }
    EXPECT_EQ(GlassUI::accent_button_stylebox(1.0).margins, QMargins(14, 9, 14, 9));
}

TEST_F(Kit, RestylingAccentToPlainKeepsThePressedFontColour) {
    glass->style_button(button, 12, true);
    // Plain styling sets no pressed font colour and does not remove the accent's, so the 0.9 white
    // stays.
    glass->style_button(button, 12, false);
    const ButtonLook look = GlassUI::button_look(button);
    EXPECT_EQ(look.normal, GlassUI::button_stylebox(0.07, 12));
    ASSERT_TRUE(look.font_pressed.has_value());
    EXPECT_EQ(*look.font_pressed, white(0.9));
    // Qt puts the opacity in the first two digits: 0.24 * 255 is about 61, or 3d. In the font
    // colour below, 0.9 * 255 comes to 230, or e6.
    EXPECT_TRUE(button->styleSheet().contains(
        QString("QAbstractButton:pressed { %1").arg("background-color: #3dffffff")));
    EXPECT_TRUE(button->styleSheet().contains("color: #e6ffffff; }"));

    // A plain button never styled as accent has no pressed colour of its own.
    auto* plain = new QPushButton(window.get());
    glass->style_button(plain);
    EXPECT_FALSE(GlassUI::button_look(plain).font_pressed.has_value());
}

TEST(KitRendering, ButtonBackgroundsReachTheScreenInTheirColours) {
    Engine engine;
    GlassUI glass(engine);
    auto window = black_window({200, 100});
    auto* plain = new QPushButton(window.get());
    plain->setGeometry(10, 10, 80, 40);
    glass.style_button(plain);
    auto* accent = new QPushButton(window.get());
    accent->setGeometry(110, 10, 80, 40);
    glass.style_button(accent, 12, true);
    window->show();

    const QImage img = render(window.get());
    const QColor p = img.pixelColor(50, 30);
    EXPECT_NEAR(p.red(), 0.07 * 255, 2);
    EXPECT_NEAR(p.blue(), 0.07 * 255, 2);
    const QColor a = img.pixelColor(150, 30);
    // The accent's red, green and blue of 0.039, 0.518 and 1.0 at opacity 0.92 over black; green
    // gives about 122.
    EXPECT_NEAR(a.red(), 0.039 * 0.92 * 255, 2);
    EXPECT_NEAR(a.green(), 0.518 * 0.92 * 255, 2);
    EXPECT_NEAR(a.blue(), 0.92 * 255, 2);
    // Rounded corners leave the very corner of the box unpainted.
    EXPECT_EQ(img.pixelColor(111, 11), QColor(Qt::black));

    // The held looks replace the normal ones.
    plain->setDown(true);
    // setDown gives the held look without a mouse event, and as the engine does not run, no
    // scaling shifts the pixels.
    EXPECT_NEAR(render(window.get()).pixelColor(50, 30).red(), 0.24 * 255, 2);
    accent->setDown(true);
    EXPECT_NEAR(render(window.get()).pixelColor(150, 30).blue(), 0.78 * 255, 2);
}

// --- hover and press feedback ---------------------------------------------

TEST_F(Kit, StylingTwiceKeepsOneFeedbackWiring) {
    // Restyling must not connect the feedback a second time, or one hover would start two tweens
    // on the same scale.
    glass->style_button(button);
    glass->style_button(button, 12, true);
    enter(button);
    engine.run_for(0.08);
    // Hover growth takes 0.16 s, so 0.08 s is half of it. OutBack overshoots: at 0.5 it gives
    // about 1.088, so the scale is near 1.049, already above the 1.045 it settles at.
    const double halfway = 1.0 + 0.045 * QEasingCurve(QEasingCurve::OutBack).valueForProgress(0.5);
    EXPECT_NEAR(scale(button), halfway, 1e-6);
    engine.run_for(0.1);
    EXPECT_NEAR(scale(button), 1.045, 1e-9);

    mouse(button, QEvent::MouseButtonPress);
    // A press shrinks to 0.93 within 0.07 s; the release goes back to the size that fits the
    // pointer, hovered or not, within 0.22 s.
    engine.run_for(0.07);
    EXPECT_NEAR(scale(button), 0.93, 1e-9);
    mouse(button, QEvent::MouseButtonRelease);
    engine.run_for(0.22);
    EXPECT_NEAR(scale(button), 1.045, 1e-9);  // still under the pointer

    leave(button);
    engine.run_for(0.2);
    EXPECT_NEAR(scale(button), 1.0, 1e-9);
    mouse(button, QEvent::MouseButtonPress);
    engine.run_for(0.07);
    mouse(button, QEvent::MouseButtonRelease);
    engine.run_for(0.22);
    EXPECT_NEAR(scale(button), 1.0, 1e-9);  // released away from it
}

TEST_F(Kit, DisabledFeedbackBlocksOnlyTheHoverGrowth) {
    glass->style_button(button);
    enter(button);
    engine.run_for(0.05);
    // Disabled 0.05 s into the 0.16 s growth: the button must return by itself, not stop part-way
    // or wait for a leave event.
    glass->set_interactive_enabled(button, false);
    engine.run_for(0.15);
    EXPECT_NEAR(scale(button), 1.0, 1e-9);  // eased back on disabling

    leave(button);
    enter(button);
    engine.run_for(0.3);
    EXPECT_NEAR(scale(button), 1.0, 1e-9);

    mouse(button, QEvent::MouseButtonPress);
    engine.run_for(0.07);
    EXPECT_NEAR(scale(button), 0.93, 1e-9);
    mouse(button, QEvent::MouseButtonRelease);
    leave(button);
    engine.run_for(0.2);
    EXPECT_NEAR(scale(button), 1.0, 1e-9);

    glass->set_interactive_enabled(button, true);
    enter(button);
    engine.run_for(0.16);
    EXPECT_NEAR(scale(button), 1.045, 1e-9);
}

TEST_F(Kit, FeedbackScalesAboutTheCentreOfWhatIsShown) {
    // A row button's minimum size is (0, 46); its growth still centres on
    // the button as laid out, not on its left edge.
    QPushButton* row = glass->row_button("💾 保存游戏", 46, false, 14, window.get());
    row->setGeometry(20, 100, 300, 46);
    row->show();
    enter(row);
    engine.run_for(0.16);
    // The transform is built for the laid-out rectangle, so its fixed point is (150, 23), the
    // middle of 300 x 46. The side edges move out by 150 * 0.045 = 6.75.
    const QTransform t = WidgetFx::find(row)->transform_for(QRectF(row->rect()));
    EXPECT_EQ(t.map(QPointF(150, 23)), QPointF(150, 23));
    EXPECT_NEAR(t.map(QPointF(0, 23)).x(), -150 * 0.045, 1e-9);
    EXPECT_NEAR(t.map(QPointF(300, 23)).x(), 300 + 150 * 0.045, 1e-9);
}

// --- entries and exits ----------------------------------------------------

TEST_F(Kit, AnimateInAtSpeedZeroEndsFullyShownAfterItsRealDuration) {
    make_kit(Clock::Game);
    // With the kit on game time and the speed at zero the tween cannot advance, so what ends the
    // entry must be running on real time.
    engine.set_time_scale(0.0);
    auto* panel = new QWidget(window.get());
    panel->setGeometry(100, 100, 200, 100);
    panel->show();
    int finished = 0;
    glass->animate_in(panel)->on_finished([&] { ++finished; });
    EXPECT_DOUBLE_EQ(opacity(panel), 0.0);
    EXPECT_DOUBLE_EQ(scale(panel), 0.88);
    engine.run_for(0.29);
    EXPECT_DOUBLE_EQ(opacity(panel), 0.0);  // game time stands still
    engine.run_for(0.02);
    EXPECT_DOUBLE_EQ(opacity(panel), 1.0);
    EXPECT_DOUBLE_EQ(scale(panel), 1.0);
    EXPECT_EQ(finished, 1);  // a caller waiting for the entry is not left hanging
    engine.run_for(0.5);
    EXPECT_DOUBLE_EQ(opacity(panel), 1.0);  // the stalled tween does not pull it back
}

TEST_F(Kit, EntriesRunOnRealTimeWhilePausedAndExitsCallBackOnTime) {
    engine.set_paused(true);
    engine.set_time_scale(0.0);
    // This panel is never shown, so the animations and their callbacks cannot depend on it being
    // painted.
    auto* panel = new QWidget(window.get());
    panel->setGeometry(100, 100, 200, 100);
    int finished = 0;
    glass->animate_in(panel)->on_finished([&] { ++finished; });
    engine.run_for(0.1);
    EXPECT_GT(opacity(panel), 0.3);
    engine.run_for(0.2);
    EXPECT_DOUBLE_EQ(opacity(panel), 1.0);
    EXPECT_EQ(finished, 1);

    int done = 0;
    glass->animate_out(panel, 0.16, [&] { ++done; });
    // 0.15 s and then 0.17 s bracket the exit's 0.16 s. The faded, shrunken state stays
    // afterwards; it is not reset.
    engine.run_for(0.15);
    EXPECT_EQ(done, 0);
    engine.run_for(0.02);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(opacity(panel), 0.0);
    EXPECT_DOUBLE_EQ(scale(panel), 0.92);
}

TEST_F(Kit, SlidesStartOffTheirPlaceAndComeBackToIt) {
    auto* row = new QWidget(window.get());
    row->setGeometry(50, 50, 100, 30);
    glass->animate_in_slide(row, QPointF(3, 4), 20);  // normalised: (0.6, 0.8)
    EXPECT_NEAR(WidgetFx::find(row)->offset().x(), 12, 1e-9);
    EXPECT_NEAR(WidgetFx::find(row)->offset().y(), 16, 1e-9);
    EXPECT_DOUBLE_EQ(scale(row), 0.96);
    engine.run_for(0.34);
    EXPECT_EQ(WidgetFx::find(row)->offset(), QPointF());
    EXPECT_DOUBLE_EQ(opacity(row), 1.0);
    EXPECT_EQ(row->pos(), QPoint(50, 50));  // the widget itself never moved

    bool done = false;
    glass->animate_out_slide(row, QPointF(0, -1), 30, 0.2, [&] { done = true; });
    engine.run_for(0.2);
    EXPECT_TRUE(done);
    EXPECT_NEAR(WidgetFx::find(row)->offset().y(), -30, 1e-9);
}

TEST_F(Kit, ToastOutCallsBackAtTheEndOfItsOwnAnimation) {
    make_kit(Clock::Game);
    auto* toast = new QWidget(window.get());
    glass->toast_in(toast);
    EXPECT_DOUBLE_EQ(WidgetFx::find(toast)->offset().y(), -24.0);
    EXPECT_DOUBLE_EQ(WidgetFx::find(toast)->scale_y(), 0.97);
    engine.run_for(0.36);
    EXPECT_EQ(WidgetFx::find(toast)->offset(), QPointF());

    bool done = false;
    glass->toast_out(toast, 0.24, [&] { done = true; });
    // Set after the exit has begun: a full real second then passes against its 0.24 s, and the
    // callback must still wait for the tween.
    engine.set_time_scale(0.0);  // no real-time timer behind it
    engine.run_for(1.0);
    EXPECT_FALSE(done);
    engine.set_time_scale(1.0);
    engine.run_for(0.25);
    EXPECT_TRUE(done);
    EXPECT_NEAR(WidgetFx::find(toast)->offset().y(), -18.0, 1e-9);
}

// --- emphasis -------------------------------------------------------------

TEST_F(Kit, StaggerInOverFiveRowsStartsTheLastAfterTwoTenths) {
    auto* list = new QWidget(window.get());
    auto* layout = new QVBoxLayout(list);
    std::vector<QPointer<QWidget>> rows;
    for (int i = 0; i < 5; ++i) {
        auto* row = new QLabel(QString("第%1行").arg(i), list);
        layout->addWidget(row);
        rows.push_back(row);
    }
    auto* free = new QLabel("✨", window.get());  // not placed by a layout
    rows.push_back(free);
    // The pointer in the list turns null but keeps its index. Rows start 0.05 s apart, so the last
    // of the five starts at 4 * 0.05 = 0.2 s; closing the gap would start it at 0.15 s.
    delete rows[1].data();  // a row gone before the call keeps its turn

    glass->stagger_in(rows);
    // A row placed by a layout only fades and grows; the free label also slides up from 10 px
    // below.
    EXPECT_EQ(WidgetFx::find(rows[4])->offset(), QPointF());
    EXPECT_DOUBLE_EQ(WidgetFx::find(free)->offset().y(), 10.0);
    engine.run_for(0.19);
    EXPECT_GT(opacity(rows[3]), 0.0);
    EXPECT_DOUBLE_EQ(opacity(rows[4]), 0.0);
    EXPECT_DOUBLE_EQ(scale(rows[4]), 0.9);
    engine.run_for(0.02);
    EXPECT_GT(opacity(rows[4]), 0.0);
    engine.run_for(0.5);
    for (QWidget* row : std::vector<QWidget*>{rows[0].data(), rows[4].data(), free}) {
        EXPECT_DOUBLE_EQ(opacity(row), 1.0);
        EXPECT_DOUBLE_EQ(scale(row), 1.0);
    }
    EXPECT_DOUBLE_EQ(WidgetFx::find(free)->offset().y(), 0.0);
}

TEST_F(Kit, ShakeLastsSixFifthsOfItsDurationAndEndsAtItsStart) {
    auto anim = glass->shake(button);
    // A nominal 0.32 s times 6/5 gives 0.384. The first two swings end at 0.064 s and 0.128 s: 6
    // px one way, then 4.8 px, or 0.8 of it, the other way.
    EXPECT_NEAR(anim->total_duration(), 0.384, 1e-12);
    engine.run_for(0.064);
    EXPECT_NEAR(WidgetFx::find(button)->offset().x(), 6.0, 1e-9);
    engine.run_for(0.064);
    EXPECT_NEAR(WidgetFx::find(button)->offset().x(), -4.8, 1e-9);
    engine.run_for(0.25);
    EXPECT_TRUE(anim->is_running());
    engine.run_for(0.01);
    EXPECT_FALSE(anim->is_running());
    EXPECT_DOUBLE_EQ(WidgetFx::find(button)->offset().x(), 0.0);
}

TEST_F(Kit, PulseGrowsThenSettlesBackAndSpinTurnsOnce) {
    auto anim = glass->pulse(button, 1.2, 0.5);
    engine.run_for(0.2);
    EXPECT_NEAR(scale(button), 1.2, 1e-9);
    engine.run_for(0.3);
    EXPECT_FALSE(anim->is_running());
    EXPECT_DOUBLE_EQ(scale(button), 1.0);

    glass->spin_once(button);
    engine.run_for(0.4);
    EXPECT_DOUBLE_EQ(WidgetFx::find(button)->rotation(), 360.0);
    // A full turn of 360 degrees counts as at rest, although the stored angle is not put back to
    // zero.
    EXPECT_TRUE(WidgetFx::find(button)->at_rest());
}

TEST_F(Kit, PulseLoopKeepsBreathingBetweenItsBounds) {
    auto anim = glass->pulse_loop(button, 0.75, 1.0, 0.9);
    engine.run_for(0.9);
    EXPECT_NEAR(opacity(button), 0.75, 1e-9);
    engine.run_for(0.9);
    EXPECT_NEAR(opacity(button), 1.0, 1e-9);
    // Each leg takes 0.9 s: down, then up. After two legs nine more make eleven, an odd number, so
    // the loop is at its low end.
    engine.run_for(0.9 * 9);
    EXPECT_TRUE(anim->is_running());
    EXPECT_NEAR(opacity(button), 0.75, 1e-9);
}

TEST_F(Kit, AnimateNumberShowsEveryStepInItsFormat) {
    struct Case {
        double from, to;
        QString prefix, suffix;
        int decimals;
        QString end;
    };
    for (const Case& c : {Case{0, 7, "", "s", 2, "7.00s"}, Case{0, 7, "", "", 0, "7"},
                          Case{120, 37, "👥 ", "", 0, "👥 37"}}) {
        auto* label = new QLabel(window.get());
        glass->animate_number(label, c.from, c.to, 0.5, c.prefix, c.suffix, c.decimals);
        for (int i = 0; i < 5; ++i) {
            // Five steps of 0.1 s cover the 0.5 s count exactly, so the last reading is the end
            // value.
            engine.run_for(0.1);
            QString shown = label->text();
            shown.remove(c.prefix).remove(c.suffix);
            if (c.decimals == 0) {
                bool whole = false;
                shown.toInt(&whole);
                EXPECT_TRUE(whole) << label->text().toStdString();
            } else {
                EXPECT_EQ(shown.section('.', 1).size(), c.decimals) << label->text().toStdString();
            }
        }
        EXPECT_EQ(label->text(), c.end);
    }
}

TEST_F(Kit, IndicatorAndRangeControlsMoveToTheirTargets) {
    auto* pill = new QWidget(window.get());
    pill->setGeometry(0, 0, 40, 20);
    glass->slide_indicator(pill, QPointF(100, 10));
    auto* slider = new QSlider(Qt::Horizontal, window.get());
    // The range comes first: a QSlider starts at 0 to 99 and would clamp 750.
    slider->setRange(0, 1000);
    glass->animate_value(slider, 750);
    engine.run_for(0.12);
    // A cubic ease-out has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way at half its time.
    EXPECT_GT(pill->x(), 50);  // cubic ease-out is well past halfway
    EXPECT_GT(slider->value(), 375);
    engine.run_for(0.2);
    // Without a size argument the pill keeps its 40 x 20; the next move passes one and changes
    // both.
    EXPECT_EQ(pill->geometry(), QRect(100, 10, 40, 20));
    EXPECT_EQ(slider->value(), 750);

    glass->slide_indicator(pill, QPointF(0, 0), QSizeF(60, 30));
    engine.run_for(0.24);
    EXPECT_EQ(pill->geometry(), QRect(0, 0, 60, 30));
}

TEST_F(Kit, ExitsMayDeleteTheirWidgetWhenDone) {
    QPointer<QWidget> panel = new QWidget(window.get());
    QPointer<QWidget> toast = new QWidget(window.get());
    // The callback deletes the very widget being animated, so the animation must not use it after
    // calling back.
    glass->animate_out(panel, 0.16, [&] { delete panel.data(); });
    glass->toast_out(toast, 0.24, [&] { delete toast.data(); });
    engine.run_for(0.3);
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(toast.isNull());
}

TEST_F(Kit, AnimationsOfAWidgetEndWithIt) {
    auto* panel = new QWidget(window.get());
    bool done = false;
    auto anim = glass->animate_out(panel, 0.16, [&] { done = true; });
    // The widget goes before the 0.16 s are up. The callback is then dropped, not run early or
    // late, so callers cannot count on it for cleanup.
    delete panel;
    engine.run_for(0.5);  // neither the tween nor the timer reaches the widget
    EXPECT_FALSE(done);
}

// --- the one drawing mechanism --------------------------------------------

TEST(WidgetFxRendering, ScalesFadesAndTurnsAWholeWidgetAboutItsCentre) {
    auto window = black_window({200, 200});
    auto* child = new QWidget(window.get());
    child->setGeometry(50, 50, 100, 100);
    child->setAutoFillBackground(true);
    QPalette p = child->palette();
    p.setColor(QPalette::Window, Qt::red);
    child->setPalette(p);
    window->show();

    WidgetFx* fx = WidgetFx::of(child);
    // The child spans 50 to 150; half size about its centre (100, 100) leaves 75 to 125, so (60,
    // 60) is bare and (76, 124) is just inside a corner.
    fx->set_scale(0.5);
    QImage img = render(window.get());
    EXPECT_EQ(img.pixelColor(60, 60), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(76, 124), QColor(Qt::red));

    fx->set_scale(1.0);
    // Half the diagonal is about 70.7, so the top corner reaches y = 29 and covers (100, 40),
    // while (55, 55), near the old corner, is left bare.
    fx->set_rotation(45);
    img = render(window.get());
    EXPECT_EQ(img.pixelColor(55, 55), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(100, 40), QColor(Qt::red));  // a corner turned above the box

    fx->set_rotation(0);
    fx->set_opacity(0.5);
    img = render(window.get());
    EXPECT_NEAR(img.pixelColor(100, 100).red(), 128, 3);
}

namespace {
// A Qt message handler is a plain function and can capture nothing, so the texts are collected at
// namespace scope.
QStringList paint_warnings;
void record_warning(QtMsgType, const QMessageLogContext&, const QString& text) {
    paint_warnings.push_back(text);
}
}  // namespace

TEST(WidgetFxRendering, EffectsInsideEffectsDrawEveryLevel) {
    auto window = black_window({200, 200});
    auto* panel = new QWidget(window.get());
    panel->setGeometry(20, 20, 160, 160);
    GlassUI::apply_panel(panel, 1.0);
    auto* child = new QWidget(panel);
    child->setGeometry(40, 40, 80, 80);
    child->setAutoFillBackground(true);
    QPalette p = child->palette();
    p.setColor(QPalette::Window, Qt::red);
    child->setPalette(p);
    WidgetFx::of(child)->set_opacity(0.5);
    auto* grandchild = new QWidget(child);
    grandchild->setGeometry(0, 0, 20, 20);
    GlassUI::apply_card(grandchild, 1.0, 0);

    paint_warnings.clear();
    // Qt reports painter misuse as messages, not as failures, so the handler stays in place
    // through the show, the repaint and the grab.
    const QtMessageHandler previous = qInstallMessageHandler(record_warning);
    window->show();
    window->repaint();
    QApplication::processEvents();
    const QImage img = render(window.get());
    qInstallMessageHandler(previous);

    EXPECT_TRUE(paint_warnings.isEmpty()) << paint_warnings.join('\n').toStdString();
    const QColor mid = img.pixelColor(100, 100);
    // Half red over the panel's dark glass, whose red is 0.098: 127.5 + 12.5 = 140.
    EXPECT_NEAR(mid.red(), 0.5 * 255 + 0.5 * 0.098 * 255, 4);
    EXPECT_GT(img.pixelColor(70, 70).green(), 100);  // the white card half shows through
}

TEST(WidgetFxRendering, RestyledCardsRepaintInTheirNewColour) {
    auto window = black_window({100, 100});
    auto* card = new QWidget(window.get());
    card->setGeometry(10, 10, 80, 80);
    window->show();
    GlassUI::apply_card(card, 1.0, 8);
    EXPECT_EQ(render(window.get()).pixelColor(50, 50), QColor(Qt::white));
    // The second style replaces the first: half white over black gives 128, where two stacked
    // styles would stay white.
    GlassUI::apply_card(card, 0.5, 8);
    EXPECT_NEAR(render(window.get()).pixelColor(50, 50).red(), 128, 2);
    card->resize(40, 40);  // its new corner is rounded off again
    const QImage img = render(window.get());
    // The card now ends at pixel 49, so (49, 49) lies in its new rounded corner; a shape kept from
    // the 80 px size would fill it.
    EXPECT_EQ(img.pixelColor(49, 49), QColor(Qt::black));
    EXPECT_NEAR(img.pixelColor(45, 30).red(), 128, 2);
}

TEST(WidgetFxRendering, PanelShadowFallsOutsideItsRectangle) {
    auto window = std::make_unique<QWidget>();
    window->resize(300, 300);
    window->setAutoFillBackground(true);
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(200, 200, 200));
    window->setPalette(p);
    auto* panel = new QWidget(window.get());
    panel->setGeometry(50, 50, 200, 150);
    GlassUI::apply_panel(panel);
    window->show();

    EXPECT_EQ(panel->contentsMargins(), QMargins(4, 4, 4, 4));
    const QImage img = render(window.get());
    const int below = img.pixelColor(150, 205).red();  // 5 under the bottom edge
    EXPECT_LT(below, 190);
    EXPECT_EQ(img.pixelColor(150, 290).red(), 200);  // beyond the shadow's reach
    EXPECT_LT(img.pixelColor(150, 120).red(), 100);  // dark glass inside
}

namespace {
// Counts the paint events a widget receives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        // The filter sees events before the widget does; returning false passes them on, so
        // counting does not change what is drawn.
        return false;
    }
};
}  // namespace

TEST(WidgetFxRendering, KeptPicturesRedrawOnlyWhenSomethingInsideChanges) {
    auto window = black_window({300, 200});
    auto* below = new QWidget(window.get());
    below->setGeometry(window->rect());
    auto* panel = new QWidget(window.get());
    panel->setGeometry(20, 20, 200, 100);
    GlassUI::apply_card(panel, 0.5, 12);
    auto paint = [](QWidget* w, QColor c) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
    };
    auto* side = new QWidget(panel);
    side->setGeometry(10, 10, 60, 30);
    paint(side, Qt::green);
    // A plain widget in between puts this one two levels down, so a change has to be noticed
    // through a parent that has no look of its own.
    auto* deep = new QWidget(new QWidget(panel));
    deep->parentWidget()->setGeometry(10, 50, 180, 40);
    deep->setGeometry(20, 5, 40, 20);
    paint(deep, Qt::red);
    // Declared after the window, so the counters go first; Qt drops a destroyed filter object from
    // the widget it watched.
    PaintCount side_paints(side), deep_paints(deep), below_paints(below);
    window->show();
    QApplication::processEvents();

    // Kept or not, the picture is the same.
    const QImage direct = render(window.get());
    // The second argument lists children to leave out: below gets no effect object, the panel
    // does.
    WidgetFx::keep_pictures(window.get(), {below});
    ASSERT_TRUE(WidgetFx::find(panel) && WidgetFx::find(panel)->keeps_picture());
    EXPECT_FALSE(WidgetFx::find(below));
    window->repaint();
    EXPECT_EQ(render(window.get()), direct);

    // What moves underneath repaints alone.
    const int sides = side_paints.count, deeps = deep_paints.count, belows = below_paints.count;
    // Each repaint draws below with the panel over it, yet the panel's children get no paint event
    // because their kept picture is reused.
    for (int i = 0; i < 3; ++i) {
        below->update();
        window->repaint();
    }
    EXPECT_GT(below_paints.count, belows);
    EXPECT_EQ(side_paints.count, sides);
    EXPECT_EQ(deep_paints.count, deeps);

    // A change inside, however deep, shows at once; so does a move.
    paint(deep, Qt::blue);
    window->repaint();
    EXPECT_GT(deep_paints.count, deeps);
    // Offsets add up from panel to parent to deep: deep covers x 50 to 89 and y 75 to 94, and (60,
    // 85) is inside.
    EXPECT_EQ(render(window.get()).pixelColor(20 + 10 + 30, 20 + 50 + 15), QColor(Qt::blue));
    side->move(100, 10);
    window->repaint();
    const QImage moved = render(window.get());
    // Where side stood only the half-white card over black is left, 128; a stale picture would
    // still show green.
    EXPECT_EQ(moved.pixelColor(20 + 20, 20 + 20), QColor(128, 128, 128));
    EXPECT_EQ(moved.pixelColor(20 + 110, 20 + 20), QColor(Qt::green));
    WidgetFx::find(panel)->set_keep_picture(false);
    window->repaint();
    EXPECT_EQ(render(window.get()), moved);
}
