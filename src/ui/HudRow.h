#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class GlassUI;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class Settings;
class Tween;
class Weather;

// The row of badges at the top-left corner of the world screen: the cycle
// number (which the player may edit), the weather, and the dimension in view.
//
// The row and the dimension badge let the pointer through to the world; the
// cycle and weather badges keep their clicks, the weather one so that its
// tooltip can show. The rain tint is the screen's; the row only fades it.
class HudRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int MARGIN = 16;
    static constexpr int GAP = 10;
    static constexpr int CYCLE_MAX_CHARS = 6;
    static constexpr double RAIN_TINT_ALPHA = 0.14;
    static constexpr double RAIN_TINT_TIME = 0.9;

    // What a rainy day changes, as the weather badge says it.
    static QString rain_tooltip();

    HudRow(Settings& settings, Weather& weather, GlassUI& glass, QWidget* rain_tint, QWidget* parent);
    ~HudRow() override;

    // The text a dimension shows in its badge.
    static QString dimension_text(int dimension);
    // The field's text as a whole number: digits are read, anything else is
    // skipped, and the first decimal point ends it; no digits reads as 0.
    static int parse_whole_number(const QString& text);

    // Sets the dimension badge and pulses its text.
    void set_dimension(int dimension);
    // Reads the cycle field into the settings (never below 1).
    void submit_cycle();
    // Brings every badge in, as the screen starts.
    void animate_in();

    QWidget* cycle_badge() const { return cycle_badge_; }
    QLineEdit* cycle_edit() const { return cycle_edit_; }
    QWidget* weather_badge() const { return weather_badge_; }
    QLabel* weather_label() const { return weather_label_; }
    QWidget* dimension_badge() const { return dimension_badge_; }
    QLabel* dimension_label() const { return dimension_label_; }
    QWidget* rain_tint() const { return rain_tint_; }

private:
    void show_weather(bool raining);
    QLabel* text(const QString& s, QWidget* parent, int px = 15);

    Settings& settings_;
    Weather& weather_;
    GlassUI& glass_;
    QPointer<QWidget> rain_tint_;
    QHBoxLayout* row_ = nullptr;
    QWidget* cycle_badge_ = nullptr;
    QLineEdit* cycle_edit_ = nullptr;
    QWidget* weather_badge_ = nullptr;
    QLabel* weather_label_ = nullptr;
    QWidget* dimension_badge_ = nullptr;
    QLabel* dimension_label_ = nullptr;
    int dimension_ = 0;
    std::shared_ptr<Tween> weather_pulse_;
    std::shared_ptr<Tween> tint_fade_;
};
