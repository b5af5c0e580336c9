#pragma once

// The simulated clock, in ms since the world began. Every game-time cooldown
// runs on it and every world event is stamped with it; it follows game time,
// so it stands still at speed 0 and while paused. Only the world's frame
// moves it, and a new world or a load sets it; a test steps it by hand.
class SimClock {
public:
    double ms() const { return ms_; }
    double seconds() const { return ms_ / 1000.0; }
    void set_ms(double ms) { ms_ = ms; }
    void advance(double seconds) { ms_ += seconds * 1000.0; }
    // The reading itself, for a reader that keeps no reference to the world
    // (the event stream's stamp).
    const double* ms_source() const { return &ms_; }

private:
    double ms_ = 0.0;
};
