/*
 * Runs rain as a cycle of dry, raining and cooling down, held in one flag and two countdowns. A
 * frame callback on the game clock advances them unless the engine is paused. A granted request
 * starts the rain countdown, whose end starts the dry spell, and both changes are announced
 * through rain_changed.
 */
#include "world/Weather.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "world/Tunables.h"

Weather::Weather(Engine& engine, Random& random, QObject* parent) : QObject(parent), engine_(engine), random_(random) {
    frame_ = engine_.on_frame(Clock::Game, [this](double delta) {
        if (engine_.paused()) return;
        update(delta);
    });
}

Weather::~Weather() = default;

bool Weather::try_trigger_rain(bool force) {
    if (is_raining_ || cooldown_left_ > 0.0) return false;
    // A request refused above, or a forced one, draws no random number.
    if (!force && random_.randf() > tune::weather::RAIN_CHANCE) return false;
    is_raining_ = true;
    rain_time_left_ = tune::weather::RAIN_DURATION;
    emit rain_changed(true);
    return true;
}

void Weather::reset_weather() {
    is_raining_ = false;
    rain_time_left_ = 0.0;
    cooldown_left_ = 0.0;
    emit rain_changed(false);
}

void Weather::update(double delta) {
    if (is_raining_) {
        rain_time_left_ -= delta;
        if (rain_time_left_ <= 0.0) {
            is_raining_ = false;
            // The dry spell starts counting on the next frame, not this one.
            cooldown_left_ = tune::weather::RAIN_COOLDOWN;
            emit rain_changed(false);
        }
    } else if (cooldown_left_ > 0.0) {
        cooldown_left_ -= delta;
    }
}
