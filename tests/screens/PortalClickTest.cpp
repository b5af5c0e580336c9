/*
 * Plays the world screen through simulated clicks and direct handler calls, then checks what the
 * log tells the player and which dimension the grid shows. The fixture is itself a world screen:
 * click() picks a tool, lets time pass and presses a cell, while new_lines() hands back what was
 * logged since it was last called. That read position is shared by a whole test, so an exact
 * comparison needs earlier output to have been read or dropped first.
 */
#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "world/Country.h"
#include "world/Piglin.h"
#include "world/Portal.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
constexpr int EN = GridManager::DIM_END;

class PortalClicks : public ::testing::Test, public WorldScreen {
protected:
    // click() lets a second pass each time; with this timer stopped, that second cannot bring in
    // diplomacy that the exact log comparisons do not expect.
    PortalClicks() { game().diplomacy().timer().stop(); }
    // A click on the centre of a cell with the given tool, well apart from
    // any earlier click.
    void click(GridPos c, ToolMode mode = ToolMode::Place) {
        screen->current_mode = mode;
        w.engine().advance(1.0);
        // Cells are 32 pixels wide and 16 more reaches the middle, so cell (5, 5) is pressed at
        // (176, 176).
        screen->_handle_click(QPointF(c.x * 32 + 16, c.y * 32 + 16));
    }
    QStringList lines(const char* prefix) { return w.log().lines_starting(QString::fromUtf8(prefix)); }
    // seen_ counts the lines already handed out: with 3 seen and 5 in the log, the last two come
    // back and seen_ becomes 5. Calling it and dropping the result skips the output of the setup.
    // This relies on the log only growing.
    QStringList new_lines() {
        const QStringList all = w.log().lines();
        const QStringList out = all.mid(seen_);
        seen_ = static_cast<int>(all.size());
        return out;
    }
    int seen_ = 0;
};

}  // namespace

TEST_F(PortalClicks, TheScreenPlacesIntoTheWorldsStructures) {
    // Checked first because two null roots would also compare equal below.
    ASSERT_NE(screen->structures_root(), nullptr);
    EXPECT_EQ(game().cells().structures_root(), screen->structures_root());
}

TEST_F(PortalClicks, PlacingPortalsLogsSuccessOrRefusal) {
    click({5, 5}, ToolMode::NetherPortal);
    EXPECT_EQ(new_lines(), QStringList{"[地狱] 在(5, 5) 放置了一个4×5的地狱传送门,已在主世界与地狱两侧同步开通"});
    // An inner cell in a portal tool places (and is refused) rather than travels.
    click({6, 6}, ToolMode::NetherPortal);
    EXPECT_EQ(new_lines(), QStringList{"[地狱] 传送门放不下:范围内有别的国家或结构挡着"});
    click({20, 5}, ToolMode::EndPortal);
    EXPECT_EQ(new_lines(), QStringList{"[末地] 在(20, 5) 放置了一个5×5的末地传送门,已在主世界与末地两侧同步开通"});
    ASSERT_NE(game().place_new_country_at({30, 30}, Faction::Coal), nullptr);
    // A 5×5 portal from (27, 27) reaches (31, 31) and would cover the country at (30, 30).
    click({27, 27}, ToolMode::EndPortal);
    EXPECT_EQ(new_lines(), QStringList{"[末地] 传送门放不下:范围内有别的国家或结构挡着"});
    EXPECT_EQ(grid().current_dimension(), OW);
    // Two portals stood up, each with a half in two dimensions, which makes four nodes; the two
    // refusals left nothing behind.
    EXPECT_EQ(grid().get_all_portal_nodes().size(), 4u);
}

TEST_F(PortalClicks, AnInnerCellCarriesTheViewAcrossAndAFrameCellDoesNothing) {
    ASSERT_EQ(grid().spawn_portal_pair({5, 5}, screen->structures_root()).size(), 2u);
    ASSERT_EQ(grid().spawn_end_portal_pair({20, 5}, screen->structures_root()).size(), 2u);
    new_lines();

    click({5, 6});  // frame
    EXPECT_EQ(grid().current_dimension(), OW);
    EXPECT_TRUE(new_lines().isEmpty());
    // The click used the Place tool, so an empty cell shows that no country was founded on the
    // frame.
    EXPECT_EQ(grid().get_cell(5, 6), nullptr);

    click({6, 6});
    EXPECT_EQ(grid().current_dimension(), NE);
    EXPECT_EQ(new_lines(), QStringList{"[传送门] 玩家踏入传送门,准备传送到地狱"});
    // Were the flag still set after the journey, the next click would be ignored and the view
    // would be stuck in the nether.
    EXPECT_FALSE(screen->_switching_dimension);
    // The end portal has no half in the nether.
    click({22, 7});
    EXPECT_EQ(grid().current_dimension(), NE);
    click({6, 8});
    EXPECT_EQ(grid().current_dimension(), OW);
    // Only the last line is compared, because this read also takes in whatever the click on (22,
    // 7) logged.
    EXPECT_EQ(new_lines().last(), "[传送门] 玩家踏入传送门,准备传送到主世界");

    click({22, 7});
    EXPECT_EQ(grid().current_dimension(), EN);
    click({21, 6});
    EXPECT_EQ(grid().current_dimension(), OW);
    EXPECT_EQ(new_lines(),
              (QStringList{"[传送门] 玩家踏入传送门,准备传送到末地", "[传送门] 玩家踏入传送门,准备传送到主世界"}));

    // A click while a transition runs is taken and ignored.
    screen->_switching_dimension = true;
    click({6, 6});
    EXPECT_EQ(grid().current_dimension(), OW);
    EXPECT_TRUE(new_lines().isEmpty());
}

TEST_F(PortalClicks, PiglinsGoOnNationCellsAndInPlayModeOnlyOnThePlayersOwn) {
    const QString sandbox_refusal = "[猪灵] 这里放不了猪灵:得点一块已经有国家的地块,而且这一格不能已经有猪灵了";
    const QString play_refusal = "[猪灵] 这里放不了猪灵:游玩模式下只能摆在自己的领土上,而且这一格不能已经有猪灵了";
    Country* mine = game().place_new_country_at({3, 3}, Faction::Diamond);
    Country* theirs = game().place_new_country_at({10, 10}, Faction::Coal);
    ASSERT_TRUE(mine && theirs);
    // Stopped so that neither country acts by itself during the seconds that click() lets pass.
    mine->tick_timer().stop();
    theirs->tick_timer().stop();
    new_lines();

    click({20, 20}, ToolMode::Piglin);
    EXPECT_EQ(new_lines(), QStringList{sandbox_refusal});
    click({10, 10}, ToolMode::Piglin);
    EXPECT_EQ(new_lines(), QStringList{"[猪灵] 在(10, 10) 摆放了一只独立猪灵"});
    // The same cell is refused now because it already holds a piglin, not for want of a nation.
    click({10, 10}, ToolMode::Piglin);
    EXPECT_EQ(new_lines(), QStringList{sandbox_refusal});

    game().player().enter(mine->nation_id());
    new_lines();
    theirs->die();
    // A fresh cell without a piglin, so ownership is the one reason left for the refusal. The
    // pointer is replaced because the old country has died.
    theirs = game().place_new_country_at({11, 10}, Faction::Coal);
    ASSERT_NE(theirs, nullptr);
    theirs->tick_timer().stop();
    click({11, 10}, ToolMode::Piglin);
    EXPECT_EQ(new_lines(), QStringList{play_refusal});
    click({3, 3}, ToolMode::Piglin);
    EXPECT_EQ(new_lines(), QStringList{"[猪灵] 在(3, 3) 摆放了一只独立猪灵"});
    // The piglins on (10, 10) and (3, 3): the first outlasts the country it was placed on.
    EXPECT_EQ(grid().collect_piglin_positions().size(), 2u);
}

TEST_F(PortalClicks, ClearingPortalsReportsThePairsAndLeavesThePortalTool) {
    // Starts at -1, so a signal carrying 0 could still be told from no signal at all.
    int reported = -1;
    QObject::connect(&game(), &GameManager::portals_cleared, [&](int n) { reported = n; });
    screen->current_mode = ToolMode::EndPortal;
    screen->_clear_portals();
    EXPECT_EQ(screen->current_mode, ToolMode::Place);
    EXPECT_EQ(new_lines(), QStringList{"[传送门] 当前地图上没有任何传送门,无需清除"});
    EXPECT_EQ(reported, -1);

    grid().spawn_portal_pair({5, 5}, screen->structures_root());
    grid().spawn_end_portal_pair({20, 5}, screen->structures_root());
    // Erase is not a portal tool, so clearing has to leave it selected.
    screen->current_mode = ToolMode::Erase;
    screen->_clear_portals();
    EXPECT_EQ(screen->current_mode, ToolMode::Erase);
    EXPECT_EQ(new_lines(), QStringList{"[传送门] 玩家清除了地图上全部传送门,共2对"});
    EXPECT_EQ(reported, 2);
    EXPECT_TRUE(grid().get_all_portal_nodes().empty());
}

TEST_F(PortalClicks, NationTeleportRequestsLogWhereTheLandWent) {
    Country* c = game().place_new_country_at({3, 3}, Faction::Diamond);
    ASSERT_NE(c, nullptr);
    c->tick_timer().stop();
    // The id is kept because the later requests go by nation, wherever its land has moved.
    const int n = c->nation_id();
    new_lines();
    screen->_on_teleport_end_requested(n);
    EXPECT_EQ(
        new_lines().last(),
        "[末地] 传送失败:目标位置都被占满了、这个国家在当前维度没有领土,或者这个国家的领土没有靠近任何一个末地传送门");
    screen->_on_teleport_requested(n);
    EXPECT_EQ(new_lines(), (QStringList{"[地狱] 国家" + QString::number(n) + " 有1格领土完成了跨维度传送",
                                        "[地狱] 国家" + QString::number(n) + " 通过传送门,有1格领土去往了地狱"}));
    // The nation's single cell has already left the overworld, which is still the dimension in
    // view, so nothing remains to send.
    screen->_on_teleport_requested(n);
    EXPECT_EQ(new_lines(), QStringList{"[地狱] 传送失败:目标位置都被占满了,或者这个国家在当前维度没有领土"});
    // Viewed from the end, either button leads to the overworld.
    grid().switch_dimension(EN);
    game().cells().spawn_country({8, 8}, Faction::Diamond, n)->tick_timer().stop();
    new_lines();
    screen->_on_teleport_requested(n);
    EXPECT_EQ(new_lines().last(), "[地狱] 国家" + QString::number(n) + " 通过传送门,有1格领土去往了主世界");
}
