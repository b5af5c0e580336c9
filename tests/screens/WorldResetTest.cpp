/*
 * Presses the reset button on a whole game screen and checks, by running the engine for measured
 * stretches, what the reset wipes, what it rebuilds and what it leaves alone. A press raises a
 * cover, the world is replaced behind it, reset_ready fires, and the cover falls away again. The
 * tests close in on that moment from both sides: nothing is reset 5.5 game seconds after the
 * press, and everything is by 5.7. A counter fed by reset_ready tells them how many resets have
 * run.
 */
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/EventBanner.h"
#include "ui/HudRow.h"
#include "ui/RightPanel.h"
#include "view/WorldResetOverlay.h"
#include "view/WorldView.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/Settings.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;

// WorldScreen supplies the screen and its world `w`; as a base class it is built before the
// constructor body below, which already needs both.
class WorldReset : public ::testing::Test, public WorldScreen {
protected:
    WorldReset() {
        // A stopped timer cannot start diplomacy events of its own during the seconds the tests
        // run.
        game().diplomacy().timer().stop();
        QObject::connect(overlay(), &WorldResetOverlay::reset_ready, [this] { ++ready; });
    }
    WorldResetOverlay* overlay() { return screen->reset_overlay(); }
    void press_reset() { emit screen->right_panel()->reset_world_requested(); }
    QStringList cycle_lines() { return w.log().lines_starting(QStringLiteral("[轮回]")); }
    // Places a cell in the dimension that is current and stops its ticking, so the cell counts
    // stay exact while time runs. Returns null when the placement fails, which callers assert on.
    Country* spawn(GridPos c, Faction fid) {
        Country* cell = game().place_new_country_at(c, fid);
        if (cell) cell->tick_timer().stop();
        return cell;
    }
    int ready = 0;
};

}  // namespace

TEST_F(WorldReset, TheCoverRisesTheWorldEmptiesOnceAndTheNextCycleBegins) {
    Country* first = spawn({3, 3}, Faction::Diamond);
    ASSERT_NE(first, nullptr);
    // The id is read now because the cell itself does not survive the reset, while its nation is
    // looked up afterwards.
    const int nation = first->nation_id();
    ASSERT_EQ(grid().spawn_portal_pair({10, 10}, screen->structures_root()).size(), 2u);
    // Enough cells that the container closes holes while they leave.
    for (int x = 0; x < 40; ++x)
        for (int y = 30; y < 34; ++y) ASSERT_NE(spawn({x, y}, Faction::Coal), nullptr);
    ASSERT_NE(grid().spawn_piglin({3, 3}, screen->structures_root()), nullptr);
    // Land grown to x = -2 and a hole cut in the middle.
    grid().expand_cells({{-2, 0}, {-1, 0}});
    grid().remove_single_cell(20, 20);
    // The reset is pressed with the nether on show, so the later check for the overworld proves
    // that the reset switches back.
    grid().switch_dimension(NE);
    ASSERT_NE(spawn({4, 4}, Faction::Coal), nullptr);
    screen->_refresh_dimension_view();
    screen->current_mode = ToolMode::Erase;
    screen->brush_size = 3;
    w.settings().set_cycle_number(4);

    press_reset();
    EXPECT_TRUE(overlay()->is_running());
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_DOUBLE_EQ(overlay()->cover_opacity(), 0.0);
    // The nether's box at the start: its land did not grow.
    EXPECT_EQ(overlay()->cover_rect(), QRectF(0, 0, 40 * 32, 40 * 32));
    w.engine().run_for(0.6);
    EXPECT_DOUBLE_EQ(overlay()->cover_opacity(), 1.0);
    w.engine().run_for(2.4);
    // This press comes 3.0 s into the sequence. Had it restarted the wait, the reset would not
    // come by 5.7 s; had it counted as a second one, `ready` would pass 1.
    press_reset();  // a second press changes nothing
    w.engine().run_for(2.5);
    EXPECT_EQ(ready, 0);
    // Still the old world at 5.5 s: 1 diamond cell, 40 * 4 = 160 coal cells and 1 cell in the
    // nether make 162.
    EXPECT_EQ(screen->countries_root()->size(), 162u);

    w.engine().run_for(0.2);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(screen->countries_root()->size(), 0u);
    EXPECT_EQ(screen->structures_root()->size(), 0u);
    EXPECT_TRUE(grid().get_all_portal_nodes().empty());
    EXPECT_FALSE(game().nations().is_registered(nation));
    // Nation numbering starts over, so the new world hands out id 0 first.
    EXPECT_EQ(game().nations().next_nation_id(), 0);
    EXPECT_EQ(grid().current_dimension(), OW);
    // The overworld's box, moved to the origin, holes filled.
    EXPECT_EQ(grid().min_x(), 0);
    EXPECT_EQ(grid().min_y(), 0);
    // The old columns ran from -2 to 39, which is 42; the rows stayed 0 to 39. Only row 0 had been
    // extended, yet the whole box is land now, as the corner {41, 39} shows.
    EXPECT_EQ(grid().grid_width(), 42);
    EXPECT_EQ(grid().grid_height(), 40);
    EXPECT_TRUE(grid().is_valid_cell({41, 39}));
    EXPECT_TRUE(grid().is_valid_cell({20, 20}));
    // Both dimensions get the same land, although the nether was 40 x 40 before.
    EXPECT_EQ(grid().get_valid_cells_for_dim(NE).size(), 42u * 40u);
    EXPECT_EQ(w.settings().cycle_number(), 5);
    EXPECT_EQ(screen->_top_left_row->cycle_edit()->text(), "5");
    EXPECT_EQ(screen->_top_left_row->dimension_label()->text(), "🌍 主世界");
    EXPECT_EQ(cycle_lines(), QStringList{"[轮回] 世界已重置,进入第5次轮回"});
    // The limits fit the new land.
    EXPECT_EQ(screen->world_view()->camera().limits().right(), std::trunc(43 * 32 + 0.65 * 1280 + 240));
    // The tools stay as they were.
    EXPECT_EQ(screen->current_mode, ToolMode::Erase);
    EXPECT_EQ(screen->brush_size, 3);

    // The cover falls away from the new world and the sequence ends.
    EXPECT_TRUE(overlay()->isVisible());
    w.engine().run_for(0.65);
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_FALSE(overlay()->is_running());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(w.settings().cycle_number(), 5);

    // The next press starts a new sequence with one reset of its own.
    press_reset();
    w.engine().run_for(6.3);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(w.settings().cycle_number(), 6);
}

// Times passed to run_for are before scaling: at speed 2.0, 2.75 s make 5.5 game seconds, just
// short of the reset, and 0.1 s more make 5.7.
TEST_F(WorldReset, TheCoverKeepsGameTimeItHoldsWhilePausedAndHurriesWithTheSpeedBar) {
    w.engine().set_time_scale(2.0);
    press_reset();
    w.engine().run_for(2.75);
    EXPECT_EQ(ready, 0);
    w.engine().run_for(0.1);
    EXPECT_EQ(ready, 1);

    // Two game seconds let the first cover finish falling; a press during a running sequence would
    // be ignored.
    w.engine().run_for(1.0);
    press_reset();
    w.engine().set_paused(true);
    // Paused time does not count at all: the cover has not even begun to rise, and after the pause
    // the full 2.85 s (5.7 game seconds) are still needed.
    w.engine().run_for(20.0);
    EXPECT_EQ(ready, 1);
    EXPECT_DOUBLE_EQ(overlay()->cover_opacity(), 0.0);
    w.engine().set_paused(false);
    w.engine().run_for(2.85);
    EXPECT_EQ(ready, 2);
}

TEST_F(WorldReset, AResetInPlayModeEndsPlayMode) {
    Country* mine = spawn({5, 5}, Faction::Iron);
    ASSERT_NE(mine, nullptr);
    game().player().enter(mine->nation_id());
    ASSERT_TRUE(game().player().active());
    press_reset();
    w.engine().run_for(5.7);
    EXPECT_FALSE(game().player().active());
    EXPECT_EQ(game().player().nation(), -1);
}

TEST_F(WorldReset, TheOldWorldsNewsLeavesWithIt) {
    auto* banner = screen->findChild<EventBanner*>();
    ASSERT_NE(banner, nullptr);
    for (int pairs = 1; pairs <= 4; ++pairs) publish(WorldEvent::portals_cleared(pairs));
    press_reset();
    w.engine().run_for(5.7);
    // Without a finished reset the checks below would say nothing about it, so the test stops here
    // if none came.
    ASSERT_EQ(ready, 1);
    EXPECT_EQ(banner->queued(), 0);
    EXPECT_FALSE(banner->showing());
    EXPECT_EQ(banner->current_banner(), nullptr);
    // Looks past the banner's own bookkeeping for widgets of the old world that might still be on
    // the screen.
    for (QWidget* b : screen->findChildren<QWidget*>("event_banner")) EXPECT_FALSE(b->isVisible());

    // The new world's first news shows at once and stays its full time.
    publish(WorldEvent::portals_cleared(9));
    ASSERT_NE(banner->current_banner(), nullptr);
    const QPointer<QWidget> fresh = banner->current_banner();
    EXPECT_EQ(fresh->findChild<QLabel*>("event_banner_text")->text(),
              QStringLiteral("🌀 清除了地图上全部传送门(共9对)"));
    w.engine().run_for(EventBanner::DISPLAY_TIME - 0.1);
    EXPECT_EQ(banner->current_banner(), fresh.data());
    // Now 0.4 s past the display time, so the banner must have gone.
    w.engine().run_for(0.5);
    EXPECT_FALSE(banner->showing());
}
