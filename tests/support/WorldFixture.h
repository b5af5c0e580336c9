#pragma once

#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <ostream>

#include "engine/Random.h"
#include "support/RecordingFeedback.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Settings.h"

// Test messages name a faction by its id and a relation by its word.
inline std::ostream& operator<<(std::ostream& os, Faction f) {
    return os << faction_id(f);
}
inline std::ostream& operator<<(std::ostream& os, Relation r) {
    return os << relation_key(r).toStdString();
}
inline std::ostream& operator<<(std::ostream& os, ResourceType t) {
    return os << resource_key(t).toStdString();
}
inline std::ostream& operator<<(std::ostream& os, Enchant e) {
    return os << static_cast<int>(e);
}

// A fresh world for one test: services with scripted randomness (seeded
// fallback), a captured log that stays quiet, a temporary user folder, a
// square of `size` x `size` land, a cell container handed to GameManager and
// a recorder for everything the cells show.
//
//     WorldFixture w(20);
//     Country* c = w.spawn({3, 4}, Faction::Coal);
//     w.step(2.5);
class WorldFixture {
public:
    explicit WorldFixture(int size = 40, std::uint64_t seed = 1);
    ~WorldFixture();

    Services& services() { return *services_; }
    Engine& engine() { return services_->engine(); }
    Log& log() { return services_->log(); }
    ScriptedRandom& random() { return *random_; }
    GridManager& grid() { return services_->grid(); }
    GameManager& game() { return services_->game(); }
    const FactionData& factions() const { return services_->factions(); }
    Settings& settings() { return services_->settings(); }
    CountriesRoot& root() { return *root_; }
    RecordingFeedback& feedback() { return feedback_; }

    // A cell of the faction's placement nation (as the place tool does).
    Country* place(GridPos pos, Faction fid) { return game().place_new_country_at(pos, fid); }
    // A cell of a given nation, registered if new; the tick period is
    // scripted to exactly 2 s unless `exact_period` is false.
    Country* spawn(GridPos pos, Faction fid, int nid = -1, bool exact_period = true);
    // Game time moves in frames of 1/60 s.
    void step(double seconds) { engine().run_for(seconds); }
    // The log lines written since the previous call.
    QStringList new_log_lines() {
        const QStringList& all = log().lines();
        const QStringList out = all.mid(log_seen_);
        log_seen_ = static_cast<int>(all.size());
        return out;
    }

private:
    QTemporaryDir user_dir_;
    ScriptedRandom* random_;
    std::unique_ptr<Services> services_;
    RecordingFeedback feedback_;
    std::unique_ptr<CountriesRoot> root_;
    int log_seen_ = 0;
};
