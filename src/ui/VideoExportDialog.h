#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "view/ReplayPainter.h"
#include "view/VideoExporter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class Services;
class TimelapseSource;
class UiServices;

// The replay's video export: format, size, frame rate, the span of game time
// and the video's length, the file, then a progress bar and a cancel button
// while ffmpeg works. The frames are painted one per turn of the event loop,
// so the window stays responsive throughout; closing the dialog cancels a
// running export, which leaves no file behind.
//
// It covers its parent and takes every click while it shows, and the keys
// the replay beneath it and the world listen for (Escape closes it, or
// cancels a running export).
class VideoExportDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int PANEL_WIDTH = 470;
    struct Resolution {
        int width, height;
    };
    static constexpr Resolution RESOLUTIONS[] = {{640, 360}, {854, 480}, {1280, 720}, {1920, 1080}};
    static constexpr int FRAME_RATES[] = {10, 15, 24, 30, 60};
    // What the dialog says when there is no ffmpeg to run.
    static QString missing_text();

    VideoExportDialog(Services& services, UiServices& ui, QWidget* parent);
    ~VideoExportDialog() override;

    // Opens for the recording's span from `from` to `to`, showing `layout`.
    void open(ReplayLayout layout, double from, double to);
    // Cancels a running export, then closes.
    void close_dialog();
    bool is_open() const { return open_; }

    // Starts the export the controls describe; false with a message when it
    // cannot start.
    bool start_export();
    void cancel_export();
    bool exporting() const { return exporter_.running(); }

    // The save dialog; empty means QFileDialog (tests answer it themselves).
    std::function<QString(const QString& caption, const QString& suggested, const QString& filter)> choose_file;
    // Asks for the file through choose_file or the dialog.
    void choose_target();

    // What the controls say now.
    VideoExporter::Settings settings() const;
    // The message for a failure, in the game's words.
    static QString message_for(const VideoExporter::Failure& failure);

    VideoExporter& exporter() { return exporter_; }
    QWidget* panel() const { return panel_; }
    QComboBox* format_box() const { return format_; }
    QComboBox* size_box() const { return size_; }
    QComboBox* rate_box() const { return rate_; }
    QComboBox* layout_box() const { return layout_; }
    QSpinBox* from_box() const { return from_; }
    QSpinBox* to_box() const { return to_; }
    QSpinBox* length_box() const { return length_; }
    QLineEdit* file_edit() const { return file_; }
    QProgressBar* progress_bar() const { return progress_; }
    QLabel* status_label() const { return status_; }
    QPushButton* start_button() const { return start_; }
    QPushButton* cancel_button() const { return cancel_; }
    QPushButton* close_button() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build();
    void place();
    void on_format_changed();
    void on_progress(int written, int total);
    void on_finished(bool ok);
    void set_status(const QString& text, bool failed = false);
    void set_running(bool running);
    void update_speed_hint();

    Services& services_;
    UiServices& ui_;
    VideoExporter exporter_;
    std::unique_ptr<TimelapseSource> source_;
    ReplayPalette palette_;
    ReplayLand land_;
    ReplayPainter painter_;
    bool open_ = false;
    QString target_;  // the file the running export writes

    QWidget* panel_ = nullptr;
    QComboBox* format_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* rate_ = nullptr;
    QComboBox* layout_ = nullptr;
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    QSpinBox* length_ = nullptr;
    QLabel* speed_hint_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* browse_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* close_ = nullptr;
};
