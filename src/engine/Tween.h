#pragma once

#include <QEasingCurve>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Clock.h"

class Engine;
class FrameHandle;

// Animates values through setters over time with the standard easing curves.
// Steps run in sequence; a step added after parallel() runs together with the
// one before it. The tween is its own handle: destroying it stops it.
//
//   Tween t(engine, Clock::Real);
//   t.property(set_opacity, 0.0, 1.0, 0.3, QEasingCurve::OutCubic);
//   t.parallel().property(set_scale, 0.9, 1.0, 0.3, QEasingCurve::OutBack);
//   t.on_finished([] { ... });
//   t.play();
class Tween {
public:
    using Setter = std::function<void(double)>;
    using Getter = std::function<double()>;

    explicit Tween(Engine& engine, Clock clock = Clock::Game);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Animates from `from` to `to`.
    Tween& property(Setter set, double from, double to, double duration,
                    QEasingCurve::Type curve = QEasingCurve::Linear);
    // Animates from whatever `get` reads when the step starts to `to`.
    Tween& property(Getter get, Setter set, double to, double duration,
                    QEasingCurve::Type curve = QEasingCurve::Linear);
    // Waits without animating.
    Tween& interval(double seconds);
    // Calls fn once when the sequence reaches this point.
    Tween& callback(std::function<void()> fn);

    // The next step runs together with the previous one.
    Tween& parallel();
    // From now on every step runs together with the previous one.
    Tween& set_parallel(bool all_parallel = true);
    // Delays the step added last by `seconds` from the start of its group.
    Tween& delay(double seconds);
    // How often the whole sequence runs; 0 loops forever.
    Tween& set_loops(int loops);
    Tween& on_finished(std::function<void()> fn);

    void play();
    void stop();
    bool is_running() const { return running_; }
    // Seconds of one pass through the sequence.
    double total_duration() const;

    // Moves the tween forward; the engine's frame callback calls this.
    void step(double dt);

private:
    struct Item {
        enum Kind { Property, Callback } kind = Property;
        Setter set;
        Getter get;
        std::function<void()> fn;
        double from = 0.0, to = 0.0, duration = 0.0, delay = 0.0;
        QEasingCurve curve;
        // progress within the current pass
        bool started = false;
        bool done = false;
        double run_from = 0.0;
        double end() const { return delay + duration; }
    };
    struct Group {
        std::vector<Item> items;
        double length() const;
    };

    Group& group_for_next_step();
    bool advance_group(Group& g, double& elapsed, double dt);  // true when finished
    void reset_pass();
    void finish();

    Engine& engine_;
    Clock clock_;
    std::vector<Group> groups_;
    std::unique_ptr<FrameHandle> frame_;
    std::function<void()> on_finished_;
    std::shared_ptr<bool> alive_;
    bool join_next_ = false;
    bool all_parallel_ = false;
    bool running_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    std::size_t current_ = 0;
    double group_elapsed_ = 0.0;
};
