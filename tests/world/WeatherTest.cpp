/*
 * Pins down the rain cycle of Weather: a granted request brings 10 s of rain, then a 30 s dry
 * spell turns requests down. The early tests each drive a rig in which a scripted random supplies
 * the draws and a list records what rain_changed announced. Requests go in through
 * try_trigger_rain, time passes through the engine or a direct update, and the getters show the
 * result. The last test repeats the cycle through a full world's services.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/WorldFixture.h"
#include "world/Weather.h"

namespace {

// Members are built in declaration order, so engine and random must stay above weather, whose
// initialiser uses both.
struct WeatherRig {
    Engine engine;
    ScriptedRandom random;
    Weather weather{engine, random};
    std::vector<bool> changes;

    WeatherRig() {
        QObject::connect(&weather, &Weather::rain_changed, [this](bool r) { changes.push_back(r); });
    }
};

}  // namespace

TEST(Weather, RainLastsTenSecondsThenThirtySecondsOfDrySpellBlockEveryRequest) {
    WeatherRig w;
    ASSERT_TRUE(w.weather.try_trigger_rain(true));
    EXPECT_TRUE(w.weather.is_raining());
    EXPECT_DOUBLE_EQ(w.weather.rain_time_left(), 10.0);
    EXPECT_FALSE(w.weather.try_trigger_rain(true));  // already raining

    w.engine.run_for(9.9);
    EXPECT_TRUE(w.weather.is_raining());
    // 9.9 + 0.2 = 10.1 s, just past the end of the rain.
    w.engine.run_for(0.2);
    EXPECT_FALSE(w.weather.is_raining());
    EXPECT_EQ(w.changes, (std::vector<bool>{true, false}));

    // The dry spell: nothing starts rain, forced or not, and no draw is spent.
    w.random.push(0.0);
    EXPECT_FALSE(w.weather.try_trigger_rain(false));
    EXPECT_FALSE(w.weather.try_trigger_rain(true));
    EXPECT_EQ(w.random.remaining(), 1u);
    // The spell began at most 0.1 s earlier, so at least 0.1 s of it is left here; the next 0.4 s
    // finishes it.
    w.engine.run_for(29.8);
    EXPECT_FALSE(w.weather.try_trigger_rain(true));
    w.engine.run_for(0.4);
    EXPECT_TRUE(w.weather.try_trigger_rain(true));
}

TEST(Weather, FrameThatEndsRainOnlyStartsTheDrySpell) {
    WeatherRig w;
    w.weather.try_trigger_rain(true);
    w.weather.update(10.0);
    EXPECT_FALSE(w.weather.is_raining());
    // Had the same update also run the spell down, 20.0 would be left.
    EXPECT_DOUBLE_EQ(w.weather.cooldown_left(), 30.0);
    w.weather.update(1.0);
    EXPECT_DOUBLE_EQ(w.weather.cooldown_left(), 29.0);
}

TEST(Weather, UnforcedRequestSucceedsUpToTheChance) {
    struct Case {
        double draw;
        bool rains;
    };
    // The chance is 0.35 and the bound is inclusive. Each case needs its own rig, since rain from
    // one would refuse the next.
    for (const Case c : {Case{0.0, true}, Case{0.35, true}, Case{0.3501, false}, Case{0.99, false}}) {
        WeatherRig w;
        w.random.push(c.draw);
        EXPECT_EQ(w.weather.try_trigger_rain(), c.rains) << c.draw;
        EXPECT_EQ(w.weather.is_raining(), c.rains) << c.draw;
        EXPECT_EQ(w.changes.size(), c.rains ? 1u : 0u) << c.draw;
    }
}

TEST(Weather, RunsOnGameTime) {
    {
        WeatherRig w;
        w.engine.set_time_scale(2.0);
        w.weather.try_trigger_rain(true);
        // At double speed 4.9 s count as 9.8 s of rain, and 0.2 s more make 10.2.
        w.engine.run_for(4.9);
        EXPECT_TRUE(w.weather.is_raining());
        w.engine.run_for(0.2);
        EXPECT_FALSE(w.weather.is_raining());
    }
    {
        WeatherRig w;
        w.weather.try_trigger_rain(true);
        w.engine.set_time_scale(0.0);
        w.engine.run_for(60.0);
        EXPECT_TRUE(w.weather.is_raining());
        // Normal speed is restored first, so that the pause alone holds the rain.
        w.engine.set_time_scale(1.0);
        w.engine.set_paused(true);
        w.engine.run_for(60.0);
        EXPECT_TRUE(w.weather.is_raining());
        EXPECT_DOUBLE_EQ(w.weather.rain_time_left(), 10.0);
    }
}

TEST(Weather, ResetClearsRainAndDrySpellAndAlwaysAnnounces) {
    WeatherRig w;
    w.weather.reset_weather();  // dry already
    EXPECT_EQ(w.changes, (std::vector<bool>{false}));

    w.weather.try_trigger_rain(true);
    w.engine.run_for(10.5);  // into the dry spell
    ASSERT_GT(w.weather.cooldown_left(), 0.0);
    w.weather.reset_weather();
    EXPECT_FALSE(w.weather.is_raining());
    EXPECT_DOUBLE_EQ(w.weather.cooldown_left(), 0.0);
    EXPECT_DOUBLE_EQ(w.weather.rain_time_left(), 0.0);
    // Granted at once, which shows the reset also lifted the dry spell.
    EXPECT_TRUE(w.weather.try_trigger_rain(true));
}

TEST(Weather, RulesReadTheServiceAndANewWorldBeginsDry) {
    WorldFixture w(10);
    Weather& weather = w.services().weather();
    ASSERT_TRUE(weather.try_trigger_rain(true));
    EXPECT_TRUE(w.game().services().weather().is_raining());
    w.step(10.5);  // into the dry spell
    ASSERT_GT(weather.cooldown_left(), 0.0);
    w.game().reset_game_state();
    EXPECT_FALSE(w.game().services().weather().is_raining());
    // The reference taken before the reset is still used, so the reset must keep the same Weather
    // object.
    EXPECT_TRUE(weather.try_trigger_rain(true));
}
