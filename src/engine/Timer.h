#pragma once

#include <functional>

#include "engine/Clock.h"
#include "engine/Scheduler.h"

class Engine;

// A one-shot or repeating timer on one of the engine's clocks. The timer is
// its own handle: destroying it cancels it, so a callback can never reach an
// owner that is gone.
class Timer {
public:
    Timer(Engine& engine, Clock clock, std::function<void()> on_timeout);
    // A plain call with its owner, for timers by the ten thousand (cells):
    // the owner is fetched into the cache just before the timer fires, and
    // `warm` (see Scheduler::create) may fetch what else the call reads.
    Timer(Engine& engine, Clock clock, Scheduler::Call on_timeout, void* owner, Scheduler::Call warm = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts (or restarts) with the current wait time.
    void start();
    // Starts (or restarts) with a new wait time.
    void start(double wait_seconds);
    void stop();

    bool is_running() const;
    bool is_one_shot() const { return one_shot_; }
    void set_one_shot(bool one_shot);
    double wait_time() const { return wait_; }
    // Changes the period; a running repeating timer keeps its current due
    // time and uses the new period from its next firing on.
    void set_wait_time(double seconds);
    double time_left() const;
    Clock clock() const;

private:
    Scheduler& scheduler_;
    Scheduler::TimerId id_;
    double wait_ = 1.0;
    bool one_shot_ = false;
};
