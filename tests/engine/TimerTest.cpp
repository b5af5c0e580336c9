#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Timer.h"

TEST(Timer, GameTimerFollowsScaleAndStopsWhilePaused) {
    Engine engine;
    int fired = 0;
    Timer t(engine, Clock::Game, [&] { ++fired; });
    t.start(1.0);

    engine.set_time_scale(2.0);
    engine.run_for(1.0);  // 2 s of game time
    EXPECT_EQ(fired, 2);

    engine.set_paused(true);
    engine.run_for(5.0);
    EXPECT_EQ(fired, 2);

    engine.set_paused(false);
    engine.set_time_scale(0.0);
    engine.run_for(5.0);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(engine.game_time(), 2.0, 1e-9);
}

TEST(Timer, RunWhilePausedAndRealTimers) {
    Engine engine;
    int unpaused = 0, real = 0;
    Timer a(engine, Clock::GameUnpaused, [&] { ++unpaused; });
    Timer b(engine, Clock::Real, [&] { ++real; });
    a.start(1.0);
    b.start(1.0);
    engine.set_paused(true);
    engine.set_time_scale(4.0);
    engine.run_for(1.0);
    EXPECT_EQ(unpaused, 4);  // scaled, but not stopped by the pause
    EXPECT_EQ(real, 1);

    engine.set_time_scale(0.0);
    engine.run_for(2.0);
    EXPECT_EQ(unpaused, 4);
    EXPECT_EQ(real, 3);  // real time ignores speed 0 too
    EXPECT_EQ(engine.wall_clock_ms(), 3000);
}

TEST(Timer, FiresInDueOrderSeveralTimesInOneBigStep) {
    Engine engine;
    std::vector<std::pair<char, double>> order;
    Timer a(engine, Clock::Game, [&] { order.push_back({'a', engine.game_time()}); });
    Timer b(engine, Clock::Game, [&] { order.push_back({'b', engine.game_time()}); });
    Timer r(engine, Clock::Real, [&] { order.push_back({'r', engine.real_time()}); });
    a.start(1.0);
    b.start(1.5);
    r.start(0.9);  // real timer: 0.9 real s is 1.8 game s at scale 2
    engine.set_time_scale(2.0);
    engine.advance(2.0);  // 4 s of game time in one step

    const std::vector<std::pair<char, double>> want = {{'a', 1.0}, {'b', 1.5}, {'r', 0.9}, {'a', 2.0},
                                                       {'b', 3.0}, {'a', 3.0}, {'r', 1.8}, {'a', 4.0}};
    ASSERT_EQ(order.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(order[i].first, want[i].first) << i;
        EXPECT_NEAR(order[i].second, want[i].second, 1e-9) << i;
    }
}

TEST(Timer, OneShotRestartStopAndTimeLeft) {
    Engine engine;
    int fired = 0;
    Timer t(engine, Clock::Game, [&] { ++fired; });
    t.set_one_shot(true);
    t.start(2.0);
    engine.run_for(0.5);
    EXPECT_NEAR(t.time_left(), 1.5, 1e-9);
    t.start();  // restart from full wait
    engine.run_for(1.9);
    EXPECT_EQ(fired, 0);
    engine.run_for(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t.is_running());
    engine.run_for(5.0);
    EXPECT_EQ(fired, 1);

    t.set_one_shot(false);
    t.start(1.0);
    engine.run_for(1.0);
    t.set_wait_time(3.0);  // keeps its next due time, then repeats every 3 s
    engine.run_for(1.0);
    EXPECT_EQ(fired, 3);
    engine.run_for(2.9);
    EXPECT_EQ(fired, 3);
    engine.run_for(0.2);
    EXPECT_EQ(fired, 4);
    t.stop();
    engine.run_for(10.0);
    EXPECT_EQ(fired, 4);
}

TEST(Timer, DestroyingTheHandleCancels) {
    Engine engine;
    int fired = 0;
    auto t = std::make_unique<Timer>(engine, Clock::Game, [&] { ++fired; });
    t->start(1.0);
    t.reset();
    engine.run_for(3.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine.scheduler().live_timers(), 0u);
}

TEST(Timer, CallbackMayDestroyItsOwnTimerOrOthers) {
    Engine engine;
    std::unique_ptr<Timer> self, other;
    int other_fired = 0;
    self = std::make_unique<Timer>(engine, Clock::Game, [&] {
        self.reset();
        other.reset();
        // A new timer may take the freed slot; it must keep its own callback.
        other = std::make_unique<Timer>(engine, Clock::Game, [&] { ++other_fired; });
        other->start(0.5);
    });
    other = std::make_unique<Timer>(engine, Clock::Game, [&] { other_fired += 100; });
    self->start(1.0);
    other->start(1.2);
    engine.run_for(2.0);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(other_fired, 2);
}

TEST(Engine, FrameCallbacksGetEachClocksStep) {
    Engine engine;
    double game = 0, real = 0;
    auto g = engine.on_frame(Clock::Game, [&](double dt) { game += dt; });
    auto r = engine.on_frame(Clock::Real, [&](double dt) { real += dt; });
    engine.set_time_scale(16.0);
    engine.run_for(1.0);
    engine.set_paused(true);
    engine.run_for(1.0);
    EXPECT_NEAR(game, 16.0, 1e-9);
    EXPECT_NEAR(real, 2.0, 1e-9);
    g.reset();
    engine.set_paused(false);
    engine.run_for(1.0);
    EXPECT_NEAR(game, 16.0, 1e-9);
}

TEST(Engine, MaxGameStepCapsOnlyScaledTime) {
    Engine engine;
    engine.set_max_game_step(0.25);
    engine.advance(10.0);
    EXPECT_DOUBLE_EQ(engine.game_time(), 0.25);
    EXPECT_DOUBLE_EQ(engine.real_time(), 10.0);
}

// Cells tick through plain calls with themselves as owner; those fire in the
// same due order as any other timer, stop when stopped, and may end their
// own timer from inside the call.
TEST(Timer, PlainCallsFireWithTheirOwnerInDueOrderWithTheOthers) {
    struct Owner {
        std::vector<int>* log;
        int id;
        bool end_itself;
        std::unique_ptr<Timer> timer;
    };
    const Scheduler::Call call = [](void* o) {
        auto* owner = static_cast<Owner*>(o);
        owner->log->push_back(owner->id);
        if (owner->end_itself) owner->timer.reset();
    };
    Engine engine;
    std::vector<int> log;
    Owner repeating{&log, 1, false, nullptr};
    repeating.timer = std::make_unique<Timer>(engine, Clock::Game, call, &repeating);
    Timer other(engine, Clock::Game, [&] { log.push_back(2); });
    other.set_one_shot(true);
    repeating.timer->start(1.0);
    other.start(1.5);
    engine.run_for(2.2);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    EXPECT_NEAR(repeating.timer->time_left(), 0.8, 1e-9);

    repeating.timer->stop();
    engine.run_for(2.0);
    EXPECT_EQ(log.size(), 3u);

    Owner once{&log, 3, true, nullptr};
    once.timer = std::make_unique<Timer>(engine, Clock::Game, call, &once);
    once.timer->start(0.5);
    engine.run_for(2.0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 3}));
    EXPECT_EQ(once.timer, nullptr);
    EXPECT_EQ(engine.scheduler().live_timers(), 2u);
}

// A plain call's warm-up comes with its owner ahead of that owner's firing,
// for the timers of a bucket that comes up together, and changes nothing
// of when or in which order they fire.
TEST(Timer, WarmUpsComeAheadOfTheirOwnersFiringsAndChangeNothing) {
    struct Owner {
        std::vector<int>* log;
        int id;
    };
    const Scheduler::Call call = [](void* o) {
        auto* owner = static_cast<Owner*>(o);
        owner->log->push_back(owner->id);
    };
    const Scheduler::Call warm = [](void* o) {
        auto* owner = static_cast<Owner*>(o);
        owner->log->push_back(-owner->id);
    };
    Engine engine;
    std::vector<int> log;
    std::vector<Owner> owners;
    for (int id = 1; id <= 4; ++id) owners.push_back(Owner{&log, id});
    std::vector<std::unique_ptr<Timer>> timers;
    for (Owner& o : owners) {
        timers.push_back(std::make_unique<Timer>(engine, Clock::Game, call, &o, warm));
        timers.back()->start(1.0);  // all due together, fired in arming order
    }
    engine.run_for(1.5);

    std::vector<int> fired;
    for (int e : log)
        if (e > 0) fired.push_back(e);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 4}));
    int warmed = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] > 0) continue;
        ++warmed;
        const auto firing = std::find(log.begin() + static_cast<std::ptrdiff_t>(i), log.end(), -log[i]);
        EXPECT_NE(firing, log.end()) << "warmed " << -log[i] << " but never fired after";
    }
    // The first of the bucket fires as it comes up; the others are warmed.
    EXPECT_EQ(warmed, 3);
}

// A timer stopped or destroyed before its bucket comes up leaves its entry
// behind; that entry's owner may be gone and is never warmed up.
TEST(Timer, StoppedAndDestroyedTimersAreNeverWarmedUp) {
    struct Owner {
        std::vector<int>* log;
        int id;
        std::unique_ptr<Timer> timer;
    };
    const Scheduler::Call call = [](void* o) { static_cast<Owner*>(o)->log->push_back(static_cast<Owner*>(o)->id); };
    const Scheduler::Call warm = [](void* o) { static_cast<Owner*>(o)->log->push_back(-static_cast<Owner*>(o)->id); };
    Engine engine;
    std::vector<int> log;
    Owner first{&log, 1, nullptr}, stopped{&log, 2, nullptr}, destroyed{&log, 3, nullptr}, last{&log, 4, nullptr};
    for (Owner* o : {&first, &stopped, &destroyed, &last}) {
        o->timer = std::make_unique<Timer>(engine, Clock::Game, call, o, warm);
        o->timer->set_one_shot(true);
        o->timer->start(1.0);  // one bucket, fired in this order
    }
    stopped.timer->stop();
    destroyed.timer.reset();
    engine.run_for(1.5);
    for (int e : log) {
        EXPECT_NE(e, -2);
        EXPECT_NE(e, -3);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), -4), 1);
    std::erase_if(log, [](int e) { return e < 0; });
    EXPECT_EQ(log, (std::vector<int>{1, 4}));
}

// After a quiet spell the queue has moved on to the one long timer still
// waiting; a whole world's timers armed then (a load) still fire by due
// time, the long one last, and so do timers armed from inside a firing.
TEST(Timer, TimersArmedAllAtOnceAfterAQuietSpellFireInDueOrder) {
    Engine engine;
    std::vector<int> order;
    Timer long_wait(engine, Clock::Game, [&] { order.push_back(-1); });
    long_wait.start(60.0);
    engine.run_for(1.0);
    constexpr int kCount = 500;
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < kCount; ++i) {
        timers.push_back(std::make_unique<Timer>(engine, Clock::Game, [&order, i] { order.push_back(i); }));
        timers.back()->set_one_shot(true);
    }
    // Due times in a scrambled order: timer i is due at 1 + i / 100 s.
    for (int k = 0; k < kCount; ++k) {
        const int i = k * 263 % kCount;
        timers[static_cast<std::size_t>(i)]->start(1.0 + i / 100.0);
    }
    engine.run_for(70.0);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kCount + 1));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(order.back(), -1);
}
