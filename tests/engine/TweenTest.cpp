/*
 * Plays tweens on an engine that the test itself moves forward, then compares the values their
 * setters received with values worked out by hand or by Qt. Steps are queued first, play() starts
 * them, and advance() or run_for() carries them along. The lambdas write to locals of the test, so
 * each check reads what the last frame left there.
 */
#include <QEasingCurve>

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {
struct CurveCase {
    QEasingCurve::Type type;
};
}  // namespace

class TweenCurves : public ::testing::TestWithParam<QEasingCurve::Type> {};

TEST_P(TweenCurves, AgreeWithQEasingCurveAtSamplePoints) {
    Engine engine;
    // No check expects -1, so a setter that is never called fails at the first sample.
    double value = -1;
    Tween t(engine, Clock::Game);
    t.property([&](double v) { value = v; }, 10.0, 20.0, 1.0, GetParam());
    t.play();
    // Built from the type alone, the curve has Qt's default overshoot, amplitude and period, so
    // the back and elastic tweens are held to those defaults.
    const QEasingCurve curve(GetParam());
    for (int i = 1; i <= 10; ++i) {
        engine.advance(0.1);
        EXPECT_NEAR(value, 10.0 + 10.0 * curve.valueForProgress(std::min(1.0, i * 0.1)), 1e-6) << i;
    }
    EXPECT_FALSE(t.is_running());
}

INSTANTIATE_TEST_SUITE_P(
    AllCurves, TweenCurves,
    ::testing::Values(QEasingCurve::Linear, QEasingCurve::InSine, QEasingCurve::OutSine,
                      QEasingCurve::InOutSine, QEasingCurve::InQuad, QEasingCurve::OutQuad,
                      QEasingCurve::InOutQuad, QEasingCurve::InCubic, QEasingCurve::OutCubic,
                      QEasingCurve::InOutCubic, QEasingCurve::InQuart, QEasingCurve::OutQuart,
                      QEasingCurve::InOutQuart, QEasingCurve::InBack, QEasingCurve::OutBack,
                      QEasingCurve::InOutBack, QEasingCurve::InElastic, QEasingCurve::OutElastic,
                      QEasingCurve::InOutElastic));

TEST(Tween, SequenceParallelDelayAndCompletion) {
    Engine engine;
    double a = 0, b = 0;
    std::vector<std::string> events;
    Tween t(engine, Clock::Game);
    t.property([&](double v) { a = v; }, 0.0, 1.0, 1.0);
    // Runs beside the step before it: b waits until 0.5 s, then moves until 1.0 s. The callback
    // follows at 1.0, the interval lasts to 1.5 and the last step to 2.5, the total checked below.
    t.parallel().property([&](double v) { b = v; }, 0.0, 1.0, 0.5).delay(0.5);
    t.callback([&] { events.push_back("mid"); });
    t.interval(0.5);
    t.property([&](double v) { a = v; }, 1.0, 3.0, 1.0);
    t.on_finished([&] { events.push_back("done"); });
    EXPECT_DOUBLE_EQ(t.total_duration(), 2.5);
    t.play();

    engine.run_for(0.5);
    EXPECT_NEAR(a, 0.5, 1e-6);
    EXPECT_NEAR(b, 0.0, 1e-6);
    engine.run_for(0.25);
    EXPECT_NEAR(b, 0.5, 1e-6);
    engine.run_for(0.25);
    EXPECT_NEAR(a, 1.0, 1e-6);
    EXPECT_NEAR(b, 1.0, 1e-6);
    EXPECT_EQ(events, std::vector<std::string>{"mid"});
    engine.run_for(1.0);  // the interval, then half the last step
    EXPECT_NEAR(a, 2.0, 1e-6);
    engine.run_for(1.0);
    EXPECT_NEAR(a, 3.0, 1e-6);
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "done"}));
}

TEST(Tween, FromGetterIsReadWhenTheStepStarts) {
    Engine engine;
    double x = 5.0;
    Tween t(engine, Clock::Game);
    t.interval(1.0);
    // The getter is read at 1.0 s, when x is 8, so halfway to 10 gives 9. A start read at play()
    // would be 5 and give 7.5.
    t.property([&] { return x; }, [&](double v) { x = v; }, 10.0, 1.0);
    t.play();
    engine.run_for(0.5);
    x = 8.0;  // someone moved it before the step began
    engine.run_for(1.0);
    EXPECT_NEAR(x, 9.0, 1e-6);
}

TEST(Tween, LoopsCountedAndEndless) {
    Engine engine;
    int passes = 0;
    bool finished = false;
    Tween t(engine, Clock::Game);
    t.interval(1.0).callback([&] { ++passes; });
    t.set_loops(3).on_finished([&] { finished = true; });
    t.play();
    engine.run_for(10.0);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(finished);

    int endless = 0;
    Tween e(engine, Clock::Game);
    // Zero loops means no end: 10 s of 0.5 s passes make 20 calls, and only stop() ends them.
    e.interval(0.5).callback([&] { ++endless; }).set_loops(0);
    e.play();
    engine.run_for(10.0);
    EXPECT_EQ(endless, 20);
    EXPECT_TRUE(e.is_running());
    e.stop();
    engine.run_for(1.0);
    EXPECT_EQ(endless, 20);
}

TEST(Tween, RealTimeTweenRunsWhilePausedAtSpeedZero) {
    Engine engine;
    engine.set_paused(true);
    engine.set_time_scale(0.0);
    double v = 0;
    Tween t(engine, Clock::Real);
    t.property([&](double x) { v = x; }, 0.0, 1.0, 0.3, QEasingCurve::OutCubic);
    t.play();
    engine.run_for(0.3);
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_FALSE(t.is_running());
}

TEST(Tween, DestroyedInItsOwnCompletionIsSafe) {
    Engine engine;
    auto t = std::make_unique<Tween>(engine, Clock::Game);
    // The callback destroys the tween that is calling it, so the tween must not touch its own
    // members once on_finished returns. The remaining 0.9 s runs with the tween gone.
    t->interval(0.1).on_finished([&] { t.reset(); });
    t->play();
    engine.run_for(1.0);
    EXPECT_EQ(t, nullptr);
}
