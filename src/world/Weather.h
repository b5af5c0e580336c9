#pragma once

#include <QObject>

#include <memory>

class Engine;
class FrameHandle;
class Random;

// Whether it is raining. Rain never starts on its own: an ability or a skill
// asks for it, it lasts a fixed time, and a dry spell follows in which no
// request can start it again. All of it runs on game time.
class Weather : public QObject {
    Q_OBJECT
public:
    Weather(Engine& engine, Random& random, QObject* parent = nullptr);
    ~Weather() override;

    // Starts rain if allowed; true if it started. A forced request skips the
    // chance but not the rain already falling or the dry spell.
    bool try_trigger_rain(bool force = false);
    // Dry at once, no dry spell; always announces the dry weather.
    void reset_weather();

    bool is_raining() const { return is_raining_; }
    double rain_time_left() const { return rain_time_left_; }
    double cooldown_left() const { return cooldown_left_; }

    // One frame of game time; the engine calls it, tests may too.
    void update(double delta);

signals:
    void rain_changed(bool is_raining);

private:
    Engine& engine_;
    Random& random_;
    std::unique_ptr<FrameHandle> frame_;
    bool is_raining_ = false;
    double rain_time_left_ = 0.0;
    double cooldown_left_ = 0.0;
};
