/*
 * Checks how nations are seated on generated land and then founded in a world. The first tests
 * feed land squares and options to QuickStart::plan and look at the seats or the error it returns,
 * without a world. The later ones go through NewWorld: begin_choice lays the land and leaves the
 * quick start pending, and run_pending_quick_start then founds the nations, with wars and filled
 * land if asked. The last test carries such a world through a save file into a second fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/WorldFixture.h"
#include "world/LandGenerator.h"
#include "world/NewWorld.h"
#include "world/QuickStart.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int FACTIONS = 17;

std::vector<GridPos> land_of(const LandMask& m) {
    return m.positions();
}

// Squared, so that distances compare exactly in whole numbers; the caller squares the minimum as
// well.
long long distance2(GridPos a, GridPos b) {
    const long long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

TEST(QuickStart, NationsAreOnLandOnSquaresOfTheirOwnAndTheMinimumDistanceApart) {
    for (LandKind kind : {LandKind::Plain, LandKind::Continents, LandKind::Islands, LandKind::Ring})
        for (int n : {2, 5, 17})
            for (int asked : {0, 6}) {
                SCOPED_TRACE(testing::Message()
                             << LandGenerator::kind_name(kind).toStdString() << " n " << n << " distance " << asked);
                const LandMask land = LandGenerator::overworld({kind, 80, 60, 0.45, 21});
                QuickStartOptions o;
                o.nations = n;
                o.min_distance = asked;
                o.seed = 5;
                const QuickStartPlan plan = QuickStart::plan(land_of(land), FACTIONS, o);
                ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
                ASSERT_EQ(plan.seats.size(), static_cast<std::size_t>(n));
                // Spread out, not merely apart: far more than neighbours.
                EXPECT_GE(plan.min_distance, asked > 0 ? asked : n <= 5 ? 10 : 5);
                std::set<int> factions;
                for (std::size_t i = 0; i < plan.seats.size(); ++i) {
                    const QuickStartSeat& s = plan.seats[i];
                    EXPECT_TRUE(land.at(s.pos.x, s.pos.y));
                    factions.insert(faction_id(s.faction));
                    for (std::size_t j = i + 1; j < plan.seats.size(); ++j)
                        EXPECT_GE(distance2(s.pos, plan.seats[j].pos),
                                  static_cast<long long>(plan.min_distance) * plan.min_distance);
                }
                EXPECT_EQ(factions.size(), static_cast<std::size_t>(n)) << "each nation of its own faction";
            }
}

TEST(QuickStart, TheSameSeedPlacesTheSameAndAnotherSeedOtherwise) {
    const std::vector<GridPos> land = land_of(LandGenerator::overworld({LandKind::Islands, 100, 100, 0.4, 8}));
    QuickStartOptions o;
    o.nations = 8;
    o.seed = 1234;
    const QuickStartPlan a = QuickStart::plan(land, FACTIONS, o);
    const QuickStartPlan b = QuickStart::plan(land, FACTIONS, o);
    ASSERT_EQ(a.seats.size(), b.seats.size());
    for (std::size_t i = 0; i < a.seats.size(); ++i) {
        EXPECT_EQ(a.seats[i].pos, b.seats[i].pos);
        EXPECT_EQ(a.seats[i].faction, b.seats[i].faction);
    }
    o.seed = 1235;
    const QuickStartPlan c = QuickStart::plan(land, FACTIONS, o);
    bool differs = false;
    // One seat on another square is enough to tell the seeds apart; the factions are not compared.
    for (std::size_t i = 0; i < a.seats.size(); ++i) differs |= !(a.seats[i].pos == c.seats[i].pos);
    EXPECT_TRUE(differs);
}

TEST(QuickStart, ChosenFactionsAndTheRefusals) {
    const std::vector<GridPos> land = land_of(LandMask(30, 30, true));
    QuickStartOptions o;
    o.nations = 3;
    // Six entries but only three usable: Quartz is repeated, 40 lies beyond the 17 factions passed
    // to plan, and None is no faction. Three nations are asked for, so all three must be used.
    o.factions = {Faction::Lapis, Faction::Quartz, Faction::Quartz, Faction::Sculk, faction_from_id(40), Faction::None};
    const QuickStartPlan plan = QuickStart::plan(land, FACTIONS, o);
    ASSERT_TRUE(plan.ok());
    std::set<Faction> got;
    for (const QuickStartSeat& s : plan.seats) got.insert(s.faction);
    EXPECT_EQ(got, (std::set<Faction>{Faction::Lapis, Faction::Quartz, Faction::Sculk}));

    struct Refusal {
        int nations;
        std::vector<Faction> factions;
        int min_distance;
        // How many squares from the front of the 30 x 30 land the plan may use; 900 is all of it.
        std::size_t land;
        QString error;
    };
    for (const Refusal& r : std::vector<Refusal>{
             {1, {}, 0, 900, "国家数量须在2到17之间"},
             {18, {}, 0, 900, "国家数量须在2到17之间"},
             {4, {Faction::Coal, Faction::Iron, Faction::Gold}, 0, 900, "选择的阵营不够4个国家"},
             {5, {}, 0, 4, "空地不够5个国家"},
             {5, {}, 40, 900, "陆地放不下5个相距至少40格的国家"},
         }) {
        QuickStartOptions bad;
        bad.nations = r.nations;
        bad.factions = r.factions;
        bad.min_distance = r.min_distance;
        const std::vector<GridPos> some(land.begin(), land.begin() + static_cast<std::ptrdiff_t>(r.land));
        const QuickStartPlan p = QuickStart::plan(some, FACTIONS, bad);
        EXPECT_EQ(p.error, r.error);
        EXPECT_TRUE(p.seats.empty());
    }
    // A crowded land still gives every nation a square of its own.
    QuickStartOptions crowded;
    crowded.nations = 17;
    // As many squares as nations, so a plan succeeds only if it gives up spacing until every
    // square is taken.
    const std::vector<GridPos> few(land.begin(), land.begin() + 17);
    const QuickStartPlan p = QuickStart::plan(few, FACTIONS, crowded);
    ASSERT_TRUE(p.ok());
    std::set<std::pair<int, int>> squares;
    for (const QuickStartSeat& s : p.seats) squares.insert({s.pos.x, s.pos.y});
    EXPECT_EQ(squares.size(), 17u);
}

TEST(QuickStart, FoundsTheNationsThenTheWarsAndTheFilledLand) {
    WorldFixture w(10);
    NewWorld world;
    world.choice = {LandKind::Islands, 0, 0, 0.5, 3};
    world.quick_start.nations = 4;
    world.quick_start.war = true;
    world.quick_start.fill = true;
    // The land is laid here, but the nations wait for run_pending_quick_start, which clears the
    // pending state so that they are founded once.
    world.begin_choice(w.grid(), 40, 40);
    ASSERT_TRUE(world.has_pending_quick_start());
    EXPECT_EQ(world.run_pending_quick_start(w.game(), w.grid(), FACTIONS), QString());
    EXPECT_FALSE(world.has_pending_quick_start()) << "run once";

    const std::vector<int> nations = w.game().get_active_nation_ids();
    ASSERT_EQ(nations.size(), 4u);
    for (std::size_t i = 0; i < nations.size(); ++i)
        for (std::size_t j = i + 1; j < nations.size(); ++j)
            EXPECT_EQ(w.game().diplomacy().relation(nations[i], nations[j]), Relation::War);
    EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 1.0) << "every square of the land holds a cell";
    int cells = 0;
    for (int nid : nations) cells += w.game().cells().nation_cell_count(nid);
    // The fill ratio alone would not say who holds the land. The sum over the four nations
    // matching the land shows that no square belongs to anything else.
    EXPECT_EQ(cells, static_cast<int>(w.grid().valid_cells().size()));

    // The same recipe and seed in another world: the same seats.
    WorldFixture again(10);
    NewWorld twin;
    twin.choice = world.choice;
    twin.quick_start = world.quick_start;
    // Without the fill only the founding squares are taken, which is why the grid below holds
    // exactly 4 cells. The factions are compared in the order of the active nation ids.
    twin.quick_start.fill = false;
    twin.begin_choice(again.grid(), 40, 40);
    twin.run_pending_quick_start(again.game(), again.grid(), FACTIONS);
    std::vector<Faction> factions_a, factions_b;
    for (int nid : nations) factions_a.push_back(w.game().nations().faction_of(nid));
    for (int nid : again.game().get_active_nation_ids()) factions_b.push_back(again.game().nations().faction_of(nid));
    EXPECT_EQ(factions_a, factions_b);
    EXPECT_EQ(again.grid().grid().size(), 4u);
}

TEST(QuickStart, AGeneratedWorldWithItsNationsSavesAndLoadsLikeAnyOther) {
    WorldFixture a(10);
    StructuresRoot structures_a(a.game());
    // Both worlds get their structures root before any land is generated or loaded.
    a.game().cells().set_structures_root(&structures_a);
    NewWorld world;
    world.choice = {LandKind::Continents, 0, 0, 0.4, 12};
    world.quick_start.nations = 6;
    world.quick_start.fill = true;
    ASSERT_TRUE(world.begin_choice(a.grid(), 60, 45));
    ASSERT_EQ(world.run_pending_quick_start(a.game(), a.grid(), FACTIONS), QString());
    ASSERT_TRUE(a.services().save_manager().save_game(2));

    WorldFixture b(10);
    StructuresRoot structures_b(b.game());
    b.game().cells().set_structures_root(&structures_b);
    const UserData& from = a.services().user_data();
    // The two fixtures keep separate user data, so the saved slot is copied across by hand before
    // b can load it.
    ASSERT_TRUE(b.services().user_data().write(
        SaveManager::slot_path(2), from.read(SaveManager::slot_path(2), SaveManager::MAX_FILE_BYTES).value()));
    // Loading takes two steps in this order: begin_load names the slot and load_pending carries it
    // out.
    ASSERT_TRUE(b.services().save_manager().begin_load(2));
    ASSERT_TRUE(b.services().save_manager().load_pending());
    EXPECT_TRUE(b.log().warnings().isEmpty());
    // World b began with a fixture of size 10, so equal land in all three dimensions shows that
    // the load replaced its land and did not add to it.
    for (int dim : {0, 1, 2})
        EXPECT_EQ(b.grid().get_valid_cells_for_dim(dim).to_vector(), a.grid().get_valid_cells_for_dim(dim).to_vector())
            << dim;
    EXPECT_EQ(b.game().get_active_nation_ids(), a.game().get_active_nation_ids());
    EXPECT_EQ(b.root().size(), a.root().size());
}
