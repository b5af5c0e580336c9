#pragma once

#include <QAbstractButton>

class UISound;

// An on/off switch: a pill with a knob that slides to the lit side. A press
// plays the click sound.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    ToggleSwitch(UISound& sound, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent*) override;
};
