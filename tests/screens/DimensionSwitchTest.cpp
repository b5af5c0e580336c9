/*
 * Walks the player through portals by clicking grid squares and checks what follows: the fade and
 * its colour, the moment the grid changes dimension, the badge, the travel log, and what the view
 * draws and how far its camera may go. With a window attached, the switch waits for the middle of
 * the fade, so the tests step the engine to either side of it; without one it is done within the
 * click.
 */
#include <QLabel>

#include <cmath>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/HudRow.h"
#include "ui/SceneTransition.h"
#include "ui/WidgetFx.h"
#include "view/WorldView.h"
#include "world/Country.h"
#include "world/Portal.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
constexpr int EN = GridManager::DIM_END;

// The world screen in a window the transition covers, as in the game.
class DimensionSwitch : public ::testing::Test, public WorldScreen {
protected:
    DimensionSwitch() {
        // Diplomacy is stopped so that it cannot change the world while the engine runs.
        game().diplomacy().timer().stop();
        ui->transition().attach(&host, scenes.get());
    }
    SceneTransition& fade() { return ui->transition(); }
    void click(GridPos c) {
        w.engine().advance(1.0);
        // Squares are 32 units wide and the 16 aims at the middle: {6, 6} becomes (208, 208).
        screen->_handle_click(QPointF(c.x * 32 + 16, c.y * 32 + 16));
    }
    QString badge() { return screen->_top_left_row->dimension_label()->text(); }
    double badge_scale() {
        WidgetFx* fx = WidgetFx::find(screen->_top_left_row->dimension_label());
        // A badge without an effect is drawn at its normal size, so it counts as 1.0.
        return fx ? fx->scale_x() : 1.0;
    }
    QStringList travel_lines() { return w.log().lines_starting(QStringLiteral("[传送门] 玩家踏入传送门")); }
    QRgb pixel_at(GridPos c) {
        WorldView* v = screen->world_view();
        // Goes through the camera, so the same grid square is found even after the limits or the
        // view have moved.
        const QPointF p = v->camera().world_to_screen(QPointF(c.x * 32 + 16, c.y * 32 + 16));
        return v->render_image().pixel(p.toPoint());
    }
};

}  // namespace

TEST_F(DimensionSwitch, ThePortalFadesSwitchesAtTheMidpointAndIgnoresASecondClick) {
    ASSERT_EQ(grid().spawn_portal_pair({5, 5}, screen->structures_root()).size(), 2u);
    w.engine().run_for(1.0);
    click({6, 6});
    EXPECT_TRUE(screen->_switching_dimension);
    EXPECT_TRUE(fade().is_running());
    EXPECT_EQ(fade().colour().rgb(), QColor::fromRgbF(0.08f, 0.0f, 0.14f).rgb());
    // The second click comes while the screen is still fading.
    screen->_handle_click(QPointF(6 * 32 + 16, 7 * 32 + 16));
    // The second click skips click(), which would first let a whole second of the fade pass. A
    // single travel line shows that it was ignored.
    EXPECT_EQ(travel_lines(), QStringList{"[传送门] 玩家踏入传送门,准备传送到地狱"});
    EXPECT_EQ(grid().current_dimension(), OW);

    // The switch must fall between 0.35 s and 0.45 s after the click; these two steps close in on
    // it.
    w.engine().run_for(0.35);
    EXPECT_EQ(grid().current_dimension(), OW);
    EXPECT_EQ(badge(), "🌍 主世界");
    w.engine().run_for(0.1);
    EXPECT_EQ(grid().current_dimension(), NE);
    EXPECT_EQ(badge(), "🔥 地狱");
    EXPECT_TRUE(screen->_switching_dimension);
    // The badge pulses as it is set.
    w.engine().run_for(0.1);
    EXPECT_GT(badge_scale(), 1.05);
    w.engine().run_for(0.5);
    EXPECT_FALSE(screen->_switching_dimension);
    EXPECT_FALSE(fade().is_running());
    EXPECT_EQ(travel_lines().size(), 1);

    // And back: black, to the overworld.
    click({6, 6});
    EXPECT_EQ(fade().colour(), QColor(Qt::black));
    w.engine().run_for(1.0);
    EXPECT_EQ(grid().current_dimension(), OW);
    EXPECT_EQ(badge(), "🌍 主世界");
}

TEST_F(DimensionSwitch, TheEndHasOnlyEndPortalsAndTheyAllLeadHome) {
    ASSERT_EQ(grid().spawn_portal_pair({5, 5}, screen->structures_root()).size(), 2u);
    ASSERT_EQ(grid().spawn_end_portal_pair({20, 5}, screen->structures_root()).size(), 2u);
    click({22, 7});
    EXPECT_EQ(fade().colour().rgb(), QColor::fromRgbF(0.01f, 0.01f, 0.03f).rgb());
    w.engine().run_for(1.0);
    ASSERT_EQ(grid().current_dimension(), EN);
    EXPECT_EQ(badge(), "🌌 末地");
    // No nether portal stands in the end: its square is plain land here.
    EXPECT_EQ(grid().get_structure(6, 6), nullptr);
    click({6, 6});
    // With no portal there, the click does what it does on any land: it places a Diamond cell.
    EXPECT_EQ(grid().get_cell(6, 6)->faction(), Faction::Diamond);
    click({21, 6});
    w.engine().run_for(1.0);
    EXPECT_EQ(grid().current_dimension(), OW);
    EXPECT_EQ(travel_lines().last(), "[传送门] 玩家踏入传送门,准备传送到主世界");
}

TEST_F(DimensionSwitch, TheOtherDimensionIsDrawnAndItsLandSetsTheCameraLimits) {
    ASSERT_EQ(grid().spawn_portal_pair({5, 5}, screen->structures_root()).size(), 2u);
    // The nether's land reaches further out than the overworld's.
    grid().switch_dimension(NE);
    // Land is added to the current dimension, hence the switch there and back around this call.
    grid().expand_cells({{60, 20}});
    grid().switch_dimension(OW);
    Country* home = game().place_new_country_at({20, 20}, Faction::Diamond);
    ASSERT_NE(home, nullptr);
    // A ticking country could change the squares whose colours are compared below.
    home->tick_timer().stop();
    // The grid was changed directly, not through a portal, so the view has to be refreshed by
    // hand.
    screen->_refresh_dimension_view();
    // 832 + 240 = 1072, so the right limit is 41 * 32 + 1072 = 2384 here and 61 * 32 + 32 + 1072 =
    // 3056 in the nether.
    const double pad = 0.65 * 1280 + 240;
    EXPECT_EQ(screen->world_view()->camera().limits().right(), std::trunc(41 * 32 + pad));
    const QRgb cell_before = pixel_at({20, 20});
    const QRgb ground_before = pixel_at({30, 30});

    click({6, 6});
    w.engine().run_for(1.0);
    ASSERT_EQ(grid().current_dimension(), NE);
    EXPECT_EQ(screen->world_view()->camera().limits().right(), std::trunc(61 * 32 + 32 + pad));
    // Nether ground where the overworld's grass was, and no overworld cell on it.
    EXPECT_NE(pixel_at({30, 30}), ground_before);
    const QRgb nether_square = pixel_at({20, 20});
    EXPECT_NE(nether_square, cell_before);
    home->die();
    // The overworld country has died, yet the pixel stays the same, so the nether square was not
    // showing its cell.
    EXPECT_EQ(pixel_at({20, 20}), nether_square);
}

TEST_F(DimensionSwitch, WithoutAWindowToCoverTheViewGoesAtOnce) {
    // Undoes the attach of the constructor. No time is run after the click, so all of the switch
    // must happen inside it.
    ui->transition().attach(nullptr, nullptr);
    ASSERT_EQ(grid().spawn_portal_pair({5, 5}, screen->structures_root()).size(), 2u);
    click({6, 6});
    EXPECT_EQ(grid().current_dimension(), NE);
    EXPECT_FALSE(screen->_switching_dimension);
    EXPECT_EQ(badge(), "🔥 地狱");
}
