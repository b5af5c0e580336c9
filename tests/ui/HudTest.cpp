/*
 * Checks the row of badges in the top left corner and the rain tint on a complete world screen.
 * The fixture is both a test and a WorldScreen, so tests reach the world, the grid and the screen
 * directly. Animations are observed by running the engine for part of their time and then past
 * their end. Input is sent as Qt events to the widget that would receive it, which is how the
 * tests tell badges that pass clicks on from one that keeps them.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/HudRow.h"
#include "ui/WidgetFx.h"
#include "view/WorldView.h"
#include "world/Settings.h"
#include "world/Tunables.h"
#include "world/Weather.h"

namespace {

class Hud : public ::testing::Test, public WorldScreen {
protected:
    HudRow& row() { return *screen->_top_left_row; }
    Settings& settings() { return w.settings(); }
    // A widget without an effect counts as unscaled.
    double scale_of(QWidget* wdg) {
        WidgetFx* fx = WidgetFx::find(wdg);
        return fx ? fx->scale_x() : 1.0;
    }
    double tint() { return WidgetFx::of(screen->_rain_overlay)->opacity(); }
    // Takes the focus first, so that a test can see Return give it up again. The text is set whole
    // rather than typed key by key.
    void type_and_enter(const QString& text) {
        QLineEdit* e = row().cycle_edit();
        e->setFocus();
        e->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(e, &press);
    }
    // A left click at a screen point, delivered as the window would: to the
    // topmost widget there that takes the pointer.
    void click_screen(QPoint p) {
        // childAt() passes over hidden widgets and those transparent for the mouse, so a badge
        // that lets clicks through is not the target. Where no child takes the point, the screen
        // itself gets the click.
        QWidget* target = screen->childAt(p);
        if (!target) target = screen.get();
        const QPointF local = target->mapFrom(screen.get(), QPointF(p));
        // The press lists the left button as held and the release lists none, as Qt reports real
        // clicks.
        send_mouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        send_mouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    }
    QPoint centre_of(QWidget* wdg) { return wdg->mapTo(screen.get(), wdg->rect().center()); }
    GridPos cell_under(QPoint p) {
        return GridManager::world_to_grid(screen->world_view()->screen_to_world(QPointF(p)));
    }
};

}  // namespace

TEST_F(Hud, TheRowSitsInTheCornerWithTheCycleWeatherAndDimension) {
    const QPoint corner = row().cycle_badge()->mapTo(screen.get(), QPoint(0, 0));
    EXPECT_EQ(corner, QPoint(HudRow::MARGIN, HudRow::MARGIN));
    // QRect::right() is the last column inside the rectangle, hence the extra 1. A badge at 0 with
    // width 100 has its right at 99, and a neighbour at 108 gives 108 - 99 - 1 = 8.
    const int gap = row().weather_badge()->x() - row().cycle_badge()->geometry().right() - 1;
    EXPECT_EQ(gap, HudRow::GAP);
    EXPECT_EQ(row().cycle_edit()->text(), "1");
    EXPECT_EQ(row().cycle_edit()->maxLength(), 6);
    EXPECT_EQ(row().weather_label()->text(), "☀ 晴朗");
    EXPECT_TRUE(row().weather_badge()->toolTip().isEmpty());
    EXPECT_EQ(row().dimension_label()->text(), "🌍 主世界");
    // Badges come in over 0.32 s; the weather text pulses once at start-up.
    EXPECT_LT(WidgetFx::of(row().cycle_badge())->opacity(), 1.0);
    w.engine().run_for(0.1);
    EXPECT_GT(scale_of(row().weather_label()), 1.05);
    // Half a second has now passed in all, longer than the fade and the pulse.
    w.engine().run_for(0.4);
    EXPECT_DOUBLE_EQ(WidgetFx::of(row().dimension_badge())->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(scale_of(row().weather_label()), 1.0);
}

TEST_F(Hud, TheCycleFieldNeverHoldsLessThanOne) {
    // A stray letter is skipped, so 3x5 gives 35, but a decimal point ends the number: 12.9 gives
    // 12, not 129. Zero, negative and unreadable input ends at 1.
    const struct {
        const char* typed;
        int value;
    } cases[] = {{"42", 42}, {"0", 1}, {"abc", 1}, {"-7", 1}, {"3x5", 35}, {"12.9", 12}};
    for (const auto& c : cases) {
        type_and_enter(QString::fromUtf8(c.typed));
        EXPECT_EQ(settings().cycle_number(), c.value) << c.typed;
        EXPECT_EQ(row().cycle_edit()->text(), QString::number(c.value)) << c.typed;
        EXPECT_FALSE(row().cycle_edit()->hasFocus());
    }
    // Leaving the field submits too.
    row().cycle_edit()->setText("8");
    // Emits the signal a line edit sends when it loses the focus, without moving the focus.
    emit row().cycle_edit()->editingFinished();
    EXPECT_EQ(settings().cycle_number(), 8);
    // Any other source of the number shows in the field.
    settings().set_cycle_number(77);
    EXPECT_EQ(row().cycle_edit()->text(), "77");
}

TEST_F(Hud, RainTintsTheScreenAndTheWeatherBadgeFollows) {
    // Lets the start-up fade and pulse finish, so that the scales measured below belong to the
    // rain alone.
    w.engine().run_for(1.0);
    ASSERT_TRUE(w.services().weather().try_trigger_rain(true));
    EXPECT_EQ(row().weather_label()->text(), "🌧 下雨中");
    EXPECT_EQ(row().weather_badge()->toolTip(), HudRow::rain_tooltip());
    // The longer text fits at once, before any event is handled.
    EXPECT_GE(row().weather_label()->width(), row().weather_label()->sizeHint().width());
    w.engine().run_for(0.12);
    EXPECT_NEAR(scale_of(row().weather_label()), 1.15, 0.01);
    // At 0.42 s the pulse is over but the tint is still rising; another 0.5 s brings it to its
    // full strength.
    w.engine().run_for(0.3);
    EXPECT_DOUBLE_EQ(scale_of(row().weather_label()), 1.0);
    EXPECT_LT(tint(), HudRow::RAIN_TINT_ALPHA);
    w.engine().run_for(0.5);
    EXPECT_DOUBLE_EQ(tint(), HudRow::RAIN_TINT_ALPHA);

    // Dry again after the rain's ten seconds.
    w.engine().run_for(tune::weather::RAIN_DURATION);
    EXPECT_EQ(row().weather_label()->text(), "☀ 晴朗");
    EXPECT_TRUE(row().weather_badge()->toolTip().isEmpty());
    EXPECT_DOUBLE_EQ(tint(), 0.0);
}

TEST_F(Hud, TheTintAndTheDimensionBadgeLetClicksThroughTheWeatherBadgeDoesNot) {
    w.engine().run_for(1.0);
    // Rain is on so that the tint lies over the screen during both clicks and has to let them
    // through.
    w.services().weather().try_trigger_rain(true);
    w.engine().run_for(1.0);
    // Zoomed in so the badges lie over land.
    screen->world_view()->camera().set_zoom(3.0);
    screen->world_view()->camera().set_position(QPointF(300, 250));

    const QPoint dim = centre_of(row().dimension_badge());
    const GridPos under_dim = cell_under(dim);
    // Without land under the badge the click could not place a cell, and the check would say
    // nothing about the badge.
    ASSERT_TRUE(grid().is_valid_cell(under_dim));
    click_screen(dim);
    EXPECT_NE(grid().get_cell(under_dim), nullptr);

    w.engine().advance(1.0);
    const QPoint weather = centre_of(row().weather_badge());
    const GridPos under_weather = cell_under(weather);
    ASSERT_TRUE(grid().is_valid_cell(under_weather));
    click_screen(weather);
    // The cell was valid, so its staying empty shows that the weather badge kept the click.
    EXPECT_EQ(grid().get_cell(under_weather), nullptr);
}

TEST_F(Hud, TheDimensionBadgeNamesEachDimension) {
    // The text comes from a static function, so no dimension has to be entered to check it.
    EXPECT_EQ(HudRow::dimension_text(GridManager::DIM_OVERWORLD), "🌍 主世界");
    EXPECT_EQ(HudRow::dimension_text(GridManager::DIM_NETHER), "🔥 地狱");
    EXPECT_EQ(HudRow::dimension_text(GridManager::DIM_END), "🌌 末地");
}
