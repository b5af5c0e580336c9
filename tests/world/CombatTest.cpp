/*
 * Pins down the arithmetic of fights and the ways a cell takes land, together with the texts and
 * labels they produce. Each scenario builds a small Battle world, sets strengths and populations
 * by hand and queues the random draws, so that powers, losses and log lines can be compared
 * exactly. Draws have to be queued before the call that uses them, and those left over afterwards
 * show whether a path drew at all. A taken square gets a new cell, so tests look it up again by
 * position and ask the old pointer only whether it is gone.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using Kind = RecordingFeedback::Kind;
constexpr Faction D = Faction::Diamond;

// Two nations (0 attacks, 1 defends) on a 10 x 10 land; strengths are set
// by hand so every power and ratio is exact.
struct Battle {
    Battle() { w.game().diplomacy().timer().stop(); }
    // A failed spawn is reported but does not stop the test, so a null result would be met at its
    // first use. Unlike diplomacy, cells keep their ticking, which matters once a test calls
    // step().
    Country* cell(GridPos p, int nation, Faction fid = D) {
        Country* c = w.spawn(p, fid, nation);
        EXPECT_NE(c, nullptr);
        return c;
    }
    // The next two draws: the attack's and the defense's spread. 0.5 is none.
    void powers(double u = 0.5, double v = 0.5) { w.random().push(u).push(v); }
    GameManager& gm() { return w.game(); }
    Country* at(GridPos p) { return w.grid().get_cell(p); }
    // No test that reads this moves the clock, so the window takes in every capture since the
    // world was made.
    int captures() { return gm().captures().in_window(90.0); }
    QStringList lines(const char* prefix) { return w.log().lines_starting(QString::fromUtf8(prefix)); }

    WorldFixture w{10};
};

}  // namespace

TEST(Combat, EffectiveStrengthAppliesEveryModifier) {
    struct Case {
        const char* name;
        Faction fid;
        std::function<void(Country&)> set;
        double attack, defense;
    };
    // Modifiers multiply: sharp and poisoned gives 9 x 4.6 x 0.65 = 26.91. An enchantment helps
    // one side of the strength, while poison lowers both. A timer is simply on or off: 0.1 left
    // still gives volunteers the full 1.45, and 0.0 or less gives nothing.
    const std::vector<Case> cases = {
        {"plain diamond", D, [](Country&) {}, 9.0, 10.0},
        {"sharp", D, [](Country& c) { c.set_enchant(Enchant::Sharp); }, 9.0 * 4.6, 10.0},
        {"protect", D, [](Country& c) { c.set_enchant(Enchant::Protect); }, 9.0, 10.0 * 4.6},
        {"volunteers", D, [](Country& c) { c.set_volunteer_timer(0.1); }, 9.0 * 1.45, 10.0},
        {"water shield", D, [](Country& c) { c.set_water_shield_timer(14.0); }, 9.0, 10.0 * 1.4},
        {"consolidation", D, [](Country& c) { c.set_consolidation_timer(6.0); }, 9.0, 10.0 * 1.25},
        {"fire resistance", D, [](Country& c) { c.set_fire_resistance_timer(1.0); }, 9.0, 10.0 * 1.4},
        {"spent timers", D,
         [](Country& c) {
             c.set_poison_timer(-0.2);
             c.set_volunteer_timer(0.0);
         },
         9.0, 10.0},
        {"poisoned and enchanted", D,
         [](Country& c) {
             c.set_enchant(Enchant::Sharp);
             c.set_poison_timer(3.0);
         },
         9.0 * 4.6 * 0.65, 10.0 * 0.65},
        {"copper level 0", Faction::Copper, [](Country&) {}, 6.0, 7.0},
        {"copper level 3", Faction::Copper, [](Country& c) { c.set_oxidation_level(3); }, 6.0 * 0.76, 7.0 * 0.76},
        {"floor", D,
         [](Country& c) {
             // Both strengths are held at 0.5 or more, which keeps a ratio of powers from dividing
             // by zero.
             c.set_attack(0);
             c.set_defense(0);
         },
         0.5, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Battle b;
        Country* c = b.cell({0, 0}, 0, k.fid);
        k.set(*c);
        EXPECT_DOUBLE_EQ(c->get_effective_attack(), k.attack);
        EXPECT_DOUBLE_EQ(c->get_effective_defense(), k.defense);
    }
}

TEST(Combat, EqualPowersLoseWithTheFullChip) {
    Battle b;
    Country* a = b.cell({0, 0}, 0);
    Country* t = b.cell({1, 0}, 1);
    a->set_population(20.0);
    t->set_population(20.0);
    // Defense stays at the diamond's 10, so the ratio is exactly 1 and the tie goes to the
    // defender.
    a->set_attack(10);
    b.w.feedback().clear();
    b.powers();
    a->fight(t);
    EXPECT_EQ(b.lines("[战争]"),
              QStringList{QStringLiteral("[战争] 国家0(攻10.0) 进攻国家1(防10.0) 失败,造成6.0点消耗")});
    // Both sides lose 6 for different reasons: the attacker pays the price of fighting, and the
    // defender takes the chip, 6 x 1^3.
    EXPECT_DOUBLE_EQ(a->population(), 14.0);
    EXPECT_DOUBLE_EQ(t->population(), 14.0);
    EXPECT_EQ(b.w.feedback().last_text(Kind::Label, a), QStringLiteral("14"));
    EXPECT_EQ(b.w.feedback().last_text(Kind::Label, t), QStringLiteral("14"));
    EXPECT_EQ(b.captures(), 0);
}

// Nobody reads the war lines of a quiet simulator run, so they are not
// even made then; the fight itself must not notice.
TEST(Combat, AQuietLogChangesNothingOfTheFight) {
    // From even with the defense to forty times it, so both losing and winning are covered.
    for (int attack : {10, 40, 400}) {
        SCOPED_TRACE(attack);
        auto fight = [attack](bool listening) {
            Battle b;
            b.w.log().set_capture(listening);
            Country* a = b.cell({0, 0}, 0);
            Country* t = b.cell({1, 0}, 1);
            a->set_population(30.0);
            t->set_population(12.0);
            a->set_attack(attack);
            b.powers(0.2, 0.9);
            // Spare draws for whatever follows the powers. If making a log line touched the
            // generator, the number left would differ between the two runs.
            b.w.random().push(0.3).push(0.7);
            a->fight(t);
            // Shows that the switch really silenced the log; otherwise two identical runs would be
            // compared.
            EXPECT_EQ(b.lines("[战争]").isEmpty(), !listening);
            // Read again by position because a win puts another cell there. An empty square is
            // reported as -1 and -2.
            const Country* there = b.at({1, 0});
            // The draws left over show that both drew alike.
            return std::vector<double>{a->population(), there ? there->population() : -1.0,
                                       there ? double(there->nation_id()) : -2.0, double(b.w.random().remaining())};
        };
        EXPECT_EQ(fight(false), fight(true));
    }
}

TEST(Combat, ChipDamageFollowsTheCubeOfTheRatio) {
    struct Case {
        int attack;
        const char* chip;
        double population_after;
    };
    // 6 x 0.2^3 = 0.048 does nothing; 6 x 0.21^3 = 0.0556 does.
    const std::vector<Case> cases = {{20, "0.0", 50.0}, {21, "0.1", 50.0 - 0.055566}, {60, "1.3", 50.0 - 1.296}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.attack);
        Battle b;
        Country* a = b.cell({0, 0}, 0);
        Country* t = b.cell({1, 0}, 1);
        a->set_population(20.0);
        t->set_population(50.0);
        a->set_attack(k.attack);
        // Against 100 the attack reads as a percentage: 60 is a ratio of 0.6, and the chip is 6 x
        // 0.216 = 1.296.
        t->set_defense(100);
        b.powers();
        a->fight(t);
        // The line shows one decimal, so a chip of 0.055566 reads 0.1 while the population loses
        // the unrounded amount. The ".0" after %1 belongs to the text, as the attack is a whole
        // number.
        EXPECT_EQ(b.lines("[战争]"),
                  QStringList{QStringLiteral("[战争] 国家0(攻%1.0) 进攻国家1(防100.0) 失败,造成%2点消耗")
                                  .arg(k.attack)
                                  .arg(QString::fromLatin1(k.chip))});
        EXPECT_NEAR(t->population(), k.population_after, 1e-9);
    }
}

TEST(Combat, ALossThatWearsTheDefenderOutTakesTheSquareWithoutConsolidation) {
    Battle b;
    Country* a = b.cell({0, 0}, 0);
    Country* t = b.cell({1, 0}, 1);
    a->set_population(30.0);
    // Less than the 6 that an even fight chips off, so the defender dies although the attack is
    // lost.
    t->set_population(5.0);
    a->set_attack(10);
    b.powers();
    a->fight(t);
    EXPECT_TRUE(t->is_gone());
    Country* taken = b.at({1, 0});
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->nation_id(), 0);
    // The new cell starts with 10 whatever the defender had left. Its consolidation timer stays at
    // 0, whereas a won attack sets it to 6.
    EXPECT_DOUBLE_EQ(taken->population(), 10.0);
    EXPECT_EQ(taken->consolidation_timer(), 0.0);
    EXPECT_EQ(b.captures(), 1);
}

TEST(Combat, AWinsBonusGrowsWithTheRatio) {
    struct Case {
        int attack;
        int extra;
    };
    // Enemy cells on all four sides; the walk takes them in the grid's order.
    const std::vector<GridPos> bonus_order = {{1, 2}, {2, 3}, {2, 1}};
    // The values sit around the steps: 134 against 100 wins the target alone, 135 adds a first
    // square, 170 gives two and 210 three. At 400 the land has just three more enemy cells to
    // offer.
    for (const Case& k : std::vector<Case>{{129, 0}, {134, 0}, {135, 1}, {170, 2}, {210, 3}, {400, 3}}) {
        SCOPED_TRACE(k.attack);
        Battle b;
        Country* a = b.cell({2, 2}, 0);
        a->set_population(30.0);
        a->set_attack(k.attack);
        Country* t = b.cell({3, 2}, 1);
        for (GridPos p : bonus_order) b.cell(p, 1)->set_defense(100);
        t->set_defense(100);
        b.w.feedback().clear();
        b.powers();
        a->fight(t);

        QStringList expected = {QStringLiteral("[战争] 国家0(攻%1.0) 攻占了国家1(防100.0) 的地块(3, 2)").arg(k.attack)};
        if (k.extra > 0) expected << QStringLiteral("[战争] 国家0 突破,占领了一大块地盘(%1格)").arg(k.extra);
        EXPECT_EQ(b.lines("[战争]"), expected);
        EXPECT_TRUE(t->is_gone());
        Country* taken = b.at({3, 2});
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->nation_id(), 0);
        EXPECT_EQ(taken->consolidation_timer(), 6.0);
        // Which squares fall matters as well as how many. From (2, 2) the walk looks to +x, -x,
        // +y, then -y, and the +x side is the target itself, so the extras follow bonus_order.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b.at(bonus_order[i])->nation_id(), i < k.extra ? 0 : 1) << i;
        EXPECT_EQ(b.captures(), 1 + k.extra);
        // 30 less the price of 6, the same as in a lost fight.
        EXPECT_DOUBLE_EQ(a->population(), 24.0);  // the attacker never moves
        // A plain win shows no floating text on the attacker, and a breakthrough shows one for the
        // whole group, not one for each square.
        EXPECT_EQ(b.w.feedback().count(Kind::FloatingText, a), k.extra > 0 ? 1 : 0);
    }
}

TEST(Combat, AttackingCostsSixAndRefusesTheWeak) {
    Battle b;
    Country* a = b.cell({0, 0}, 0);
    Country* t = b.cell({1, 0}, 1);
    Country* water = b.gm().cells().spawn_resource_tile({5, 5}, ResourceType::Water);
    ASSERT_NE(water, nullptr);
    // A resource tile is a Country too, but it cannot be sent to attack.
    EXPECT_FALSE(water->player_initiate_attack(t));

    a->set_population(5.99);
    EXPECT_FALSE(a->player_initiate_attack(t));
    // A refusal is free: 5.99 is just under the price and stays untouched.
    EXPECT_DOUBLE_EQ(a->population(), 5.99);

    // Exactly six pays everything and dies without fighting: no draw, no line.
    a->set_population(6.0);
    b.powers();
    // Returns true although nobody fought, because the price was paid. It is taken before the
    // powers are drawn, so both queued draws are still there afterwards.
    EXPECT_TRUE(a->player_initiate_attack(t));
    EXPECT_TRUE(a->is_gone());
    EXPECT_EQ(b.at({0, 0}), nullptr);
    EXPECT_EQ(b.w.random().remaining(), 2u);
    EXPECT_TRUE(b.lines("[战争]").isEmpty());
    EXPECT_DOUBLE_EQ(t->population(), 10.0);
}

TEST(Combat, BreakthroughRelaysOnlyThroughNewlyTakenCells) {
    Battle b;
    Country* a = b.cell({1, 1}, 0);
    Country* old_own = b.cell({1, 2}, 0);
    b.cell({2, 1}, 1);                        // touches the attacker
    b.cell({3, 1}, 1);                        // touches only the first taken cell
    Country* behind_own = b.cell({1, 3}, 1);  // touches only an older own cell
    Country* far = b.cell({7, 7}, 1);
    // Touches the attacker as well, but the walk takes only cells of the nation named in the call.
    Country* ally = b.cell({0, 1}, 2);
    b.w.feedback().clear();

    // Up to 3 squares are allowed, yet only two fall: (2, 1) next to the attacker, then (3, 1)
    // next to that. (1, 3) touches just (1, 2), and land held from before does not pass the attack
    // on.
    a->breakthrough_capture(1, 3, QStringLiteral("铁傀儡突击"));
    EXPECT_EQ(b.at({2, 1})->nation_id(), 0);
    EXPECT_EQ(b.at({3, 1})->nation_id(), 0);
    EXPECT_EQ(b.at({3, 1})->consolidation_timer(), 6.0);
    EXPECT_FALSE(behind_own->is_gone());
    EXPECT_FALSE(far->is_gone());
    EXPECT_FALSE(ally->is_gone());
    EXPECT_FALSE(old_own->is_gone());
    EXPECT_EQ(b.captures(), 2);
    EXPECT_EQ(b.lines("[战争]"), QStringList{QStringLiteral("[战争] 国家0 铁傀儡突击,占领了一大块地盘(2格)")});
    const auto texts = b.w.feedback().of(Kind::FloatingText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].cell, a);
    EXPECT_EQ(texts[0].text, QStringLiteral("铁傀儡突击!占领一大块地盘 2格"));
    EXPECT_EQ(texts[0].color, (Rgb{1.0, 0.85, 0.2}));
    EXPECT_DOUBLE_EQ(texts[0].life, 1.4);

    // Nothing left to take: no text, no line.
    b.w.feedback().clear();
    b.w.log().clear();
    // Nation 1 still has (1, 3) and (7, 7), both out of reach, so it is the lack of a reachable
    // square that keeps this call quiet.
    a->breakthrough_capture(1, 3);
    EXPECT_EQ(b.w.feedback().count(Kind::FloatingText), 0);
    EXPECT_TRUE(b.lines("[战争]").isEmpty());
}

TEST(Combat, AreaWalkOverOwnLandChangesNothingAndCountsNine) {
    Battle b;
    std::vector<Country*> own;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) own.push_back(b.cell({x, y}, 0));
    b.w.feedback().clear();

    // The walk starts at the given square, not at the calling cell in the corner. Own squares use
    // up the count and are reported as taken, though no cell is replaced and no capture is
    // recorded.
    own[0]->area_capture_from({2, 2}, 9);
    for (Country* c : own) EXPECT_FALSE(c->is_gone());
    EXPECT_EQ(b.captures(), 0);
    EXPECT_EQ(b.lines("[技能]"), QStringList{QStringLiteral("[技能] 国家0 爆炸,占领了9格")});
    const auto texts = b.w.feedback().of(Kind::FloatingText, own[0]);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("爆炸!占领了 9格"));
    EXPECT_EQ(texts[0].color, (Rgb{0.75, 0.4, 0.95}));
}

TEST(Combat, AreaWalkClaimsWhateverItMeetsButStructures) {
    Battle b;
    // A bare QObject is enough to mark (5, 4) as held by a structure.
    QObject portal;
    Country* walker = b.cell({0, 0}, 0);
    Country* enemy = b.cell({5, 5}, 1);
    Country* water = b.gm().cells().spawn_resource_tile({4, 5}, ResourceType::Water);
    Country* ally = b.cell({5, 6}, 2);
    b.w.grid().set_structure_cell(5, 4, &portal);
    ASSERT_NE(water, nullptr);

    // The order around (5, 5) is +x, -x, +y, -y, which gives (6, 5), (4, 5) and (5, 6). The portal
    // at (5, 4) is passed over without counting, so the fifth square is (7, 5), reached from (6,
    // 5).
    walker->area_capture_from({5, 5}, 5, QStringLiteral("末影珍珠奇袭"));
    // Unlike a breakthrough, the area walk has no target nation: the cells of nations 1 and 2 go
    // alike, and so does the water.
    for (Country* gone : {enemy, water, ally}) EXPECT_TRUE(gone->is_gone());
    for (GridPos p : std::vector<GridPos>{{5, 5}, {6, 5}, {4, 5}, {5, 6}, {7, 5}}) {
        ASSERT_NE(b.at(p), nullptr) << p.x << "," << p.y;
        EXPECT_EQ(b.at(p)->nation_id(), 0);
        EXPECT_EQ(b.at(p)->consolidation_timer(), 6.0);
    }
    EXPECT_EQ(b.at({5, 4}), nullptr);
    EXPECT_EQ(b.captures(), 2);  // the enemy's and the ally's cells, not land or water
    EXPECT_EQ(b.lines("[技能]"), QStringList{QStringLiteral("[技能] 国家0 末影珍珠奇袭,占领了5格")});

    // A landing on the portal does nothing and shows nothing.
    b.w.feedback().clear();
    b.w.log().clear();
    walker->area_capture_from({5, 4}, 9);
    // A count of 0 also does nothing: the square is open land but stays empty, and no line reports
    // zero squares.
    walker->area_capture_from({6, 6}, 0);
    EXPECT_EQ(b.w.feedback().count(Kind::FloatingText), 0);
    EXPECT_TRUE(b.w.log().lines().isEmpty());
    EXPECT_EQ(b.at({6, 6}), nullptr);
}

TEST(Combat, ClaimingASquare) {
    Battle b;
    Country* c = b.cell({0, 0}, 0);
    Country* own = b.cell({1, 0}, 0);
    EXPECT_EQ(c->claim_cell({-1, 0}), nullptr);  // void
    // Own land comes back as the same object, so a non-null result does not mean that something
    // was taken.
    EXPECT_EQ(c->claim_cell({1, 0}), own);
    b.cell({2, 0}, 1);
    Country* taken = c->claim_cell({2, 0});
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->nation_id(), 0);
    EXPECT_EQ(taken->faction(), D);
    EXPECT_EQ(b.captures(), 1);
    b.gm().cells().spawn_resource_tile({3, 0}, ResourceType::Lava);
    ASSERT_NE(c->claim_cell({3, 0}), nullptr);
    // Lava is claimed like open land but does not count as a capture; the 1 is still nation 1's
    // cell.
    EXPECT_EQ(b.captures(), 1);
}

TEST(Combat, EmeraldLuckNeedsTheAbilityAndBlocksItForTwelveSeconds) {
    // Both factions have the ability and even share its log line, so one set of expectations
    // serves for both.
    for (Faction fid : {Faction::Emerald, Faction::Quartz}) {
        SCOPED_TRACE(fid);
        Battle b;
        Country* m = b.cell({0, 0}, 1, fid);
        m->set_population(50.0);
        b.gm().clock().set_ms(1000.0);

        // A draw must be below 0.3 to spare the cell: 0.2999 does, while 0.3 itself, further down,
        // does not.
        b.w.random().push(0.2999);
        m->take_damage(5.0);
        EXPECT_DOUBLE_EQ(m->population(), 50.0);
        EXPECT_FALSE(b.gm().is_ability_ready(1));
        // 1000 plus 12000 ms. The limit is inclusive: at 12999 the ability is still blocked, and
        // at 13000 it works again.
        EXPECT_DOUBLE_EQ(b.gm().nations().ability_ready_at(1), 13000.0);
        EXPECT_EQ(b.lines("[技能]"), QStringList{QStringLiteral("[技能] 绿宝石国家1 花钱消灾,免除了本次损失")});
        const auto texts = b.w.feedback().of(Kind::FloatingText, m);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QStringLiteral("破财免灾!"));
        EXPECT_EQ(texts[0].color, (Rgb{0.4, 1.0, 0.5}));

        b.gm().clock().set_ms(12999.0);  // still blocked
        // This draw is used up even though the ability is blocked. If it stayed in the queue, the
        // next call would get 0.0 instead of 0.3 and lose nothing.
        b.w.random().push(0.0);
        m->take_damage(5.0);
        EXPECT_DOUBLE_EQ(m->population(), 45.0);

        b.gm().clock().set_ms(13000.0);  // ready again, but the draw misses
        b.w.random().push(0.3);
        m->take_damage(5.0);
        EXPECT_DOUBLE_EQ(m->population(), 40.0);
        // The miss before this did not start a new wait, so the ability can still work at the same
        // moment.
        b.w.random().push(0.0);
        m->take_damage(5.0);
        EXPECT_DOUBLE_EQ(m->population(), 40.0);
        EXPECT_EQ(b.w.random().remaining(), 0u);
    }
    // Other factions draw nothing and take the damage.
    Battle b;
    Country* d = b.cell({0, 0}, 0);
    b.w.random().push(0.0);
    // The damage equals the 10 a new cell starts with, so it is fatal.
    d->take_damage(10.0);
    EXPECT_TRUE(d->is_gone());
    EXPECT_EQ(b.w.random().remaining(), 1u);
}

TEST(CellVisuals, LabelsShowWholePopulationAndEnchantTime) {
    Battle b;
    Country* c = b.cell({0, 0}, 0);
    RecordingFeedback& fb = b.w.feedback();
    // Population is cut down to 16, whereas the seconds of an enchantment are rounded up: 43.1
    // shows as 44.
    c->set_population(16.9);
    c->update_label();
    EXPECT_EQ(fb.last_text(Kind::Label, c), QStringLiteral("16"));

    // Never enchanted: the label does not exist, so nothing is hidden.
    c->update_enchant_label();
    EXPECT_EQ(fb.count(Kind::EnchantLabel, c), 0);

    c->set_enchant(Enchant::Sharp);
    c->set_enchant_timer(45.0);
    c->update_enchant_label();
    c->set_enchant(Enchant::Protect);
    c->set_enchant_timer(43.1);
    c->update_enchant_label();
    c->set_enchant_timer(0.0);
    c->update_enchant_label();
    const auto labels = fb.of(Kind::EnchantLabel, c);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, QStringLiteral("⚔45s"));
    EXPECT_EQ(labels[0].color, (Rgb{1.0, 0.55, 0.3}));
    EXPECT_EQ(labels[1].text, QStringLiteral("🛡44s"));
    EXPECT_EQ(labels[1].color, (Rgb{0.45, 0.65, 1.0}));
    // When time runs out, a label that exists is hidden by an event of its own, which makes the
    // third one here.
    EXPECT_FALSE(labels[2].visible);

    // The enchantment counts down with the ticks and the label follows.
    c->set_enchant(Enchant::Sharp);
    c->set_enchant_timer(3.0);
    c->set_population(10.0);  // too few to spread meanwhile
    fb.clear();
    // A little over two seconds leaves 1 of the 3 on the label. Two more seconds end the
    // enchantment itself and hide the label.
    b.w.step(2.01);
    EXPECT_EQ(fb.last_text(Kind::EnchantLabel, c), QStringLiteral("⚔1s"));
    b.w.step(2.0);
    EXPECT_FALSE(fb.of(Kind::EnchantLabel, c).back().visible);
    EXPECT_FALSE(c->enchanted());

    // A cell that died shows nothing more.
    c->die();
    // Cleared after die(), so that anything the death itself showed is not counted against the
    // calls below.
    fb.clear();
    c->spawn_floating_text(QStringLiteral("!"), Rgb{});
    c->spawn_effect(QStringLiteral("assets/effects/fire.png"), 1.0);
    c->spawn_explosion();
    EXPECT_TRUE(fb.events().empty());
}

TEST(CellVisuals, EffectsAndExplosionsReachTheView) {
    Battle b;
    Country* c = b.cell({0, 0}, 0);
    RecordingFeedback& fb = b.w.feedback();
    // Drops whatever spawning the cell has already sent, leaving only the events of this test.
    fb.clear();
    c->spawn_effect(QStringLiteral("assets/effects/iron_golem.png"), 1.5);
    c->spawn_effect(QString(), 1.0);  // no path, no effect
    c->spawn_explosion();
    c->spawn_explosion();
    c->spawn_floating_text(QStringLiteral("水盾 防御+30%"), Rgb{0.4, 0.75, 1.0});
    const auto effects = fb.of(Kind::Effect, c);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].text, QStringLiteral("assets/effects/iron_golem.png"));
    EXPECT_DOUBLE_EQ(effects[0].life, 1.5);
    // Explosions are not merged: two calls in a row reach the view as two events.
    EXPECT_EQ(fb.count(Kind::Explosion, c), 2);
    // No life was passed in, so the text gets the default of 1.4, the same as a breakthrough's.
    EXPECT_DOUBLE_EQ(fb.of(Kind::FloatingText, c)[0].life, 1.4);
}
