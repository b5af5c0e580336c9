/*
 * Pins down how a war ends: who pays, how much, which cells change hands and when peace is
 * possible. A typical case lays out cells for two nations, sets the relation to War, then either
 * sues through peace() or runs the war_weariness check of diplomacy(), and reads back cell counts,
 * relation and log. Scripted random values and clock changes must be in place before the call that
 * uses them. Looping cases that change land or wealth build a new WorldFixture per round, because
 * a leftover cooldown or cell count would spoil the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace {

// A world in which nations are laid out as blocks of cells, with war set up
// directly and the clock moved by hand; the engine never steps, so no cell
// ticks and every draw the rules make is a scripted one.
class PeaceTest : public ::testing::Test {
protected:
    PeaceTest() : w(40) {}

    // `count` cells of nation nid in rows of `row` squares from `origin`.
    void block(int nid, Faction fid, GridPos origin, int count, int row = 10) {
        // Division and remainder wrap the block: with row 10, i = 17 lands at origin.x + 7,
        // origin.y + 1. Keep the blocks of different nations apart, since the counts rely on every
        // spawn getting its own square.
        for (int i = 0; i < count; ++i) w.spawn({origin.x + i % row, origin.y + i / row}, fid, nid);
    }
    int cells(int nid) { return w.game().cells().nation_cell_count(nid); }
    void war(int a, int b) { w.game().diplomacy().set_relation(a, b, Relation::War); }
    Relation rel(int a, int b) { return w.game().diplomacy().relation(a, b); }
    // Looks straight into the given dimension, so a check never has to switch the grid. An empty
    // square reads as -1.
    int owner(GridPos p, int dim = GridManager::DIM_OVERWORLD) {
        Country* c = w.grid().get_cell_in_dim(dim, p);
        return c ? c->nation_id() : -1;
    }
    QStringList lines(const char* prefix) { return w.log().lines_starting(QString::fromUtf8(prefix)); }

    WorldFixture w;
};

// The expected counts fit 20 * (1 - ratio), rounded, with a minimum of one: 0.25 gives 20 * 0.75 =
// 15 and 0.9 gives 2. From a ratio of 1.0 upwards the product is zero or negative, so the minimum
// applies.
TEST_F(PeaceTest, CedeCountFollowsTheRatio) {
    struct Case {
        double ratio;
        int count;
    };
    // 0.98 gives 0.4, raised to the minimum; 0.375 gives exactly 12.5, which
    // rounds away from zero; a weaker side that is larger still pays one.
    const Case cases[] = {{0.25, 15}, {0.98, 1}, {0.0, 20}, {1.0, 1}, {0.5, 10}, {0.375, 13}, {0.9, 2}, {3.0, 1}};
    for (const Case& c : cases) EXPECT_EQ(Peace::cede_count_for_ratio(c.ratio), c.count) << c.ratio;
}

TEST_F(PeaceTest, WeakerSideCedesByRatioAndTurnsNeutral) {
    // 16 cells against 64 is a ratio of 0.25, which costs 15 cells: nation 1 falls to 16 - 15 = 1
    // and nation 0 grows to 64 + 15 = 79.
    block(0, Faction::Diamond, {0, 0}, 64, 16);
    block(1, Faction::Coal, {0, 10}, 16, 16);
    war(0, 1);
    w.game().peace().sue_for_peace(0, 1);  // the stronger side asking changes nothing

    EXPECT_EQ(cells(1), 1);
    EXPECT_EQ(cells(0), 79);
    EXPECT_EQ(rel(0, 1), Relation::Neutral);
    EXPECT_EQ(lines("[求和]"), QStringList{"[求和] 国家1 向国家0 割让了离对方最近的15格领土"});
    EXPECT_EQ(lines("[外交] 国家1"), QStringList{"[外交] 国家1(煤炭块) 求和成功,与国家0 战争结束 -> 中立"});
    // Peace starts the pair's cooldown: a new war is refused.
    war(0, 1);
    EXPECT_EQ(rel(0, 1), Relation::Neutral);
}

// With three cells each the ratio is 1.0, which costs one cell. Neither side is weaker, so the
// argument order decides: nation 1, passed second, pays on both routes to peace.
TEST_F(PeaceTest, EqualPowersMakeTheSecondNationPay) {
    for (bool by_sue : {true, false}) {
        WorldFixture f(20);
        for (int i = 0; i < 3; ++i) {
            f.spawn({i, 0}, Faction::Diamond, 0);
            f.spawn({i, 1}, Faction::Coal, 1);
        }
        f.game().diplomacy().set_relation(0, 1, Relation::War);
        if (by_sue) {
            f.game().peace().sue_for_peace(0, 1);
        } else {
            // 25 s is past the 20 s a war must last before a roll is made, and a draw of 0.0 is
            // below any positive chance, so this route is sure to reach peace.
            f.game().clock().set_ms(f.game().clock().ms() + 25000.0);
            f.random().push(0.0);
            f.game().diplomacy().war_weariness(0, 1);
        }
        EXPECT_EQ(f.game().cells().nation_cell_count(1), 2) << by_sue;
        EXPECT_EQ(f.game().cells().nation_cell_count(0), 4) << by_sue;
        EXPECT_EQ(f.game().diplomacy().relation(0, 1), Relation::Neutral) << by_sue;
    }
}

TEST_F(PeaceTest, MerchantWealthPaysForPeaceFromEighteen) {
    struct Case {
        Faction fid;
        double wealth;
        bool pays;
    };
    // The limit is inclusive: 18.0 pays and leaves 0, while 17.9 falls back to land and keeps its
    // wealth whole. Diamond cedes land even with 30, because paying in wealth depends on the
    // faction as well.
    const Case cases[] = {{Faction::Emerald, 18.0, true},
                          {Faction::Emerald, 17.9, false},
                          {Faction::Quartz, 30.0, true},
                          {Faction::Diamond, 30.0, false}};
    for (const Case& c : cases) {
        WorldFixture f(20);
        for (int i = 0; i < 16; ++i) f.spawn({i, 0}, c.fid, 0);
        for (int i = 0; i < 20; ++i) f.spawn({i % 10, 1 + i / 10}, Faction::Coal, 1);
        f.game().nations().set_wealth(0, c.wealth);
        f.game().diplomacy().set_relation(0, 1, Relation::War);
        // Nation 1 is passed first, yet nation 0 pays, since its 16 cells make it the weaker side
        // against 20.
        f.game().peace().sue_for_peace(1, 0);

        const QString name = f.factions().get_faction(c.fid).name;
        EXPECT_EQ(f.game().diplomacy().relation(0, 1), Relation::Neutral);
        EXPECT_EQ(f.log().lines().last(), "[外交] 国家0(" + name + ") 求和成功,与国家1 战争结束 -> 中立");
        if (c.pays) {
            EXPECT_DOUBLE_EQ(f.game().nations().wealth(0), c.wealth - 18.0);
            EXPECT_EQ(f.game().cells().nation_cell_count(0), 16);
            EXPECT_EQ(f.log().lines_starting("[求和]"),
                      QStringList{"[求和] " + name + "国家0 送上大量财富向国家1 求和,未割让领土"});
        } else {
            // Ratio 0.8: four cells.
            EXPECT_DOUBLE_EQ(f.game().nations().wealth(0), c.wealth);
            EXPECT_EQ(f.game().cells().nation_cell_count(0), 12);
            EXPECT_EQ(f.log().lines_starting("[求和]"), QStringList{"[求和] 国家0 向国家1 割让了离对方最近的4格领土"});
        }
    }
}

TEST_F(PeaceTest, CedingTheLastCellRemovesTheNation) {
    // The ratio 3 / 10 asks for 14 cells, but nation 1 gives the three it has and is dissolved.
    // The pair then reads Unknown, not Neutral.
    block(0, Faction::Diamond, {0, 0}, 10);
    block(1, Faction::Gold, {0, 5}, 3);
    war(0, 1);
    std::vector<int> eliminated;
    // Connected without a receiver object, the lambda runs inside the emission itself, so the list
    // is filled by the time sue_for_peace returns and no event loop is needed.
    QObject::connect(&w.game(), &GameManager::nation_eliminated,
                     [&](int n, const QString&) { eliminated.push_back(n); });
    w.game().peace().sue_for_peace(1, 0);

    EXPECT_FALSE(w.game().nations().is_registered(1));
    EXPECT_EQ(cells(0), 13);
    EXPECT_EQ(eliminated, std::vector<int>{1});
    EXPECT_EQ(rel(0, 1), Relation::Unknown);
    // Comparing the last two lines together fixes their order and shows that no ordinary peace
    // message follows the cession.
    EXPECT_EQ(w.log().lines().mid(w.log().lines().size() - 2),
              (QStringList{"[求和] 国家1 向国家0 割让了离对方最近的3格领土",
                           "[外交] 国家1(金块) 割地求和后领土耗尽,国家宣告灭亡"}));
}

TEST_F(PeaceTest, SuingOutsideWarOrAgainstAnEmptyNation) {
    block(0, Faction::Diamond, {0, 0}, 5);
    block(1, Faction::Coal, {0, 2}, 2);
    // Without a war the call must stop before any land moves: a ratio of 2 / 5 would ask for 12
    // cells and so cost nation 1 everything.
    w.game().diplomacy().set_relation(0, 1, Relation::Neutral);
    w.game().peace().sue_for_peace(0, 1);
    EXPECT_EQ(cells(1), 2);
    EXPECT_TRUE(lines("[求和]").isEmpty());

    // A nation at war that has no land left just makes peace.
    w.game().register_nation(5, Faction::Gold);
    war(0, 5);
    // Nation 5 is registered but never gets a cell, so there is nothing to hand over. The war
    // still ends, and no cession line is logged.
    w.game().peace().sue_for_peace(5, 0);
    EXPECT_EQ(rel(0, 5), Relation::Neutral);
    EXPECT_TRUE(lines("[求和]").isEmpty());
    EXPECT_EQ(cells(0), 5);
}

TEST_F(PeaceTest, CededCellIsTheFirstThatTouchesTheWinner) {
    // Spawn order is part of the setup: at equal distance the older cell goes first, so swapping
    // the two touching cells would change which one is ceded.
    w.spawn({10, 10}, Faction::Diamond, 0);
    w.spawn({0, 0}, Faction::Coal, 1);    // far
    w.spawn({13, 10}, Faction::Coal, 1);  // distance 3
    w.spawn({10, 13}, Faction::Coal, 1);  // distance 3, younger
    w.spawn({10, 11}, Faction::Coal, 1);  // touching
    w.spawn({9, 10}, Faction::Coal, 1);   // touching, younger

    // cede_land moves land without a war between the two, and gives one cell when no count is
    // passed.
    w.game().peace().cede_land(1, 0);
    EXPECT_EQ(owner({10, 11}), 0);
    EXPECT_EQ(owner({9, 10}), 1);
    EXPECT_EQ(w.log().lines().last(), "[求和] 国家1 向国家0 割让了离对方最近的1格领土");

    // The ceded cell is a fresh cell of the winner's faction.
    Country* taken = w.grid().get_cell({10, 11});
    EXPECT_EQ(taken->faction(), Faction::Diamond);
    EXPECT_DOUBLE_EQ(taken->population(), 10.0);
    EXPECT_DOUBLE_EQ(taken->consolidation_timer(), 0.0);

    // Distances must take in the land just won. From (10, 10) alone, (13, 10) and (10, 13) tie at
    // 3 and the older (13, 10) would go; the ceded (10, 11) brings (10, 13) down to 2, so it goes
    // instead.
    w.game().peace().cede_land(1, 0, 2);  // the other touching cell, then (10, 13) now at distance 2
    EXPECT_EQ(owner({9, 10}), 0);
    EXPECT_EQ(owner({10, 13}), 0);
    EXPECT_EQ(owner({13, 10}), 1);
    EXPECT_EQ(w.log().lines().last(), "[求和] 国家1 向国家0 割让了离对方最近的2格领土");
}

TEST_F(PeaceTest, CedingWithoutWinnerLandPicksAtRandomAndStopsWhenEmpty) {
    w.spawn({0, 0}, Faction::Coal, 1);
    w.spawn({5, 5}, Faction::Coal, 1);
    w.spawn({9, 9}, Faction::Coal, 1);
    w.game().register_nation(0, Faction::Gold);
    // Nation 0 owns no cell, so there is no distance to measure and an integer draw picks the
    // index instead: 2 is the third cell spawned, (9, 9).
    w.random().push_int(2);
    w.game().peace().cede_land(1, 0);
    EXPECT_EQ(owner({9, 9}), 0);
    // The faction has to come from the registration of nation 0, as it had no cell to take it
    // from.
    EXPECT_EQ(w.grid().get_cell({9, 9})->faction(), Faction::Gold);

    // Asked for more than it has, a nation gives what it has and no more.
    w.game().peace().cede_land(1, 0, 5);
    EXPECT_EQ(cells(1), 0);
    EXPECT_EQ(cells(0), 3);
    EXPECT_EQ(w.log().lines().last(), "[求和] 国家1 向国家0 割让了离对方最近的2格领土");
    const int logged = w.log().lines().size();
    w.game().peace().cede_land(1, 0, 3);
    EXPECT_EQ(w.log().lines().size(), logged);
}

TEST_F(PeaceTest, CedingInAnotherDimensionSwitchesTheGridThereAndBack) {
    w.spawn({3, 3}, Faction::Diamond, 0);
    w.game().register_nation(1, Faction::Coal);
    w.random().push(0.5);
    ASSERT_TRUE(w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {3, 4}, Faction::Coal, 1));
    std::vector<int> switched;
    // Attached after the setup, so the list holds just the switches made by the cession.
    QObject::connect(&w.grid(), &GridManager::dimension_changed, [&](int d) { switched.push_back(d); });

    w.game().peace().cede_land(1, 0);
    EXPECT_EQ(switched, (std::vector<int>{GridManager::DIM_NETHER, GridManager::DIM_OVERWORLD}));
    EXPECT_EQ(w.grid().current_dimension(), GridManager::DIM_OVERWORLD);
    EXPECT_EQ(owner({3, 4}, GridManager::DIM_NETHER), 0);
    EXPECT_EQ(w.grid().get_cell_in_dim(GridManager::DIM_NETHER, {3, 4})->dimension(), GridManager::DIM_NETHER);
    // The same coordinates in the Overworld must stay empty; a replacement cell placed while the
    // wrong dimension was current would show up here.
    EXPECT_EQ(owner({3, 4}), -1);
}

TEST_F(PeaceTest, SurrenderAtThirtyPercentOfThePeak) {
    // 6 of 20 is exactly 30 percent and surrenders; 7 of 20 is 35 percent and fights on.
    for (int left : {6, 7}) {
        WorldFixture f(40);
        for (int i = 0; i < 40; ++i) f.spawn({i % 10, i / 10}, Faction::Diamond, 0);
        for (int i = 0; i < left; ++i) f.spawn({i, 20}, Faction::Emerald, 1);
        f.game().nations().set_wealth(1, 18.0);  // pays in wealth, so its land stays countable
        // Set after the spawns, so that the peak is 20 and not the 6 or 7 cells just placed.
        f.game().nations().set_peak_cells(1, 20);
        f.game().diplomacy().set_relation(0, 1, Relation::War);
        // No time has passed since the war began and no draw is scripted, so surrender has to be
        // judged before the minimum duration and without a roll.
        f.game().diplomacy().war_weariness(0, 1);

        const QStringList surrendered = f.log().lines_starting("[求和] 国家1 领土损失");
        if (left == 6) {
            EXPECT_EQ(surrendered, QStringList{"[求和] 国家1 领土损失超过70%(巅峰20格,现存6格),自动投降"});
            EXPECT_EQ(f.game().diplomacy().relation(0, 1), Relation::Neutral);
        } else {
            EXPECT_TRUE(surrendered.isEmpty());
            EXPECT_EQ(f.game().diplomacy().relation(0, 1), Relation::War);
        }
        // The peak is a high-water mark: the check must not lower it to the present size.
        EXPECT_EQ(f.game().nations().peak_cells(1), 20);
        EXPECT_EQ(f.game().nations().peak_cells(0), 40);
    }
}

TEST_F(PeaceTest, ShortWarEndsOnlyBySurrender) {
    block(0, Faction::Diamond, {0, 0}, 30);
    block(1, Faction::Lapis, {0, 10}, 5);
    war(0, 1);
    // Ten seconds is half the minimum. The 0.0 pushed next would win a roll, so the war would end
    // here if the duration were not checked first.
    w.game().clock().set_ms(w.game().clock().ms() + 10000.0);
    w.random().push(0.0);
    w.game().diplomacy().war_weariness(0, 1);
    EXPECT_EQ(rel(0, 1), Relation::War);
    EXPECT_EQ(w.random().remaining(), 1u);  // no roll was made

    // Both sides have lost most of their land; the first side checked
    // surrenders first, and the other is not asked after that.
    w.game().nations().set_peak_cells(0, 200);
    // Nation 0 now holds 30 of 200, or 15 percent, and nation 1 holds 5 of 100, so both are under
    // the limit and the order of checking decides.
    w.game().nations().set_peak_cells(1, 100);
    w.random().clear();
    w.game().diplomacy().war_weariness(0, 1);
    EXPECT_EQ(lines("[求和] 国家0 领土损失"), QStringList{"[求和] 国家0 领土损失超过70%(巅峰200格,现存30格),自动投降"});
    EXPECT_TRUE(lines("[求和] 国家1 领土损失").isEmpty());
    EXPECT_EQ(rel(0, 1), Relation::Neutral);
    EXPECT_EQ(cells(1), 6);  // a surrendering side that is still larger pays the minimum
}

TEST_F(PeaceTest, WarWithoutAStartTimeCountsFromTheStartOfTheClock) {
    // As a load leaves it: the relation stored, the start of the war unknown.
    block(0, Faction::Diamond, {0, 0}, 20);
    block(1, Faction::Coal, {0, 5}, 19);
    // set_relation would record the current time as the start of the war, so the relation is
    // restored instead, once for each direction.
    w.game().diplomacy().restore_relation(0, 1, Relation::War);
    w.game().diplomacy().restore_relation(1, 0, Relation::War);
    // The earlier time must come first: it leaves the war standing for the second round, which
    // shows that exactly 20 s is enough.
    for (double at : {19.9, 20.0}) {
        w.game().clock().set_ms(at * 1000.0);
        // The 19.9 round leaves its draw unused; clearing it keeps a single value waiting.
        w.random().clear();
        w.random().push(0.0);
        w.game().diplomacy().war_weariness(0, 1);
        EXPECT_EQ(rel(0, 1), at < 20.0 ? Relation::War : Relation::Neutral) << at;
    }
}

TEST_F(PeaceTest, PeaceChanceHasThreeParts) {
    struct Case {
        Faction weaker_fid;
        int weaker_cells;
        double chance;
    };
    // Against 40 cells: 20 is a ratio of 0.5, 15 is below 0.4.
    const Case cases[] = {
        {Faction::Coal, 20, 0.12}, {Faction::Lapis, 20, 0.27}, {Faction::Coal, 15, 0.32}, {Faction::Emerald, 15, 0.47}};
    for (const Case& c : cases) {
        // Peace needs a draw below the chance: for 0.27, a draw of 0.269 succeeds and 0.271 fails.
        // The exact value is left out, so rounding in the sum cannot flip a case.
        for (double offset : {-0.001, 0.001}) {
            WorldFixture f(20);
            for (int i = 0; i < 40; ++i) f.spawn({i % 10, i / 10}, Faction::Diamond, 0);
            for (int i = 0; i < c.weaker_cells; ++i) f.spawn({i % 10, 10 + i / 10}, c.weaker_fid, 1);
            f.game().diplomacy().set_relation(1, 0, Relation::War);
            f.game().clock().set_ms(f.game().clock().ms() + 20000.0);  // exactly the minimum
            f.random().push(c.chance + offset);
            f.game().diplomacy().war_weariness(1, 0);
            const bool peace = offset < 0;
            EXPECT_EQ(f.game().diplomacy().relation(0, 1), peace ? Relation::Neutral : Relation::War)
                << c.chance << " " << offset;
            // Land confirms the relation: peace adds ceded cells to the 40, and a failed roll
            // leaves them as they were.
            EXPECT_EQ(f.game().cells().nation_cell_count(0) > 40, peace) << c.chance;
        }
    }
}

}  // namespace
