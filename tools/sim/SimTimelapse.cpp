/*
 * Turns a finished run's replay recording into a video file. The recording sets the time span and
 * the layout, the options set size, rate and length, and the exporter then asks a timelapse source
 * to paint each frame by its game time. On failure only the error text is filled in, on success
 * only the report.
 */
#include "SimTimelapse.h"

#include <QFileInfo>

#include <algorithm>

#include "SimRunner.h"
#include "view/ReplayPainter.h"
#include "view/TimelapseSource.h"
#include "view/VideoExporter.h"
#include "world/ReplayRecorder.h"
#include "world/Services.h"

bool write_sim_timelapse(Services& services, const SimOptions& options, QString* error, QString* report) {
    const ReplayRecorder& replay = services.replay();
    if (replay.empty()) {
        *error = QStringLiteral("no timelapse for %1: nothing was recorded (the world is recorded every 8 game s)")
                     .arg(options.timelapse);
        return false;
    }
    VideoExporter::Settings s;
    s.format = *VideoExporter::format_for(options.timelapse);
    s.size = QSize(options.timelapse_width, options.timelapse_height);
    s.fps = options.timelapse_fps;
    // The video starts at the first recorded frame rather than at zero; the empty check above
    // guarantees there is one.
    s.from = replay.frames().front().time;
    s.to = std::max(s.from, replay.now());
    // Without a given length, 60 game seconds become one video second, within limits: a span of 20
    // game seconds would give 0.33 and is raised to 1.
    s.seconds = options.timelapse_seconds > 0.0 ? options.timelapse_seconds
                                                : std::clamp((s.to - s.from) / 60.0, 1.0, VideoExporter::MAX_SECONDS);
    s.target = QFileInfo(options.timelapse).absoluteFilePath();

    // The three dimensions side by side once nations hold land beyond the
    // overworld by the end; the overworld alone, larger, otherwise.
    ReplayPaintOptions paint;
    // Owners lie dimension by dimension, overworld first, so the scan starts at squares_per_dim; a
    // negative owner means unheld.
    ReplayRaster last;
    if (replay.state_at(replay.now(), last))
        for (std::size_t i = last.squares_per_dim(); i < last.owners.size(); ++i)
            if (last.owners[i] >= 0) {
                paint.layout = ReplayLayout::AllThree;
                break;
            }
    // The paint options keep a pointer to this land, so it must outlive the export.
    const ReplayLand land = ReplayLand::capture(services.grid());
    paint.land = &land;
    const ReplayPalette palette = ReplayPalette::of_world(services.game(), services.history(), services.chronicle());
    ReplayPainter painter(palette);
    TimelapseSource source(replay, TimelapseSource::with(painter, paint));
    VideoExporter exporter([&source](double time, QImage& frame) { source(time, frame); });
    if (!exporter.run(s)) {
        *error = QStringLiteral("cannot write the timelapse %1: %2")
                     .arg(options.timelapse, VideoExporter::describe(exporter.failure()));
        return false;
    }
    *report = QStringLiteral("timelapse written to %1 (%2 frames, %3x%4, %5 fps, %6 s of game time)")
                  .arg(options.timelapse)
                  .arg(exporter.total_frames() / (s.format == VideoExporter::Format::Gif ? 2 : 1))
                  .arg(s.size.width())
                  .arg(s.size.height())
                  .arg(s.fps)
                  .arg(s.to - s.from, 0, 'f', 0);
    return true;
}
