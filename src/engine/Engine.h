#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Scheduler.h"

class FrameHandle;

// The only place time moves. The app calls advance() from its frame timer;
// tests call run_for() to step the same code by hand.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Moves real time by real_seconds and game time by real_seconds * time_scale
    // (unless paused), firing every timer that falls due in order of due time
    // and then calling the frame callbacks once with each clock's step.
    void advance(double real_seconds);
    // Steps advance() in frames of `frame` seconds until `seconds` have passed.
    void run_for(double seconds, double frame = 1.0 / 60.0);

    double time_scale() const { return time_scale_; }
    void set_time_scale(double scale);
    bool paused() const { return paused_; }
    // Caps how much real time one advance() may turn into game time, so a
    // stall (a modal dialog, a blocking converter) does not leap the world
    // forward. Real time is never capped. 0 means no cap.
    void set_max_game_step(double real_seconds) { max_game_step_ = real_seconds; }
    void set_paused(bool paused) { paused_ = paused; }

    // Current time of a clock, in seconds since the engine started.
    double now(Clock clock) const { return scheduler_.now(clock); }
    double game_time() const { return now(Clock::Game); }
    double real_time() const { return now(Clock::Real); }
    // Real milliseconds since start: the game's wall clock.
    std::int64_t wall_clock_ms() const;

    Scheduler& scheduler() { return scheduler_; }

    // A callback run once per advance() with the step of its clock (which may
    // be 0 while paused or at speed 0). Runs until the handle is dropped.
    [[nodiscard]] std::unique_ptr<FrameHandle> on_frame(Clock clock, std::function<void(double)> fn);

private:
    friend class FrameHandle;
    struct FrameEntry {
        std::uint64_t id;
        Clock clock;
        std::function<void(double)> fn;
    };
    void remove_frame(std::uint64_t id);

    Scheduler scheduler_;
    double time_scale_ = 1.0;
    double max_game_step_ = 0.0;
    bool paused_ = false;
    std::vector<FrameEntry> frames_;
    std::uint64_t next_frame_id_ = 1;
    bool in_frame_walk_ = false;
    bool frames_dirty_ = false;
};

class FrameHandle {
public:
    FrameHandle(Engine* engine, std::uint64_t id) : engine_(engine), id_(id) {}
    ~FrameHandle() {
        if (engine_) engine_->remove_frame(id_);
    }
    FrameHandle(const FrameHandle&) = delete;
    FrameHandle& operator=(const FrameHandle&) = delete;

private:
    Engine* engine_;
    std::uint64_t id_;
};
