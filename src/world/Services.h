#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UserData.h"

// Owns the platform services and the world's global services for the whole
// run. Created once before the first screen; screens and modules receive the
// parts they need by reference.
class Services {
public:
    Services(std::unique_ptr<Random> rules_random, Resources resources, UserData user_data);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Engine& engine() { return engine_; }
    Log& log() { return log_; }
    // The draws of the rules. Decoration draws from cosmetic_random() so a
    // seeded world plays out the same whatever the screen shows.
    Random& random() { return *random_; }
    Random& cosmetic_random() { return cosmetic_random_; }
    const Resources& resources() const { return resources_; }
    const UserData& user_data() const { return user_data_; }

private:
    Engine engine_;
    Log log_;
    std::unique_ptr<Random> random_;
    Random cosmetic_random_;
    Resources resources_;
    UserData user_data_;
};
