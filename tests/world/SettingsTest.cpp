/*
 * Checks the values a fresh Settings starts with and which setters emit a signal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/Settings.h"

TEST(Settings, DefaultsAndWhichSettersAnnounce) {
    Settings s;
    EXPECT_DOUBLE_EQ(s.brightness(), 1.0);
    EXPECT_EQ(s.cycle_number(), 1);
    EXPECT_FALSE(s.lapis_redstone_peace());
    EXPECT_FALSE(s.easter_egg_played);

    // The slots append in call order, so the lists compared below fix the number of signals as
    // well as their values.
    std::vector<double> bright;
    std::vector<int> cycle;
    QObject::connect(&s, &Settings::brightness_changed, [&](double v) { bright.push_back(v); });
    QObject::connect(&s, &Settings::cycle_number_changed, [&](int v) { cycle.push_back(v); });
    s.set_cycle_number(1);  // unchanged, still announced
    s.set_cycle_number(4);
    s.set_brightness(0.4);
    s.set_lapis_redstone_peace(true);
    EXPECT_EQ(cycle, (std::vector<int>{1, 4}));
    EXPECT_EQ(bright, (std::vector<double>{0.4}));
    EXPECT_TRUE(s.lapis_redstone_peace());
}
