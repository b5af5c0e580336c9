#include <gtest/gtest.h>

#include <algorithm>

#include "support/WorldFixture.h"
#include "support/WorldHelpers.h"

// Lapis's swift sneak: charges, their return, the buff and the tick that
// spends them on warring allies.

namespace {

using GM = GameManager;
using Kind = RecordingFeedback::Kind;

}  // namespace

TEST(SwiftSneak, ChargesStartFullAndOneComesBackPerReadingOncePerMinute) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    EXPECT_EQ(gm.sculk().swift_sneak_charges(7), 6);
    EXPECT_FALSE(gm.nations().swift_sneak_recharge_at(7).has_value());

    ASSERT_TRUE(gm.sculk().cast_swift_sneak(7, 8));  // at 0 s: the recharge is due at 60 s
    w.step(10.0);
    ASSERT_TRUE(gm.sculk().cast_swift_sneak(7, 9));
    ASSERT_TRUE(gm.sculk().cast_swift_sneak(7, 10));
    EXPECT_EQ(gm.sculk().swift_sneak_charges(7), 3);

    w.step(49.9);
    EXPECT_EQ(gm.sculk().swift_sneak_charges(7), 3);
    w.step(0.2);
    EXPECT_EQ(gm.sculk().swift_sneak_charges(7), 4);
    EXPECT_EQ(gm.sculk().swift_sneak_charges(7), 4);  // one per due time, not per reading
    // The next period counts from the reading, not from the due time.
    EXPECT_DOUBLE_EQ(gm.nations().swift_sneak_recharge_at(7).value_or(0.0), gm.clock().ms() + 60000.0);

    // Waiting long does not bank charges: each reading gives at most one.
    w.step(300.0);
    EXPECT_EQ(gm.sculk().swift_sneak_charges(7), 5);
}

TEST(SwiftSneak, TheSixthCastEmptiesTheStoreAndTheSeventhFails) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(gm.sculk().cast_swift_sneak(1, 2));
    EXPECT_FALSE(gm.sculk().can_cast_swift_sneak(1));
    EXPECT_FALSE(gm.sculk().cast_swift_sneak(1, 3));
    EXPECT_FALSE(gm.sculk().has_swift_sneak(3));
}

TEST(SwiftSneak, BuffLastsTwoMinutesAndARecastRenewsItInFull) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    EXPECT_DOUBLE_EQ(gm.sculk().swift_sneak_remaining(2), 0.0);
    ASSERT_TRUE(gm.sculk().cast_swift_sneak(1, 2));
    EXPECT_EQ(gm.nations().swift_sneak_buff(2)->caster, 1);
    w.step(100.0);
    EXPECT_TRUE(gm.sculk().has_swift_sneak(2));
    EXPECT_NEAR(gm.sculk().swift_sneak_remaining(2), 20.0, 0.05);

    ASSERT_TRUE(gm.sculk().cast_swift_sneak(1, 2));
    EXPECT_NEAR(gm.sculk().swift_sneak_remaining(2), 120.0, 1e-9);
    w.step(119.9);
    EXPECT_TRUE(gm.sculk().has_swift_sneak(2));
    w.step(0.2);
    EXPECT_DOUBLE_EQ(gm.sculk().swift_sneak_remaining(2), 0.0);
    EXPECT_FALSE(gm.sculk().has_swift_sneak(2));
    EXPECT_FALSE(gm.nations().swift_sneak_buff(2).has_value());  // dropped when asked for
}

TEST(SwiftSneak, LapisTicksCastOnThreeWarringAlliesInTurnAndSkipsTheRest) {
    WorldFixture w(10);
    GameManager& gm = w.game();
    Country* lapis = still(w, {0, 0}, Faction::Lapis);
    const int l = lapis->nation_id();
    Country* enemy = still(w, {9, 9}, Faction::Sculk);
    std::vector<Country*> allies;
    const Faction factions[] = {Faction::Iron, Faction::Gold, Faction::Copper};
    for (int i = 0; i < 3; ++i) {
        allies.push_back(still(w, {3 + i, 0}, factions[i]));
        relate(gm, l, allies.back()->nation_id(), Relation::Ally);
        relate(gm, allies.back()->nation_id(), enemy->nation_id(), Relation::War);
    }
    Country* calm = still(w, {3, 5}, Faction::Diamond);
    relate(gm, l, calm->nation_id(), Relation::Ally);

    // One ally per tick, and none once every warring ally is covered.
    for (int i = 0; i < 4; ++i) {
        lapis->lapis_swift_sneak_tick();
        int covered = 0;
        for (Country* a : allies) covered += gm.sculk().has_swift_sneak(a->nation_id()) ? 1 : 0;
        EXPECT_EQ(covered, std::min(i + 1, 3));
        w.step(1.0);
    }
    for (Country* a : allies) {
        EXPECT_TRUE(gm.sculk().has_swift_sneak(a->nation_id()));
        EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, a), QStringLiteral("迅捷潜行! 免疫幽匿技能2分钟"));
        EXPECT_EQ(w.feedback().last_text(Kind::Effect, a), QStringLiteral("assets/effects/enchant_book_icon.png"));
    }
    EXPECT_FALSE(gm.sculk().has_swift_sneak(calm->nation_id()));
    EXPECT_EQ(gm.sculk().swift_sneak_charges(l), 3);
    const QStringList casts = w.log().lines_starting(QStringLiteral("[技能] 青金石国家0 给交战中的盟友国家"));
    ASSERT_EQ(casts.size(), 3);
    EXPECT_TRUE(casts.back().endsWith(QStringLiteral(" 附魔迅捷潜行,持续2分钟,剩余储备3")));

    // A minute after the first cast one charge is back.
    w.step(56.1);
    EXPECT_EQ(gm.sculk().swift_sneak_charges(l), 4);
}
