/*
 * Follows the recorded moments with a cursor and calls the painter only when the moment or the
 * frame's size changes, handing out the kept picture otherwise.
 */
#include "view/TimelapseSource.h"

TimelapseSource::TimelapseSource(const ReplayRecorder& recorder, Painter paint)
    : cursor_(recorder), paint_(std::move(paint)) {}

void TimelapseSource::operator()(double time, QImage& frame) {
    if (!cursor_.seek(time)) {
        frame.fill(Qt::black);
        moment_ = -1.0;
        return;
    }
    if (cursor_.time() == moment_ && last_.size() == frame.size()) {
        frame = last_;
        return;
    }
    ++paints_;
    paint_(cursor_.raster(), time, frame);
    // QImage shares its pixels, so they are copied only when either picture is next painted into.
    last_ = frame;
    moment_ = cursor_.time();
}

TimelapseSource::Painter TimelapseSource::with(ReplayPainter& painter, ReplayPaintOptions options) {
    return [&painter, options](const ReplayRaster& owners, double, QImage& frame) {
        painter.paint(owners, frame, options);
    };
}
