#pragma once

#include <QTemporaryDir>

#include <memory>

#include "engine/Random.h"
#include "world/Services.h"

// A fresh set of world services for one test: scripted randomness (seeded
// fallback), a captured log that stays quiet, and a temporary user folder.
class WorldFixture {
public:
    explicit WorldFixture(std::uint64_t seed = 1);

    Services& services() { return *services_; }
    Engine& engine() { return services_->engine(); }
    Log& log() { return services_->log(); }
    ScriptedRandom& random() { return *random_; }

private:
    QTemporaryDir user_dir_;
    ScriptedRandom* random_;
    std::unique_ptr<Services> services_;
};
