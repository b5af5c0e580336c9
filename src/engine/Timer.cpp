/*
 * Wraps one scheduler slot, created in the constructor and destroyed in the destructor, and turns
 * the wait time and one-shot flag kept here into the scheduler's delay and period, zero meaning no
 * repeat.
 */
#include "engine/Timer.h"

#include "engine/Engine.h"

Timer::Timer(Engine& engine, Clock clock, std::function<void()> on_timeout)
    : scheduler_(engine.scheduler()), id_(scheduler_.create(clock, std::move(on_timeout))) {}

Timer::Timer(Engine& engine, Clock clock, Scheduler::Call on_timeout, void* owner, Scheduler::Call warm)
    : scheduler_(engine.scheduler()), id_(scheduler_.create(clock, on_timeout, owner, warm)) {}

Timer::~Timer() { scheduler_.destroy(id_); }

void Timer::start() { scheduler_.arm(id_, wait_, one_shot_ ? 0.0 : wait_); }

void Timer::start(double wait_seconds) {
    wait_ = wait_seconds;
    start();
}

void Timer::stop() { scheduler_.disarm(id_); }

bool Timer::is_running() const { return scheduler_.armed(id_); }

void Timer::set_one_shot(bool one_shot) {
    one_shot_ = one_shot;
    if (is_running()) scheduler_.set_period(id_, one_shot_ ? 0.0 : wait_);
}

void Timer::set_wait_time(double seconds) {
    wait_ = seconds;
    // Passing the wait on for a one-shot would make it repeat, so there it only counts from the
    // next start().
    if (is_running() && !one_shot_) scheduler_.set_period(id_, wait_);
}

double Timer::time_left() const { return scheduler_.time_left(id_); }

Clock Timer::clock() const { return scheduler_.clock_of(id_); }
