/*
 * Drives the two crisis events, the iron civil war and the lapis and redstone ending, and records
 * the signals they send. A civil war starts when iron land falls to twelve cells or fewer, or when
 * an iron nation is removed; half the cells, rounded up, turn to copper. It is reached by three
 * routes, a cell's death, check_iron_crisis() and remove_nation(), and the 40 s wait is measured
 * on the game clock. The ending is checked both directly and through the diplomacy tick, which
 * first cleans up nations without land.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

using Kind = RecordingFeedback::Kind;
using GM = GameManager;

namespace {

// One civil_war_event as received, with its arguments in the order the signal sends them.
struct CivilWar {
    QString reason;
    int iron, copper, converted;
};

// An iron nation of `n` cells in a row from (0, 0) along y = row.
int iron_nation(WorldFixture& w, int n, int row = 0) {
    // The placed cells all join one nation, since place() keeps one nation per faction, so the id
    // of the last cell stands for the whole row. With n = 0 the result is -1.
    int nid = -1;
    for (int i = 0; i < n; ++i) nid = w.place({i, row}, Faction::Iron)->nation_id();
    return nid;
}

}  // namespace

class Crisis : public ::testing::Test {
protected:
    WorldFixture w{30};
    std::vector<CivilWar> wars;

    void SetUp() override {
        QObject::connect(&w.game().crises(), &Crises::civil_war_event, [this](const QString& r, int i, int c, int n) {
            wars.push_back({r, i, c, n});
        });
    }
    // Moves only the clock's reading, in milliseconds, without stepping the engine, so cell counts
    // change through a test's own calls alone.
    void advance_clock(double seconds) { w.game().clock().set_ms(w.game().clock().ms() + seconds * 1000.0); }
};

TEST_F(Crisis, IronFallingToTwelveLosesHalfToCopperOnceThenWaitsFortySeconds) {
    // One cell above the limit, so the single death below brings the nation to twelve and sets off
    // the uprising by itself.
    const int iron = iron_nation(w, 13);
    advance_clock(100.0);
    w.game().cells().nation_cells(iron).front()->die();

    ASSERT_EQ(wars.size(), 1u);
    const int copper = w.game().nations().nation_of_faction(Faction::Copper);
    EXPECT_EQ(wars[0].reason, QStringLiteral("铁块濒危,领土只剩12格"));
    EXPECT_EQ(wars[0].iron, iron);
    EXPECT_EQ(wars[0].copper, copper);
    // Half of 12: six cells change sides and six remain iron.
    EXPECT_EQ(wars[0].converted, 6);
    EXPECT_EQ(w.game().cells().nation_cell_count(iron), 6);
    EXPECT_EQ(w.game().cells().nation_cell_count(copper), 6);
    for (Country* c : w.game().cells().nation_cells(copper)) {
        EXPECT_EQ(c->faction(), Faction::Copper);
        EXPECT_EQ(c->consolidation_timer(), 0.0);  // no capture, no consolidation
        EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, c), QStringLiteral("⚒ 铜块吞并!"));
    }
    EXPECT_EQ(w.game().diplomacy().relation(iron, copper), Relation::War);
    EXPECT_DOUBLE_EQ(w.game().crises().last_civil_war_time(), 100.0);
    // Converted cells are not entered as captures, so the capture record stays empty.
    EXPECT_EQ(w.game().captures().in_window(60), 0);
    EXPECT_EQ(
        w.log().lines_starting(QStringLiteral("[内战]")),
        QStringList{
            QStringLiteral("[内战] 铁块濒危,领土只剩12格,铜块国家%1 趁乱吞并了6格铁块领土(已转化为铜块地块),双方开战")
                .arg(copper)});

    // Within 40 s nothing more happens, not from deaths nor from the tick's check.
    advance_clock(39.9);
    // This death takes iron from 6 to 5 cells, well within the limit, and still starts nothing
    // because only 39.9 s have passed.
    w.game().cells().nation_cells(iron).front()->die();
    w.game().crises().check_iron_crisis();
    EXPECT_EQ(wars.size(), 1u);
    EXPECT_EQ(w.game().cells().nation_cell_count(iron), 5);

    // The clock now reads 140.0 s, exactly 40 s after the first uprising, and that is enough.
    advance_clock(0.1);
    w.game().crises().check_iron_crisis();
    ASSERT_EQ(wars.size(), 2u);
    EXPECT_EQ(wars[1].converted, 3);  // 5 halved, rounded up
    // The existing copper nation takes the land again; no second one is founded.
    EXPECT_EQ(wars[1].copper, copper);
}

TEST_F(Crisis, CheckNeedsARegisteredIronNationWithOneToTwelveCells) {
    advance_clock(100.0);
    w.game().crises().check_iron_crisis();  // no iron nation at all
    const int big = iron_nation(w, 13);
    w.game().crises().check_iron_crisis();
    EXPECT_TRUE(wars.empty());

    w.game().remove_nation(big);  // hands land to copper: a civil war
    ASSERT_EQ(wars.size(), 1u);
    // Forgets the uprising caused by the removal, so the last check counts new events only.
    wars.clear();
    advance_clock(100.0);
    // A registered iron nation without cells does nothing either.
    const int empty = w.game().nation_for_faction(Faction::Iron);
    ASSERT_EQ(w.game().cells().nation_cell_count(empty), 0);
    w.game().crises().check_iron_crisis();
    EXPECT_TRUE(wars.empty());
}

TEST_F(Crisis, SingleIronCellConvertsAndItsNationGoesAtTheNextCleanup) {
    const int iron = iron_nation(w, 1);
    w.game().crises().check_iron_crisis();
    ASSERT_EQ(wars.size(), 1u);
    // Half of one rounds up to one, so the last cell converts too and the nation is left
    // registered without land.
    EXPECT_EQ(wars[0].converted, 1);
    EXPECT_EQ(w.game().cells().nation_cell_count(iron), 0);
    EXPECT_TRUE(w.game().nations().is_registered(iron));
    w.game().cleanup_dead_nations();
    EXPECT_FALSE(w.game().nations().is_registered(iron));
}

TEST_F(Crisis, RemovingAnIronNationOfNineHandsFiveToCopperAndDeletesTheRest) {
    const int iron = iron_nation(w, 9);
    // Placed off row 0, so that the count along that row sees only the former iron cells.
    const int copper = w.place({0, 5}, Faction::Copper)->nation_id();  // copper already exists
    advance_clock(50.0);
    w.game().remove_nation(iron);

    // One uprising only: the deaths inside the conversion start no other.
    ASSERT_EQ(wars.size(), 1u);
    EXPECT_EQ(wars[0].reason, QStringLiteral("铁块国家被移除"));
    // Nine halved and rounded up is five; with its own earlier cell copper ends at six. The other
    // four iron cells are deleted, which is why five squares of the row stay occupied.
    EXPECT_EQ(wars[0].converted, 5);
    EXPECT_EQ(wars[0].copper, copper);
    EXPECT_EQ(w.game().cells().nation_cell_count(copper), 6);
    EXPECT_FALSE(w.game().nations().is_registered(iron));
    int copper_in_row = 0, left_in_row = 0;
    for (int x = 0; x < 9; ++x) {
        if (Country* c = w.grid().get_cell({x, 0})) {
            ++left_in_row;
            copper_in_row += c->faction() == Faction::Copper;
        }
    }
    EXPECT_EQ(left_in_row, 5);
    EXPECT_EQ(copper_in_row, 5);
    EXPECT_DOUBLE_EQ(w.game().crises().last_civil_war_time(), 50.0);

    // That uprising also starts the 40 s wait for the crisis check.
    const int next_iron = iron_nation(w, 3, 10);
    advance_clock(10.0);
    w.game().crises().check_iron_crisis();
    EXPECT_EQ(wars.size(), 1u);
    EXPECT_EQ(w.game().cells().nation_cell_count(next_iron), 3);
}

TEST_F(Crisis, LapisRedstoneEndingFiresOnceAfterTheThirdNationIsGoneAndOnlyWithTheSetting) {
    // Each setting gets a world of its own, so neither the fired flag nor the relations carry over
    // between rounds.
    for (const bool setting : {false, true}) {
        WorldFixture world(20);
        int endings = 0;
        QObject::connect(&world.game().crises(), &Crises::lapis_redstone_ending_triggered, [&] { ++endings; });
        world.settings().set_lapis_redstone_peace(setting);
        world.place({0, 0}, Faction::Lapis);
        world.place({19, 19}, Faction::Redstone);
        Country* third = world.place({10, 0}, Faction::Diamond);

        // With a third nation still on the map the ending must not fire, whatever the setting.
        world.game().diplomacy().tick();
        EXPECT_EQ(endings, 0);
        third->die();
        world.game().diplomacy().tick();  // the cleanup removes the third, then the check
        // The second tick finds the same two nations again; the fired flag keeps the count at one.
        world.game().diplomacy().tick();
        EXPECT_EQ(endings, setting ? 1 : 0) << setting;
        EXPECT_EQ(world.game().crises().lapis_redstone_ending_fired(), setting);
        const QStringList ending_lines = world.log().lines_starting(QStringLiteral("[结局]"));
        ASSERT_EQ(ending_lines.size(), setting ? 1 : 0);
        if (setting) {
            EXPECT_EQ(ending_lines.front(), QStringLiteral("[结局] 地图上只剩青金石与红石两家,触发特殊结局"));
            // A reset clears the flag, so a new game can reach the ending again.
            world.game().reset_game_state();
            EXPECT_FALSE(world.game().crises().lapis_redstone_ending_fired());
        }
    }
}

TEST_F(Crisis, EndingNeedsExactlyLapisAndRedstone) {
    w.settings().set_lapis_redstone_peace(true);
    int endings = 0;
    QObject::connect(&w.game().crises(), &Crises::lapis_redstone_ending_triggered, [&] { ++endings; });
    w.place({0, 0}, Faction::Lapis);
    w.place({5, 0}, Faction::Lapis);  // one nation per faction: still one
    // Checked first with lapis alone, then with lapis and gold: two nations are not enough if they
    // are the wrong ones.
    w.game().crises().check_lapis_redstone_ending();
    w.place({9, 9}, Faction::Gold);
    w.game().crises().check_lapis_redstone_ending();
    EXPECT_EQ(endings, 0);
}
