#include <gtest/gtest.h>

#include <vector>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"
#include "world/Nations.h"
#include "world/SaveSections.h"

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

namespace {

QByteArray section_text(const Nations& n) {
    SaveSections out;
    n.save(out);
    JsonWriter w;
    w.begin_object();
    out.write_members(w);
    w.end_object();
    return w.bytes();
}

}  // namespace

// The nations' own members of the save: keys in sorted order whatever order
// the part adds them in, every table by id text ("10" before "2"), and a
// fresh part reading them back writes the same text again.
TEST(Nations, TheirSaveMembersReadBackIntoAFreshPartAsTheyWere) {
    Nations n;
    n.register_nation(2, Faction::Gold);
    n.register_nation(10, Faction::Coal);
    n.set_name(10, QStringLiteral("乙"));
    n.set_wealth(2, 12.5);
    n.set_name(7, QStringLiteral("未登记"));  // a record without a registration
    n.set_faction_nation(Faction::Gold, 2);
    n.set_next_nation_id(11);
    const QByteArray text = section_text(n);
    EXPECT_EQ(text, QByteArray(R"({"emerald_wealth":{"2":12.5},"faction_nation":{"3":2},"nation_count":2,)"
                               R"("nation_faction":{"10":1,"2":3},"nation_names":{"10":"乙","7":"未登记"},)"
                               R"("next_nation_id":11})"));

    JsonReader doc;
    ASSERT_TRUE(doc.parse(text));
    Nations back;
    EXPECT_EQ(back.load(doc.root(), FACTION_COUNT), 10);
    EXPECT_EQ(section_text(back), text);
    EXPECT_EQ(back.faction_of(10), Faction::Coal);
    EXPECT_FALSE(back.is_registered(7));
    EXPECT_EQ(*back.name(7), QStringLiteral("未登记"));
    EXPECT_EQ(back.next_nation_id(), 11);
}
