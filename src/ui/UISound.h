#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QSoundEffect;
class Resources;

// One voice of the interface sounds. The game's voice is a QSoundEffect;
// tests hand in a recorder.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file from its start at `volume_db`, cutting off whatever this
    // voice was playing.
    virtual void play(const QString& path, double volume_db) = 0;
};

// The three short interface sounds: click, panel open, panel close. Six
// voices take turns, so quick clicks overlap instead of cutting each other
// off, and the seventh takes over the first. It keeps no clock, so it plays
// on while the game is paused.
class UISound {
public:
    static constexpr int PLAYER_POOL_SIZE = 6;
    static constexpr double sfx_volume_db = -6.0;

    static inline const QString CLICK = QStringLiteral("assets/audio/ui/click.wav");
    static inline const QString OPEN = QStringLiteral("assets/audio/ui/panel_open.wav");
    static inline const QString CLOSE = QStringLiteral("assets/audio/ui/panel_close.wav");

    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    // Looks for the three sounds once; a missing one stays silent for good.
    // Without a factory the voices are QSoundEffects on the main output.
    explicit UISound(const Resources& resources, PlayerFactory factory = {});
    ~UISound();
    UISound(const UISound&) = delete;
    UISound& operator=(const UISound&) = delete;

    void play_click();
    void play_open();
    void play_close();

    // The voice the next sound will use.
    int next_player() const { return next_; }

private:
    void play(const QString& path);

    QString click_, open_, close_;  // absolute paths; empty when missing
    // Holds each found sound decoded from the start, so no first click waits
    // for its file.
    std::vector<std::unique_ptr<QSoundEffect>> loaded_;
    std::vector<std::unique_ptr<SoundPlayer>> players_;
    int next_ = 0;
};
