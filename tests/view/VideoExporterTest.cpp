#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "support/StandinConverter.h"
#include "support/WorldFixture.h"
#include "view/TimelapseSource.h"
#include "view/VideoExporter.h"

namespace {

using Format = VideoExporter::Format;
using Kind = VideoExporter::Failure::Kind;

class Exporter : public ::testing::Test {
protected:
    QTemporaryDir out;
    Standin standin;
    // Counts calls over the whole test and is not reset between passes or exports, so the second
    // pass of a GIF carries on from where the first stopped.
    int painted = 0;
    // Frame i is filled with the colour (i, 2i, 255 - i), so the stand-in's
    // report shows every frame arrived, whole and in order.
    VideoExporter exporter{[this](double, QImage& frame) {
        // The modulo keeps each channel in 0 to 255. For example, frame 200 gives (200, 144, 55),
        // since 400 wraps to 144.
        frame.fill(QColor(painted % 256, (2 * painted) % 256, 255 - painted % 256));
        ++painted;
    }};

    // Naming the program outright keeps the fixture's exports from depending on whether this
    // machine has ffmpeg.
    void SetUp() override { exporter.set_program(QStringLiteral(OSTREVANE_STANDIN_CONVERTER)); }

    // The defaults give 1.2 s at 10 frames a second, so 12 frames a pass, small enough to compare
    // one by one.
    VideoExporter::Settings settings(const QString& name, Format format = Format::Mp4) {
        VideoExporter::Settings s;
        s.format = format;
        s.size = QSize(64, 36);
        s.fps = 10;
        s.from = 0.0;
        s.to = 120.0;
        s.seconds = 1.2;
        s.target = out.filePath(name);
        return s;
    }
    // Waits for the exporter's own end signal, never a fixed time.
    bool wait_end() {
        // The spy only hears signals sent after it is made, so call this right after start(). If
        // the export has already ended, the check below returns at once instead of waiting a
        // minute for a signal that has gone. False can therefore mean failed, already over or
        // timed out, which is why tests also look at the failure kind.
        QSignalSpy done(&exporter, &VideoExporter::finished);
        if (!exporter.running()) return false;
        if (!done.wait(60000)) return false;
        return done.first().first().toBool();
    }
    // Hidden files are listed too, so a leftover partial file with a dotted name would still be
    // noticed. Folders are not listed.
    QStringList files() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// Builds the report lines for painter calls 0 to n - 1 with the same arithmetic as the fixture's
// painter. Call 0 gives "0 0 255" and call 11 gives "11 22 244".
QStringList expected_frames(int n) {
    QStringList f;
    for (int i = 0; i < n; ++i) f << QStringLiteral("%1 %2 %3").arg(i % 256).arg((2 * i) % 256).arg(255 - i % 256);
    return f;
}

TEST(VideoExporterArguments, EachFormatReadsRawRgbFromThePipeAndWritesTheOutputLast) {
    VideoExporter::Settings s;
    s.size = QSize(1280, 720);
    s.fps = 24;
    const QStringList input{"-f",       "rawvideo",   "-pix_fmt", "rgb24", "-video_size",
                            "1280x720", "-framerate", "24",       "-i",    "pipe:0"};
    struct Case {
        Format format;
        int pass;
        QStringList wanted;  // in this order, not necessarily side by side
    };
    // MP4 and WebM need one pass. A GIF needs two: pass 0 turns the frames into a palette picture,
    // and pass 1 reads the raw frames again with that palette as a second input.
    const std::vector<Case> cases{
        {Format::Mp4, 0, {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "mp4"}},
        {Format::WebM, 0, {"-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p", "-f", "webm"}},
        {Format::Gif, 0, {"-vf", "palettegen=max_colors=256:stats_mode=full", "-f", "image2pipe"}},
        {Format::Gif,
         1,
         {"-f", "png_pipe", "-i", "/x/p.palette", "-lavfi", "[0:v][1:v]paletteuse=dither=none", "-f", "gif"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VideoExporter::extension(c.format).toStdString() + " pass " + std::to_string(c.pass));
        s.format = c.format;
        const QStringList a = VideoExporter::arguments(s, "/x/out.part", c.pass, "/x/p.palette");
        ASSERT_GE(a.size(), input.size() + 1);
        // The first "-f" must open the raw input block. Later ones belong to the palette input or
        // to the output, and ffmpeg applies options to the file named after them.
        EXPECT_EQ(a.mid(a.indexOf("-f"), input.size()), input);
        EXPECT_EQ(a.last(), "/x/out.part");
        EXPECT_TRUE(a.contains("-y"));
        // The search starts after the input, otherwise the input's own "-f" and "-pix_fmt" would
        // satisfy the output options. Each match moves the start forward, which enforces the
        // order; a miss leaves it in place so the remaining options are still checked.
        qsizetype at = a.indexOf("pipe:0");
        for (const QString& w : c.wanted) {
            const qsizetype found = a.indexOf(w, at + 1);
            EXPECT_GT(found, at) << w.toStdString();
            if (found > at) at = found;
        }
    }
}

TEST(VideoExporterSettings, BadValuesAreRefusedWithAReason) {
    QTemporaryDir dir;
    VideoExporter::Settings good;
    good.target = dir.filePath("a.mp4");
    good.to = 10;
    // The unchanged settings must pass first. Only then does a refusal below show that the one
    // changed value caused it.
    EXPECT_EQ(VideoExporter::check(good), QString());
    struct Case {
        const char* what;
        std::function<void(VideoExporter::Settings&)> change;
    };
    const std::vector<Case> cases{
        {"odd width", [](auto& s) { s.size = QSize(641, 360); }},
        {"odd height", [](auto& s) { s.size = QSize(640, 359); }},
        {"too small", [](auto& s) { s.size = QSize(8, 8); }},
        {"too large", [](auto& s) { s.size = QSize(7680, 4320); }},
        {"no frames a second", [](auto& s) { s.fps = 0; }},
        {"too many frames a second", [](auto& s) { s.fps = 240; }},
        {"no length", [](auto& s) { s.seconds = 0; }},
        {"endless", [](auto& s) { s.seconds = std::numeric_limits<double>::infinity(); }},
        {"span backwards", [](auto& s) { s.from = 20; }},
        {"no file", [](auto& s) { s.target.clear(); }},
        {"a folder", [&dir](auto& s) { s.target = dir.path(); }},
        {"no such folder", [&dir](auto& s) { s.target = dir.filePath("nowhere/a.mp4"); }},
        {"a device", [](auto& s) { s.target = "/dev/null"; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so one bad value does not carry over and hide whether
        // the next is refused.
        VideoExporter::Settings s = good;
        c.change(s);
        EXPECT_NE(VideoExporter::check(s), QString()) << c.what;
        VideoExporter exporter([](double, QImage&) {});
        EXPECT_FALSE(exporter.start(s)) << c.what;
        EXPECT_EQ(exporter.failure().kind, Kind::BadSettings) << c.what;
    }
    // The extension is matched without regard to case, and an unknown one gives no format rather
    // than a default.
    EXPECT_EQ(VideoExporter::format_for("x/Run.MP4"), Format::Mp4);
    EXPECT_EQ(VideoExporter::format_for("run.webm"), Format::WebM);
    EXPECT_EQ(VideoExporter::format_for("run.gif"), Format::Gif);
    EXPECT_EQ(VideoExporter::format_for("run.avi"), std::nullopt);
}

TEST(VideoExporterTiming, FramesSpanTheChosenGameTimeEndToEnd) {
    VideoExporter::Settings s;
    s.fps = 10;
    s.seconds = 2.0;
    s.from = 100;
    s.to = 290;
    EXPECT_EQ(VideoExporter::frame_count(s), 20);
    EXPECT_DOUBLE_EQ(VideoExporter::frame_time(s, 0), 100);
    EXPECT_DOUBLE_EQ(VideoExporter::frame_time(s, 19), 290);
    // Twenty frames have 19 steps between them, so 190 units of game time make steps of 10.
    // Dividing by the frame count instead would give 109.5 here and miss the end of the span.
    EXPECT_DOUBLE_EQ(VideoExporter::frame_time(s, 1), 110);
    // 0.01 s at 10 frames a second is a tenth of a frame, yet one is still made. With a single
    // frame there is no step to divide by, and it shows the start of the span.
    s.seconds = 0.01;
    EXPECT_EQ(VideoExporter::frame_count(s), 1);
    EXPECT_DOUBLE_EQ(VideoExporter::frame_time(s, 0), 100);
}

TEST_F(Exporter, TheConverterGetsEveryFrameWholeAndTheFileTakesItsNameAtTheEnd) {
    // A name that would read as an option and a folder with a frame pattern.
    ASSERT_TRUE(QDir(out.path()).mkdir("100%d"));
    VideoExporter::Settings s = settings("100%d/-y.mp4");
    // Connected before start() so that no early progress signal is lost.
    QSignalSpy progress(&exporter, &VideoExporter::progress);
    ASSERT_TRUE(exporter.start(s)) << VideoExporter::describe(exporter.failure()).toStdString();
    EXPECT_EQ(exporter.total_frames(), 12);
    ASSERT_TRUE(wait_end()) << VideoExporter::describe(exporter.failure()).toStdString();

    const auto runs = standin.runs();
    ASSERT_EQ(runs.size(), 1u);
    const QStringList args = Standin::args(runs[0]);
    const QString written = args.last();
    // The converter is given an absolute path to a differently named file in the target's own
    // folder. The leading hyphen of the target's name thus stays out of its arguments.
    EXPECT_TRUE(QFileInfo(written).isAbsolute());
    EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(s.target).absolutePath());
    EXPECT_FALSE(written.contains("-y.mp4"));
    EXPECT_EQ(args.mid(args.indexOf("-video_size"), 4), (QStringList{"-video_size", "64x36", "-framerate", "10"}));
    EXPECT_EQ(Standin::frames(runs[0]), expected_frames(12));
    // Three bytes a pixel: 12 frames of 64 x 36 make 82944 bytes.
    EXPECT_TRUE(runs[0].contains(QStringLiteral("bytes %1").arg(12 * 64 * 36 * 3)));

    QFile video(s.target);
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    EXPECT_EQ(video.readAll(), "stand-in video\n");
    EXPECT_EQ(QDir(out.filePath("100%d")).entryList(QDir::Files | QDir::Hidden), QStringList{"-y.mp4"});
    EXPECT_EQ(progress.last(), (QList<QVariant>{12, 12}));
    EXPECT_EQ(exporter.frames_written(), 12);
}

TEST_F(Exporter, AGifTakesTwoPassesTheSecondReadingTheFirstsPalette) {
    VideoExporter::Settings s = settings("run.gif", Format::Gif);
    ASSERT_TRUE(exporter.start(s));
    // Progress counts the frames of both passes, 12 each.
    EXPECT_EQ(exporter.total_frames(), 24);
    ASSERT_TRUE(wait_end()) << VideoExporter::describe(exporter.failure()).toStdString();
    const auto runs = standin.runs();
    ASSERT_EQ(runs.size(), 2u);
    const QStringList first = Standin::args(runs[0]);
    const QStringList second = Standin::args(runs[1]);
    EXPECT_TRUE(first.contains("palettegen=max_colors=256:stats_mode=full"));
    // The arguments run "png_pipe", "-i", path, so the path sits two places on. It must be the
    // file the first pass wrote.
    EXPECT_EQ(second[second.indexOf("png_pipe") + 2], first.last());
    // Both passes see the same frames.
    EXPECT_EQ(Standin::frames(runs[0]).size(), 12);
    // The painter's counter ran on through the first pass, so the second pass carries colours 12
    // to 23.
    EXPECT_EQ(Standin::frames(runs[1]), expected_frames(24).mid(12));
    // The palette file must be gone as well as the partial video.
    EXPECT_EQ(files(), (QStringList{"run.gif"}));
}

TEST_F(Exporter, AFailingConverterLeavesNothingAndTheOldFileStands) {
    {
        // The inner scope closes the file, so its text is on disk before the export runs.
        QFile old(out.filePath("run.webm"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last week's video");
    }
    // The converter inherits the environment when it is launched, so these are set before start().
    qputenv("OSTREVANE_STANDIN_EXIT", "3");
    qputenv("OSTREVANE_STANDIN_STDERR",
            "line 1|line 2|line 3|line 4|line 5|line 6|line 7|line 8|line 9|"
            "Unknown encoder 'libvpx-vp9'");
    ASSERT_TRUE(exporter.start(settings("run.webm", Format::WebM)));
    EXPECT_FALSE(wait_end());
    const VideoExporter::Failure& f = exporter.failure();
    EXPECT_EQ(f.kind, Kind::ExitCode);
    EXPECT_EQ(f.exit_code, 3);
    ASSERT_EQ(f.error_tail.size(), VideoExporter::ERROR_TAIL_LINES);
    EXPECT_EQ(f.error_tail.last(), "Unknown encoder 'libvpx-vp9'");
    EXPECT_EQ(f.error_tail.first(), "line 3");
    const QString message = VideoExporter::describe(f);
    EXPECT_TRUE(message.contains("exit code 3")) << message.toStdString();
    EXPECT_TRUE(message.contains("Unknown encoder")) << message.toStdString();

    EXPECT_EQ(files(), (QStringList{"run.webm"}));
    QFile old(out.filePath("run.webm"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "last week's video");
}

TEST_F(Exporter, CancelStopsTheConverterAndLeavesNoPartialFile) {
    VideoExporter::Settings s = settings("run.gif", Format::Gif);
    s.seconds = 30;  // 300 frames a pass: far from done when cancelled
    // Cancels from inside the progress signal, while the export is in the middle of its work. The
    // count staying at exactly 5 shows that no further frame went out.
    const auto cancelling = QObject::connect(&exporter, &VideoExporter::progress, &exporter, [this](int written, int) {
        if (written == 5) exporter.cancel();
    });
    ASSERT_TRUE(exporter.start(s));
    EXPECT_FALSE(wait_end());
    EXPECT_EQ(exporter.failure().kind, Kind::Cancelled);
    EXPECT_EQ(exporter.frames_written(), 5);
    EXPECT_FALSE(exporter.running());
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    // A second export after the cancel runs as usual.
    QObject::disconnect(cancelling);
    // Half a second is 5 frames a pass, so the handler above would cancel this export as well if
    // it were still connected.
    s.seconds = 0.5;
    ASSERT_TRUE(exporter.start(s));
    EXPECT_TRUE(wait_end());
    EXPECT_EQ(files(), (QStringList{"run.gif"}));
}

TEST_F(Exporter, AMissingConverterIsToldBeforeAnythingIsWritten) {
    exporter.set_program(out.filePath("no-such-ffmpeg"));
    EXPECT_FALSE(exporter.start(settings("run.mp4")));
    EXPECT_EQ(exporter.failure().kind, Kind::Missing);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(exporter.running());

    // Nothing set and no ffmpeg on PATH.
    VideoExporter plain([](double, QImage&) {});
    // PATH is swapped for the empty temporary folder and put back before the remaining checks. The
    // checks in between are EXPECTs, which do not leave the test early, so the old value is
    // restored even when one fails.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", out.path().toLocal8Bit());
    qunsetenv(VideoExporter::PROGRAM_VARIABLE);
    EXPECT_EQ(plain.program(), QString());
    EXPECT_FALSE(plain.start(settings("run.mp4")));
    qputenv("PATH", path);
    EXPECT_EQ(plain.failure().kind, Kind::Missing);
    EXPECT_TRUE(VideoExporter::describe(plain.failure()).contains("ffmpeg was not found"));
    EXPECT_TRUE(files().isEmpty());

    // The environment can name another converter.
    qputenv(VideoExporter::PROGRAM_VARIABLE, OSTREVANE_STANDIN_CONVERTER);
    // The same exporter found nothing a moment ago, so the variable is looked up on each call and
    // not just at construction.
    EXPECT_EQ(plain.program(), QStringLiteral(OSTREVANE_STANDIN_CONVERTER));
    qunsetenv(VideoExporter::PROGRAM_VARIABLE);
}

TEST(TimelapseSource, EachRecordedMomentIsPaintedOnceAndBeforeTheFirstIsBlack) {
    WorldFixture w(6);
    // The timer is stopped so that it does not fire during the eight seconds stepped below.
    w.game().diplomacy().timer().stop();
    ReplayRecorder& replay = w.services().replay();
    w.spawn({1, 1}, Faction::Coal);
    replay.record();
    w.step(8.0);
    w.spawn({4, 4}, Faction::Gold);
    replay.record();
    std::vector<std::pair<double, std::size_t>> painted;
    TimelapseSource source(replay, [&](const ReplayRaster& owners, double time, QImage& frame) {
        std::size_t held = 0;
        // A negative owner marks a square nobody holds, so this counts the held squares.
        for (std::int32_t o : owners.owners) held += o >= 0;
        painted.push_back({time, held});
        frame.fill(Qt::white);
    });
    QImage frame(32, 32, QImage::Format_RGB32);
    const double first = replay.frames()[0].time;
    const double second = replay.frames()[1].time;
    source(first - 1.0, frame);
    EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 0));
    // Three times fall in the first moment and two in the second, so five requests should cause
    // two paints. Refilling the frame with red shows that the kept picture is copied out even when
    // the painter is not called.
    for (double t : {first, first + 2.0, first + 4.0, second, second + 30.0}) {
        frame.fill(Qt::red);
        source(t, frame);
        EXPECT_EQ(frame.pixel(5, 5), qRgb(255, 255, 255)) << t;
    }
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].second, 1u);
    EXPECT_EQ(painted[1].second, 2u);
}

// The real converter, when this machine has it: the files play for their
// length at their size.
TEST(VideoExporterFfmpeg, MakesFilesOfTheRightLengthAndSize) {
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) GTEST_SKIP() << "ffmpeg or ffprobe is not on PATH";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("50%"));
    for (const Format format : {Format::Mp4, Format::WebM, Format::Gif}) {
        SCOPED_TRACE(VideoExporter::extension(format).toStdString());
        int n = 0;
        VideoExporter exporter([&n](double, QImage& frame) {
            frame.fill(QColor(20, 20, 30));
            QPainter p(&frame);
            // The picture is 96 wide and the square 16, so wrapping at 80 keeps it wholly inside.
            // Its movement makes the frames differ.
            p.fillRect(QRect(n % 80, 10, 16, 16), QColor(220, 60, 40));
            ++n;
        });
        VideoExporter::Settings s;
        s.format = format;
        s.size = QSize(96, 64);
        s.fps = 10;
        s.to = 100;
        s.seconds = 2.0;
        // The percent sign and the leading hyphen try the real converter with names it could take
        // for a frame pattern or an option.
        s.target = dir.filePath("50%/-clip." + VideoExporter::extension(format));
        ASSERT_TRUE(exporter.run(s)) << VideoExporter::describe(exporter.failure()).toStdString();
        QProcess probe;
        probe.start(ffprobe,
                    {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height:format=duration",
                     "-of", "default=noprint_wrappers=1", QFileInfo(s.target).absoluteFilePath()});
        ASSERT_TRUE(probe.waitForFinished(60000));
        const QString text = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_TRUE(text.contains("width=96")) << text.toStdString();
        EXPECT_TRUE(text.contains("height=64")) << text.toStdString();
        const qsizetype at = text.indexOf("duration=");
        ASSERT_GE(at, 0) << text.toStdString();
        // Skips the nine characters of "duration=" and reads to the end of that line.
        const double duration = text.mid(at + 9).section('\n', 0, 0).toDouble();
        // Twenty frames at 10 a second last 2 s. The tolerance is one and a half frames, as
        // containers round their durations differently.
        EXPECT_NEAR(duration, 2.0, 0.15) << text.toStdString();
    }
    // One file for each format, with no palette or partial file left beside them.
    EXPECT_EQ(QDir(dir.filePath("50%")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

}  // namespace
