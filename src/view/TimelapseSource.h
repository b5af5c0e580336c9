#pragma once

#include <QImage>

#include <functional>

#include "view/ReplayPainter.h"
#include "world/ReplayCursor.h"

// The exporter's frames from the world's timelapse: the owners at each
// moment asked for, painted by `paint`. Many frames of a video fall on one
// recorded moment (the world is recorded every 8 game s), so a moment is
// painted once and its picture kept until the next; the frames come in time
// order, so the cursor moves on by the changes alone.
class TimelapseSource {
public:
    using Painter = std::function<void(const ReplayRaster& owners, double time, QImage& frame)>;

    TimelapseSource(const ReplayRecorder& recorder, Painter paint);

    // Fills `frame` with the moment `time` (black before the first).
    void operator()(double time, QImage& frame);

    // Paints with the replay's painter and these options (the painter and
    // whatever the options point at must outlive the source).
    static Painter with(ReplayPainter& painter, ReplayPaintOptions options);

    // Moments painted so far.
    int paints() const { return paints_; }

private:
    ReplayCursor cursor_;
    Painter paint_;
    QImage last_;
    double moment_ = -1.0;  // the recorded moment last_ shows
    int paints_ = 0;
};
