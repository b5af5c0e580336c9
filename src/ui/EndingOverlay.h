#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Engine;
class QLabel;
class Resources;
class TextureCache;
class Tween;

// The ending's music: the game plays it through the media player; tests
// hand in a recorder.
class EndingVoice {
public:
    virtual ~EndingVoice() = default;
    virtual void play(const QString& absolute_path) = 0;
    virtual void stop() = 0;
};

// The closing card of the lapis and redstone ending: a dark veil over the
// whole screen with the picture, the title and a few words, and its music.
// It takes every click so nothing under it can be touched while it shows,
// and it fades in on the game's clock even though the game is paused.
class EndingOverlay : public QWidget {
    Q_OBJECT
public:
    static inline const QString MUSIC = QStringLiteral("assets/audio/easter_egg.mp3");
    static inline const QString PICTURE = QStringLiteral("assets/endings/lapis_redstone_reunion.png");
    static QString title_text();
    static QString body_text();
    static constexpr int COLUMN_WIDTH = 520;
    static constexpr int GAP = 16;
    static constexpr double FADE_TIME = 1.0;

    using VoiceFactory = std::function<std::unique_ptr<EndingVoice>()>;

    // Without a factory the voice is a media player on the main output.
    EndingOverlay(Engine& engine, const Resources& resources, TextureCache& textures, QWidget* parent,
                  VoiceFactory voices = {});
    ~EndingOverlay() override;

    // Starts the music (when its file exists) and fades the card in.
    void begin();
    void stop_music();

    bool music_playing() const { return playing_; }
    QLabel* picture() const { return picture_; }
    QLabel* title() const { return title_; }
    QLabel* text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    Engine& engine_;
    const Resources& resources_;
    VoiceFactory voices_;
    std::unique_ptr<EndingVoice> voice_;
    std::unique_ptr<Tween> fade_;
    QLabel* picture_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    bool playing_ = false;
};
