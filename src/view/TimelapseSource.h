#pragma once

#include <QImage>

#include <cstddef>
#include <functional>

#include "world/ReplayRecorder.h"

// The exporter's frames from the world's timelapse: the owners at each
// moment asked for, painted by `paint`. Many frames of a video fall on one
// recorded moment (the world is recorded every 8 game s), so a moment is
// rebuilt and painted once and its picture kept until the next.
class TimelapseSource {
public:
    using Painter = std::function<void(const ReplayRaster& owners, double time, QImage& frame)>;

    TimelapseSource(const ReplayRecorder& recorder, Painter paint);

    // Fills `frame` with the moment `time` (black before the first).
    void operator()(double time, QImage& frame);

    // Squares in a colour of their own per nation on a dark ground, the
    // overworld only: what a picture needs when nothing better paints.
    static void paint_plain(const ReplayRaster& owners, double time, QImage& frame);

    // Moments rebuilt so far.
    int rebuilds() const { return rebuilds_; }

private:
    const ReplayRecorder& recorder_;
    Painter paint_;
    ReplayRaster raster_;
    QImage last_;
    std::size_t moment_ = 0;  // index of the frame shown + 1; 0: none yet
    int rebuilds_ = 0;
};
