#pragma once

#include <QFrame>
#include <QPointer>

#include <memory>

#include "ui/GlassUI.h"

class MusicManager;
class QLabel;
class QPushButton;
class QSlider;
class Timer;
class UISound;
class UiServices;

// The music controls a settings panel embeds: what plays, how far it is,
// previous / pause / next, the volume and the import of the player's own
// audio. The host only places it; it follows the music service for as long
// as it lives, also while the game is paused.
class MusicControlPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr double POLL_INTERVAL = 0.25;
    static constexpr int PROGRESS_STEPS = 1000;  // the bar's 0..1 in steps of 0.001
    static constexpr int VOLUME_STEPS = 100;     // the slider's 0..1 in steps of 0.01

    explicit MusicControlPanel(UiServices& ui, QWidget* parent = nullptr);
    MusicControlPanel(GlassUI& glass, UISound& sound, MusicManager& music, QWidget* parent = nullptr);
    ~MusicControlPanel() override;

    // "m:ss" of whole seconds: 207 s reads 3:27, 4500 s reads 75:00.
    static QString format_time(double seconds);

    // What a choice in the file chooser does.
    void import_chosen(const QString& path);
    // The chooser itself: opens it and answers it (shown, not waited for).
    void open_import_dialog();
    // The progress update the poll runs.
    void update_progress();

    QLabel* track_label() const { return track_; }
    QLabel* time_label() const { return time_; }
    QLabel* status_label() const { return status_; }
    QSlider* progress_bar() const { return progress_; }
    QSlider* volume_slider() const { return volume_; }
    QPushButton* previous_button() const { return prev_; }
    QPushButton* play_button() const { return play_; }
    QPushButton* next_button() const { return next_; }
    QPushButton* import_button() const { return import_; }

private:
    void show_track(const QString& name, int index, int total);
    void show_state(bool playing);

    GlassUI& glass_;
    UISound& sound_;
    MusicManager& music_;
    QLabel* track_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* status_ = nullptr;
    QSlider* progress_ = nullptr;
    QSlider* volume_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* import_ = nullptr;
    GlassUI::Anim progress_anim_;
    std::unique_ptr<Timer> poll_;
    bool status_shown_ = false;
};
