#pragma once

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "engine/Timer.h"
#include "ui/MusicManager.h"

class Engine;
class FrameHandle;
class QLabel;
class QPushButton;
class Random;
class SceneManager;
class Services;
class Tween;
class UiServices;

// Slow white stars drifting down behind the slideshow, each twinkling on its
// own beat. The bounds are taken once, from the first size the field is
// shown at, so resizing the window later never herds the stars.
class Starfield : public QWidget {
public:
    static constexpr int STAR_COUNT = 160;

    struct Star {
        QPointF pos;
        double radius = 1.0;
        double phase = 0.0;
        double twinkle_speed = 1.0;
        QPointF drift;
    };

    Starfield(Engine& engine, Random& random, QWidget* parent = nullptr);
    ~Starfield() override;

    // Scatters the stars over `bounds`; the first frame does it with the
    // field's own size when nobody did before.
    void populate(QSizeF bounds);
    void step(double dt);

    const std::vector<Star>& stars() const { return stars_; }
    double time() const { return time_; }
    QSizeF bounds() const { return bounds_; }
    // Between 0.2 and 1: how bright the star is right now.
    double brightness(const Star& star) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Random& random_;
    std::vector<Star> stars_;
    QSizeF bounds_;
    double time_ = 0.0;
    std::unique_ptr<FrameHandle> frame_;
};

// The hidden slideshow behind the title screen's egg: four pictures over the
// stars, turning by themselves or by a slow vertical swipe, with a tune on
// the first visit of a run. Everything runs on real time so it keeps moving
// whatever the world's speed or pause.
class EasterEggViewer : public QWidget {
    Q_OBJECT
public:
    static inline const std::array<QString, 4> FRAMES = {
        QStringLiteral("assets/easter_egg/1.png"), QStringLiteral("assets/easter_egg/2.png"),
        QStringLiteral("assets/easter_egg/3.png"), QStringLiteral("assets/easter_egg/4.png")};
    static inline const QString AUDIO_PATH = QStringLiteral("assets/audio/easter_egg.mp3");
    static constexpr double AUTO_ADVANCE_TIME = 4.5;
    static constexpr double SWIPE_THRESHOLD = 90.0;
    static constexpr double SLIDE_TIME = 0.32;
    static constexpr double FADE_IN_TIME = 0.25;

    // Without a factory the tune plays through a QMediaPlayer; tests hand in
    // a recorder.
    EasterEggViewer(Services& services, UiServices& ui, SceneManager& scenes,
                    MusicManager::PlayerFactory voice = {}, QWidget* parent = nullptr);
    ~EasterEggViewer() override;

    // Slides to a frame the way the automatic advance does; wraps around.
    void slide_to(int frame);
    // "✕": the tune stops and the title screen comes back at once.
    void close_viewer();

    int current_frame() const { return current_frame_; }
    int peek_frame() const { return peek_frame_; }
    bool dragging() const { return dragging_; }
    bool sliding() const { return sliding_; }
    QWidget* current_image() const { return current_; }
    QWidget* peek_image() const { return peek_; }
    QWidget* stage() const { return stage_; }
    Starfield* starfield() const { return stars_; }
    QPushButton* close_button() const { return close_; }
    QLabel* hint() const { return hint_; }
    const Timer& advance_timer() const { return advance_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* make_image(int frame, double y);
    void discard(QPointer<QWidget>& image);
    void drag_to(double pointer_y);
    void release(double pointer_y);
    // The slide runs on `build`'s steps; `done` lands the new state.
    void run_slide(const std::function<void(Tween&)>& build, std::function<void()> done);
    double height_units() const { return static_cast<double>(height()); }

    Services& services_;
    UiServices& ui_;
    SceneManager& scenes_;

    Starfield* stars_ = nullptr;
    QWidget* stage_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* close_ = nullptr;
    std::array<QPixmap, 4> pictures_;

    QPointer<QWidget> current_;
    QPointer<QWidget> peek_;
    int current_frame_ = 0;
    int peek_frame_ = -1;
    bool dragging_ = false;
    double drag_start_ = 0.0;
    bool sliding_ = false;

    Timer advance_;
    std::unique_ptr<Tween> slide_;
    std::unique_ptr<Tween> fade_;
    std::unique_ptr<MusicPlayer> voice_;
};
