#pragma once

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;
class QTimer;

// Turns the world's timelapse into a video file through ffmpeg.
//
// ffmpeg runs with an argument list (never a shell) and reads raw RGB
// frames on its standard input; the frames are painted one per turn of the
// event loop and the next is painted only once ffmpeg has taken most of the
// last, so the game stays responsive and memory stays at a frame or two
// whatever the length. ffmpeg writes to a temporary file of our own naming
// beside the target, absolute, so neither the player's file name nor its
// folder can ever read as an option, a protocol or a frame pattern; the file
// takes the target's name only when ffmpeg ends well, and goes on a cancel
// or a failure.
//
// A GIF takes two passes over the frames: the first makes the palette the
// second uses, so each frame keeps the nations' own colours.
class VideoExporter : public QObject {
    Q_OBJECT
public:
    enum class Format { Mp4, WebM, Gif };

    struct Settings {
        Format format = Format::Mp4;
        QSize size{1280, 720};
        int fps = 30;
        // The span of game time shown, on the replay's axis.
        double from = 0.0;
        double to = 0.0;
        // How long the video plays.
        double seconds = 60.0;
        QString target;
    };

    // What went wrong, for a message in the caller's words.
    struct Failure {
        enum class Kind {
            None,
            BadSettings,   // detail says which
            Missing,       // no converter to start
            CannotWrite,   // the target's folder takes no file
            Crashed,       // the converter died
            ExitCode,      // it ended with exit_code
            CannotRename,  // its file could not take the target's name
            Cancelled,
        };
        Kind kind = Kind::None;
        int exit_code = 0;
        QString detail;
        // The last lines ffmpeg wrote on its error output.
        QStringList error_tail;
    };

    static constexpr int MIN_SIDE = 16;
    static constexpr int MAX_WIDTH = 3840;
    static constexpr int MAX_HEIGHT = 2160;
    static constexpr int MIN_FPS = 1;
    static constexpr int MAX_FPS = 60;
    static constexpr double MAX_SECONDS = 3600.0;
    static constexpr int ERROR_TAIL_LINES = 8;
    // Points at another converter than the ffmpeg found on PATH.
    static inline const char* const PROGRAM_VARIABLE = "OSTREVANE_FFMPEG";

    // Paints the moment `time` into `frame` (already of the export's size,
    // RGB32). Called once per frame in time order.
    using FrameSource = std::function<void(double time, QImage& frame)>;

    explicit VideoExporter(FrameSource source, QObject* parent = nullptr);
    ~VideoExporter() override;

    // The converter to run: the program set here, else the one the
    // environment names, else ffmpeg from PATH; empty when none is found.
    void set_program(const QString& program) { program_ = program; }
    QString program() const;

    // Why the settings cannot be exported, or empty.
    static QString check(const Settings& settings);
    // The format a file name's extension asks for.
    static std::optional<Format> format_for(const QString& path);
    static QString extension(Format format);
    static int frame_count(const Settings& settings);
    // The moment frame `index` shows.
    static double frame_time(const Settings& settings, int index);
    // The converter's arguments for one pass (GIF: 0 the palette, 1 the
    // picture) writing `output`; `palette` is the first pass's file.
    static QStringList arguments(const Settings& settings, const QString& output, int pass = 0,
                                 const QString& palette = {});

    // Starts in the background; false (with failure()) when it cannot.
    bool start(const Settings& settings);
    // Kills the converter and removes what it wrote; finished() follows.
    void cancel();
    // Starts and runs an event loop of its own until the end: the headless tool.
    bool run(const Settings& settings);

    bool running() const { return running_; }
    // Frames written over all passes, of total_frames().
    int frames_written() const { return written_; }
    int total_frames() const { return total_; }
    const Failure& failure() const { return failure_; }
    // An English sentence for the failure (the headless tool's).
    static QString describe(const Failure& failure);

signals:
    void progress(int written, int total);
    // ok: the target is written. Otherwise failure() says why.
    void finished(bool ok);

private:
    bool start_pass();
    void pump();
    void on_bytes_written();
    void on_finished(int code, QProcess::ExitStatus status);
    void read_errors();
    void fail(Failure failure);
    void end(bool ok);
    void clean_up();

    FrameSource source_;
    QString program_;
    Settings settings_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryFile> part_;
    std::unique_ptr<QTemporaryFile> palette_;
    QTimer* pump_ = nullptr;
    QImage canvas_;
    QImage rgb_;
    QByteArray error_text_;
    Failure failure_;
    int pass_ = 0;
    int passes_ = 1;
    int frame_ = 0;  // within the pass
    int frames_ = 0;
    int written_ = 0;
    int total_ = 0;
    bool running_ = false;
    bool input_closed_ = false;
};
