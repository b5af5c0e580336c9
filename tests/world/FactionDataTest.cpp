/*
 * Checks the faction table that the rest of the game reads by id: its order and keys, what a
 * lookup outside it returns, which factions have an active ability, and who is peaceful or
 * strongest. Every test makes its own FactionData and only reads from it, so the tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "world/FactionData.h"

TEST(FactionData, SeventeenRecordsInIdOrderAndEmptyOutsideTheCatalogue) {
    FactionData f;
    ASSERT_EQ(f.get_faction_count(), 17);
    // The array index is the expected id, so the order of these keys is itself checked.
    const char* keys[] = {"diamond", "coal",      "iron",       "gold",     "lapis",    "redstone",
                          "emerald", "copper",    "netherite",  "quartz",   "soul_sand", "blackstone",
                          "obsidian", "crying_obsidian", "end_stone", "purpur", "sculk"};
    for (int id = 0; id < 17; ++id) {
        const FactionRecord& r = f.get_faction(id);
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.key, QString::fromUtf8(keys[id]));
        EXPECT_FALSE(r.ability_desc.isEmpty()) << id;
        // Ids 0 to 7 have a leader and no group, 8 to 15 a group and no leader, and 16 has both.
        EXPECT_EQ(r.has_leader(), id <= 7 || id == 16) << id;
        EXPECT_EQ(r.has_group(), id >= 8) << id;
    }
    EXPECT_TRUE(f.get_faction(-1).is_empty());
    EXPECT_TRUE(f.get_faction(17).is_empty());
    EXPECT_EQ(f.get_faction(7).texture, QStringLiteral("assets/factions/copper_1.png"));
    EXPECT_EQ(f.get_faction(13).name, QStringLiteral("哭泣的黑曜石"));
    EXPECT_EQ(f.get_faction(16).group, QStringLiteral("deep_dark"));
    EXPECT_TRUE(f.get_faction(4).ability_desc.contains(QLatin1Char('\n')));
}

TEST(FactionData, ActiveAbilityFollowsTheCooldownExceptForSculk) {
    FactionData f;
    struct Case {
        int id;
        bool active;
    };
    // The last two ids lie just outside the table and must answer false, like a faction without an
    // ability.
    for (const Case& c : {Case{16, true}, Case{1, true}, Case{5, true}, Case{0, false}, Case{8, false},
                          Case{11, false}, Case{12, false}, Case{13, false}, Case{-1, false}, Case{17, false}}) {
        EXPECT_EQ(f.has_active_ability(faction_from_id(c.id)), c.active) << c.id;
    }
}

TEST(FactionData, FourPeacefulFactionsAndCryingObsidianIsTheStrongest) {
    FactionData f;
    QStringList peaceful;
    int strongest = -1;
    for (int id = 0; id < f.get_faction_count(); ++id) {
        const FactionRecord& r = f.get_faction(id);
        if (r.peaceful) peaceful << r.key;
        // The first test short-circuits, so get_faction is not asked for -1 on the first pass. The
        // comparison is strict, so on a tie the lower id would stay.
        if (strongest < 0 || r.attack + r.defense > f.get_faction(strongest).attack + f.get_faction(strongest).defense)
            strongest = id;
    }
    EXPECT_EQ(peaceful, (QStringList{"lapis", "redstone", "emerald", "quartz"}));
    EXPECT_EQ(strongest, 13);
    EXPECT_EQ(f.get_faction(0).attack, 9);
    EXPECT_EQ(f.get_faction(0).defense, 10);
    EXPECT_EQ(f.get_faction(8).attack, 10);
    EXPECT_EQ(f.get_faction(8).defense, 10);
}
