/*
 * Clicks the buttons of a time control bar and checks what follows: the engine's time scale, which
 * button is checked and accented, the click sound, the pulse and the bar's place on the screen.
 * The fixture shares one engine between the bar, the UI services and the world, so a press can be
 * traced from the button through the time scale to a cell's population. Tests move time themselves
 * by stepping the world or advancing the engine, with the bar's factor applied to the world but
 * not to real time.
 */
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "screens/ScreenFixture.h"
#include "ui/GlassUI.h"
#include "ui/TimeControlBar.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"

namespace {

// A speed bar on a shown 1280 x 800 screen over a one-cell world, so a cell
// only ever grows and never spreads.
class SpeedBar : public ::testing::Test {
protected:
    SpeedBar() : w(1) {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        screen.resize(1280, 800);
        bar = new TimeControlBar(w.engine(), *ui, &screen);
        screen.show();
    }

    QPushButton* button(int i) { return bar->buttons()[static_cast<std::size_t>(i)]; }
    // Compares whole styles, so the two numbers here must match those the bar uses for its pressed
    // button.
    bool accent(int i) { return GlassUI::button_look(button(i)).normal == GlassUI::accent_button_stylebox(0.92, 12); }
    // A widget that has no effect attached counts as resting at its natural size.
    double scale(QWidget* widget) {
        const WidgetFx* fx = WidgetFx::find(widget);
        return fx ? fx->scale_x() : 1.0;
    }
    // childAt() on the screen takes screen coordinates, while a button's rect is in its own.
    QPoint centre_of(QWidget* widget) { return widget->mapTo(&screen, widget->rect().center()); }

    // Members are destroyed in reverse order: screen goes before ui, sounds and w, and takes its
    // child bar along. The bar resets the time scale when it dies, so the engine in w must still
    // exist then.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget screen;
    TimeControlBar* bar = nullptr;
};

}  // namespace

TEST_F(SpeedBar, StartsAtNormalSpeedWithOneTimesPressed) {
    // Set away from normal first, so the 1.0 below can only come from building a second bar.
    w.engine().set_time_scale(8.0);
    auto second = std::make_unique<TimeControlBar>(w.engine(), *ui, &screen);
    EXPECT_EQ(w.engine().time_scale(), 1.0);

    // This order is what the index of button(i) means in the other tests: 0 stops, 1 is normal
    // speed, 5 is sixteen times.
    const std::vector<QString> labels = {"❚❚", "1×", "2×", "4×", "8×", "16×"};
    ASSERT_EQ(second->buttons().size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QPushButton* b = second->buttons()[i];
        EXPECT_EQ(b->text(), labels[i]);
        EXPECT_TRUE(b->isCheckable());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_GE(b->minimumWidth(), 42);
        EXPECT_GE(b->minimumHeight(), 38);
        EXPECT_EQ(b->isChecked(), i == 1) << i;
    }
    EXPECT_EQ(second->selected(), 1);
}

TEST_F(SpeedBar, EachButtonSetsItsFactorAndTakesTheAccent) {
    const std::vector<double> factors = {0.0, 1.0, 2.0, 4.0, 8.0, 16.0};
    // Starts away from button 1, which is already pressed, and never repeats a button, so every
    // click is a real change.
    for (int i : {5, 0, 3, 2, 4, 1}) {
        const int clicks = sounds.count("click.wav");
        button(i)->click();
        EXPECT_EQ(w.engine().time_scale(), factors[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(sounds.count("click.wav"), clicks + 1);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(button(j)->isChecked(), j == i) << i << " " << j;
            EXPECT_EQ(accent(j), j == i) << i << " " << j;
        }
    }
}

TEST_F(SpeedBar, StopFreezesTheWorldWhileTheButtonsStillAnswer) {
    Country* cell = w.spawn({0, 0}, Faction::Diamond);
    ASSERT_NE(cell, nullptr);
    // Just past the first two-second tick, so growth has begun before the stop.
    w.step(2.1);
    const double pop = cell->population();
    const double sim = w.game().clock().ms();
    const double game_time = w.engine().game_time();

    button(0)->click();
    // Ten seconds would hold five ticks at normal speed; at factor 0 the values must stay exactly
    // equal.
    w.step(10.0);
    EXPECT_EQ(cell->population(), pop);
    EXPECT_EQ(w.game().clock().ms(), sim);
    EXPECT_EQ(w.engine().game_time(), game_time);

    button(1)->click();
    EXPECT_EQ(w.engine().time_scale(), 1.0);
    w.step(2.0);
    EXPECT_GT(cell->population(), pop);
}

TEST_F(SpeedBar, SixteenTimesBringsATwoSecondTickEveryEighthOfASecond) {
    Country* cell = w.spawn({0, 0}, Faction::Diamond);
    ASSERT_NE(cell, nullptr);
    button(5)->click();
    std::vector<double> ticks;
    double last = cell->population();
    // One real second in 60 frames. A tick every 2 / 16 = 0.125 s gives about eight, and the check
    // below asks for seven to allow for where the first falls.
    for (int frame = 0; frame < 60; ++frame) {
        w.engine().advance(1.0 / 60.0);
        if (cell->population() != last) ticks.push_back(w.engine().real_time());
        last = cell->population();
    }
    ASSERT_GE(ticks.size(), 7u);
    // A tick is only noticed at the end of a frame. 0.125 s is 7.5 frames, so gaps come out as 7
    // or 8 frames and may be off by up to one frame.
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.125, 1.0 / 60.0 + 1e-9);
}

TEST_F(SpeedBar, PressingThePressedButtonKeepsItAndPulsesAgain) {
    // A checkable button on its own would switch off when clicked again; here one speed must stay
    // chosen.
    button(1)->click();
    EXPECT_TRUE(button(1)->isChecked());
    EXPECT_TRUE(accent(1));
    w.engine().advance(0.1);
    EXPECT_GT(scale(button(1)), 1.05);
    w.engine().run_for(0.5);
    EXPECT_NEAR(scale(button(1)), 1.0, 1e-6);
}

TEST_F(SpeedBar, LeavingAtEightTimesGivesTheNextWorldNormalSpeed) {
    button(4)->click();
    EXPECT_EQ(w.engine().time_scale(), 8.0);
    // Deleting a child also takes it off the screen's list, so the screen won't delete it twice.
    // The pointer is stale until it is set again below, and button() and accent() go through it.
    delete bar;
    EXPECT_EQ(w.engine().time_scale(), 1.0);

    bar = new TimeControlBar(w.engine(), *ui, &screen);
    EXPECT_EQ(w.engine().time_scale(), 1.0);
    EXPECT_TRUE(button(1)->isChecked());
    EXPECT_TRUE(accent(1));
}

TEST_F(SpeedBar, SitsAtTheBottomCentreAndLetsThePointerThroughElsewhere) {
    w.engine().run_for(0.4);
    const QRect panel = bar->panel()->geometry();
    // QRect::center() rounds to whole pixels, so the half-pixel tolerance needs the QRectF centre.
    EXPECT_NEAR(QRectF(panel).center().x(), 640, 0.5);
    EXPECT_GE(panel.top(), 800 - TimeControlBar::BAND_TOP);
    EXPECT_LE(panel.bottom(), 800 - TimeControlBar::BAND_BOTTOM);
    EXPECT_EQ(screen.childAt(centre_of(button(3))), button(3));
    EXPECT_EQ(screen.childAt(QPoint(640, 400)), nullptr);
    // Level with the bar but left of its panel: the strip beside the buttons must not catch the
    // pointer either.
    EXPECT_EQ(screen.childAt(QPoint(20, 780)), nullptr);

    // The bar keeps its place when the screen changes size.
    screen.resize(1000, 600);
    EXPECT_NEAR(QRectF(bar->panel()->geometry()).center().x(), 500, 0.5);
    EXPECT_LE(bar->panel()->geometry().bottom(), 600 - TimeControlBar::BAND_BOTTOM);
    EXPECT_EQ(screen.childAt(centre_of(button(0))), button(0));
}
