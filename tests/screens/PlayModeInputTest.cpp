/*
 * Drives the world screen through play mode with direct clicks and panel signals, and checks the
 * outcome by log lines, panel state and the player's state. The fixture sets up one player nation,
 * an enemy nation of two cells and a neutral one; most tests then take command of the player's
 * nation and start from an emptied log. Clicks go straight to the screen's handler in world
 * coordinates, and the engine clock moves only when a test advances it, so double clicks and
 * cooldowns come out the same on each run. Reading the log also uses it up, so each comparison
 * covers just what happened since the last read.
 */
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "support/WorldHelpers.h"
#include "ui/CountryDetailPanel.h"
#include "ui/PlayModePanel.h"
#include "ui/RightPanel.h"
#include "world/Country.h"
#include "world/Portal.h"

namespace {

// Expected both when no target was chosen yet and when the chosen one has died.
constexpr const char* TARGET_FIRST = "[游玩模式] 请先点击一个敌方地块选定目标";

// The world screen with hand-driven cells: a coal player at (10, 10) with
// 40 people, a diamond enemy at war beside it at (11, 10) and another two
// squares away at (13, 10), and a neutral iron nation at (10, 14).
class PlayInput : public ::testing::Test, public WorldScreen {
public:
    // The diplomacy timer is stopped first, so it can't fire while a test moves the clock and
    // disturb the relations set here. The far enemy joins the first enemy's nation by its number,
    // so the one war relation covers both cells.
    PlayInput() {
        game().diplomacy().timer().stop();
        mine = still(w, {10, 10}, Faction::Coal);
        mine->set_population(40);
        enemy = still(w, {11, 10}, Faction::Diamond);
        far_enemy = still(w, {13, 10}, Faction::Diamond, enemy->nation_id());
        neutral = still(w, {10, 14}, Faction::Iron);
        relate(game(), mine->nation_id(), enemy->nation_id(), Relation::War);
        relate(game(), mine->nation_id(), neutral->nation_id(), Relation::Neutral);
    }
    PlayModePanel* panel() { return screen->right_panel()->play_panel(); }
    // A click on the centre of a cell, well apart from any earlier click.
    void click(GridPos c) {
        w.engine().advance(1.0);
        // The handler takes world coordinates, with cells 32 wide: cell (10, 10) gives (336, 336).
        screen->_handle_click(QPointF(c.x * 32 + 16, c.y * 32 + 16));
    }
    // Enters play mode the way a user does, by the button and then a click on the nation, and
    // drops the lines this logs so that a test's first comparison sees only its own. A failed
    // assertion here leaves this helper, not the test that called it.
    void take_command() {
        panel()->play_button()->click();
        click(mine->grid_pos());
        ASSERT_TRUE(game().player().active());
        new_lines();
    }
    QStringList new_lines() { return w.new_log_lines(); }
    static QStringList one(const char* line) { return {QString::fromUtf8(line)}; }

    // The fixture doesn't own these cells. A pointer is good only while its cell lives, so tests
    // that let a cell be taken or removed look it up again or keep the nation's number.
    Country* mine = nullptr;
    Country* enemy = nullptr;
    Country* far_enemy = nullptr;
    Country* neutral = nullptr;
};

}  // namespace

TEST_F(PlayInput, PickingWaitsForANationsCellAndThenHandsItOver) {
    ASSERT_NE(game().cells().spawn_resource_tile({20, 20}, ResourceType::Water), nullptr);
    panel()->play_button()->click();
    EXPECT_TRUE(screen->_picking_play_nation);
    // The button is disabled while a pick is pending and comes back once a nation is chosen.
    EXPECT_FALSE(panel()->play_button()->isEnabled());
    EXPECT_EQ(new_lines(), one("[游玩模式] 请在地图上点击一个国家来接管操控"));

    // Empty land and a tile take the click but change nothing; nothing is placed.
    const auto cells = screen->countries_root()->size();
    click({5, 5});
    click({20, 20});
    EXPECT_TRUE(screen->_picking_play_nation);
    EXPECT_EQ(screen->countries_root()->size(), cells);
    EXPECT_FALSE(game().player().active());

    click(mine->grid_pos());
    EXPECT_FALSE(screen->_picking_play_nation);
    EXPECT_TRUE(game().player().active());
    EXPECT_EQ(game().player().nation(), mine->nation_id());
    EXPECT_TRUE(panel()->play_button()->isEnabled());
    EXPECT_EQ(panel()->play_button()->text(), QStringLiteral("🎮 进入游玩模式"));
    EXPECT_EQ(panel()->playing_label()->text(),
              QStringLiteral("🎮 正在操控: ") + game().get_nation_display_name(mine->nation_id()));
    // The texts are right straight after the click, but the visible sections are checked only
    // after half a second of engine time.
    w.engine().run_for(0.5);
    EXPECT_TRUE(panel()->coal_section()->isVisible());
    EXPECT_FALSE(screen->right_panel()->sandbox_section()->isVisible());
}

TEST_F(PlayInput, APortalTakesTheClickBeforeThePick) {
    ASSERT_EQ(grid().spawn_portal_pair({25, 25}, screen->structures_root()).size(), 2u);
    panel()->play_button()->click();
    // The click goes through the portal and changes the dimension, while the pick stays pending
    // for a later click.
    click({26, 26});
    EXPECT_EQ(grid().current_dimension(), GridManager::DIM_NETHER);
    EXPECT_TRUE(screen->_picking_play_nation);
}

TEST_F(PlayInput, ClicksInPlayModeChooseTargetsAndStrikeOnlyWhenLocked) {
    take_command();
    // If the erase tool still worked, the click on the player's own cell below would remove it;
    // the check that it is alive rules that out.
    screen->current_mode = ToolMode::Erase;  // the editing tools rest in play mode
    click(neutral->grid_pos());
    EXPECT_EQ(new_lines(), one("[游玩模式] 跟这个国家还没有开战,双击它打开外交面板宣战"));
    click(mine->grid_pos());
    click({30, 30});
    EXPECT_EQ(new_lines(), QStringList());
    EXPECT_TRUE(mine->is_alive());

    click(enemy->grid_pos());
    EXPECT_EQ(new_lines(), one("[游玩模式] 已选中目标,点\"攻击\"按钮锁定后再点一次这块地出手,或直接用技能攻击"));
    // The target is remembered although no attack is made, since the skills use it too.
    EXPECT_EQ(screen->_last_enemy_target.get(), enemy);
    EXPECT_EQ(mine->population(), 40);  // no attack without the lock

    panel()->attack_lock()->click();
    EXPECT_TRUE(screen->_attack_armed);
    click(far_enemy->grid_pos());
    EXPECT_EQ(new_lines(), one("[游玩模式] 这块地没有跟你的领土接壤,只能进攻边境线上贴着的敌方地块"));
    // The refused cell still replaces the earlier target: choosing comes apart from the check that
    // it touches the player's land.
    EXPECT_EQ(screen->_last_enemy_target.get(), far_enemy);

    click(enemy->grid_pos());
    // The bounds show that the strike went through and started the cooldown; the extra 0.01 allows
    // for rounding.
    EXPECT_LT(game().normal_attack_cooldown_remaining(mine->nation_id()), 5.01);
    EXPECT_GT(game().normal_attack_cooldown_remaining(mine->nation_id()), 0.0);
    new_lines();
    // A coal nation waits 5 s of game time between normal attacks, whoever
    // won the first.
    Country* next = grid().get_cell({11, 10});
    // If the first attack took the cell, it is no longer an enemy, so a new one is put at (10,
    // 11), which also borders the player at (10, 10). The next click adds one second, leaving
    // about 4 of the 5 seconds to wait.
    if (next->nation_id() != far_enemy->nation_id())
        next = still(w, {10, 11}, Faction::Diamond, far_enemy->nation_id());
    click(next->grid_pos());
    EXPECT_EQ(new_lines(), one("[游玩模式] 普通攻击还在冷却中,请稍后再试"));
}

TEST_F(PlayInput, SkillRequestsNeedALiveTargetAndWordTheirRefusals) {
    take_command();
    RightPanel* p = screen->right_panel();
    emit p->skill_attack_requested();
    EXPECT_EQ(new_lines(), one(TARGET_FIRST));

    click(far_enemy->grid_pos());
    new_lines();
    struct Case {
        // A pointer to the signal lets one loop send each request and compare its refusal.
        void (RightPanel::*request)();
        const char* refused;
    };
    const Case cases[] = {
        {&RightPanel::skill_attack_requested, "[游玩模式] 技能还在冷却中,或者目标已经不能进攻了"},
        {&RightPanel::piglin_command_requested, "[游玩模式] 猪灵指挥还在冷却中,或者附近没有能打这个目标的猪灵"},
        {&RightPanel::sculk_shrieker_requested,
         "[游玩模式] 幽匿尖啸体还在冷却中,或者目标受迅捷潜行保护,或者这块地没有跟你的领土接壤"},
        {&RightPanel::sculk_catalyst_requested,
         "[游玩模式] 幽匿催发体还在冷却中,或者目标受迅捷潜行保护,或者最近1分钟全图没什么地块被占领(没素材可用),"
         "或者这块地没有跟你的领土接壤"},
    };
    // Two squares away, no order reaches it.
    for (const Case& c : cases) {
        emit(p->*c.request)();
        EXPECT_EQ(new_lines(), one(c.refused));
    }
    EXPECT_EQ(screen->_last_enemy_target.get(), far_enemy);  // still chosen

    // The skill attack on the neighbour; whatever stands there afterwards
    // is a new object, so the old target is gone.
    click(enemy->grid_pos());
    new_lines();
    emit p->skill_attack_requested();
    // The running cooldown proves the order was accepted, whatever the fight's outcome.
    EXPECT_GT(game().player().cooldown_remaining(PlayerMode::Cooldown::Ability), 19.0);
    new_lines();
    // A target that survived the attack is killed here, so both outcomes lead to the same state:
    // no live target.
    if (Country* t = screen->_last_enemy_target.get()) t->die();
    emit p->skill_attack_requested();
    EXPECT_EQ(new_lines(), one(TARGET_FIRST));
}

TEST_F(PlayInput, WaterAndLavaTakeTheClickOnlyOnEmptyLand) {
    take_command();
    panel()->lava_button()->click();
    ASSERT_TRUE(game().player().lava_picking());
    click(neutral->grid_pos());
    EXPECT_EQ(new_lines(), one("[游玩模式] 这格已经有地块了,请点空地放岩浆"));
    // A refused click doesn't use up the pick; the next one on empty land does, and ends it.
    EXPECT_TRUE(game().player().lava_picking());
    click({30, 5});
    EXPECT_FALSE(game().player().lava_picking());
    ASSERT_NE(grid().get_cell({30, 5}), nullptr);
    EXPECT_EQ(grid().get_cell({30, 5})->resource_type(), ResourceType::Lava);
    EXPECT_EQ(new_lines(), QStringList{QStringLiteral("[技能] 煤炭国家") + QString::number(mine->nation_id()) +
                                       QStringLiteral(" 在(30, 5) 释放了一格岩浆")});

    // A lapis player's water: three squares, each on empty land.
    Country* lapis = still(w, {2, 30}, Faction::Lapis);
    // Command passes straight from the coal nation to the lapis one without leaving play mode, and
    // the half second lets the panel catch up before its water button is pressed.
    game().player().enter(lapis->nation_id());
    w.engine().run_for(0.5);
    panel()->water_button()->click();
    new_lines();
    click(mine->grid_pos());
    EXPECT_EQ(new_lines(), one("[游玩模式] 这格已经有地块了,请点空地放水"));
    click({5, 30});
    // Three picks less one. Had the refused click on the coal cell counted, only 1 would be left.
    EXPECT_EQ(game().player().water_picks_left(), 2);
    ASSERT_NE(grid().get_cell({5, 30}), nullptr);
    EXPECT_EQ(grid().get_cell({5, 30})->resource_type(), ResourceType::Water);
}

TEST_F(PlayInput, EveryWayOutResetsTheLockThePiglinsAndTheTool) {
    struct Way {
        const char* name;
        std::function<void(PlayInput&)> leave;
    };
    // The world reset stands last, so no later round needs the enemy made by the fixture.
    const Way ways[] = {
        {"exit button", [](PlayInput& t) { t.panel()->exit_button()->click(); }},
        {"nation removed", [](PlayInput& t) { t.game().remove_nation(t.mine->nation_id()); }},
        {"world reset", [](PlayInput& t) { t.game().reset_game_state(); }},
    };
    // Asked by number: once its nation is removed, the old cell is freed.
    int mine_nation = mine->nation_id();
    for (const Way& way : ways) {
        // Leaving by the button keeps the nation, so the second round uses it again. The second
        // round removes it, so the third makes a new one and declares war again, without which the
        // enemy couldn't be chosen as a target.
        if (!game().nations().is_registered(mine_nation)) {
            mine = still(w, {10, 10}, Faction::Coal);
            mine_nation = mine->nation_id();
            relate(game(), mine_nation, enemy->nation_id(), Relation::War);
        }
        take_command();
        click(enemy->grid_pos());
        panel()->attack_lock()->click();
        panel()->piglin_place_toggle()->click();
        // These two assertions make sure there is something to reset, or the checks after leaving
        // could pass for nothing.
        ASSERT_EQ(screen->current_mode, ToolMode::Piglin);
        ASSERT_NE(screen->_last_enemy_target.get(), nullptr);
        way.leave(*this);
        EXPECT_FALSE(game().player().active()) << way.name;
        // Other lines may be logged on the way out, so only the return message is counted: once,
        // never twice, for each way.
        EXPECT_EQ(new_lines().filter(QStringLiteral("[游玩模式] 返回造物主模式")).size(), 1) << way.name;
        EXPECT_FALSE(screen->_attack_armed) << way.name;
        EXPECT_EQ(screen->_last_enemy_target.get(), nullptr) << way.name;
        EXPECT_EQ(screen->current_mode, ToolMode::Place) << way.name;
        EXPECT_EQ(panel()->attack_lock()->text(), QStringLiteral("🗡 攻击:未锁定")) << way.name;
        EXPECT_FALSE(panel()->piglin_place_toggle()->isChecked()) << way.name;
        // The palette shows the tool in force again.
        EXPECT_TRUE(screen->right_panel()->faction_buttons()[0]->isChecked()) << way.name;
        w.engine().run_for(0.5);
        EXPECT_TRUE(screen->right_panel()->sandbox_section()->isVisible()) << way.name;
        EXPECT_FALSE(panel()->playing_section()->isVisible()) << way.name;
    }
}

TEST_F(PlayInput, ADoubleClickStillOpensTheDetailPanelAndAPlayModeChangeClosesIt) {
    // The first click comes a full second after anything earlier, so it can't pair with an old
    // one. The second calls the handler directly after 0.1 s, because the click helper would add
    // another second and make it two single clicks.
    auto double_click = [this](GridPos c) {
        click(c);
        w.engine().advance(0.1);
        screen->_handle_click(QPointF(c.x * 32 + 16, c.y * 32 + 16));
    };
    double_click(neutral->grid_pos());
    ASSERT_TRUE(screen->detail_panel()->is_open());
    take_command();
    EXPECT_FALSE(screen->detail_panel()->is_open());

    // In play mode the first click only gives the hint; the second opens the
    // card, where war can be declared.
    w.engine().run_for(0.5);
    double_click(neutral->grid_pos());
    // Exactly one line: the second click opens the card and doesn't repeat the hint.
    EXPECT_EQ(new_lines(), one("[游玩模式] 跟这个国家还没有开战,双击它打开外交面板宣战"));
    EXPECT_TRUE(screen->detail_panel()->is_open());
    EXPECT_EQ(screen->detail_panel()->current_nation(), neutral->nation_id());
}
