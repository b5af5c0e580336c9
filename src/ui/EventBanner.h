#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>

#include "world/WorldEvent.h"

class GameManager;
class QLabel;
class QPushButton;
class Timer;
class UiServices;
class WorldEventSubscription;

// Announces the big events of the world's event stream (wars, alliances,
// peace, fallen nations, the civil war, cleared portals) as banners at the top of the
// world screen, one after another. Its history button asks for the world
// chronicle's list (the chronicle keeps every event), and pulses at news.
// It only listens; it changes nothing in the world.
//
// The banner covers its parent but takes the pointer only on its history
// button. The banners themselves let every click through.
class EventBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr double DISPLAY_TIME = 4.0;  // real seconds
    // The latest banners kept in memory (the chronicle keeps the events).
    static constexpr int MAX_HISTORY = 300;

    struct Entry {
        QString text;
        QColor color;
        QString time_stamp;
    };

    static inline const QColor WAR_COLOR = QColor::fromRgbF(0.95f, 0.35f, 0.3f);
    static inline const QColor ALLY_COLOR = QColor::fromRgbF(0.4f, 0.85f, 0.5f);
    static inline const QColor PEACE_COLOR = QColor::fromRgbF(0.5f, 0.7f, 0.95f);
    static inline const QColor ELIMINATED_COLOR = QColor::fromRgbF(0.85f, 0.25f, 0.25f);
    static inline const QColor CIVIL_WAR_COLOR = QColor::fromRgbF(0.9f, 0.65f, 0.2f);
    static inline const QColor PORTALS_COLOR = QColor::fromRgbF(0.65f, 0.55f, 0.95f);

    EventBanner(GameManager& game, UiServices& ui, QWidget* parent);
    ~EventBanner() override;

    // The simulated clock as minutes and seconds; minutes run on past an hour.
    static QString format_time_stamp(double sim_time_ms);

    // Records an event stamped with the simulated clock and queues its banner.
    void push_event(const QString& text, const QColor& color);

    // Drops the banner on screen and every one still waiting, at once; the
    // history keeps them.
    void clear_banners();

    // Banners still waiting behind the one on screen.
    int queued() const { return static_cast<int>(queue_.size()); }
    bool showing() const { return showing_; }
    // The banner on screen, if any.
    QWidget* current_banner() const { return banner_; }
    // The latest banners, oldest first.
    const std::deque<Entry>& history() const { return history_; }
    QPushButton* history_button() const { return history_button_; }

signals:
    // The history button was pressed: the world screen opens its history list.
    void history_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void on_world_event(const WorldEvent& e);
    void show_next();
    void finish_banner();
    void place();
    void update_mask();

    GameManager& game_;
    UiServices& ui_;

    std::deque<Entry> history_;
    std::deque<Entry> queue_;
    bool showing_ = false;
    QPointer<QWidget> banner_;
    std::unique_ptr<Timer> display_timer_;
    std::unique_ptr<WorldEventSubscription> events_;

    QPushButton* history_button_ = nullptr;
};
