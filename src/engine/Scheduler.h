#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/Clock.h"

// One priority queue of due times per clock. Timers are slots addressed by id;
// cancelling bumps the slot's generation so stale queue entries are skipped.
// Every firing costs O(log n) in the number of live timers.
class Scheduler {
public:
    using TimerId = std::uint32_t;

    TimerId create(Clock clock, std::function<void()> fn);
    void destroy(TimerId id);

    // Arms the timer to fire `delay` seconds from now on its clock; with
    // `period` > 0 it then repeats every `period` seconds.
    void arm(TimerId id, double delay, double period);
    void disarm(TimerId id);
    bool armed(TimerId id) const;
    double time_left(TimerId id) const;
    void set_period(TimerId id, double period);
    Clock clock_of(TimerId id) const { return slots_[id].clock; }

    double now(Clock clock) const { return now_[static_cast<int>(clock)]; }
    std::size_t live_timers() const { return live_; }

    // Moves every clock forward by its delta, firing due timers across all
    // clocks in the order in which they fall due within the step. During a
    // firing each clock reads the time of that moment.
    void advance(const std::array<double, kClockCount>& delta);

private:
    struct Slot {
        std::function<void()> fn;
        Clock clock = Clock::Game;
        std::uint32_t generation = 0;   // bumped on every arming and cancel
        std::uint32_t incarnation = 0;  // bumped when the slot is freed
        double due = 0.0;
        double period = 0.0;
        bool in_use = false;
        bool armed = false;
    };
    struct Entry {
        double due;
        std::uint64_t seq;  // ties fire in the order they were armed
        TimerId id;
        std::uint32_t generation;
        bool operator>(const Entry& o) const {
            return due != o.due ? due > o.due : seq > o.seq;
        }
    };
    using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    void push(TimerId id);
    bool top_valid(int clock);

    std::vector<Slot> slots_;
    std::vector<TimerId> free_;
    std::array<Queue, kClockCount> queues_;
    std::array<double, kClockCount> now_{};
    std::uint64_t seq_ = 0;
    std::size_t live_ = 0;
};
