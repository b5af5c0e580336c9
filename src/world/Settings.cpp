/*
 * Stores each value before emitting its signal, so listeners read it updated.
 */
#include "world/Settings.h"

void Settings::set_brightness(double value) {
    brightness_ = value;
    emit brightness_changed(value);
}

void Settings::set_cycle_number(int value) {
    cycle_number_ = value;
    emit cycle_number_changed(value);
}
