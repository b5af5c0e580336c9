/*
 * Puts a video, a failure line and a black box on top of one another in a stacked layout, which
 * shows one at a time. The constructor starts on the black box and begins playback. The player's
 * status signals then bring the video forward, or an error brings the failure line, which stays
 * for good. The card's player and labels are children of this widget and go with it.
 */
#include "ui/EventVideoPlayer.h"

#include <QAudioOutput>
#include <QFrame>
#include <QLabel>
#include <QMediaPlayer>
#include <QStackedLayout>
#include <QUrl>
#include <QVideoWidget>

QString EventVideoPlayer::failure_text() {
    return tr("⚠ 这个视频播放不了,可能是文件损坏或者格式不受支持");
}

EventVideoPlayer::EventVideoPlayer(const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName("event_video");
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    video_ = new QVideoWidget(this);
    video_->setAspectRatioMode(Qt::KeepAspectRatio);
    stack->addWidget(video_);

    failure_ = new QLabel(failure_text(), this);
    failure_->setObjectName("event_video_failure");
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setWordWrap(true);
    failure_->setStyleSheet(
        "color: rgba(255,255,255,170); font-size: 12px; background: rgba(0,0,0,70);"
        " border-radius: 8px;");
    stack->addWidget(failure_);

    // The video's window shows whatever lay beneath it until its first
    // frame; a dark box stands in until the file is loaded.
    waiting_ = new QFrame(this);
    waiting_->setObjectName("event_video_waiting");
    waiting_->setStyleSheet("background: black; border-radius: 8px;");
    stack->addWidget(waiting_);
    stack->setCurrentWidget(waiting_);

    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    // Connected before setSource below, so a failure reported while the file is being opened still
    // reaches show_failure.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { show_failure(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) show_failure();
        // The failed_ check keeps a status that arrives after a failure from bringing the video
        // back over the message.
        if (!failed_ && (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia))
            static_cast<QStackedLayout*>(layout())->setCurrentWidget(video_);
    });
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
}

EventVideoPlayer::~EventVideoPlayer() {
    // The sound stops with the card, not when the player gets round to it.
    player_->stop();
}

void EventVideoPlayer::show_failure() {
    // One bad file can raise both errorOccurred and InvalidMedia; the second call ends here. The
    // flag is set before stop(), whose own status changes must find it set.
    if (failed_) return;
    failed_ = true;
    player_->stop();
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(failure_);
}
