/*
 * Turns each slice of real time into one step per clock, moves the scheduler by those steps, then
 * walks the frame callbacks with the same ones. Callbacks can change the list being walked, so two
 * flags defer erasing until the walk ends.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::set_time_scale(double scale) { time_scale_ = std::max(0.0, scale); }

std::int64_t Engine::wall_clock_ms() const {
    // The small addition counts a sum of frames at 15.9999999 ms as 16.
    return static_cast<std::int64_t>(std::floor(real_time() * 1000.0 + 1e-6));
}

void Engine::advance(double real_seconds) {
    // Negated so that NaN, like a negative step, becomes 0.
    if (!(real_seconds > 0.0)) real_seconds = 0.0;
    const double game_real =
        max_game_step_ > 0.0 ? std::min(real_seconds, max_game_step_) : real_seconds;
    const double scaled = game_real * time_scale_;
    // Indexed by Clock's values, so the order must match. A 3 s stall capped at 0.25 at scale 2
    // gives 0.5, 0.5, 3.
    const std::array<double, kClockCount> delta{paused_ ? 0.0 : scaled, scaled, real_seconds};
    scheduler_.advance(delta);

    // Callbacks may add or drop frame callbacks while we walk; additions wait
    // for the next frame, removals only blank their entry.
    in_frame_walk_ = true;
    const std::size_t count = frames_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!frames_[i].fn) continue;
        auto fn = frames_[i].fn;  // survives the callback dropping its own handle
        fn(delta[static_cast<int>(frames_[i].clock)]);
    }
    in_frame_walk_ = false;
    if (frames_dirty_) {
        std::erase_if(frames_, [](const FrameEntry& e) { return !e.fn; });
        frames_dirty_ = false;
    }
}

void Engine::run_for(double seconds, double frame) {
    if (!(frame > 0.0)) frame = 1.0 / 60.0;
    // Count whole frames so rounding never adds or drops one.
    const auto frames = static_cast<long long>(std::floor(seconds / frame + 1e-9));
    for (long long i = 0; i < frames; ++i) advance(frame);
    const double rest = seconds - static_cast<double>(frames) * frame;
    // Skips rounding residue, including a slightly negative rest when the count was nudged up.
    if (rest > 1e-12) advance(rest);
}

std::unique_ptr<FrameHandle> Engine::on_frame(Clock clock, std::function<void(double)> fn) {
    const std::uint64_t id = next_frame_id_++;
    frames_.push_back(FrameEntry{id, clock, std::move(fn)});
    // The handle keeps a plain pointer, so it must be dropped before the engine dies.
    return std::make_unique<FrameHandle>(this, id);
}

void Engine::remove_frame(std::uint64_t id) {
    for (auto& e : frames_) {
        if (e.id != id) continue;
        if (in_frame_walk_) {
            // Erasing here would shift later entries under the walk's index and fixed count.
            e.fn = nullptr;
            frames_dirty_ = true;
        } else {
            std::erase_if(frames_, [id](const FrameEntry& f) { return f.id == id; });
        }
        return;
    }
}
