#pragma once

#include <QObject>

// Choices and counters that outlive one world screen for one run of the
// game. A plain store: it reads and writes no file and checks no values.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(QObject* parent = nullptr) : QObject(parent) {}

    double brightness() const { return brightness_; }
    int cycle_number() const { return cycle_number_; }
    bool lapis_redstone_peace() const { return lapis_redstone_peace_; }

    void set_brightness(double value);
    // Announces even an unchanged value: the HUD field relies on it.
    void set_cycle_number(int value);
    void set_lapis_redstone_peace(bool value) { lapis_redstone_peace_ = value; }

    // Read and set directly by the easter-egg screen.
    bool easter_egg_played = false;

signals:
    void brightness_changed(double value);
    void cycle_number_changed(int value);

private:
    double brightness_ = 1.0;
    int cycle_number_ = 1;
    bool lapis_redstone_peace_ = false;
};
