/*
 * Feeds painted frames to an ffmpeg process and puts its finished file in the target's place.
 * start() checks the settings, reserves the temporary files and launches the first pass; from then
 * on a timer drives pump(), which writes one frame per call and pauses while the pipe is full.
 * When the process ends, on_finished() starts the next pass, renames the file or reports a
 * failure. A running export closes through end(), which emits finished(); only destruction skips
 * it. All of it hangs on the owner's event loop, so nothing advances while that loop is blocked.
 */
#include "view/VideoExporter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A few frames may wait in the pipe; beyond that the painting waits for
// ffmpeg, which holds memory at that much however slow it is.
constexpr int FRAMES_IN_FLIGHT = 2;
// What is kept of the converter's error output for the message.
constexpr qsizetype ERROR_TEXT_BYTES = 8 * 1024;

}  // namespace

VideoExporter::VideoExporter(FrameSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)), pump_(new QTimer(this)) {
    // An interval of 0 fires once per turn of the event loop, so input and drawing get their share
    // between two frames.
    pump_->setInterval(0);
    connect(pump_, &QTimer::timeout, this, &VideoExporter::pump);
}

VideoExporter::~VideoExporter() {
    if (running_) {
        if (process_) {
            // Disconnected before the kill, so that the process's end does not call back into an
            // object being destroyed. The wait lets it die before clean_up() removes its files.
            process_->disconnect(this);
            process_->kill();
            process_->waitForFinished(5000);
        }
        clean_up();
    }
}

QString VideoExporter::program() const {
    if (!program_.isEmpty()) return program_;
    const QString named = qEnvironmentVariable(PROGRAM_VARIABLE);
    if (!named.isEmpty()) return named;
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

std::optional<VideoExporter::Format> VideoExporter::format_for(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4")) return Format::Mp4;
    if (suffix == QLatin1String("webm")) return Format::WebM;
    if (suffix == QLatin1String("gif")) return Format::Gif;
    return std::nullopt;
}

QString VideoExporter::extension(Format format) {
    switch (format) {
        case Format::Mp4:
            return QStringLiteral("mp4");
        case Format::WebM:
            return QStringLiteral("webm");
        case Format::Gif:
            return QStringLiteral("gif");
    }
    return {};
}

// The first rule broken gives the message; start() refuses to go on unless the result is empty.
QString VideoExporter::check(const Settings& s) {
    // 4:2:0 video halves both sides; an odd one is refused by the encoders.
    if (s.size.width() < MIN_SIDE || s.size.width() > MAX_WIDTH || s.size.height() < MIN_SIDE ||
        s.size.height() > MAX_HEIGHT || s.size.width() % 2 != 0 || s.size.height() % 2 != 0)
        return QStringLiteral("the size must be even, %1 to %2 wide and %1 to %3 high, not %4x%5")
            .arg(MIN_SIDE)
            .arg(MAX_WIDTH)
            .arg(MAX_HEIGHT)
            .arg(s.size.width())
            .arg(s.size.height());
    if (s.fps < MIN_FPS || s.fps > MAX_FPS)
        return QStringLiteral("the frame rate must be %1 to %2, not %3").arg(MIN_FPS).arg(MAX_FPS).arg(s.fps);
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(s.seconds > 0.0) || s.seconds > MAX_SECONDS)
        return QStringLiteral("the length must be above 0 and at most %1 s").arg(MAX_SECONDS);
    // Equal ends pass: every frame then shows the same moment.
    if (!std::isfinite(s.from) || !std::isfinite(s.to) || s.to < s.from)
        return QStringLiteral("the span of game time ends before it begins");
    if (s.target.isEmpty()) return QStringLiteral("no file to write");
    const QFileInfo target(s.target);
    if (target.isDir()) return QStringLiteral("%1 is a folder").arg(s.target);
    // The finished file is renamed over the target: a device or a FIFO there
    // would be replaced, not written.
    if (target.exists() && !target.isFile()) return QStringLiteral("%1 is not a regular file").arg(s.target);
    if (!target.absoluteDir().exists()) return QStringLiteral("no folder %1").arg(target.absolutePath());
    return {};
}

int VideoExporter::frame_count(const Settings& s) {
    // 2.5 s at 30 fps make 75 frames; 0.01 s rounds to 0 and is lifted to 1, so there is a picture
    // to encode.
    return std::max(1, static_cast<int>(std::lround(s.seconds * s.fps)));
}

double VideoExporter::frame_time(const Settings& s, int index) {
    const int n = frame_count(s);
    if (n <= 1) return s.from;
    // The first frame shows the span's start and the last its end.
    return s.from + (s.to - s.from) * (static_cast<double>(index) / (n - 1));
}

QStringList VideoExporter::arguments(const Settings& s, const QString& output, int pass, const QString& palette) {
    // ffmpeg applies options to the next file named, so those describing the input stand before
    // -i. Raw video has no header, hence pixel format, size and rate must all be told, and they
    // must match what pump() writes. -y is needed because the output already exists as a reserved
    // temporary file.
    QStringList a{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                  QStringLiteral("error"),        QStringLiteral("-y"),
                  QStringLiteral("-f"),           QStringLiteral("rawvideo"),
                  QStringLiteral("-pix_fmt"),     QStringLiteral("rgb24"),
                  QStringLiteral("-video_size"),  QStringLiteral("%1x%2").arg(s.size.width()).arg(s.size.height()),
                  QStringLiteral("-framerate"),   QString::number(s.fps),
                  QStringLiteral("-i"),           QStringLiteral("pipe:0")};
    switch (s.format) {
        case Format::Mp4:
            // The container is named with -f because the output's name ends in .part, which tells
            // ffmpeg nothing. +faststart moves the index to the front, so playback can begin
            // before the whole file is loaded.
            a << QStringList{"-an",      "-c:v",    "libx264",   "-preset",    "veryfast", "-crf", "20",
                             "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-f",       "mp4"};
            break;
        case Format::WebM:
            // For VP9 a bit rate of 0 lets -crf alone set the quality; otherwise the rate would
            // act as a ceiling.
            a << QStringList{"-an",  "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",  "-row-mt", "1",
                             "-b:v", "0",    "-crf",       "33",        "-pix_fmt", "yuv420p",   "-f", "webm"};
            break;
        case Format::Gif:
            // The palette goes through the image pipe formats, which take a
            // file name as it stands: the image sequence ones would read a
            // '%' in the folder's name as a frame number.
            if (pass == 0)
                a << QStringList{
                    "-vf",       "palettegen=max_colors=256:stats_mode=full", "-frames:v", "1", "-c:v", "png", "-f",
                    "image2pipe"};
            else
                a << QStringList{"-f",    "png_pipe", "-i", palette, "-lavfi", "[0:v][1:v]paletteuse=dither=none",
                                 "-loop", "0",        "-f", "gif"};
            break;
    }
    a << output;
    return a;
}

// A false return is the whole report: finished() is emitted only for an export that got under way.
bool VideoExporter::start(const Settings& settings) {
    if (running_) return false;
    failure_ = {};
    settings_ = settings;
    if (const QString why = check(settings); !why.isEmpty()) {
        failure_ = {Failure::Kind::BadSettings, 0, why, {}};
        return false;
    }
    if (program().isEmpty()) {
        failure_ = {Failure::Kind::Missing, 0, QStringLiteral("ffmpeg"), {}};
        return false;
    }
    // Names of our own making, beside the target so the rename stays on one
    // file system; a dot first keeps them out of a file manager's way.
    const QString dir = QFileInfo(settings.target).absolutePath();
    const auto reserve = [&dir](std::unique_ptr<QTemporaryFile>& file, const char* suffix) {
        file =
            std::make_unique<QTemporaryFile>(dir + QStringLiteral("/.ostrevane-export-XXXXXX") + QLatin1String(suffix));
        // Opening creates the file and settles its unique name. Closing keeps both, and the file
        // stays reserved until its QTemporaryFile is destroyed.
        if (!file->open()) return false;
        file->close();
        return true;
    };
    passes_ = settings.format == Format::Gif ? 2 : 1;
    if (!reserve(part_, ".part") || (passes_ == 2 && !reserve(palette_, ".palette"))) {
        failure_ = {Failure::Kind::CannotWrite, 0, dir, {}};
        clean_up();
        return false;
    }
    frames_ = frame_count(settings);
    // Progress counts every pass: 60 s at 30 fps are 1800 frames, but 3600 for a GIF, whose frames
    // are painted twice.
    total_ = frames_ * passes_;
    written_ = 0;
    pass_ = 0;
    canvas_ = QImage(settings.size, QImage::Format_RGB32);
    // Set before the process starts, since pump() and the process's slots do nothing while it is
    // false.
    running_ = true;
    if (!start_pass()) {
        running_ = false;
        clean_up();
        return false;
    }
    emit progress(0, total_);
    return true;
}

// Begins the pass numbered pass_ with a fresh process and its own frame count, while written_ runs
// on over all passes. On failure it leaves failure_ set and no process; the caller does the rest.
bool VideoExporter::start_pass() {
    frame_ = 0;
    input_closed_ = false;
    error_text_.clear();
    process_ = std::make_unique<QProcess>();
    process_->setStandardOutputFile(QProcess::nullDevice());
    connect(process_.get(), &QProcess::readyReadStandardError, this, &VideoExporter::read_errors);
    connect(process_.get(), &QProcess::bytesWritten, this, &VideoExporter::on_bytes_written);
    connect(process_.get(), &QProcess::finished, this, &VideoExporter::on_finished);
    // The last pass writes the video itself; the one before it, in a GIF, writes the palette.
    const bool last = pass_ == passes_ - 1;
    const QString output = QFileInfo(last ? part_->fileName() : palette_->fileName()).absoluteFilePath();
    const QString palette = palette_ ? QFileInfo(palette_->fileName()).absoluteFilePath() : QString();
    process_->start(program(), arguments(settings_, output, passes_ == 2 ? pass_ : 0, palette));
    // Waits without a time limit until the program runs or is known not to start, so a missing
    // converter is reported here.
    if (!process_->waitForStarted(-1)) {
        failure_ = {Failure::Kind::Missing, 0, program(), {}};
        process_->disconnect(this);
        process_.reset();
        return false;
    }
    pump_->start();
    return true;
}

void VideoExporter::pump() {
    if (!running_ || !process_) return;
    const qint64 frame_bytes = qint64(settings_.size.width()) * settings_.size.height() * 3;
    // With two frames allowed, painting goes on while at most one is waiting. At 1280 x 720 a
    // frame is 2,764,800 bytes, so no more than twice that is ever queued.
    if (process_->bytesToWrite() > frame_bytes * (FRAMES_IN_FLIGHT - 1)) {
        // Back-pressure: bytesWritten starts the pump again.
        pump_->stop();
        return;
    }
    if (frame_ >= frames_) {
        pump_->stop();
        // The pump can be woken again while the last bytes drain, so the flag keeps the closing to
        // one call. QProcess closes the channel after the queued data has gone; ffmpeg then sees
        // the end of its input and completes the file.
        if (!input_closed_) {
            input_closed_ = true;
            process_->closeWriteChannel();
        }
        return;
    }
    source_(frame_time(settings_, frame_), canvas_);
    // Rows of the converted picture are padded to four bytes; ffmpeg wants
    // them packed.
    rgb_ = canvas_.convertToFormat(QImage::Format_RGB888);
    const qsizetype row = qsizetype(settings_.size.width()) * 3;
    // A width of 1280 gives rows of 3840 bytes, already a multiple of four, and goes out in one
    // piece. A width of 18 gives 54 bytes padded to 56, and the two spare bytes would shift each
    // following row.
    if (rgb_.bytesPerLine() == row) {
        process_->write(reinterpret_cast<const char*>(rgb_.constBits()), row * settings_.size.height());
    } else {
        QByteArray packed(row * settings_.size.height(), Qt::Uninitialized);
        for (int y = 0; y < settings_.size.height(); ++y)
            std::copy_n(rgb_.constScanLine(y), row, packed.data() + row * y);
        process_->write(packed);
    }
    ++frame_;
    ++written_;
    // Emitted last, because a slot may call cancel(), after which process_ is gone.
    emit progress(written_, total_);
}

void VideoExporter::on_bytes_written() {
    // An active pump needs no waking. The threshold is the one pump() stops at, so it does not
    // stop again at once.
    if (!running_ || !process_ || pump_->isActive()) return;
    const qint64 frame_bytes = qint64(settings_.size.width()) * settings_.size.height() * 3;
    if (process_->bytesToWrite() <= frame_bytes * (FRAMES_IN_FLIGHT - 1)) pump_->start();
}

void VideoExporter::read_errors() {
    if (!process_) return;
    error_text_ += process_->readAllStandardError();
    // Cut after each chunk, keeping the end, where the reason for a failure usually stands.
    if (error_text_.size() > ERROR_TEXT_BYTES) error_text_ = error_text_.right(ERROR_TEXT_BYTES);
}

void VideoExporter::on_finished(int code, QProcess::ExitStatus status) {
    if (!running_) return;
    pump_->stop();
    // Picks up what was written just before the exit, ahead of building the message.
    read_errors();
    QStringList tail;
    for (const QByteArray& line : error_text_.split('\n'))
        if (!line.trimmed().isEmpty()) tail << QString::fromLocal8Bit(line.trimmed());
    if (tail.size() > ERROR_TAIL_LINES) tail = tail.mid(tail.size() - ERROR_TAIL_LINES);
    if (status != QProcess::NormalExit) {
        fail({Failure::Kind::Crashed, -1, program(), tail});
        return;
    }
    // A converter that ends with code 0 before taking every frame has also failed: its video would
    // be cut short.
    if (code != 0 || frame_ < frames_) {
        fail({Failure::Kind::ExitCode, code, program(), tail});
        return;
    }
    process_->disconnect(this);
    // This runs inside the process's own signal, so deleting it here would destroy the sender in
    // mid-call; the event loop does it later.
    process_.release()->deleteLater();
    if (++pass_ < passes_) {
        // start_pass() has already filled failure_, and running_ is still true, so fail() reports
        // it through finished().
        if (!start_pass()) fail(failure_);
        return;
    }
    const QString part = part_->fileName();
    // rename(2) replaces an old file of the target's name in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(settings_.target).constData()) != 0) {
        fail({Failure::Kind::CannotRename, 0, settings_.target, {}});
        return;
    }
    // The file has moved to the target, so part_ must not try to remove its old name when end()
    // destroys it.
    part_->setAutoRemove(false);
    // The temporary file was private to its owner; a video is for sharing.
    QFile::setPermissions(settings_.target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    end(true);
}

void VideoExporter::cancel() {
    if (!running_) return;
    // The converter is killed and finished(false) emitted before this returns.
    fail({Failure::Kind::Cancelled, 0, {}, {}});
}

void VideoExporter::fail(Failure failure) {
    // Only the first failure counts; end() clears running_, so later ones are dropped.
    if (!running_) return;
    failure_ = std::move(failure);
    end(false);
}

void VideoExporter::end(bool ok) {
    pump_->stop();
    if (process_) {
        // Cut off first, or the kill below would arrive in on_finished() as a crash.
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            // Reaped before its file is removed, so it cannot write it again.
            process_->waitForFinished(5000);
        }
        process_.release()->deleteLater();
    }
    // Cleared, and the files let go, before finished() is emitted, so a slot may start the next
    // export straight away.
    running_ = false;
    if (!ok) clean_up();
    part_.reset();
    palette_.reset();
    emit finished(ok);
}

void VideoExporter::clean_up() {
    // QTemporaryFile removes its file as it goes.
    part_.reset();
    palette_.reset();
}

bool VideoExporter::run(const Settings& settings) {
    QEventLoop loop;
    bool ok = false;
    // Connected before start(), which emits progress: a slot that cancels there ends the export
    // before start() returns.
    const QMetaObject::Connection done = connect(this, &VideoExporter::finished, &loop, [&](bool result) {
        ok = result;
        loop.quit();
    });
    if (!start(settings)) {
        disconnect(done);
        return false;
    }
    // If the export is already over, its quit() came before the loop ran and would be lost,
    // leaving exec() waiting for ever.
    if (running_) loop.exec();
    disconnect(done);
    return ok;
}

QString VideoExporter::describe(const Failure& f) {
    QString text;
    switch (f.kind) {
        case Failure::Kind::None:
            return {};
        case Failure::Kind::BadSettings:
            return f.detail;
        case Failure::Kind::Missing:
            // start() gives the plain name when no program was found; start_pass() gives the
            // program it could not launch, so the two get different advice.
            return f.detail.isEmpty() || f.detail == QLatin1String("ffmpeg")
                       ? QStringLiteral(
                             "ffmpeg was not found on PATH (install the ffmpeg package, or set %1 "
                             "to the converter)")
                             .arg(QLatin1String(PROGRAM_VARIABLE))
                       : QStringLiteral("the converter %1 could not be started").arg(f.detail);
        case Failure::Kind::CannotWrite:
            return QStringLiteral("cannot write in %1").arg(f.detail);
        case Failure::Kind::Crashed:
            text = QStringLiteral("the converter crashed");
            break;
        case Failure::Kind::ExitCode:
            text = QStringLiteral("the converter failed (exit code %1)").arg(f.exit_code);
            break;
        case Failure::Kind::CannotRename:
            return QStringLiteral("cannot put the video at %1").arg(f.detail);
        case Failure::Kind::Cancelled:
            return QStringLiteral("cancelled");
    }
    // Only a crash or a bad exit code gets this far; the converter's last lines follow, indented,
    // when there are some.
    if (!f.error_tail.isEmpty()) text += QStringLiteral(":\n  ") + f.error_tail.join(QStringLiteral("\n  "));
    return text;
}
