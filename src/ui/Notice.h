#pragma once

#include <QLabel>

#include <memory>

class Engine;
class Timer;

// A short line at the top of the world screen that tells what a key just
// did (a screenshot taken, a quick save) and goes away on its own. It runs
// on real time, so it also goes away while the game stands still.
class Notice : public QLabel {
    Q_OBJECT
public:
    static constexpr double SHOW_TIME = 2.5;

    Notice(Engine& engine, QWidget* parent);
    ~Notice() override;
    void show_text(const QString& text);

private:
    void place();
    std::unique_ptr<Timer> hide_timer_;
};
