#include <gtest/gtest.h>

#include <QStringList>

#include <utility>
#include <vector>

#include "support/WorldFixture.h"

namespace {

constexpr Relation kAlly = Relation::Ally;
constexpr Relation kWar = Relation::War;

// Nation i is of faction i: 0 diamond, 1 coal, 2 iron, 3 gold, 4 lapis ...
struct Alliances {
    explicit Alliances(int nations) {
        for (int id = 0; id < nations; ++id) gm().register_nation(id, faction_from_id(id));
    }
    GameManager& gm() { return w.game(); }
    void ally(int a, int b) { gm().diplomacy().set_relation(a, b, kAlly); }
    std::vector<int> members_of(int nation) {
        return gm().diplomacy().alliance_members(gm().diplomacy().alliance_id(nation));
    }

    WorldFixture w{10};
};

}  // namespace

TEST(Alliances, FormingJoiningAndMerging) {
    Alliances s(6);
    s.ally(0, 1);  // neither in an alliance: a new one named after the first
    EXPECT_EQ(s.gm().diplomacy().alliance_id(0), 0);
    EXPECT_EQ(s.gm().diplomacy().alliance_name(1), QStringLiteral("钻石块联盟"));

    s.ally(2, 1);  // joins the partner's alliance; the name stays
    EXPECT_EQ(s.gm().diplomacy().alliance_id(2), 0);
    s.ally(1, 5);  // the partner joins the caller's
    EXPECT_EQ(s.members_of(0), (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(s.gm().diplomacy().alliance_name(5), QStringLiteral("钻石块联盟"));

    s.ally(3, 4);
    EXPECT_EQ(s.gm().diplomacy().alliance_id(4), 1);
    EXPECT_EQ(s.gm().diplomacy().alliance_name(3), QStringLiteral("金块联盟"));
    EXPECT_EQ(s.gm().diplomacy().next_alliance_id(), 2);

    // Two alliances: the one of the call's first nation absorbs the other,
    // whose members list after its own.
    s.ally(3, 0);
    EXPECT_EQ(s.members_of(0), (std::vector<int>{3, 4, 0, 1, 2, 5}));
    EXPECT_EQ(s.gm().diplomacy().alliance_id(1), 1);
    EXPECT_EQ(s.gm().diplomacy().alliance_name(2), QStringLiteral("金块联盟"));
    EXPECT_TRUE(s.gm().diplomacy().alliance_given_name(0).isEmpty());
    EXPECT_TRUE(s.gm().diplomacy().alliance_members(0).empty());

    // Allies already in the same alliance change nothing.
    s.ally(4, 5);
    EXPECT_EQ(s.members_of(0), (std::vector<int>{3, 4, 0, 1, 2, 5}));
    EXPECT_EQ(s.gm().diplomacy().next_alliance_id(), 2);
}

TEST(Alliances, LeavingOnlyWithTheLastAlly) {
    Alliances s(4);
    s.ally(0, 1);
    s.ally(1, 2);
    s.ally(2, 3);

    s.gm().diplomacy().set_relation(0, 1, Relation::Neutral);  // 0 had only 1
    EXPECT_EQ(s.gm().diplomacy().alliance_id(0), -1);
    EXPECT_EQ(s.gm().diplomacy().alliance_name(0), QString());
    EXPECT_EQ(s.gm().diplomacy().alliance_id(1), 0);  // 1 still has 2

    // Membership is not recomputed: once 1 and 2 break, nothing ties 1 to
    // 3, yet both stay as long as each has some ally.
    s.ally(0, 1);
    s.gm().diplomacy().set_relation(2, 1, Relation::Neutral);
    EXPECT_EQ(s.members_of(3), (std::vector<int>{1, 2, 3, 0}));

    // An alliance lives on for a single remaining member too.
    Alliances t(3);
    t.ally(0, 1);
    t.ally(1, 2);
    t.gm().diplomacy().set_relation(0, 1, Relation::Neutral);
    EXPECT_EQ(t.members_of(1), (std::vector<int>{1, 2}));
    t.gm().remove_nation(2);
    EXPECT_EQ(t.members_of(1), (std::vector<int>{1}));
    EXPECT_EQ(t.gm().diplomacy().alliance_id(2), -1);
}

TEST(Alliances, RenamingTrimsAndAnnounces) {
    Alliances s(2);
    s.ally(0, 1);
    std::vector<std::pair<int, QString>> renamed;
    QObject::connect(&s.gm(), &GameManager::alliance_renamed,
                     [&](int id, const QString& name) { renamed.emplace_back(id, name); });

    s.gm().diplomacy().set_alliance_name(0, QStringLiteral("  北方同盟 \t"));
    EXPECT_EQ(s.gm().diplomacy().alliance_name(1), QStringLiteral("北方同盟"));
    s.gm().diplomacy().set_alliance_name(0, QStringLiteral("   "));
    s.gm().diplomacy().set_alliance_name(-1, QStringLiteral("无名"));
    EXPECT_EQ(s.gm().diplomacy().alliance_name(0), QStringLiteral("北方同盟"));
    s.gm().diplomacy().set_alliance_name(7, QStringLiteral("未来"));  // any id of 0 or more is taken
    EXPECT_EQ(renamed,
              (std::vector<std::pair<int, QString>>{{0, QStringLiteral("北方同盟")}, {7, QStringLiteral("未来")}}));

    // An alliance without a name entry reads by its number.
    s.gm().diplomacy().restore_alliance(1, 9);
    EXPECT_EQ(s.gm().diplomacy().alliance_name(1), QStringLiteral("联盟 #9"));
}

TEST(Alliances, NewAllyIsDraggedIntoThePartnersWars) {
    Alliances s(5);
    s.gm().diplomacy().set_relation(1, 2, kWar);  // b = 1 fights c = 2
    s.ally(2, 3);                                 // c has an ally of its own
    s.gm().diplomacy().set_relation(1, 4, kWar);
    s.w.log().clear();

    s.ally(0, 1);
    EXPECT_EQ(s.gm().diplomacy().relation(0, 2), kWar);
    EXPECT_EQ(s.gm().diplomacy().relation(0, 4), kWar);
    EXPECT_EQ(s.gm().diplomacy().relation(0, 3), kWar);
    const QStringList expected = {
        QStringLiteral("[外交] 互助同盟生效:国家3(金块) 为盟友参战,对国家0(钻石块) 宣战"),
        QStringLiteral("[外交] 结盟牵连:国家0(钻石块) 与国家1 结盟,自动卷入其战争,对国家2(铁块) 宣战"),
        QStringLiteral("[外交] 结盟牵连:国家0(钻石块) 与国家1 结盟,自动卷入其战争,对国家4(青金石) 宣战"),
    };
    EXPECT_EQ(s.w.log().lines_starting(QStringLiteral("[外交]")), expected);

    // Only the partner's own wars are joined, not those of its alliance.
    Alliances t(4);
    t.ally(1, 2);
    t.gm().diplomacy().set_relation(2, 3, kWar);  // 1 joins by mutual defense
    t.gm().diplomacy().set_relation(1, 3, Relation::Neutral);
    t.ally(0, 1);
    EXPECT_EQ(t.gm().diplomacy().relation(0, 3), Relation::Unknown);
}
