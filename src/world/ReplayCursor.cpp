/*
 * Brings the held raster to the last frame at or before a time, applying only the frames it lacks
 * when it can, else starting at the key frame.
 */
#include "world/ReplayCursor.h"

#include <algorithm>

bool ReplayCursor::seek(double time) {
    const std::span<const ReplayFrame> frames = recorder_.frames();
    // An index held from an older revision may point at another frame after a thinning or restore.
    if (recorder_.revision() != revision_) {
        revision_ = recorder_.revision();
        at_ = -1;
    }
    auto after =
        std::upper_bound(frames.begin(), frames.end(), time, [](double t, const ReplayFrame& f) { return t < f.time; });
    if (after == frames.begin()) {
        at_ = -1;
        return false;
    }
    const std::ptrdiff_t last = (after - frames.begin()) - 1;
    if (last == at_) return true;
    std::ptrdiff_t key = last;
    while (key > 0 && !frames[std::size_t(key)].key) --key;
    if (!frames[std::size_t(key)].key) {
        at_ = -1;
        return false;
    }
    // Forward within the key frame's span: only the changes since.
    std::ptrdiff_t from = at_ >= key && at_ < last ? at_ + 1 : key;
    for (std::ptrdiff_t i = from; i <= last; ++i) {
        ++applied_;
        if (!ReplayRecorder::apply(frames[std::size_t(i)], raster_)) {
            // The raster may be half changed here, so the next seek must rebuild from a key frame.
            at_ = -1;
            return false;
        }
    }
    at_ = last;
    return true;
}
