#pragma once

#include <QString>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QVideoWidget;

// Plays one video file in a custom event's card, scaled to fit with its
// proportions kept, from the moment it is made. A file the platform cannot
// play leaves a line saying so in the video's place instead of an empty box.
class EventVideoPlayer : public QWidget {
    Q_OBJECT
public:
    static QString failure_text();

    explicit EventVideoPlayer(const QString& path, QWidget* parent = nullptr);
    ~EventVideoPlayer() override;

    QMediaPlayer* player() const { return player_; }
    QVideoWidget* video() const { return video_; }
    QLabel* failure() const { return failure_; }
    bool failed() const { return failed_; }

private:
    void show_failure();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoWidget* video_ = nullptr;
    QLabel* failure_ = nullptr;
    QWidget* waiting_ = nullptr;
    bool failed_ = false;
};
