#include "support/WorldFixture.h"

WorldFixture::WorldFixture(int size, std::uint64_t seed) {
    auto random = std::make_unique<ScriptedRandom>(seed);
    random_ = random.get();
    services_ = std::make_unique<Services>(std::move(random), Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)),
                                           UserData(user_dir_.path()));
    services_->log().set_echo(false);
    services_->log().set_capture(true);
    services_->set_feedback(&feedback_);
    root_ = std::make_unique<CountriesRoot>();
    services_->game().reset_game_state();
    services_->grid().configure(size, size);
    services_->game().cells().set_countries_root(root_.get());
}

WorldFixture::~WorldFixture() {
    // Cells hold timers on the engine: they go before the services do.
    root_.reset();
    services_->set_feedback(nullptr);
}

Country* WorldFixture::spawn(GridPos pos, Faction fid, int nid, bool exact_period) {
    GameManager& gm = game();
    if (nid < 0) nid = gm.nations().take_nation_id();
    if (!gm.nations().is_registered(nid)) gm.register_nation(nid, fid);
    // The tick offset is the cell's first draw: 0.5 maps to no offset.
    if (exact_period) random_->push(0.5);
    Country* c = gm.cells().spawn_country(pos, fid, nid);
    if (!c && exact_period) random_->clear();
    return c;
}
