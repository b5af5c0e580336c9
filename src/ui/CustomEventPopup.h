#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class UiServices;

// One staged event shown over the whole world screen: a dimmed backdrop and
// a glass card with the title, the video or the picture, the caption and the
// hint to close. A press on the backdrop closes it; the card takes presses
// and does nothing with them.
//
// It is a layer of its own above every panel of the screen: whatever a panel
// raises later, the open popups go back on top (in the order they opened, the
// newest highest). Its animations run on real time, so it works while the
// game is paused.
class CustomEventPopup : public QWidget {
    Q_OBJECT
public:
    static inline const QColor BACKDROP = QColor::fromRgbF(0.02f, 0.02f, 0.03f, 0.6f);
    static constexpr int CARD_WIDTH = 420;  // at least 380
    static constexpr int VIDEO_MIN_W = 320;
    static constexpr int VIDEO_MIN_H = 180;
    static constexpr int PICTURE_MIN_H = 140;
    static constexpr int PICTURE_MAX_H = 280;
    static constexpr int CAPTION_MAX_H = 220;
    static constexpr double BACKDROP_IN_TIME = 0.22;
    static constexpr double CARD_IN_TIME = 0.3;
    static constexpr double OUT_TIME = 0.16;
    static QString hint_text();

    // Makes the widget that plays a video file inside the card.
    using VideoMaker = std::function<QWidget*(const QString& path, QWidget* parent)>;

    // image: null for none; video: a file path, empty for none. A video wins
    // over the picture. Without a maker the video plays through the media player.
    CustomEventPopup(UiServices& ui, const QString& title, const QString& caption, const QImage& image,
                     const QString& video, QWidget* parent, const VideoMaker& videos = {});

    // Shows it on top with the backdrop's fade and the card's entry.
    void open();
    // Closes with the close sound and the exits, then removes itself.
    void close_popup();
    bool closing() const { return closing_; }

    QWidget* backdrop() const { return backdrop_; }
    QFrame* card() const { return card_; }
    QLabel* title_label() const { return title_; }
    QLabel* picture() const { return picture_; }
    QWidget* video() const { return video_; }
    QLabel* caption_label() const { return caption_; }
    QLabel* hint() const { return hint_; }

signals:
    // Just before it goes.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const QString& title, const QString& caption, const QImage& image, const QString& video,
               const VideoMaker& videos);
    void place_card();
    void watch_sibling(QObject* child);
    void keep_on_top();
    void remove();

    UiServices& ui_;
    QWidget* backdrop_ = nullptr;
    QFrame* card_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* picture_ = nullptr;
    QWidget* video_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* hint_ = nullptr;
    bool closing_ = false;
    bool raising_ = false;
    // Order of making: the newest popup stands highest.
    std::uint64_t seq_;
    static inline std::uint64_t next_seq_ = 0;
};
