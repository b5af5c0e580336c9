/*
 * Checks how the relation, favorability and cooldown of a pair of nations change when a relation
 * is requested or a first contact is rolled. The tests go through a small struct that owns the
 * simulated world, registers nations and collects the signal sent for stored changes, so that
 * state, signal order and log text can be compared. Random draws are queued before the call that
 * takes them, and the clock is set by hand in milliseconds. Signals and log lines pile up during a
 * test, which is why several tests clear them between their set-up and the step they measure.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <tuple>
#include <vector>

#include "support/WorldFixture.h"

namespace {

// One announced change. The defaulted comparison covers the id order too, so {0, 1, ...} and {1,
// 0, ...} differ although the relation itself reads the same from both sides.
struct Change {
    int a, b;
    Relation now, before;
    bool operator==(const Change&) const = default;
};

// Nations registered without land: relations need no cells.
struct Pairs {
    explicit Pairs(int size = 10) : w(size) {
        QObject::connect(&w.game(), &GameManager::diplomacy_changed, [this](int a, int b, Relation n, Relation o) {
            changes.push_back({a, b, n, o});
        });
    }
    GameManager& gm() { return w.game(); }
    void nation(int id, Faction fid) { gm().register_nation(id, fid); }
    QStringList lines(const QString& prefix = QStringLiteral("[外交]")) { return w.log().lines_starting(prefix); }

    WorldFixture w;
    std::vector<Change> changes;
};

}  // namespace

TEST(Relations, PairKeysAndPlainQueries) {
    Pairs d;
    EXPECT_EQ(pair_key(12, 3), pair_key(3, 12));
    EXPECT_NE(pair_key(3, 12), pair_key(3, 13));
    // Both pairs add up to 3, so a key made from the sum alone would collide here.
    EXPECT_NE(pair_key(1, 2), pair_key(0, 3));
    EXPECT_EQ(d.gm().diplomacy().relation(4, 4), Relation::Self);
    EXPECT_EQ(d.gm().diplomacy().relation(4, 5), Relation::Unknown);
    EXPECT_EQ(d.gm().diplomacy().favorability(4, 5), 0.0);

    // Favorability is one value per pair, whichever id comes first, and is clamped to -100..100: 0
    // + 250 stops at 100, then 100 - 300 = -200 stops at -100.
    d.gm().diplomacy().adjust_favorability(5, 4, 250.0);
    EXPECT_EQ(d.gm().diplomacy().favorability(4, 5), 100.0);
    d.gm().diplomacy().adjust_favorability(4, 5, -300.0);
    EXPECT_EQ(d.gm().diplomacy().favorability(5, 4), -100.0);
}

// Each odds table at both sides of both of its thresholds. The land is a
// 5 x 5 square; `filled` of its squares hold cells of a bystander nation.
TEST(Relations, FirstContactOddsTables) {
    // A threshold value belongs to the outcome above it: for a peaceful pair with 19 squares
    // filled, 0.5499 still gives Ally and 0.55 already gives Neutral. Rows placed right at the
    // edges make a swap of < and <= fail.
    struct Case {
        Faction faction_b;  // lapis makes the pair peaceful
        // Out of 25 squares: 19 / 25 = 0.76 and 20 / 25 = 0.8, so a single cell more switches to
        // the crowded table, where a peaceful pair has no better odds.
        int filled;
        double r;
        Relation expected;
    };
    const Faction L = Faction::Lapis, C = Faction::Coal;
    const std::vector<Case> cases = {
        // peaceful, fill 0.76
        {L, 19, 0.5499, Relation::Ally},
        {L, 19, 0.55, Relation::Neutral},
        {L, 19, 0.8499, Relation::Neutral},
        {L, 19, 0.85, Relation::War},
        // fill exactly 0.8, peaceful or not
        {L, 20, 0.1199, Relation::Ally},
        {L, 20, 0.12, Relation::Neutral},
        {L, 20, 0.2999, Relation::Neutral},
        {L, 20, 0.3, Relation::War},
        {C, 20, 0.1199, Relation::Ally},
        {C, 20, 0.12, Relation::Neutral},
        {C, 20, 0.2999, Relation::Neutral},
        {C, 20, 0.3, Relation::War},
        // otherwise
        {C, 19, 0.2499, Relation::Ally},
        {C, 19, 0.25, Relation::Neutral},
        {C, 19, 0.5499, Relation::Neutral},
        {C, 19, 0.55, Relation::War},
        {C, 0, 0.0, Relation::Ally},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "faction " << c.faction_b << " filled " << c.filled << " r " << c.r);
        Pairs d(5);
        d.nation(0, Faction::Diamond);
        d.nation(1, c.faction_b);
        // Fills row by row: i = 7 lands on {2, 1}. The cells belong to nation 7, so the fill
        // changes while the two nations that meet own no land.
        for (int i = 0; i < c.filled; ++i) ASSERT_TRUE(d.w.spawn({i % 5, i / 5}, Faction::Diamond, 7));
        d.w.random().clear();
        d.w.random().push(c.r);
        EXPECT_EQ(d.gm().diplomacy().establish_contact(0, 1), c.expected);
        EXPECT_EQ(d.gm().diplomacy().relation(1, 0), c.expected);
        EXPECT_EQ(d.w.random().remaining(), 0u);
    }
}

TEST(Relations, FirstContactLogsOnceAndThenOnlyAnswers) {
    Pairs d;
    d.nation(0, Faction::Diamond);
    d.nation(1, Faction::Coal);
    d.w.random().push(0.9);  // war
    EXPECT_EQ(d.gm().diplomacy().establish_contact(1, 0), Relation::War);
    EXPECT_EQ(d.lines(), QStringList{QStringLiteral("[外交] 国家1(煤炭块) 与 国家0(钻石块) 首次接触 -> 宣战")});

    // Met before: no draw, no line.
    d.w.random().push(0.0);
    // The queued 0.0 would roll an alliance if it were drawn; it stays in the queue, and the
    // swapped arguments still find the war.
    EXPECT_EQ(d.gm().diplomacy().establish_contact(0, 1), Relation::War);
    EXPECT_EQ(d.w.random().remaining(), 1u);
    ASSERT_EQ(d.lines().size(), 1);

    // A nation nobody registered meets others as a diamond nation.
    d.w.random().clear();
    d.w.random().push(0.3);
    EXPECT_EQ(d.gm().diplomacy().establish_contact(0, 42), Relation::Neutral);
    EXPECT_EQ(d.lines().last(), QStringLiteral("[外交] 国家0(钻石块) 与 国家42(钻石块) 首次接触 -> 中立"));
}

TEST(Relations, ChangesAreStoredBothWaysAndAnnouncedOnce) {
    Pairs d;
    d.nation(0, Faction::Diamond);
    d.nation(1, Faction::Coal);
    d.gm().clock().set_ms(5000.0);
    // War costs the pair 40 points, 0 - 40 = -40, and the clock's 5000 ms is kept as the start of
    // the war.
    d.gm().diplomacy().set_relation(0, 1, Relation::War);
    EXPECT_EQ(d.gm().diplomacy().relation(1, 0), Relation::War);
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), -40.0);
    EXPECT_EQ(d.gm().diplomacy().war_started_at(0, 1), 5000.0);

    // Peace gives back 10, -40 + 10 = -30, and opens the cooldown, which is reported in seconds
    // while the clock counts milliseconds.
    d.gm().diplomacy().set_relation(1, 0, Relation::Neutral);
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), -30.0);
    EXPECT_TRUE(d.gm().diplomacy().in_peace_cooldown(0, 1));
    EXPECT_DOUBLE_EQ(d.gm().diplomacy().peace_cooldown_remaining(1, 0), 60.0);

    d.gm().diplomacy().set_relation(0, 1, Relation::Ally);
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), -20.0);
    d.gm().diplomacy().set_relation(0, 1, Relation::Ally);  // already allied: nothing at all
    d.gm().diplomacy().set_relation(1, 0, Relation::Ally);
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), -20.0);

    // Five requests leave three entries: the two repeated alliances emit nothing, and the ids keep
    // the order of the call.
    const std::vector<Change> expected = {{0, 1, Relation::War, Relation::Unknown},
                                          {1, 0, Relation::Neutral, Relation::War},
                                          {0, 1, Relation::Ally, Relation::Neutral}};
    EXPECT_EQ(d.changes, expected);
}

TEST(Relations, PeaceCooldownTurnsWarIntoNeutralWithSecondsLeft) {
    Pairs d;
    d.nation(3, Faction::Diamond);
    d.nation(7, Faction::Coal);
    d.gm().diplomacy().set_relation(3, 7, Relation::War);
    // Peace at 10000 ms makes the cooldown run until 10000 + 60000 = 70000 ms, the end that the
    // times below are measured against.
    d.gm().clock().set_ms(10000.0);
    d.gm().diplomacy().set_relation(7, 3, Relation::Neutral);
    d.changes.clear();
    d.w.log().clear();

    d.gm().clock().set_ms(40000.0);  // 30 s after peace
    // A refused war leaves the pair neutral and sends no signal; the log line is the sole trace of
    // the request.
    d.gm().diplomacy().set_relation(3, 7, Relation::War);
    EXPECT_EQ(d.gm().diplomacy().relation(3, 7), Relation::Neutral);
    EXPECT_TRUE(d.changes.empty());
    d.gm().clock().set_ms(40600.0);  // 29.4 s left: cut, not rounded
    d.gm().diplomacy().set_relation(7, 3, Relation::War);
    // The second line comes from 70000 - 40600 = 29400 ms, printed as 29. Both lines name the ids
    // in the order of the call.
    EXPECT_EQ(d.lines(), (QStringList{QStringLiteral("[外交] 国家3与国家7 还在停战期内(剩30秒),暂时无法重新开战"),
                                      QStringLiteral("[外交] 国家7与国家3 还在停战期内(剩29秒),暂时无法重新开战")}));

    d.gm().clock().set_ms(70000.0);  // the cooldown's end: war again
    EXPECT_FALSE(d.gm().diplomacy().in_peace_cooldown(3, 7));
    EXPECT_EQ(d.gm().diplomacy().peace_cooldown_remaining(3, 7), 0.0);
    d.gm().diplomacy().set_relation(3, 7, Relation::War);
    EXPECT_EQ(d.gm().diplomacy().relation(7, 3), Relation::War);
}

TEST(Relations, LapisAndRedstoneStayAtPeaceSilentlyWhenTheSettingIsOn) {
    Pairs d;
    d.nation(0, Faction::Lapis);
    d.nation(1, Faction::Redstone);
    d.nation(2, Faction::Coal);
    d.w.settings().set_lapis_redstone_peace(true);

    // 0.99 is past even the peaceful table's war threshold of 0.85, so the neutral result comes
    // from the setting, and the log shows that final result rather than the roll.
    d.w.random().push(0.99);  // rolls war
    EXPECT_EQ(d.gm().diplomacy().establish_contact(1, 0), Relation::Neutral);
    EXPECT_EQ(d.lines(), QStringList{QStringLiteral("[外交] 国家1(红石块) 与 国家0(青金石) 首次接触 -> 中立")});
    // A direct war request is dropped without a line, unlike a refusal during the cooldown, which
    // is logged.
    d.gm().diplomacy().set_relation(0, 1, Relation::War);
    EXPECT_EQ(d.gm().diplomacy().relation(0, 1), Relation::Neutral);
    EXPECT_EQ(d.lines().size(), 1);

    // Other pairs are not concerned; and with the setting off the pair fights.
    d.gm().diplomacy().set_relation(0, 2, Relation::War);
    EXPECT_EQ(d.gm().diplomacy().relation(0, 2), Relation::War);
    d.w.settings().set_lapis_redstone_peace(false);
    d.gm().diplomacy().set_relation(0, 1, Relation::War);
    EXPECT_EQ(d.gm().diplomacy().relation(0, 1), Relation::War);
}

TEST(Relations, ThePlayersAlliesNeedEightyFavorability) {
    Pairs d;
    d.nation(0, Faction::Diamond);
    d.nation(1, Faction::Coal);
    d.gm().player().enter(1);
    d.w.log().clear();

    // Each refusal adds 15. The check looks at the value before that gain while the log prints the
    // value after it: the sixth request starts at 75, is refused, and prints 90/80.
    for (int request = 1; request <= 6; ++request) {
        d.gm().diplomacy().set_relation(0, 1, Relation::Ally);
        EXPECT_EQ(d.gm().diplomacy().relation(0, 1), Relation::Neutral) << request;
    }
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), 90.0);
    const QStringList lines = d.lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first(), QStringLiteral("[外交] 国家0与国家1 好感度不足(15/80),暂时无法结盟"));
    EXPECT_EQ(lines.last(), QStringLiteral("[外交] 国家0与国家1 好感度不足(90/80),暂时无法结盟"));
    // The first refusal still stored the meeting as neutral.
    EXPECT_EQ(d.changes, (std::vector<Change>{{0, 1, Relation::Neutral, Relation::Unknown}}));

    // The seventh request starts at 90, which passes the 80 needed, and the gain then ends at the
    // cap of 100.
    d.gm().diplomacy().set_relation(1, 0, Relation::Ally);
    EXPECT_EQ(d.gm().diplomacy().relation(0, 1), Relation::Ally);
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), 100.0);

    // A first contact that rolls Relation::Ally is held to the same rule.
    d.nation(2, Faction::Gold);
    d.w.random().push(0.0);
    EXPECT_EQ(d.gm().diplomacy().establish_contact(1, 2), Relation::Neutral);
    EXPECT_EQ(d.gm().diplomacy().favorability(1, 2), 15.0);
    // Pairs without the player are not gated.
    d.nation(3, Faction::Iron);
    d.gm().diplomacy().set_relation(2, 3, Relation::Ally);
    EXPECT_EQ(d.gm().diplomacy().relation(2, 3), Relation::Ally);
}

TEST(Relations, AllyTurnedEnemyRunsWarThenMutualDefenseThenTheBreak) {
    Pairs d;
    d.nation(0, Faction::Diamond);
    d.nation(1, Faction::Coal);
    d.nation(2, Faction::Iron);
    d.gm().diplomacy().set_relation(0, 1, Relation::Ally);
    d.gm().diplomacy().set_relation(0, 2, Relation::Ally);
    d.changes.clear();
    d.w.log().clear();
    ASSERT_EQ(d.gm().diplomacy().alliance_id(1), 0);

    d.gm().diplomacy().set_relation(0, 1, Relation::War);
    // Nation 0's other ally joins in against 1; 1 has no ally left to call.
    EXPECT_EQ(d.changes,
              (std::vector<Change>{{0, 1, Relation::War, Relation::Ally}, {2, 1, Relation::War, Relation::Unknown}}));
    EXPECT_EQ(d.gm().diplomacy().favorability(0, 1), -30.0);
    EXPECT_EQ(d.lines(),
              QStringList{QStringLiteral("[外交] 互助同盟生效:国家2(铁块) 为盟友参战,对国家1(煤炭块) 宣战")});
    // 1 had no other ally and leaves; 0 keeps 2 and stays.
    EXPECT_EQ(d.gm().diplomacy().alliance_id(1), -1);
    EXPECT_EQ(d.gm().diplomacy().alliance_id(0), 0);
    EXPECT_EQ(d.gm().diplomacy().alliance_members(0), (std::vector<int>{0, 2}));
}

TEST(Relations, MutualDefenseCallsEveryAllyOfBothSides) {
    Pairs d;
    for (int id = 0; id < 5; ++id) d.nation(id, faction_from_id(id));
    d.gm().diplomacy().set_relation(1, 2, Relation::Ally);
    d.gm().diplomacy().set_relation(1, 3, Relation::Ally);
    d.gm().diplomacy().set_relation(0, 4, Relation::Ally);
    d.w.log().clear();

    // The sides are 0 and 4 against 1, 2 and 3, so one request ends in 2 x 3 = 6 wars, five of
    // them logged as joins.
    d.gm().diplomacy().set_relation(0, 1, Relation::War);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {4, 3}})
        EXPECT_EQ(d.gm().diplomacy().relation(x, y), Relation::War) << x << " vs " << y;
    // Each call runs to its end before the outer one goes on, so the joiners
    // answer each other before the first ally's own line is written.
    const QString p = QStringLiteral("[外交] 互助同盟生效:");
    // Traced: war 0-1 makes 4 join against 1, that makes 2 join against 4, and that makes 0 join
    // against 2. A line is written when its own call has returned, so 0 against 2 comes first and
    // 4 against 1 last.
    EXPECT_EQ(d.lines(), (QStringList{p + QStringLiteral("国家0(钻石块) 为盟友参战,对国家2(铁块) 宣战"),
                                      p + QStringLiteral("国家2(铁块) 为盟友参战,对国家4(青金石) 宣战"),
                                      p + QStringLiteral("国家0(钻石块) 为盟友参战,对国家3(金块) 宣战"),
                                      p + QStringLiteral("国家3(金块) 为盟友参战,对国家4(青金石) 宣战"),
                                      p + QStringLiteral("国家4(青金石) 为盟友参战,对国家1(煤炭块) 宣战")}));
}

TEST(Relations, RelationListsFollowTheMapAndSkipUnregisteredNations) {
    Pairs d;
    d.nation(0, Faction::Diamond);
    d.nation(1, Faction::Coal);
    d.nation(2, Faction::Iron);
    d.nation(3, Faction::Gold);
    d.gm().diplomacy().set_relation(0, 3, Relation::Neutral);
    d.gm().diplomacy().set_relation(0, 1, Relation::War);
    d.gm().diplomacy().set_relation(2, 0, Relation::Neutral);
    d.gm().diplomacy().set_relation(0, 99, Relation::War);  // never registered

    const RelationsLists lists = d.gm().diplomacy().relations_lists(0);
    EXPECT_TRUE(lists.allies.empty());
    ASSERT_EQ(lists.wars.size(), 1u);
    EXPECT_EQ(lists.wars[0].id, 1);
    EXPECT_EQ(lists.wars[0].name, QStringLiteral("煤炭块国 #1"));
    ASSERT_EQ(lists.neutrals.size(), 2u);
    // 3 comes before 2, as they were set, so the lists are not sorted by id.
    EXPECT_EQ(lists.neutrals[0].id, 3);
    EXPECT_EQ(lists.neutrals[1].id, 2);

    // A nation whose only neighbour was removed has three empty lists.
    d.gm().remove_nation(0);
    const RelationsLists lonely = d.gm().diplomacy().relations_lists(1);
    EXPECT_TRUE(lonely.allies.empty() && lonely.wars.empty() && lonely.neutrals.empty());
    EXPECT_EQ(d.gm().diplomacy().relation(1, 0), Relation::Unknown);
}
