#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

#include "view/ReplayPainter.h"
#include "world/ReplayCursor.h"
#include "world/ReplayRecorder.h"

class FrameHandle;
class QLabel;
class QPushButton;
class ReplayTimeline;
class Services;
class UiServices;

// The timelapse of the whole world: the map of a dimension (or of the three
// side by side) at any recorded moment, a timeline with the wars, peaces and
// eliminations on it, play and pause at 1x to 256x game time, the
// chronicle's entries of the moment as captions, and the nations' names on
// their land.
//
// While it shows, the live world stands paused and is only read: leaving
// puts the pause back as it found it, so the world goes on at the speed it
// had. It covers its parent and takes the pointer only on its button until
// it opens; it takes the cancel key (Escape) before the pause menu does. Its
// playback and animations run on real time.
class ReplayView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 9> SPEEDS = {1, 2, 4, 8, 16, 32, 64, 128, 256};
    static constexpr int DEFAULT_SPEED = 16;
    // Captions show the entries of the last CAPTION_REAL_SECONDS of
    // playback (at least CAPTION_MIN_GAME_SECONDS of game time), newest last.
    static constexpr double CAPTION_REAL_SECONDS = 2.5;
    static constexpr double CAPTION_MIN_GAME_SECONDS = 16.0;
    static constexpr int MAX_CAPTIONS = 4;

    ReplayView(Services& services, UiServices& ui, QWidget* parent);
    ~ReplayView() override;

    // Opens at the first moment, playing; pauses the live world.
    void open();
    void close_view();
    bool is_open() const { return open_; }

    void set_layout(ReplayLayout layout);
    ReplayLayout layout() const { return layout_; }
    void play();
    void pause();
    bool playing() const { return playing_; }
    // One of SPEEDS; others are refused.
    bool set_speed(int speed);
    int speed() const { return speed_; }
    // Shows the moment at `time` on the recording's axis (clamped to it).
    void seek(double time);
    double time() const { return time_; }
    double start_time() const { return start_; }
    double end_time() const { return end_; }
    // Moves the playback on by real seconds, as each frame does.
    void advance(double real_seconds);

    // What shows now: the moment drawn, its picture, the captions.
    const ReplayRaster& moment() const { return cursor_.raster(); }
    bool has_moment() const { return has_moment_; }
    const QImage& picture() const { return picture_; }
    QStringList captions() const;

    QPushButton* replay_button() const { return button_; }
    // Shows only while something listens to export_requested.
    QPushButton* export_button() const { return export_; }
    QPushButton* play_button() const { return play_; }
    QPushButton* close_button() const { return close_; }
    QPushButton* layout_button(ReplayLayout layout) const { return layout_buttons_[std::size_t(layout)]; }
    QPushButton* speed_button(int speed) const;
    ReplayTimeline* timeline() const { return timeline_; }
    QWidget* panel() const { return panel_; }
    QWidget* map() const { return map_; }
    QLabel* time_label() const { return time_label_; }
    // Who held the square under the pointer, at the moment shown.
    QLabel* hover_label() const { return hover_label_; }
    // The map's point under the pointer (negative: off the map).
    void point_at(QPoint at);

signals:
    // The player asked for a video of the replay, with what it shows now
    // (the layout, the moment); the export dialog answers it. A dialog made
    // a child of this view has the cancel key while it shows.
    void export_requested();
    void opened();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ReplayMap;
    void build_panel();
    void place();
    void update_mask();
    void read_world();
    void show_moment(bool force);
    void redraw();
    void update_captions();
    void update_time_label();
    void style_choices();

    Services& services_;
    UiServices& ui_;
    ReplayCursor cursor_;
    ReplayPalette palette_;
    ReplayLand land_;
    ReplayPainter painter_;
    QImage picture_;
    std::unique_ptr<FrameHandle> frame_;
    bool open_ = false;
    bool was_paused_ = false;
    bool playing_ = false;
    bool resume_after_drag_ = false;
    bool has_moment_ = false;
    ReplayLayout layout_ = ReplayLayout::Overworld;
    int speed_ = DEFAULT_SPEED;
    double time_ = 0.0;
    double start_ = 0.0;
    double end_ = 0.0;
    double drawn_time_ = -1.0;  // the recorded moment the picture shows
    QSize drawn_size_;
    ReplayLayout drawn_layout_ = ReplayLayout::Overworld;

    QPushButton* button_ = nullptr;
    QWidget* backdrop_ = nullptr;
    QWidget* panel_ = nullptr;
    QWidget* map_ = nullptr;
    QWidget* caption_card_ = nullptr;
    QLabel* caption_label_ = nullptr;
    QLabel* time_label_ = nullptr;
    QLabel* hover_label_ = nullptr;
    QPoint pointer_{-1, -1};
    QLabel* empty_label_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
    std::array<QPushButton*, 4> layout_buttons_{};
    std::array<QPushButton*, SPEEDS.size()> speed_buttons_{};
    ReplayTimeline* timeline_ = nullptr;
    QStringList captions_;
};
