/*
 * Checks what one diplomacy tick does to each pair of nations and how a declared war draws in
 * allies. The tick deals with dying and surrendering nations before it weighs the pairs, and it
 * takes random draws only for pairs that have something to roll for. Tests queue exact draws and
 * then look at how many remain, which shows both the outcome and whether a roll took place. Tests
 * on a scripted draw place their cells first and push it just before the tick, so that it reaches
 * the intended roll.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace {

using GM = GameManager;

// The tick is called by hand here, with nothing else moving the clock, so
// the scripted draws are exactly the ones the tick makes.
class DiplomacyTickTest : public ::testing::Test {
protected:
    // The default of 10 gives 100 squares, so the number of filled squares is also the fill
    // percentage.
    explicit DiplomacyTickTest(int size = 10) : w(size) {}

    void set(int a, int b, Relation rel) { w.game().diplomacy().set_relation(a, b, rel); }
    Relation rel(int a, int b) { return w.game().diplomacy().relation(a, b); }
    // Water tiles fill land without belonging to anyone.
    void fill_with_water(int count) {
        int placed = 0;
        for (int y = 0; y < w.grid().grid_height() && placed < count; ++y)
            for (int x = 0; x < w.grid().grid_width() && placed < count; ++x)
                if (w.game().cells().spawn_resource_tile({x, y}, ResourceType::Water)) ++placed;
    }
    void tick() { w.game().diplomacy().tick(); }

    WorldFixture w;
};

TEST_F(DiplomacyTickTest, FullMapTurnsNeutralPairsToWarAboveEightyFivePercent) {
    struct Case {
        int water;  // plus the two nations' cells, on 100 squares
        double draw;
        bool war;
    };
    // With the two nation cells, 83 tiles fill exactly 85 of 100 squares, which is not above the
    // limit, so even a draw of 0.0 changes nothing. With 84 tiles the map is at 86 and a draw
    // below 0.25 means war.
    const Case cases[] = {{83, 0.0, false}, {84, 0.24, true}, {84, 0.25, false}};
    for (const Case& c : cases) {
        WorldFixture f(10);
        f.spawn({0, 0}, Faction::Diamond, 0);
        f.spawn({1, 0}, Faction::Coal, 1);
        f.game().diplomacy().set_relation(0, 1, Relation::Neutral);
        int placed = 0;
        for (int i = 0; i < 100 && placed < c.water; ++i)
            if (f.game().cells().spawn_resource_tile({i % 10, i / 10}, ResourceType::Water)) ++placed;
        f.random().push(c.draw);
        f.game().diplomacy().tick();

        EXPECT_EQ(f.game().diplomacy().relation(0, 1), c.war ? Relation::War : Relation::Neutral)
            << c.water << " " << c.draw;
        const QStringList lines = f.log().lines_starting("[外交] 地图已被占满");
        ASSERT_EQ(lines.size(), c.war ? 1 : 0);
        if (c.war) {
            EXPECT_EQ(lines[0], "[外交] 地图已被占满,国家0与国家1因资源紧张爆发战争");
        }
        // At exactly 0.85 no draw is made at all.
        EXPECT_EQ(f.random().remaining(), c.water == 83 ? 1u : 0u);
    }
}

TEST_F(DiplomacyTickTest, FullMapLineIsWrittenEvenWhenTheCooldownKeepsPeace) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({1, 0}, Faction::Coal, 1);
    set(0, 1, Relation::War);
    set(0, 1, Relation::Neutral);  // 60 s of peace from now
    // Together with the two nation cells this makes 92 of 100 squares, above the limit, so the
    // pair rolls.
    fill_with_water(90);
    // The lowest possible draw wins the roll, so only the cooldown can keep the peace here.
    w.random().push(0.0);
    tick();
    EXPECT_EQ(rel(0, 1), Relation::Neutral);
    EXPECT_EQ(w.log().lines_starting("[外交] 地图已被占满").size(), 1);
}

TEST_F(DiplomacyTickTest, AlliesBetrayEachOtherOnFourPercent) {
    // The chance is a strict comparison: 0.039 betrays, 0.04 does not.
    for (double draw : {0.039, 0.04}) {
        WorldFixture f(10);
        f.spawn({0, 0}, Faction::Diamond, 0);
        f.spawn({1, 0}, Faction::Coal, 1);
        // Nation 1 is named first on purpose: that makes it the betrayer in the log, while the
        // relation reads the same from either side.
        f.game().diplomacy().set_relation(1, 0, Relation::Ally);
        f.random().push(draw);
        f.game().diplomacy().tick();
        const bool betrayed = draw < 0.04;
        EXPECT_EQ(f.game().diplomacy().relation(0, 1), betrayed ? Relation::War : Relation::Ally);
        // The pair is looked at from the nation whose map came first.
        EXPECT_EQ(f.log().lines_starting("[外交] 国家1背刺").size(), betrayed ? 1 : 0);
        if (betrayed) {
            EXPECT_EQ(f.log().lines().last(), "[外交] 国家1背刺了盟友国家0,宣战!");
        }
    }
}

TEST_F(DiplomacyTickTest, EachPairIsWeighedOnceInCreationOrder) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({2, 0}, Faction::Coal, 1);
    w.spawn({4, 0}, Faction::Gold, 2);
    set(0, 1, Relation::Ally);
    set(2, 0, Relation::Ally);
    set(1, 2, Relation::Ally);
    // One draw per pair: 0_1, then 0_2 (both from 0's map), then 1_2.
    w.random().push_all({0.5, 0.5, 0.01, 0.5});
    tick();
    // Four draws were queued and three pairs exist, so one left over proves that no pair was
    // rolled for twice, once from each side. The third draw, 0.01, falls to pair 1_2 and is the
    // only one below 0.04.
    EXPECT_EQ(w.random().remaining(), 1u);
    EXPECT_EQ(w.log().lines_starting("[外交] 国家1背刺"), QStringList{"[外交] 国家1背刺了盟友国家2,宣战!"});
    EXPECT_EQ(rel(0, 1), Relation::Ally);
    EXPECT_EQ(rel(1, 2), Relation::War);
}

TEST_F(DiplomacyTickTest, PairsWithoutARegisteredNationAreSkipped) {
    w.spawn({0, 0}, Faction::Gold, 0);
    for (int i = 0; i < 5; ++i) w.spawn({i, 5}, Faction::Diamond, 1);
    w.spawn({9, 9}, Faction::Coal, 2);
    set(0, 1, Relation::War);
    set(2, 7, Relation::Ally);                 // 7 was never registered, the pair is stored all the same
    // The surrender comes before the pairs are weighed, so nation 0 is already gone when its war
    // with 1 would have its turn.
    w.game().nations().set_peak_cells(0, 10);  // one cell of ten: it gives up and cedes its last
    // The ceded cell's tick offset, then a draw no pair may take.
    w.random().push_all({0.5, 0.0});
    tick();

    EXPECT_FALSE(w.game().nations().is_registered(0));
    EXPECT_EQ(w.game().cells().nation_cell_count(1), 6);
    // The 0.0 left in the queue would have made any allied pair betray, so 2 and 7 were passed
    // over without a roll.
    EXPECT_EQ(w.random().remaining(), 1u);
    EXPECT_EQ(rel(2, 7), Relation::Ally);
    EXPECT_EQ(w.log().lines().last(), "[外交] 国家0(金块) 割地求和后领土耗尽,国家宣告灭亡");
}

TEST_F(DiplomacyTickTest, PlayerWarmsToNeutralNeighboursInPlayMode) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({2, 0}, Faction::Coal, 1);
    w.spawn({4, 0}, Faction::Gold, 2);
    set(0, 1, Relation::Neutral);
    set(1, 2, Relation::Neutral);
    // Without a played nation, neutral pairs do not warm.
    tick();
    EXPECT_DOUBLE_EQ(w.game().diplomacy().favorability(0, 1), 0.0);

    w.game().player().enter(1);
    tick();
    tick();
    // Each tick adds 2.0 to the played nation's neutral pairs, so two ticks give 4.0. Pair 0_2
    // does not include nation 1 and stays at 0.
    EXPECT_DOUBLE_EQ(w.game().diplomacy().favorability(0, 1), 4.0);
    EXPECT_DOUBLE_EQ(w.game().diplomacy().favorability(1, 2), 4.0);
    EXPECT_DOUBLE_EQ(w.game().diplomacy().favorability(0, 2), 0.0);

    // On a full map the pair rolls for war instead of warming.
    fill_with_water(90);
    // 0.9 is above the 0.25 chance of war, so the peace holds, yet the favorability stays at 4.0
    // because rolling takes the place of warming.
    w.random().push_all({0.9, 0.9});
    tick();
    EXPECT_DOUBLE_EQ(w.game().diplomacy().favorability(0, 1), 4.0);
}

TEST_F(DiplomacyTickTest, TimerRunsTheTickEveryEightSecondsUnlessPaused) {
    // Nations without cells serve as a marker: the tick's cleanup removes them, so their being
    // registered tells whether a tick has run.
    w.game().register_nation(3, Faction::Iron);
    w.game().register_nation(4, Faction::Gold);
    w.engine().set_paused(true);
    w.step(9.0);
    w.game().diplomacy().tick();  // a paused firing does nothing either
    EXPECT_TRUE(w.game().nations().is_registered(3));

    w.engine().set_paused(false);
    // The 9 s spent paused do not count towards the period: the tick is still due after 7.9 s of
    // running time and has come by 8.1 s.
    w.step(7.9);
    EXPECT_TRUE(w.game().nations().is_registered(3));
    w.step(0.2);
    EXPECT_FALSE(w.game().nations().is_registered(3));
    EXPECT_FALSE(w.game().nations().is_registered(4));
}

TEST_F(DiplomacyTickTest, WarOnANationWithAlliesBringsThemIn) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({2, 0}, Faction::Coal, 1);
    w.spawn({4, 0}, Faction::Gold, 2);
    w.spawn({6, 0}, Faction::Lapis, 3);
    set(1, 2, Relation::Ally);
    set(1, 3, Relation::Ally);
    // Drops the lines written while setting up, so that only those caused by the declaration are
    // compared.
    w.log().clear();

    set(0, 1, Relation::War);
    EXPECT_EQ(rel(2, 0), Relation::War);
    EXPECT_EQ(rel(3, 0), Relation::War);
    // The expected list stands in parentheses because the macro would otherwise split it at the
    // commas between its braces.
    EXPECT_EQ(w.log().lines_starting("[外交] 互助同盟生效"),
              (QStringList{"[外交] 互助同盟生效:国家2(金块) 为盟友参战,对国家0(钻石块) 宣战",
                           "[外交] 互助同盟生效:国家3(青金石) 为盟友参战,对国家0(钻石块) 宣战"}));
}

TEST_F(DiplomacyTickTest, DeclarersAlliesJoinAgainstTheOtherSide) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({2, 0}, Faction::Coal, 1);
    w.spawn({4, 0}, Faction::Gold, 2);
    w.spawn({8, 0}, Faction::Iron, 4);
    set(1, 2, Relation::Ally);
    set(0, 4, Relation::Ally);
    w.log().clear();

    set(0, 1, Relation::War);
    // Both sides call in their allies: 4 joins the declarer against 1, while 2 joins the defender
    // against 0.
    EXPECT_EQ(rel(4, 1), Relation::War);
    EXPECT_EQ(rel(2, 0), Relation::War);
    EXPECT_TRUE(w.log()
                    .lines_starting("[外交] 互助同盟生效")
                    .contains("[外交] 互助同盟生效:国家4(铁块) 为盟友参战,对国家1(煤炭块) 宣战"));
}

}  // namespace
