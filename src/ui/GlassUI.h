#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Clock.h"
#include "ui/WidgetFx.h"

class Engine;
class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QEvent;
class QKeyEvent;
class QObject;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class Tween;
class UISound;

// The state looks and font colours a button was given. A state left unset
// keeps whatever the button had; restyling only replaces what it sets.
struct ButtonLook {
    std::optional<StyleBox> normal, hover, pressed, focus;
    std::optional<QColor> font, font_hover, font_pressed;
};

// The glass look and the interface's small vocabulary of animations, shared
// by every panel so the whole game moves and reads the same.
//
// Styles are plain functions of the widget they are given. Animations and the
// hover and press feedback need the engine's clock, so they live on the one
// kit object the interface services own:
//
//   GlassUI& glass = ui.glass();
//   GlassUI::apply_panel(panel);
//   glass.style_button(ok, 12, /*accent=*/true);
//   auto* close = glass.row_button("关闭");
//   glass.animate_in(panel);
//   glass.animate_out(panel, 0.16, [panel] { panel->hide(); });
//
// Every animation returns the tween it started (already playing). It belongs
// to the widget and stops when the widget goes; keep the pointer to wait for
// its end. Scale, opacity, rotation and the nudges of slides, toasts and
// shakes go through the widget's WidgetFx, so they never fight its layout;
// everything scales and turns about the widget's current centre.
//
// The entries (animate_in, animate_in_slide) end fully shown, and the exits
// (animate_out, animate_out_slide, animate_backdrop_out) call on_done, on
// real time after their duration, also while the game is paused or stopped;
// both only for a widget on a shown window at the call. toast_out calls its
// on_done when its own animation ends.
class GlassUI {
public:
    using Anim = std::shared_ptr<Tween>;
    using Done = std::function<void()>;

    static inline const QColor GLASS_BG = QColor::fromRgbF(0.098f, 0.103f, 0.122f, 0.72f);
    static inline const QColor GLASS_BORDER = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.1f);
    static inline const QColor ACCENT = QColor::fromRgbF(0.039f, 0.518f, 1.0f, 1.0f);

    // `clock` drives the animations and the feedback; the guards and the
    // completion timers of the entries and exits always run on real time.
    // `sound` may be null (no click on row buttons).
    explicit GlassUI(Engine& engine, UISound* sound = nullptr, Clock clock = Clock::Real);

    // --- styles -----------------------------------------------------------
    static StyleBox panel_stylebox(double bg_alpha = 0.6, int radius = 20);
    static StyleBox button_stylebox(double bg_alpha, int radius = 12);
    static StyleBox accent_button_stylebox(double bg_alpha, int radius = 12);
    // A glass panel behind the widget, its shadow reaching outside it; the
    // box's inner margin becomes the widget's contents margins.
    static void apply_panel(QWidget* panel, double bg_alpha = 0.6, int radius = 20);
    // The sheet style_button gives a plain button, for a container to give
    // every button in it at once (a long list of rows parses it once).
    static QString plain_button_sheet(int radius);
    static ButtonLook plain_look(int radius);
    // A card behind the widget. A container (a widget with a layout) also
    // keeps an inner margin of 2.
    static void apply_card(QWidget* control, double bg_alpha = 0.16, int radius = 8);
    // A new card container with an empty vertical layout. Radius comes first.
    static QFrame* sub_card(int radius = 14, double bg_alpha = 0.16, QWidget* parent = nullptr);
    static QLabel* section_header(const QString& text, int font_size = 13, QWidget* parent = nullptr);
    // A thin line between groups of a panel.
    static QFrame* separator(QWidget* parent = nullptr);
    // Small wrapped help text under a control.
    static QLabel* hint_label(const QString& text, QWidget* parent = nullptr);
    // The glass look for a drop-down list, its open list included.
    static void style_chooser(QComboBox* chooser);
    // A label of plain text (nation names are the player's own, never markup)
    // in a pixel size and colour, on no ground of its own.
    static QLabel* plain_label(const QString& text, int pixel_size, const QColor& colour, QWidget* parent = nullptr);
    // A HUD overlay that covers the window takes the mouse only around its
    // button (with room for its glow), unless its backdrop shows,
    // when it takes all of it and the world beneath gets none.
    static void mask_to_button(QWidget* overlay, const QWidget* button, const QWidget* backdrop = nullptr);
    // For an overlay's application-wide key filter: the key of a press, or of
    // the override asked before any shortcut fires, when it is meant for a
    // widget of the overlay's own window; else none.
    static const QKeyEvent* window_key(const QWidget* overlay, QObject* watched, QEvent* event);
    // A colour as a style sheet writes it, rgba with alpha from 0 to 255.
    static QString css_rgba(const QColor& colour);
    // White at the opacity given, from 0 to 1.
    static QColor white(double alpha);

    // Sets the four state looks and the font colours, then wires the hover
    // and press feedback (once per button, however often it is restyled).
    void style_button(QAbstractButton* button, int radius = 12, bool accent = false);
    // A button for a list or a menu, with the click sound on every press.
    QPushButton* row_button(const QString& text, int height = 46, bool accent = false, int radius = 14,
                            QWidget* parent = nullptr);
    // What style_button has set on the button so far.
    static ButtonLook button_look(const QAbstractButton* button);

    // Whether hovering may grow the control; disabling also eases it back to
    // its normal size.
    void set_interactive_enabled(QWidget* control, bool enabled);

    // --- animations -------------------------------------------------------
    Anim animate_in(QWidget* item, double duration = 0.3);
    Anim animate_out(QWidget* item, double duration = 0.16, Done on_done = {});
    Anim animate_in_slide(QWidget* control, QPointF direction, double distance = 36, double duration = 0.34);
    Anim animate_out_slide(QWidget* control, QPointF direction, double distance = 30, double duration = 0.2,
                           Done on_done = {});
    Anim animate_backdrop_in(QWidget* overlay, double target_alpha = 1.0, double duration = 0.26);
    Anim animate_backdrop_out(QWidget* overlay, double duration = 0.18, Done on_done = {});
    // Brings items in one after another; answers the last item's tween (the
    // one that ends last), or nothing when no item is left.
    Anim stagger_in(const std::vector<QPointer<QWidget>>& items, double delay_step = 0.05, double item_duration = 0.26,
                    double start_delay = 0.0);
    Anim pulse(QWidget* item, double scale_amount = 1.15, double duration = 0.32);
    Anim pulse_loop(QWidget* item, double low = 0.75, double high = 1.0, double duration = 0.9);
    Anim shake(QWidget* item, double amount = 6.0, double duration = 0.32);
    Anim animate_number(QLabel* label, double from, double to, double duration = 0.5, const QString& prefix = {},
                        const QString& suffix = {}, int decimals = 0);
    // Moves (and, with a target width of 0 or more, resizes) the control itself.
    Anim slide_indicator(QWidget* control, QPointF target_position, QSizeF target_size = QSizeF(-1, -1),
                         double duration = 0.24);
    Anim toast_in(QWidget* control, double duration = 0.36);
    Anim toast_out(QWidget* control, double duration = 0.24, Done on_done = {});
    Anim animate_value(QAbstractSlider* range, double value, double duration = 0.3);
    Anim animate_value(QProgressBar* range, double value, double duration = 0.3);
    Anim spin_once(QWidget* item, double duration = 0.4);

    Engine& engine() { return engine_; }
    Clock clock() const { return clock_; }

private:
    friend class GlassState;
    Anim start(QWidget* owner, const std::function<void(Tween&)>& build);
    // Runs fn on real time after `seconds` when the item is on a shown window
    // at the call; the timer goes with the item.
    void after_real(QWidget* item, double seconds, Done fn);
    void feedback(QWidget* control, double to, double duration, QEasingCurve::Type curve);

    Engine& engine_;
    UISound* sound_;
    Clock clock_;
};
