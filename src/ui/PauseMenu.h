#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class MusicControlPanel;
class QPushButton;
class QScrollArea;
class QSlider;
class SceneManager;
class Services;
class Timer;
class UiServices;

// The pause overlay of the world screen: it stops the whole game and offers
// continuing, the settings (brightness and music), saving to slot 1, the way
// back to the title screen and quitting. It covers its parent and, while it
// shows, takes every click, so nothing beneath can be used. It keeps itself
// running while the game it paused stands still: its waits are on real time.
//
// The cancel key (Escape) reaches it before anything else in its window and
// goes no further: it opens the menu, or closes it when it shows.
class PauseMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int PANEL_WIDTH = 300;
    static constexpr double CLOSE_TIME = 0.16;
    static constexpr int SETTINGS_MIN_HEIGHT = 380;
    static constexpr double SAVE_RESULT_TIME = 1.5;  // real seconds
    // The slider's steps of 0.05 between 0.4 and 1.6, as whole numbers.
    static constexpr int BRIGHTNESS_STEPS_PER_UNIT = 20;
    static constexpr int BRIGHTNESS_MIN_STEP = 8;
    static constexpr int BRIGHTNESS_MAX_STEP = 32;

    static QString save_text();

    PauseMenu(Services& services, UiServices& ui, SceneManager& scenes, QWidget* parent);
    ~PauseMenu() override;

    // Shows the menu with the pause panel and pauses the game.
    void _open_pause();
    // Lets the menu go; the game runs again once its exit is over.
    void _close_pause();
    // What the cancel key does: closes the menu when it shows, else opens
    // it, unless something else keeps the game paused.
    void toggle();

    // Opened and not on its way out.
    bool is_open() const { return open_; }
    QWidget* pause_panel() const { return pause_panel_; }
    QWidget* settings_panel() const { return settings_panel_; }
    QSlider* brightness_slider() const { return brightness_; }
    QPushButton* continue_button() const { return continue_; }
    QPushButton* settings_button() const { return settings_button_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* title_button() const { return title_; }
    QPushButton* quit_button() const { return quit_; }
    QPushButton* replay_button() const { return replay_; }
    QPushButton* back_button() const { return back_; }
    MusicControlPanel* music_controls() const { return music_; }

signals:
    // The replay was asked for; the menu has gone and its pause with it, so
    // the replay takes the game's pause over from here.
    void replay_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_pause_panel();
    void build_settings_panel();
    void show_settings(bool settings);
    // Both panels built again in the language just chosen, the settings showing.
    void rebuild_panels();
    void save();
    void back_to_title();
    void place();
    bool is_cancel_key(QObject* watched, QEvent* event) const;

    Services& services_;
    UiServices& ui_;
    SceneManager& scenes_;
    bool open_ = false;
    QWidget* pause_panel_ = nullptr;
    QWidget* settings_panel_ = nullptr;
    QSlider* brightness_ = nullptr;
    QScrollArea* settings_scroll_ = nullptr;
    QWidget* settings_content_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* settings_button_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* title_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* replay_ = nullptr;
    QPushButton* back_ = nullptr;
    MusicControlPanel* music_ = nullptr;
    std::unique_ptr<Timer> close_timer_;
    std::unique_ptr<Timer> save_timer_;
};
