/*
 * Checks the land masks made from a recipe, the noise and the flood beside them, and how finished
 * land is laid into a grid. Two helpers carry much of the work: digest boils a mask down to one
 * number, and pieces counts connected land by flood fill. A recipe yields three masks, indexed by
 * dimension as overworld, nether and end. The NewWorld tests take such masks on into a
 * GridManager, where a rebuild has to lay the same land again.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <cstdlib>
#include <deque>
#include <set>

#include "world/GridManager.h"
#include "world/LandFlood.h"
#include "world/LandGenerator.h"
#include "world/LandNoise.h"
#include "world/NewWorld.h"

namespace {

// FNV-1a over the size and every square, so a changed square shows.
std::uint64_t digest(const LandMask& m) {
    // Each value is mixed in whole, not byte by byte, and the multiplication relies on unsigned
    // overflow wrapping at 64 bits. The recorded digests below hold only for this exact way of
    // mixing.
    std::uint64_t h = 0xCBF29CE484222325ull;
    const auto mix = [&](std::uint64_t v) {
        h ^= v;
        h *= 0x100000001B3ull;
    };
    // The size goes in first, so a 2 x 8 and a 4 x 4 mask with the same run of squares still
    // differ.
    mix(static_cast<std::uint64_t>(m.width()));
    mix(static_cast<std::uint64_t>(m.height()));
    for (std::size_t i = 0; i < m.area(); ++i) mix(m.data()[i]);
    return h;
}

std::uint64_t digest(const std::array<LandMask, 3>& w) {
    // The unequal factors make the order count: two dimensions trading their maps changes the sum.
    return digest(w[0]) * 31 + digest(w[1]) * 7 + digest(w[2]);
}

// The land's pieces, 4-connected (as nations grow) or 8-connected (as the
// eye joins them).
int pieces(const LandMask& m, bool corners) {
    // Scans row by row and floods outward from each land square not yet seen, so count rises once
    // per piece.
    std::vector<char> seen(m.area(), 0);
    int count = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            if (!m.at(x, y) || seen[m.index(x, y)]) continue;
            ++count;
            std::deque<std::pair<int, int>> todo{{x, y}};
            // Squares are marked when queued, not when taken out, so none can enter the queue
            // twice.
            seen[m.index(x, y)] = 1;
            while (!todo.empty()) {
                const auto [cx, cy] = todo.front();
                todo.pop_front();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Skips the square itself, and the four diagonal neighbours unless corners
                        // is set.
                        if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
                        const int nx = cx + dx, ny = cy + dy;
                        // nx and ny may lie one square outside the mask. The order matters: at()
                        // has to answer false there before index() is used on seen.
                        if (!m.at(nx, ny) || seen[m.index(nx, ny)]) continue;
                        seen[m.index(nx, ny)] = 1;
                        todo.emplace_back(nx, ny);
                    }
            }
        }
    return count;
}

// The kinds whose land is shaped by share and seed. Plain fills its rectangle whatever they are,
// and Picture needs a mask to work from.
const std::vector<LandKind> GENERATED = {LandKind::Continents, LandKind::Islands, LandKind::Island, LandKind::Ring};

}  // namespace

TEST(LandNoise, ZeroOnTheLatticeSmoothBetweenAndWithinItsAmplitude) {
    const LandNoise noise(42);
    int largest = 0;
    for (int i = -3; i <= 3; ++i) {
        EXPECT_EQ(noise.sample(i * LandNoise::ONE, 5 * LandNoise::ONE), 0);
        // Sixty-four steps of 1024 walk from one lattice point to the next. y is kept 777 off a
        // lattice row, since on the lattice points themselves the value is 0.
        for (int step = 0; step < 64; ++step) {
            const std::int64_t x = i * LandNoise::ONE + step * 1024, y = 2 * LandNoise::ONE + 777;
            const int a = noise.sample(x, y), b = noise.sample(x + 1024, y);
            // A 1/64th of a step moves the value a little, never a jump.
            EXPECT_LT(std::abs(a - b), LandNoise::AMPLITUDE / 8);
            largest = std::max(largest, std::abs(a));
        }
    }
    // Noise that is 0 everywhere would pass the checks above; this one makes sure it really
    // varies.
    EXPECT_GT(largest, LandNoise::AMPLITUDE / 10);
    EXPECT_LE(largest, LandNoise::AMPLITUDE + 64);
    // The point lies off the lattice on purpose: on it both seeds would give 0.
    EXPECT_NE(LandNoise(42).sample(70000, 90000), LandNoise(43).sample(70000, 90000));
}

TEST(LandGenerator, SameRecipeSameLandEverywhereAndOtherSeedsOtherLand) {
    // Digests recorded once: a seed names the same map on every machine and
    // after every rebuild. A change here changes every shared seed's map.
    struct Case {
        LandKind kind;
        int w, h;
        double share;
        std::uint64_t seed;
        std::uint64_t digest;
    };
    const std::vector<Case> cases = {
        {LandKind::Continents, 100, 100, 0.45, 7, 14813710715521088021ull},
        {LandKind::Islands, 64, 40, 0.4, 123, 3359619679373744882ull},
        {LandKind::Island, 50, 50, 0.6, 1, 6463742539609036077ull},
        {LandKind::Ring, 120, 90, 0.5, 99, 9379396013756835785ull},
        {LandKind::Plain, 30, 30, 0.6, 5, 0},
    };
    for (const Case& c : cases) {
        const LandRecipe r{c.kind, c.w, c.h, c.share, c.seed};
        SCOPED_TRACE(LandGenerator::kind_name(c.kind).toStdString());
        const std::uint64_t d = digest(LandGenerator::world(r));
        // A second run in the same process catches state carried over between calls, which the
        // recorded digest alone might not show.
        EXPECT_EQ(d, digest(LandGenerator::world(r)));
        // Plain ignores share and seed: 0.6 is asked for, yet all 900 squares are land in all
        // three dimensions. The 0 in the table is therefore never compared, and the next seed
        // would give the same land.
        if (c.kind == LandKind::Plain) {
            EXPECT_EQ(d, digest({LandMask(30, 30, true), LandMask(30, 30, true), LandMask(30, 30, true)}));
            continue;
        }
        EXPECT_EQ(d, c.digest);
        LandRecipe other = r;
        other.seed += 1;
        EXPECT_NE(d, digest(LandGenerator::world(other)));
    }
}

TEST(LandGenerator, OverworldLandShareIsTheOneAskedForWithinThreePercent) {
    for (LandKind kind : GENERATED)
        for (auto [w, h] : std::vector<std::pair<int, int>>{{16, 16}, {50, 50}, {100, 60}, {7, 300}, {256, 256}})
            for (double share : {0.1, 0.3, 0.6, 0.9, 0.95})
                for (std::uint64_t seed : {1ull, 2ull, 0xFFFFFFFFFFFFull}) {
                    const LandMask m = LandGenerator::overworld({kind, w, h, share, seed});
                    ASSERT_EQ(m.width(), w);
                    ASSERT_EQ(m.height(), h);
                    // On the smallest map, 16 x 16 at share 0.1, the target is 25.6 of 256 squares
                    // and the tolerance 7.68, so 18 to 33 land squares pass.
                    EXPECT_NEAR(m.share(), share, 0.03)
                        << LandGenerator::kind_name(kind).toStdString() << " " << w << "x" << h << " seed " << seed;
                }
}

TEST(LandGenerator, PiecesAreWhatEachGeneratorPromises) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{16, 16}, {40, 25}, {100, 100}, {300, 200}})
        for (double share : {0.15, 0.45, 0.85})
            for (std::uint64_t seed : {3ull, 4ull}) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << " share " << share << " seed " << seed);
                for (LandKind kind : GENERATED) {
                    const std::array<LandMask, 3> land = LandGenerator::world({kind, w, h, share, seed});
                    // Nothing touches only at a corner: what looks joined is
                    // joined for growth.
                    for (const LandMask& m : land) EXPECT_EQ(pieces(m, false), pieces(m, true));
                    const int over = pieces(land[0], false);
                    // Several pieces are only demanded where there is room for them: 100 x 100 and
                    // 300 x 200 at share 0.15 or 0.45. 40 x 25 has just 1000 squares, and at 0.85
                    // little sea is left to part the land.
                    const bool roomy = w * h >= 10000 && share < 0.5;
                    if (kind == LandKind::Island || kind == LandKind::Ring) {
                        EXPECT_EQ(over, 1);
                    }
                    if (kind == LandKind::Islands && roomy) {
                        EXPECT_GE(over, 3);
                    }
                    if (kind == LandKind::Continents && roomy) {
                        EXPECT_GE(over, 2);
                    }
                    // Checked for each generated kind, so the shape chosen for the overworld must
                    // not split the nether.
                    EXPECT_EQ(pieces(land[1], false), 1) << "the nether's caverns";
                }
            }
}

TEST(LandGenerator, TheEndIsAMainIslandWithIsletsApart) {
    const LandMask end = LandGenerator::end({LandKind::Continents, 120, 120, 0.5, 11});
    EXPECT_TRUE(end.at(60, 60)) << "the main island sits in the middle";
    // The main island and at least two islets. Counting with corners is the stricter way, since it
    // can only join pieces, never part them.
    EXPECT_GE(pieces(end, true), 3);
    EXPECT_EQ(pieces(end, true), pieces(end, false));
    EXPECT_FALSE(end.at(0, 0));
}

TEST(LandGenerator, TheRingEnclosesAnInlandSea) {
    for (double share : {0.1, 0.4, 0.8})
        for (std::uint64_t seed : {1ull, 2ull, 3ull}) {
            const LandMask m = LandGenerator::overworld({LandKind::Ring, 80, 60, share, seed});
            // The walk below starts on this square, so the test stops here if it is land.
            ASSERT_FALSE(m.at(40, 30)) << "share " << share;
            // The sea around the middle, walked with corners (land that
            // blocks a 4-connected walk blocks this one too), never meets
            // the edge.
            std::vector<char> seen(m.area(), 0);
            std::deque<std::pair<int, int>> todo{{40, 30}};
            seen[m.index(40, 30)] = 1;
            bool open = false;
            while (!todo.empty()) {
                const auto [x, y] = todo.front();
                todo.pop_front();
                if (x == 0 || y == 0 || x == m.width() - 1 || y == m.height() - 1) open = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // contains() is needed as well as at(): squares off the mask would
                        // otherwise read as sea, and the walk would leave the map and index seen
                        // out of range.
                        const int nx = x + dx, ny = y + dy;
                        if (!m.contains(nx, ny) || m.at(nx, ny) || seen[m.index(nx, ny)]) continue;
                        seen[m.index(nx, ny)] = 1;
                        todo.emplace_back(nx, ny);
                    }
            }
            EXPECT_FALSE(open) << "share " << share << " seed " << seed;
        }
}

TEST(LandGenerator, TinyAndOutOfRangeRecipesStillGiveLand) {
    for (LandKind kind : GENERATED) {
        // Sides below 1 are raised, so {0, -5} becomes 1 x 1, and sides above MAX_SIDE are cut to
        // it. Even a single square must come out as land in each dimension.
        for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 1000}, {3, 3}, {0, -5}, {5000, 2}}) {
            const std::array<LandMask, 3> land = LandGenerator::world({kind, w, h, 0.5, 9});
            for (const LandMask& m : land) {
                EXPECT_EQ(m.width(), std::clamp(w, 1, LandGenerator::MAX_SIDE));
                EXPECT_EQ(m.height(), std::clamp(h, 1, LandGenerator::MAX_SIDE));
                EXPECT_GE(m.count(), 1u);
            }
        }
        // Shares outside the range are pulled to its nearer end. NaN needs a rule of its own,
        // because its comparisons are false and a plain clamp would let it through; it falls back
        // to 0.6.
        EXPECT_NEAR(LandGenerator::overworld({kind, 40, 40, 7.0, 1}).share(), LandGenerator::MAX_SHARE, 0.03);
        EXPECT_NEAR(LandGenerator::overworld({kind, 40, 40, -1.0, 1}).share(), LandGenerator::MIN_SHARE, 0.03);
        EXPECT_NEAR(LandGenerator::overworld({kind, 40, 40, std::nan(""), 1}).share(), 0.6, 0.03);
    }
    // The whole 30 x 20 nether, though only a fifth was asked for.
    EXPECT_EQ(LandGenerator::world({LandKind::Plain, 30, 20, 0.2, 1})[1].count(), 600u);
}

TEST(LandGenerator, APictureIsFittedWholeWithItsAspectKept) {
    // A 40 x 20 picture: its left half land with a notch, its right half sea.
    LandMask picture(40, 20);
    // The notch is columns 8 to 11 of rows 0 to 9.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) picture.set(x, y, !(x >= 8 && x < 12 && y < 10));
    const LandMask fitted = LandGenerator::fit_picture(picture, 20, 20);
    // Scaled by a half into a 20 x 10 band across the middle (rows 5 to 14).
    LandMask expected(20, 20);
    // Everything halves: the land ends at column 9, and the notch becomes columns 4 and 5 of rows
    // 5 to 9, pushed down by the band's margin of (20 - 10) / 2 = 5.
    for (int y = 5; y < 15; ++y)
        for (int x = 0; x < 10; ++x) expected.set(x, y, !(x >= 4 && x < 6 && y < 10));
    EXPECT_EQ(fitted, expected);

    // Scaled up, each pixel becomes a block.
    LandMask dot(2, 2);
    dot.set(1, 0, true);
    // The scale is 3, so pixel (1, 0) covers columns 3 to 5 of rows 0 to 2, which is 9 squares.
    const LandMask big = LandGenerator::fit_picture(dot, 6, 6);
    EXPECT_EQ(big.count(), 9u);
    EXPECT_TRUE(big.at(3, 0) && big.at(5, 2) && !big.at(2, 0) && !big.at(3, 3));
    // An empty picture has no size to scale by; the answer is all sea in the size asked for.
    EXPECT_EQ(LandGenerator::fit_picture(LandMask(), 5, 5).count(), 0u);
}

TEST(LandGenerator, KindNamesGoBothWays) {
    for (LandKind k : {LandKind::Plain, LandKind::Continents, LandKind::Islands, LandKind::Island, LandKind::Ring,
                       LandKind::Picture})
        EXPECT_EQ(LandGenerator::kind_from_name(LandGenerator::kind_name(k)), k);
    // An unknown name yields no kind at all, not a default one.
    EXPECT_EQ(LandGenerator::kind_from_name("mountains"), std::nullopt);
}

TEST(LandFlood, KeptApartPiecesNeverTouchAndTheCountIsExact) {
    LandFlood flood(30, 30);
    const int a = flood.add_piece(), b = flood.add_piece(), c = flood.add_piece(20);
    // Seeds are given as y * width + x: the two top corners and the square (15, 15). c is capped
    // at 20, so a and b have to make up the other 480 of the 500. The constant cost leaves the
    // order of growth without any preference.
    const int land = flood.grow({{0, a}, {29, b}, {15 * 30 + 15, c}}, 500, true, [](int, int) { return 0; });
    EXPECT_EQ(land, 500);
    EXPECT_EQ(flood.piece_size(c), 20);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const int l = flood.label(y * 30 + x);
            if (l == LandFlood::SEA) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= 30 || ny >= 30) continue;
                    const int o = flood.label(ny * 30 + nx);
                    // Diagonal neighbours count too. The square itself is also visited, but it
                    // carries its own label and so passes.
                    EXPECT_TRUE(o == LandFlood::SEA || o == l) << x << "," << y;
                }
        }
}

TEST(GridManager, ConfigureLandGivesEachDimensionItsOwnLandInTheWholeBox) {
    GridManager grid;
    int expanded = 0;
    QObject::connect(&grid, &GridManager::bounds_expanded, [&] { ++expanded; });
    // Leaves the overworld first, so the check after configure_land shows that it brings the view
    // back.
    grid.switch_dimension(GridManager::DIM_NETHER);
    grid.configure_land(10, 8, {std::vector<GridPos>{{2, 3}, {4, 5}}, std::vector<GridPos>{{9, 7}}, {}});
    EXPECT_EQ(grid.current_dimension(), GridManager::DIM_OVERWORLD);
    // The box has the full configured size, though the overworld's land reaches no further than
    // (4, 5).
    EXPECT_EQ(grid.bounds(), (GridManager::Bounds{0, 0, 9, 7, 10, 8}));
    EXPECT_EQ(grid.get_valid_cells_for_dim(0).to_vector(), (std::vector<GridPos>{{2, 3}, {4, 5}}));
    EXPECT_TRUE(grid.is_valid_cell_in_dim(1, 9, 7));
    EXPECT_EQ(grid.get_valid_cells_for_dim(2).size(), 0u);
    grid.switch_dimension(GridManager::DIM_NETHER);
    EXPECT_EQ(grid.bounds(), (GridManager::Bounds{0, 0, 9, 7, 10, 8}));
    // Neither laying the land nor switching dimensions may pass for an expansion.
    EXPECT_EQ(expanded, 0);
}

TEST(NewWorld, AResetLaysTheSameLandAgainAndALoadedWorldKeepsItsRectangle) {
    GridManager grid;
    NewWorld world;
    world.choice = {LandKind::Islands, 0, 0, 0.4, 77};
    // The choice holds 0 x 0; the size comes in with this call and ends up in the current recipe.
    world.begin_choice(grid, 60, 40);
    ASSERT_TRUE(world.current());
    EXPECT_EQ(world.current()->width, 60);
    const std::array<LandMask, 3> made = LandGenerator::world(*world.current());
    const auto land_of = [&](int dim) { return grid.get_valid_cells_for_dim(dim).to_vector(); };
    for (int dim : {0, 1, 2}) EXPECT_EQ(land_of(dim), made[static_cast<std::size_t>(dim)].positions());
    EXPECT_FALSE(world.has_pending_quick_start());

    // A square outside the map, so the rebuild has something to undo in both land and bounds.
    grid.expand_single_cell(-3, -3);
    world.rebuild(grid);
    EXPECT_EQ(land_of(0), made[0].positions());
    EXPECT_EQ(grid.bounds(), (GridManager::Bounds{0, 0, 59, 39, 60, 40}));

    // A plain recipe lays exactly the rectangle of old, square by square.
    GridManager old;
    old.configure(25, 25);
    world.choice.kind = LandKind::Plain;
    world.begin_choice(grid, 25, 25);
    for (int dim : {0, 1, 2}) EXPECT_EQ(land_of(dim), old.get_valid_cells_for_dim(dim).to_vector());

    // With the recipe forgotten, a rebuild keeps the grid's own rectangle. Adding (25, 0) widens
    // that box to 26 x 25 and the rebuild fills it: 650 squares, not 625 + 1.
    world.forget();
    grid.expand_single_cell(25, 0);
    world.rebuild(grid);
    EXPECT_EQ(grid.get_valid_cells_for_dim(0).size(), 26u * 25u);
}

TEST(NewWorld, APictureWorldKeepsItsPictureAcrossAReset) {
    GridManager grid;
    NewWorld world;
    LandMask picture(4, 4);
    picture.set(0, 0, true);
    world.choice = {LandKind::Picture, 0, 0, 0.5, 3};
    world.choice_picture = picture;
    world.begin_choice(grid, 8, 8);
    // The one land pixel of the 4 x 4 picture doubles to a 2 x 2 block on the 8 x 8 map.
    const std::vector<GridPos> corner = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(grid.get_valid_cells_for_dim(0).to_vector(), corner);
    // Emptying the choice shows that the rebuild works from the picture kept at begin_choice, not
    // from this field.
    world.choice_picture = LandMask();
    world.rebuild(grid);
    EXPECT_EQ(grid.get_valid_cells_for_dim(0).to_vector(), corner);
    EXPECT_GT(grid.get_valid_cells_for_dim(1).size(), 4u) << "the nether is caverns of its own";
}
