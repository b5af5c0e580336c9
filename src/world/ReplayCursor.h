#pragma once

#include <cstddef>
#include <cstdint>

#include "world/ReplayRecorder.h"

// A moment of the timelapse rebuilt and kept, for a reader that moves along
// the recording (the replay playing, an export): a later moment after the
// same key frame is the one it holds plus the changes in between, so playing
// forward costs a set of changes per moment and a key frame only where one
// lies; a jump back or past a key frame rebuilds from that key frame, as
// state_at does. A new frame, a thinning or a restore of the recorder (its
// revision) starts it afresh.
class ReplayCursor {
public:
    explicit ReplayCursor(const ReplayRecorder& recorder) : recorder_(recorder) {}

    // The owners at `time`, as ReplayRecorder::state_at gives them; false
    // (and nothing held) before the first moment or when a frame does not
    // decode.
    bool seek(double time);
    const ReplayRaster& raster() const { return raster_; }
    // The recorded moment held (its time), or a negative number when none.
    double time() const { return at_ < 0 ? -1.0 : recorder_.frames()[std::size_t(at_)].time; }
    // Frames applied since the cursor was made: what a move cost.
    std::size_t frames_applied() const { return applied_; }
    // Lets the moment held go.
    void reset() {
        at_ = -1;
        raster_ = ReplayRaster();
    }

private:
    const ReplayRecorder& recorder_;
    ReplayRaster raster_;
    std::ptrdiff_t at_ = -1;
    std::uint64_t revision_ = 0;
    std::size_t applied_ = 0;
};
