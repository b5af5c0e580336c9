/*
 * Checks what happens when tiles and nations meet or change kind: lava by soul sand explodes,
 * water and lava make obsidian, coal in the nether turns to diamond, and obsidian changes to its
 * crying form and back. Reactions start from spawning a resource tile, from ticking a cell, or
 * from a direct call to reactions(). The tests then read the grid, the nation register and the
 * log, since a converted square holds a new cell and the old pointer only tells that it is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

using Kind = RecordingFeedback::Kind;
using GM = GameManager;

namespace {

// Reads the given dimension directly, so looking at the nether or the end does not move the view.
Country* occupant(WorldFixture& w, int dim, GridPos p) {
    return w.grid().get_cell_in_dim(dim, p);
}

}  // namespace

TEST(Reactions, LavaNextToSoulSandLevelsTheFourByFourBlockBeforeWaterCanMakeObsidian) {
    WorldFixture w(20);
    w.place({5, 5}, Faction::SoulSand);
    // A water tile beside the lava square would make obsidian, but soul fire
    // is tested first and takes the water too.
    ASSERT_NE(w.game().cells().spawn_resource_tile({3, 5}, ResourceType::Water), nullptr);
    w.place({2, 3}, Faction::Diamond);                   // top-left corner of the block
    w.place({5, 6}, Faction::Diamond);                   // bottom-right corner
    w.place({6, 6}, Faction::Diamond);                   // one column beyond the block
    Country* below = w.place({4, 7}, Faction::Diamond);  // one row beyond

    // The lava goes in last because its arrival sets off the reaction. The block runs from two
    // squares before it to one after, both ways: x 2..5 and y 3..6 around (4, 5). No tile is left
    // to return, hence the null.
    EXPECT_EQ(w.game().cells().spawn_resource_tile({4, 5}, ResourceType::Lava), nullptr);

    for (const GridPos p : {GridPos{4, 5}, GridPos{5, 5}, GridPos{3, 5}, GridPos{2, 3}, GridPos{5, 6}})
        EXPECT_EQ(occupant(w, 0, p), nullptr) << p.to_string().toStdString();
    EXPECT_NE(occupant(w, 0, {6, 6}), nullptr);
    EXPECT_EQ(occupant(w, 0, {4, 7}), below);
    // The 4 in the message counts the soul sand, the water and the two diamonds inside the block.
    // The lava that set it off is not counted.
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[反应]")),
              QStringList{QStringLiteral("[反应] 灵魂沙的领土与煤炭的岩浆相遇,剧烈爆炸!周围4×4范围内4格地块被夷平")});
    // Had the water reacted first, an obsidian nation would have been founded.
    EXPECT_FALSE(w.game().nations().faction_nations().contains(Faction::Obsidian));
}

TEST(Reactions, WaterMeetingLavaBecomesObsidianOfTheObsidianNationAndTheLavaStays) {
    WorldFixture w(20);
    Country* lava = w.game().cells().spawn_resource_tile({10, 10}, ResourceType::Lava);
    ASSERT_NE(lava, nullptr);
    // Read before the reaction, so the id the new nation will receive is known in advance.
    const int next = w.game().nations().next_nation_id();

    // The tile that arrives is the one that turns: the call returns an obsidian cell at (11, 10)
    // in place of water.
    Country* made = w.game().cells().spawn_resource_tile({11, 10}, ResourceType::Water);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->is_resource());
    EXPECT_EQ(made->faction(), Faction::Obsidian);
    EXPECT_EQ(made->nation_id(), next);  // founded for the reaction
    EXPECT_EQ(w.game().nations().nation_of_faction(Faction::Obsidian), next);
    EXPECT_EQ(w.game().get_nation_display_name(next), QStringLiteral("黑曜石国 #%1").arg(next));
    EXPECT_EQ(occupant(w, 0, {10, 10}), lava);
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[反应]")),
              QStringList{QStringLiteral("[反应] 岩浆与水在(11, 10)相遇,生成了新的黑曜石地块")});

    // Lava dropped next to standing water joins the same nation.
    ASSERT_NE(w.game().cells().spawn_resource_tile({13, 10}, ResourceType::Water), nullptr);
    Country* second = w.game().cells().spawn_resource_tile({13, 11}, ResourceType::Lava);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->nation_id(), next);
    EXPECT_EQ(w.game().cells().nation_cell_count(next), 2);
}

TEST(Reactions, PlainTileWhenNothingReacts) {
    WorldFixture w(20);
    w.place({5, 5}, Faction::Coal);
    ASSERT_NE(w.game().cells().spawn_resource_tile({0, 0}, ResourceType::Water), nullptr);
    // Water touching water, and lava beside a non-soul-sand nation.
    Country* water = w.game().cells().spawn_resource_tile({1, 0}, ResourceType::Water);
    Country* lava = w.game().cells().spawn_resource_tile({5, 6}, ResourceType::Lava);
    // Neither pointer may be null before the checks that follow read them.
    ASSERT_TRUE(water && lava);
    EXPECT_TRUE(water->is_resource());
    EXPECT_TRUE(lava->is_resource());
    EXPECT_TRUE(w.log().lines_starting(QStringLiteral("[反应]")).isEmpty());
}

TEST(Reactions, CoalInANetherNotInViewBecomesDiamondThereWithoutMovingTheView) {
    WorldFixture w(20);
    const int coal = w.place({0, 0}, Faction::Coal)->nation_id();
    w.random().push(0.5);
    // Passing the id of the overworld coal puts the nether cell in the same nation.
    Country* c = w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {7, 7}, Faction::Coal, coal);
    ASSERT_NE(c, nullptr);
    std::vector<int> switches;
    QObject::connect(&w.grid(), &GridManager::dimension_changed, [&](int d) { switches.push_back(d); });

    for (int i = 0; i < tune::passives::COAL_TO_DIAMOND_TICKS; ++i) {
        // Checked before each tick, so the change must come on the very last one: a tick early
        // fails here, and a tick late fails after the loop.
        ASSERT_FALSE(c->is_gone()) << "tick " << i;
        c->tick();
    }

    EXPECT_TRUE(c->is_gone());
    Country* diamond = occupant(w, GridManager::DIM_NETHER, {7, 7});
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->faction(), Faction::Diamond);
    EXPECT_EQ(diamond->dimension(), GridManager::DIM_NETHER);
    EXPECT_EQ(diamond->nation_id(), w.game().nations().nation_of_faction(Faction::Diamond));
    EXPECT_EQ(occupant(w, GridManager::DIM_OVERWORLD, {7, 7}), nullptr);
    EXPECT_EQ(w.grid().current_dimension(), GridManager::DIM_OVERWORLD);
    // The conversion does switch to the nether and back, which gives two signals in this order.
    // What stays the same is the dimension in view once it is over.
    EXPECT_EQ(switches, (std::vector<int>{GridManager::DIM_NETHER, GridManager::DIM_OVERWORLD}));
    EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, diamond), QStringLiteral("💎 煤炭在地狱渐渐化为钻石!"));
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[地狱]")),
              QStringList{QStringLiteral("[地狱] 煤炭块在(7, 7) 经过地狱高温洗礼,质变成了钻石块,并入钻石国家%1")
                              .arg(diamond->nation_id())});
}

TEST(Reactions, ObsidianWeepsIntoTheCryingNationAndGoneOrResourceCellsAreIgnored) {
    WorldFixture w(20);
    Country* obsidian = w.place({3, 3}, Faction::Obsidian);
    Country* crying = w.place({9, 9}, Faction::CryingObsidian);
    Country* water = w.game().cells().spawn_resource_tile({0, 0}, ResourceType::Water);

    w.game().reactions().convert_obsidian_to_crying(obsidian);
    Country* wept = occupant(w, 0, {3, 3});
    ASSERT_NE(wept, nullptr);
    EXPECT_EQ(wept->faction(), Faction::CryingObsidian);
    // A crying nation exists already, so the converted square joins it and no second one is
    // founded.
    EXPECT_EQ(wept->nation_id(), crying->nation_id());
    EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, wept), QStringLiteral("😭 黑曜石在雨中渐渐化为哭泣的黑曜石!"));
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[天气]")),
              QStringList{QStringLiteral("[天气] 黑曜石在(3, 3) 被雨水浸润,质变成了哭泣的黑曜石,并入国家%1")
                              .arg(crying->nation_id())});

    const int cells_before = static_cast<int>(w.root().size());
    // The pointer still refers to the cell replaced above. The call must notice that it is gone
    // and leave the new cell on that square alone.
    w.game().reactions().convert_obsidian_to_crying(obsidian);  // gone already
    w.game().reactions().convert_obsidian_to_crying(water);
    w.game().reactions().convert_coal_to_diamond_in_nether(water);
    // An unchanged count shows that the three calls neither added nor removed a cell.
    EXPECT_EQ(static_cast<int>(w.root().size()), cells_before);
    EXPECT_EQ(occupant(w, 0, {0, 0}), water);
}

TEST(Reactions, CryingNationRevertsToObsidianInEveryDimension) {
    WorldFixture w(20);
    Country* first = w.place({1, 1}, Faction::CryingObsidian);
    const int crying = first->nation_id();
    w.place({2, 1}, Faction::CryingObsidian);
    // A third cell of the same nation, outside the dimension in view, so the revert has to look
    // beyond the overworld.
    w.game().cells().spawn_country_in_dim(GridManager::DIM_END, {4, 4}, Faction::CryingObsidian, crying);

    EXPECT_EQ(w.game().reactions().revert_crying_obsidian_nation(crying), 3);
    EXPECT_EQ(w.game().cells().nation_cell_count(crying), 0);
    // No obsidian was placed in this test, so the nation found here came into being through the
    // revert.
    const int obsidian = w.game().nations().nation_of_faction(Faction::Obsidian);
    EXPECT_EQ(w.game().cells().nation_cell_count(obsidian), 3);
    ASSERT_NE(occupant(w, GridManager::DIM_END, {4, 4}), nullptr);
    EXPECT_EQ(occupant(w, GridManager::DIM_END, {4, 4})->faction(), Faction::Obsidian);
    EXPECT_EQ(w.grid().current_dimension(), GridManager::DIM_OVERWORLD);
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[反应] 哭泣")),
              QStringList{QStringLiteral(
                              "[反应] 哭泣的黑曜石国家%1 被煤炭的烈焰重新点燃,全境3格瞬间打回原形,变回普通黑曜石国家%2")
                              .arg(crying)
                              .arg(obsidian)});
    // The nation has no cells left, so a second call finds nothing to change and returns 0.
    EXPECT_EQ(w.game().reactions().revert_crying_obsidian_nation(crying), 0);
}
