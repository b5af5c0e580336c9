#include <gtest/gtest.h>

#include <vector>

#include "world/Nations.h"

// The registry walks in registration order (the dead-nation cleanup removes
// nations in it), whatever order the records were first made in.
TEST(Nations, ARecordMadeBeforeItsNationRegistersListsWhenItRegisters) {
    Nations n;
    n.set_name(5, QStringLiteral("甲"));
    n.set_ability_ready_at(9, 100.0);
    n.register_nation(3, Faction::Coal);
    n.register_nation(5, Faction::Gold);
    n.register_nation(3, Faction::Iron);  // a change of faction keeps its place
    EXPECT_EQ(n.registered_ids(), (std::vector<int>{3, 5}));
    EXPECT_EQ(n.registered_count(), 2u);
    EXPECT_EQ(n.faction_of(3), Faction::Iron);
    EXPECT_EQ(*n.name(5), QStringLiteral("甲"));
    EXPECT_FALSE(n.is_registered(9));
    EXPECT_EQ(n.faction_of(9), Faction::None);
    EXPECT_EQ(n.faction_or(9, Faction::Diamond), Faction::Diamond);
}

TEST(Nations, RemovalDropsTheRecordAndItsFactionButNotItsStockOrNormalAttack) {
    Nations n;
    n.register_nation(2, Faction::Redstone);
    n.set_faction_nation(Faction::Redstone, 2);
    n.set_faction_nation(Faction::Coal, 2);
    n.set_wealth(2, 4.0);
    n.add_tnt_stock(2, 9);
    n.set_normal_attack_ready_at(2, 5000.0);
    n.set_swift_sneak_buff(2, SwiftSneakBuff{100.0, 1});
    n.remove(2);
    EXPECT_EQ(n.find(2), nullptr);
    EXPECT_EQ(n.registered_count(), 0u);
    EXPECT_TRUE(n.faction_nations().empty());
    EXPECT_EQ(n.tnt_stock(2), tune::abilities::MAX_REDSTONE_TNT_STOCK);
    EXPECT_EQ(n.normal_attack_ready_at(2), 5000.0);
    n.reset();
    EXPECT_EQ(n.tnt_stock(2), 0);
    EXPECT_EQ(n.normal_attack_ready_at(2), 0.0);
}
