#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class SaveManager;

// The autosave's interval as the settings show it: a slider from off to
// half an hour of play, and what it is set to.
class AutosaveControl : public QWidget {
    Q_OBJECT
public:
    AutosaveControl(SaveManager& saves, QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    QLabel* value_label() const { return value_; }
    // "每 5 分钟", or "关闭" at 0.
    static QString describe(int minutes);

private:
    SaveManager& saves_;
    QSlider* slider_ = nullptr;
    QLabel* value_ = nullptr;
};
