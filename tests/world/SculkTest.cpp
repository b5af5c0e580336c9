/*
 * Plays the sculk nation's catalyst, veins and shrieker out on small worlds and checks the cells,
 * cooldowns, feedback and log lines that result. A test places its nations, records captures and
 * sets relations where they matter, then uses the ability from a sculk cell or through the game's
 * sculk part. Captures have to be recorded before the catalyst is used, because they decide how
 * many veins it lays. A vein sits on the enemy's cell and counts down with that cell's ticks until
 * the square is claimed, so results are looked up again by position afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/WorldFixture.h"
#include "support/WorldHelpers.h"

// Sculk's shrieker and catalyst, the veins they lay, the claim that follows
// and lapis's swift sneak that shields a nation from both.

namespace {

using GM = GameManager;
using Kind = RecordingFeedback::Kind;

// Squares of the nation's cells that carry a vein.
std::set<std::pair<int, int>> veined(GameManager& gm, int nid) {
    // Keyed by x and y alone: cells on the same square of two dimensions would count once. The
    // callers keep the nation in one dimension.
    std::set<std::pair<int, int>> out;
    for (Country* c : gm.cells().nation_cells(nid))
        if (c->sculk_vein_timer() > 0.0) out.insert({c->grid_pos().x, c->grid_pos().y});
    return out;
}

// Scripts a shuffle of n items to leave them in order.
void keep_order(ScriptedRandom& r, int n) {
    // A shuffle of n items takes n - 1 draws, so six seeds need five scripted values.
    for (int i = 1; i < n; ++i) r.push_int(1 << 20);
}

}  // namespace

TEST(SculkCatalyst, VeinsAreSeventyPercentOfTheLastMinutesCapturesCut) {
    struct Case {
        int captures;
        int veins;
    };
    // 90 captures give 63: 0.7 x 90 in floating point falls just short.
    for (const Case k : {Case{7, 4}, Case{1, 0}, Case{10, 7}, Case{90, 63}}) {
        SCOPED_TRACE(k.captures);
        WorldFixture w(10);
        GameManager& gm = w.game();
        Country* s = still(w, {0, 0}, Faction::Sculk);
        Country* target = still(w, {1, 0}, Faction::Iron);
        // Fills every square but (0, 0), (1, 0) and (0, 1). With the target that makes 98 enemy
        // cells, so even 63 veins are limited by the captures and not by the land.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (x + y > 1) still(w, {x, y}, Faction::Iron, target->nation_id());
        relate(gm, s->nation_id(), target->nation_id(), Relation::War);
        // 7 captures give 4.9, cut to 4 veins; a single one gives 0.7, cut to none, and then the
        // use is refused.
        gm.captures().record(k.captures);

        const bool used = s->sculk_manual_catalyst(target);

        EXPECT_EQ(used, k.veins > 0);
        EXPECT_EQ(static_cast<int>(veined(gm, target->nation_id()).size()), k.veins);
        // A refused use must not start the cooldown.
        EXPECT_EQ(gm.sculk().catalyst_ready(s->nation_id()), !used);
        if (used) {
            EXPECT_DOUBLE_EQ(gm.sculk().catalyst_cooldown_remaining(s->nation_id()), 30.0);
            EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, s),
                      QStringLiteral("幽匿催发体!脉络蔓延 %1格").arg(k.veins));
            // The line names nations 0 and 1, which relies on the sculk cell being placed before
            // the target.
            EXPECT_EQ(w.log().lines().back(),
                      QStringLiteral("[技能] 幽匿块国家0 对交战国家1 使用幽匿催发体:过去1分钟全图共被占领%1"
                                     "格,取70%后成片覆盖%2格幽匿脉络,5秒后正式蔓延吞并,冷却半分钟")
                          .arg(k.captures)
                          .arg(k.veins));
        } else {
            EXPECT_TRUE(w.log().lines().isEmpty());
        }
    }
}

TEST(SculkCatalyst, SweepCrossesSculkLandAndFinishesOnePatchBeforeTheNext) {
    // Row 0:  E S S E E    the left enemy cell reaches the right pair only
    // Row 1:  . . .        across sculk land; row 2 is a patch of its own.
    // Row 2:  E E E
    struct Case {
        bool bridged_first;
        std::set<std::pair<int, int>> expected;
    };
    // Three veins fill just one group, so the order of the cells decides which. Starting at (0,
    // 0), the sweep passes the sculk squares at x 1 and 2 and goes on to 3 and 4; starting at (0,
    // 2), it uses all three veins along row 2.
    const Case cases[] = {
        {true, {{0, 0}, {3, 0}, {4, 0}}},
        {false, {{0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bridged_first);
        WorldFixture w(8);
        GameManager& gm = w.game();
        Country* s = still(w, {1, 0}, Faction::Sculk);
        still(w, {2, 0}, Faction::Sculk, s->nation_id());
        const int enemy = gm.nations().take_nation_id();
        const std::vector<GridPos> bridged{{0, 0}, {3, 0}, {4, 0}};
        const std::vector<GridPos> apart{{0, 2}, {1, 2}, {2, 2}};
        Country* first = nullptr;
        // The order of spawning is what the case varies: the group placed first supplies the first
        // seed and also the cell the catalyst is aimed at.
        for (const auto& group : k.bridged_first ? std::vector{bridged, apart} : std::vector{apart, bridged})
            for (GridPos p : group) {
                Country* c = still(w, p, Faction::Iron, enemy);
                if (!first) first = c;
            }
        relate(gm, s->nation_id(), enemy, Relation::War);
        gm.captures().record(5);    // 3 veins
        keep_order(w.random(), 6);  // the seeds stay in the order the cells came

        ASSERT_TRUE(s->sculk_manual_catalyst(first));
        EXPECT_EQ(veined(gm, enemy), k.expected);
    }
}

TEST(SculkCatalyst, AlreadyVeinedCellsAreNoCandidates) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* s = still(w, {0, 0}, Faction::Sculk);
    Country* e = still(w, {1, 0}, Faction::Iron);
    e->apply_sculk_vein(s->nation_id());
    // Ten captures would pay for seven veins, so the refusal does not come from the count.
    gm.captures().record(10);
    EXPECT_FALSE(s->sculk_manual_catalyst(e));
    EXPECT_TRUE(gm.sculk().catalyst_ready(s->nation_id()));
}

TEST(SculkVein, OverlayIsMadeOnceAndTheCellFallsToSculkAtItsThirdTick) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* s = still(w, {0, 0}, Faction::Sculk);
    Country* e = w.spawn({3, 3}, Faction::Iron);
    // This cell's own ticks have to run, so the huge threshold keeps it from spreading meanwhile.
    e->set_expansion_threshold(1e9);
    relate(gm, s->nation_id(), e->nation_id(), Relation::War);
    e->apply_sculk_vein(s->nation_id());
    e->apply_sculk_vein(s->nation_id());
    EXPECT_EQ(w.feedback().count(Kind::VeinOverlay, e), 1);
    EXPECT_DOUBLE_EQ(e->sculk_vein_timer(), 5.0);
    EXPECT_EQ(e->sculk_vein_nation(), s->nation_id());

    // Turns false once the old cell is gone, which the raw pointer cannot show; e must not be read
    // after that.
    CellHandle handle(e);
    // A peace made meanwhile does not stop the claim.
    relate(gm, s->nation_id(), e->nation_id(), Relation::Neutral);
    // The vein starts at 5 and loses 2 per tick, so 1 is left after two ticks. The third, at 6 s,
    // uses it up and the claim follows.
    w.step(5.9);  // ticks at 2 and 4 s
    ASSERT_TRUE(handle);
    EXPECT_DOUBLE_EQ(e->sculk_vein_timer(), 1.0);
    w.step(0.2);
    EXPECT_FALSE(handle);
    const Country* now = w.grid().get_cell({3, 3});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->faction(), Faction::Sculk);
    EXPECT_EQ(now->nation_id(), s->nation_id());
    EXPECT_DOUBLE_EQ(now->consolidation_timer(), 0.0);
    EXPECT_EQ(now->sculk_vein_timer(), 0.0);
    // A square swallowed by a vein counts as a capture too, and so adds to what a later catalyst
    // can lay.
    EXPECT_EQ(gm.captures().in_window(60.0), 1);
    EXPECT_EQ(w.log().lines().back(),
              QStringLiteral("[技能] 幽匿脉络在(3, 3) 蔓延完成,原属国家1 的地块被幽匿块国家0 吞噬"));
}

TEST(SculkVein, ClaimInAnotherDimensionStaysThereAndGivesTheViewBack) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* s = still(w, {0, 0}, Faction::Sculk);
    const int enemy = gm.nations().take_nation_id();
    gm.register_nation(enemy, Faction::Iron);
    Country* e = gm.cells().spawn_country_in_dim(GridManager::DIM_END, {2, 2}, Faction::Iron, enemy);
    ASSERT_NE(e, nullptr);
    // Called directly, so neither a vein nor ticks are needed to reach the claim.
    gm.sculk().claim_cell(e, s->nation_id());
    const Country* now = w.grid().get_cell_in_dim(GridManager::DIM_END, {2, 2});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->nation_id(), s->nation_id());
    EXPECT_EQ(now->dimension(), GridManager::DIM_END);
    EXPECT_EQ(w.grid().current_dimension(), GridManager::DIM_OVERWORLD);
    // The same square of the overworld stays empty: the claim did not land in the dimension being
    // viewed.
    EXPECT_EQ(w.grid().get_cell({2, 2}), nullptr);
}

TEST(SculkVein, ClaimForARemovedSculkNationDoesNothing) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* s = w.place({0, 0}, Faction::Sculk);
    const int sculk = s->nation_id();
    Country* e = still(w, {3, 3}, Faction::Iron);
    e->apply_sculk_vein(sculk);
    gm.remove_nation(sculk);
    // Drops what was recorded while the vein was laid, so the zero counts below speak for the
    // ticks alone.
    w.feedback().clear();
    // Ticked by hand, the timer goes from 5 to 3 to 1 and runs out at the third tick. With no
    // sculk nation left to take the cell, the vein ends and the cell stays.
    e->tick();
    e->tick();
    e->tick();
    EXPECT_FALSE(e->is_gone());
    EXPECT_EQ(e->sculk_vein_timer(), 0.0);
    EXPECT_EQ(w.feedback().count(Kind::VeinOverlay, e), 0);  // the overlay stays as it was
    EXPECT_EQ(w.feedback().count(Kind::Gone, e), 0);
}

TEST(SculkVein, VeinedCellTakenByAThirdNationLosesTheVeinWithTheCell) {
    WorldFixture w(6);
    Country* s = still(w, {0, 0}, Faction::Sculk);
    Country* e = still(w, {3, 3}, Faction::Iron);
    Country* third = still(w, {3, 2}, Faction::Gold);
    e->apply_sculk_vein(s->nation_id());

    Country* taken = third->claim_cell({3, 3});
    ASSERT_NE(taken, nullptr);
    // Here e serves only as the key of the recorded feedback; the square now belongs to the new
    // cell.
    EXPECT_EQ(w.feedback().count(Kind::Gone, e), 1);
    EXPECT_EQ(taken->nation_id(), third->nation_id());
    EXPECT_EQ(taken->sculk_vein_timer(), 0.0);
    EXPECT_EQ(taken->sculk_vein_nation(), -1);
    EXPECT_FALSE(taken->vein_overlay_created());
    // Three ticks would have finished the old vein, so the same cell still standing shows that
    // nothing of it carried over.
    for (int i = 0; i < 3; ++i) taken->tick();
    EXPECT_EQ(w.grid().get_cell({3, 3}), taken);
}

TEST(SculkBattle, SwiftSneakTurnsTheSculkAttackIntoAPlainDuel) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* s = still(w, {0, 0}, Faction::Sculk);
    Country* t = still(w, {1, 0}, Faction::Iron);
    relate(gm, s->nation_id(), t->nation_id(), Relation::War);
    // With captures on record the catalyst has veins to lay, so the untouched land and cooldowns
    // below are due to the buff.
    gm.captures().record(10);
    // Nation 5 has no cell in this world; the cast works on ids and the caster's charges.
    ASSERT_TRUE(gm.sculk().cast_swift_sneak(5, t->nation_id()));
    s->set_population(40.0);

    s->fight(t);

    const QString immune = QStringLiteral("[技能] 幽匿块国家0 的技能对拥有迅捷潜行的国家1 完全无效,这次只能普通攻击");
    const int at = w.log().lines().indexOf(immune);
    ASSERT_GE(at, 0);
    // The duel's line is read at the next index, so it has to follow the immunity line directly.
    ASSERT_GT(w.log().lines().size(), at + 1);
    EXPECT_TRUE(w.log().lines().at(at + 1).startsWith(QStringLiteral("[战争] 国家0(攻")));
    EXPECT_EQ(w.feedback().of(Kind::FloatingText).front().text, QStringLiteral("迅捷潜行 免疫幽匿技能!"));
    EXPECT_EQ(w.feedback().of(Kind::FloatingText).front().cell, t);
    EXPECT_TRUE(veined(gm, t->nation_id()).empty());
    EXPECT_TRUE(gm.sculk().catalyst_ready(s->nation_id()));
    EXPECT_TRUE(gm.sculk().shrieker_ready(s->nation_id()));
}

TEST(SculkBattle, ByHandSwiftSneakRefusesWithTheFloatingTextOnly) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* s = still(w, {0, 0}, Faction::Sculk);
    Country* t = still(w, {1, 0}, Faction::Iron);
    gm.captures().record(10);
    ASSERT_TRUE(gm.sculk().cast_swift_sneak(5, t->nation_id()));
    EXPECT_FALSE(s->sculk_manual_warden(t));
    EXPECT_FALSE(s->sculk_manual_catalyst(t));
    // One text for each refused ability; unlike the attack above, a use by hand writes nothing to
    // the log.
    EXPECT_EQ(w.feedback().count(Kind::FloatingText, t), 2);
    EXPECT_TRUE(w.log().lines().isEmpty());
    EXPECT_TRUE(gm.sculk().shrieker_ready(s->nation_id()));
}

TEST(SculkBattle, WardenOnlyWhenTheCatalystIsCoolingOrFindsNothing) {
    struct Case {
        int captures;
        bool catalyst_cooling;
        bool warden;
    };
    // In turn: the catalyst lays veins and the warden stays away; no captures means no veins, so
    // the warden comes; a cooling catalyst gives way to the warden although captures are there.
    const Case cases[] = {{10, false, false}, {0, false, true}, {10, true, true}};
    for (const Case& k : cases) {
        // Gives each case its own number: 100, 0 and 101.
        SCOPED_TRACE(k.captures * 10 + k.catalyst_cooling);
        WorldFixture w(8);
        GameManager& gm = w.game();
        Country* s = still(w, {0, 0}, Faction::Sculk);
        Country* t = still(w, {1, 0}, Faction::Iron);
        // Four more cells in a row make five with the target, an unbroken line for the warden to
        // walk.
        for (int x = 2; x < 6; ++x) still(w, {x, 0}, Faction::Iron, t->nation_id());
        relate(gm, s->nation_id(), t->nation_id(), Relation::War);
        gm.captures().record(k.captures);
        if (k.catalyst_cooling) gm.sculk().start_catalyst_cooldown(s->nation_id());

        s->sculk_battle_ability(t);

        EXPECT_EQ(gm.sculk().shrieker_ready(s->nation_id()), !k.warden);
        const QString warden_line =
            QStringLiteral("[技能] 幽匿块国家0 召唤坚守者突袭交战国家1,占地后坚守者随即消失,冷却2分钟");
        EXPECT_EQ(w.log().lines().contains(warden_line), k.warden);
        if (k.warden) {
            EXPECT_DOUBLE_EQ(gm.sculk().shrieker_cooldown_remaining(s->nation_id()), 120.0);
            EXPECT_EQ(gm.cells().nation_cell_count(t->nation_id()), 0);  // the walk took all five
            EXPECT_EQ(w.feedback().of(Kind::Effect, s).front().text,
                      QStringLiteral("assets/effects/sculk_shrieker.png"));
        }
        // Whichever of the two was used, the nation's general ability stays ready; they run on
        // cooldowns of their own.
        EXPECT_TRUE(gm.is_ability_ready(s->nation_id()));
    }
}
