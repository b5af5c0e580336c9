/*
 * Plays a list of groups in order, the items inside one group running side by side. The builder
 * calls fill the groups; play() then rewinds them and subscribes to the clock's frames, and step()
 * spends each frame's time on the current group through advance_group(). Setters and callbacks may
 * stop or destroy the tween, so liveness is checked after each call out, before any member is read
 * again.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
// Frames of 1/60 s never add up to a step's length exactly.
constexpr double kSlack = 1e-9;
}  // namespace

Tween::Tween(Engine& engine, Clock clock)
    : engine_(engine), clock_(clock), alive_(std::make_shared<bool>(true)) {}

Tween::~Tween() { *alive_ = false; }

Tween::Group& Tween::group_for_next_step() {
    // The first step opens a group even after parallel(), as there is none to join yet.
    if (groups_.empty() || !(join_next_ || all_parallel_)) groups_.emplace_back();
    join_next_ = false;
    return groups_.back();
}

Tween& Tween::property(Setter set, double from, double to, double duration,
                       QEasingCurve::Type curve) {
    Item it;
    it.set = std::move(set);
    it.from = from;
    it.to = to;
    it.duration = std::max(0.0, duration);
    it.curve = QEasingCurve(curve);
    group_for_next_step().items.push_back(std::move(it));
    return *this;
}

Tween& Tween::property(Getter get, Setter set, double to, double duration,
                       QEasingCurve::Type curve) {
    property(std::move(set), 0.0, to, duration, curve);
    // The 0.0 start given above is never used: the getter supplies the start when the item first
    // runs, in each pass anew.
    groups_.back().items.back().get = std::move(get);
    return *this;
}

Tween& Tween::interval(double seconds) { return property(Setter{}, 0.0, 0.0, seconds); }

Tween& Tween::callback(std::function<void()> fn) {
    Item it;
    it.kind = Item::Callback;
    it.fn = std::move(fn);
    group_for_next_step().items.push_back(std::move(it));
    return *this;
}

Tween& Tween::parallel() {
    join_next_ = true;
    return *this;
}

Tween& Tween::set_parallel(bool all_parallel) {
    all_parallel_ = all_parallel;
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (!groups_.empty() && !groups_.back().items.empty()) {
        groups_.back().items.back().delay = std::max(0.0, seconds);
    }
    return *this;
}

Tween& Tween::set_loops(int loops) {
    // Zero means endless, and negative counts end up there too.
    loops_ = std::max(0, loops);
    return *this;
}

Tween& Tween::on_finished(std::function<void()> fn) {
    on_finished_ = std::move(fn);
    return *this;
}

double Tween::Group::length() const {
    double len = 0.0;
    for (const Item& it : items) len = std::max(len, it.end());
    return len;
}

double Tween::total_duration() const {
    double total = 0.0;
    for (const Group& g : groups_) total += g.length();
    return total;
}

void Tween::reset_pass() {
    current_ = 0;
    group_elapsed_ = 0.0;
    for (Group& g : groups_) {
        for (Item& it : g.items) {
            it.started = false;
            it.done = false;
        }
    }
}

void Tween::play() {
    reset_pass();
    loops_done_ = 0;
    running_ = true;
    // Subscribed before the first step, since that step may already finish the tween and must then
    // find the subscription to drop.
    frame_ = engine_.on_frame(clock_, [this](double dt) { step(dt); });
    // A tween whose first steps take no time applies them at once, so the
    // starting state is visible before the first frame is drawn.
    step(0.0);
}

void Tween::stop() {
    running_ = false;
    frame_.reset();
}

void Tween::finish() {
    running_ = false;
    frame_.reset();
    if (on_finished_) {
        // Runs a copy with the state already settled, so the callback may replace on_finished_,
        // call play() or destroy the tween.
        auto fn = on_finished_;
        fn();
    }
}

bool Tween::advance_group(Group& g, double& elapsed, double dt) {
    const std::weak_ptr<bool> alive = alive_;
    elapsed += dt;
    for (Item& it : g.items) {
        if (it.done || elapsed + kSlack < it.delay) continue;
        if (it.kind == Item::Callback) {
            // Marked before the call, because the item may be gone afterwards.
            it.done = true;
            auto fn = it.fn;
            if (fn) fn();
            if (alive.expired() || !*alive.lock() || !running_) return false;
            continue;
        }
        if (!it.started) {
            it.started = true;
            it.run_from = it.get ? it.get() : it.from;
        }
        double t = it.duration > 0.0 ? std::clamp((elapsed - it.delay) / it.duration, 0.0, 1.0) : 1.0;
        // Snaps to the end within about a nanosecond: for 4 s the threshold is 1 - 2.5e-10, so the
        // final value is set exactly once.
        if (t > 1.0 - kSlack / std::max(it.duration, 1.0)) t = 1.0;
        if (it.set) it.set(it.run_from + (it.to - it.run_from) * it.curve.valueForProgress(t));
        if (alive.expired() || !*alive.lock() || !running_) return false;
        if (t >= 1.0) it.done = true;
    }
    return std::all_of(g.items.begin(), g.items.end(), [](const Item& it) { return it.done; });
}

void Tween::step(double dt) {
    if (!running_) return;
    const std::weak_ptr<bool> alive = alive_;
    double remaining = std::max(0.0, dt);
    int empty_passes = 0;
    while (running_) {
        if (current_ >= groups_.size()) {
            ++loops_done_;
            if (loops_ != 0 && loops_done_ >= loops_) {
                finish();
                return;
            }
            // An endless loop of zero length would spin forever in one frame.
            if (total_duration() <= 0.0 && ++empty_passes > 1) return;
            reset_pass();
        }
        Group& g = groups_[current_];
        const double need = std::max(0.0, g.length() - group_elapsed_);
        // Time left over flows into the next group: with 0.05 s to spend and 0.02 s needed, 0.03 s
        // remain. The slack lets a group end despite rounding, and the clamp below absorbs the
        // overshoot.
        const double use = remaining + kSlack >= need ? need : remaining;
        const bool finished = advance_group(g, group_elapsed_, use);
        if (alive.expired() || !*alive.lock() || !running_) return;
        remaining = std::max(0.0, remaining - use);
        if (!finished) return;
        ++current_;
        group_elapsed_ = 0.0;
        // Groups of zero length are left to the loop, which completes them within this same call.
        if (remaining <= 0.0 && current_ < groups_.size() && groups_[current_].length() > 0.0) {
            // Start the next group's values now so nothing waits a frame.
            advance_group(groups_[current_], group_elapsed_, 0.0);
            if (alive.expired() || !*alive.lock()) return;
            return;
        }
    }
}
