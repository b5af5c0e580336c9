#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

// Counts captures from what the cells show, independently of the rules'
// own bookkeeping: a nation's cell dies and, within the same call, a cell of
// another nation is born on its square (only its image comes in between).
class CaptureWatcher : public NullCellFeedback {
public:
    explicit CaptureWatcher(GridManager& grid) : grid_(grid) {}

    void load_texture(const Country&, const QString&) override {}
    void update_label(const Country& cell, const QString&, bool) override {
        const CellHandle* standing = grid_.get_grid_for_dim(cell.dimension()).find(cell.grid_pos());
        // The container brings a cell alive before the grid records it.
        const bool born = !standing || standing->raw() != &cell;
        if (born && !cell.is_resource() && dying_ && dying_dim_ == cell.dimension() && dying_pos_ == cell.grid_pos() &&
            dying_nation_ != cell.nation_id())
            ++captures;
        dying_ = false;
    }
    void update_population_label(const Country& cell, long long) override { update_label(cell, QString(), true); }
    void update_enchant_label(const Country&, bool, const QString&, Rgb) override { dying_ = false; }
    void spawn_effect(const Country&, const QString&, double) override { dying_ = false; }
    void spawn_floating_text(const Country&, const QString&, Rgb, double) override { dying_ = false; }
    void spawn_explosion(const Country&) override { dying_ = false; }
    void cell_gone(const Country& cell) override {
        dying_ = !cell.is_resource();
        dying_dim_ = cell.dimension();
        dying_pos_ = cell.grid_pos();
        dying_nation_ = cell.nation_id();
    }

    int captures = 0;

private:
    GridManager& grid_;
    bool dying_ = false;
    int dying_dim_ = 0;
    GridPos dying_pos_;
    int dying_nation_ = -1;
};

}  // namespace

TEST(WarScenario, FourNationsFightAndEveryCaptureIsLogged) {
    WorldFixture w(30, 2);
    GameManager& gm = w.game();
    // Peace cedes land without a capture; this run is about the fighting.
    gm.diplomacy().timer().stop();
    CaptureWatcher watcher(w.grid());
    w.services().set_feedback(&watcher);

    // Factions without abilities or passive steps: the duels alone decide.
    const Faction factions[] = {Faction::Diamond, Faction::Netherite, Faction::Blackstone, Faction::CryingObsidian};
    const GridPos homes[] = {{12, 12}, {17, 12}, {12, 17}, {17, 17}};
    for (int i = 0; i < 4; ++i) EXPECT_NE(w.place(homes[i], factions[i]), nullptr);

    int wars = 0;
    QObject::connect(&gm, &GameManager::diplomacy_changed, [&](int, int, Relation now, Relation) {
        if (now == Relation::War) ++wars;
    });

    // One quarrel is settled beforehand so the run always has a war, whatever
    // the draws of the other meetings bring.
    gm.diplomacy().set_relation(0, 1, Relation::War);

    w.step(85.0);  // within the 90 s the capture log keeps
    EXPECT_GT(wars, 0);
    EXPECT_GT(w.log().lines_starting(QStringLiteral("[战争]")).size(), 0);
    EXPECT_GT(watcher.captures, 0);
    EXPECT_EQ(gm.captures().in_window(90.0), watcher.captures);

    // The grid and the container still agree about every cell.
    int live = 0;
    w.root().for_each([&](Country* c) {
        ++live;
        EXPECT_EQ(w.grid().get_cell_in_dim(c->dimension(), c->grid_pos()), c);
    });
    EXPECT_EQ(static_cast<std::size_t>(live), w.grid().grid().size());
    w.services().set_feedback(nullptr);
}
