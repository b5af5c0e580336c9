#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class Engine;
class QButtonGroup;
class QPushButton;
class UiServices;

// The speed bar at the bottom of the world screen: a stop and five speeds.
// Its one effect is the engine's time scale, which every game-time timer and
// frame step is multiplied by; real-time waits and the wall clock never feel
// it. The bar covers its parent but takes the pointer only on its panel, so
// the world underneath still gets every other click.
class TimeControlBar : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString label;
        double factor;
    };
    static inline const std::array<Option, 6> OPTIONS = {{
        {QStringLiteral("❚❚"), 0.0},
        {QStringLiteral("1×"), 1.0},
        {QStringLiteral("2×"), 2.0},
        {QStringLiteral("4×"), 4.0},
        {QStringLiteral("8×"), 8.0},
        {QStringLiteral("16×"), 16.0},
    }};
    // The panel sits between these distances above the bottom edge.
    static constexpr int BAND_TOP = 86;
    static constexpr int BAND_BOTTOM = 16;

    // Starts the world at normal speed.
    TimeControlBar(Engine& engine, UiServices& ui, QWidget* parent);
    // Leaves normal speed behind, so the title screen and the next world
    // start at 1x whatever was chosen here.
    ~TimeControlBar() override;

    // What a press of the option's button does (the button already pressed
    // included): the speed, the looks and a pulse.
    void select(int index);

    int selected() const { return selected_; }
    QWidget* panel() const { return panel_; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void restyle();

    Engine& engine_;
    UiServices& ui_;
    QWidget* panel_ = nullptr;
    QButtonGroup* group_ = nullptr;
    std::vector<QPushButton*> buttons_;
    int selected_ = 1;
};
