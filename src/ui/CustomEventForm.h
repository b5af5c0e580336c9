#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Engine;
class QBoxLayout;
class FactionData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ToggleSwitch;
class UiServices;
class UserData;

// The palette's form for staging an event of the player's own: a title, a
// caption, a picture (built in or from a file) or a video, and a delay. It
// only announces the event; the world screen shows it.
//
// Picked files are outside input. Whatever they hold, picking ends in one
// line of pick status and leaves both picks empty or one pick made, and the
// form stays usable. What the platform cannot read is handed to ffmpeg,
// found through PATH, run with an argument list and waited for; without it
// only those conversions fail.
class CustomEventForm : public QWidget {
    Q_OBJECT
public:
    // Runs a program with its arguments and waits for it: its exit code (-1
    // when it crashed), or nothing when it could not be started.
    using ProcessRunner = std::function<std::optional<int>(const QString& program, const QStringList& arguments)>;
    // Asks the user for one existing file; empty when they cancel.
    using FileChooser = std::function<QString(QWidget* parent)>;

    // A picked picture is read whole into memory; anything larger is refused
    // before it is read, so a wrong pick cannot exhaust memory.
    static constexpr qint64 MAX_PICTURE_BYTES = 64LL * 1024 * 1024;
    // Likewise a picture whose header declares more pixels than this (a
    // quarter of a gigabyte once decoded).
    static constexpr qint64 MAX_PICTURE_PIXELS = 8192LL * 8192;
    static inline const QString CONVERTER = QStringLiteral("ffmpeg");
    // The file dialog's filters, in the interface's language.
    static QStringList file_filters();
    static inline const QStringList CONVERTED_VIDEO_EXTENSIONS = {"mp4",  "mov", "avi", "mkv",
                                                                  "webm", "flv", "m4v", "wmv"};

    CustomEventForm(const FactionData& factions, UiServices& ui, Engine& engine, QWidget* parent = nullptr);

    // The per-user folder that receives converted files; without one every
    // conversion fails with the converter's failure text.
    void set_user_data(const UserData* user_data) { user_data_ = user_data; }

    // Seams for tests; both default to the real thing.
    ProcessRunner process_runner;
    FileChooser file_chooser;

    // --- the form's state ---
    QImage _custom_event_texture;  // null: no picture from a file
    QString _custom_event_video;   // absolute path of a playable video; empty: none

    // --- operations ---
    void show_details(bool shown);
    // What happens once a file is chosen; the file button calls it after the dialog.
    void _on_file_chosen(const QString& path);
    // Converted file's absolute path, or empty when the conversion failed.
    QString _convert_video(const QString& path);
    QString _convert_image(const QString& path);
    void _on_confirm();

    // --- controls ---
    QPushButton* open_button() const { return open_button_; }
    QWidget* details() const { return details_; }
    QLineEdit* title_edit() const { return title_edit_; }
    ToggleSwitch* picture_switch() const { return picture_switch_; }
    QComboBox* chooser() const { return chooser_; }
    QPushButton* file_button() const { return file_button_; }
    QLabel* pick_status() const { return pick_status_; }
    QPlainTextEdit* caption_edit() const { return caption_edit_; }
    QLineEdit* delay_edit() const { return delay_edit_; }
    QPushButton* confirm_button() const { return confirm_button_; }
    QLabel* form_status() const { return form_status_; }
    // The texture path each chooser entry carries, in entry order.
    QStringList chooser_paths() const;

signals:
    // image: null when none; video: a path, empty when none; delay: seconds, never negative.
    void custom_event_requested(const QString& title, const QString& caption, const QImage& image, const QString& video,
                                double delay);

private:
    enum class Conversion { Done, NotStarted, Failed };

    void build();
    QPushButton* add_button(QBoxLayout* layout, const char* name, const QString& text, int height, bool accent,
                            std::function<void()> action);
    void fill_chooser();
    void on_switch_changed(bool on);
    void on_entry_selected();
    void on_file_button();
    void set_pick_status(const QString& text);
    void show_status_now();
    void pick_picture(const QString& path);
    QString convert(const QString& path, const QString& folder, const QString& extension, const QStringList& middle);
    std::optional<int> run_process(const QString& program, const QStringList& arguments) const;
    QString default_choose_file(QWidget* parent) const;

    const FactionData& factions_;
    UiServices& ui_;
    Engine& engine_;
    const UserData* user_data_ = nullptr;
    Conversion last_conversion_ = Conversion::Done;
    int last_exit_code_ = 0;

    QPushButton* open_button_ = nullptr;
    QWidget* details_ = nullptr;
    QLineEdit* title_edit_ = nullptr;
    ToggleSwitch* picture_switch_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QPushButton* file_button_ = nullptr;
    QLabel* pick_status_ = nullptr;
    QPlainTextEdit* caption_edit_ = nullptr;
    QLineEdit* delay_edit_ = nullptr;
    QPushButton* confirm_button_ = nullptr;
    QLabel* form_status_ = nullptr;
};
