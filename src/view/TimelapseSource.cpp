#include "view/TimelapseSource.h"

#include <QPainter>

#include <algorithm>

TimelapseSource::TimelapseSource(const ReplayRecorder& recorder, Painter paint)
    : recorder_(recorder), paint_(std::move(paint)) {}

void TimelapseSource::operator()(double time, QImage& frame) {
    const auto frames = recorder_.frames();
    const auto after =
        std::upper_bound(frames.begin(), frames.end(), time, [](double t, const ReplayFrame& f) { return t < f.time; });
    const std::size_t moment = std::size_t(after - frames.begin());
    if (moment == 0) {
        frame.fill(Qt::black);
        return;
    }
    if (moment != moment_ || last_.size() != frame.size()) {
        if (!recorder_.state_at(time, raster_)) {
            frame.fill(Qt::black);
            return;
        }
        ++rebuilds_;
        paint_(raster_, time, frame);
        last_ = frame;
        moment_ = moment;
        return;
    }
    frame = last_;
}

void TimelapseSource::paint_plain(const ReplayRaster& owners, double, QImage& frame) {
    frame.fill(QColor(18, 20, 26));
    if (owners.width <= 0 || owners.height <= 0) return;
    const double scale = std::min(double(frame.width()) / owners.width, double(frame.height()) / owners.height);
    const double left = (frame.width() - owners.width * scale) / 2.0;
    const double top = (frame.height() - owners.height * scale) / 2.0;
    QPainter p(&frame);
    for (int y = 0; y < owners.height; ++y) {
        for (int x = 0; x < owners.width; ++x) {
            const std::int32_t id = owners.owners[std::size_t(y) * std::size_t(owners.width) + std::size_t(x)];
            if (id < 0) continue;
            // Golden-angle hues keep neighbouring ids apart.
            const QColor c = QColor::fromHsv(int((id * 137.508)) % 360, 170, 220);
            const QRectF r(left + x * scale, top + y * scale, scale, scale);
            p.fillRect(r.toAlignedRect(), c);
        }
    }
}
