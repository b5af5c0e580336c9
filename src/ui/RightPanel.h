#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/LongPressDrag.h"
#include "ui/WidgetFx.h"
#include "world/Faction.h"

#include <memory>
#include <vector>

class CustomEventForm;
class Engine;
class FactionData;
class PlayModePanel;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class Services;
class Timer;
class Tween;
class UiServices;

// The tool palette on the right edge of the world screen: faction buttons,
// portal, piglin and terrain tools, the brush size and the world reset. It
// changes nothing in the world; it only announces what the user chose, and
// the world screen keeps it in step through select_faction_button.
//
// The palette covers the whole interface layer but takes the mouse only on
// its body and its collapse button; everywhere else the world underneath
// gets the click. It keeps working while the game is paused, so its timers
// and animations run on real time.
class RightPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double PANEL_WIDTH = 260.0;
    static constexpr int ICON_SIZE = 34;
    static constexpr double LONG_PRESS_TIME = 0.35;
    static constexpr double DRAG_CANCEL_DIST = 10.0;
    // How far the body slides away when the palette collapses.
    static constexpr double SLIDE_DISTANCE = PANEL_WIDTH + 40.0;

    RightPanel(const FactionData& factions, UiServices& ui, Engine& engine, QWidget* parent = nullptr);
    ~RightPanel() override;

    // Shows the faction's button pressed without announcing anything; an
    // id outside the list does nothing.
    void select_faction_button(Faction faction);
    // Collapses or expands with the slide and the arrow's turn.
    void apply_collapsed(bool value);
    // Builds the play-mode panel into its section; what it asks for comes
    // out as the palette's own notifications.
    void attach_play_mode(Services& services);
    // Swaps the sandbox tools for the commanded nation's panel and back;
    // both do nothing before attach_play_mode.
    void set_play_mode_ui(bool active, const QString& nation_name);
    void set_picking_hint(bool picking);
    PlayModePanel* play_panel() const { return play_panel_; }

    bool collapsed() const { return collapsed_; }
    double body_rest_x() const { return body_rest_x_; }
    bool grip_dragging() const { return grip_drag_ && grip_drag_->dragging(); }
    QWidget* body() const { return body_; }
    QWidget* grip() const { return grip_; }
    QPushButton* collapse_button() const { return collapse_button_; }
    QButtonGroup* button_group() const { return button_group_; }
    const std::vector<QPushButton*>& faction_buttons() const { return faction_buttons_; }
    const std::vector<QLabel*>& group_titles() const { return group_titles_; }
    int faction_list_separators() const { return faction_separators_; }
    QSlider* brush_slider() const { return brush_slider_; }
    QLabel* brush_label() const { return brush_label_; }
    // The section the play-mode panel fills in, and the custom-event form's.
    QWidget* play_section() const { return play_section_; }
    QWidget* sandbox_section() const { return sandbox_section_; }
    QWidget* custom_event_section() const { return custom_event_section_; }
    CustomEventForm* custom_event_form() const { return custom_event_form_; }
    QPushButton* tool_button(const QString& name) const;
    QPushButton* undo_button() const { return undo_button_; }
    QPushButton* redo_button() const { return redo_button_; }
    void set_undo_state(bool can_undo, bool can_redo);

signals:
    void faction_selected(Faction faction);
    void erase_mode_selected();
    void grass_mode_selected();
    void grass_remove_mode_selected();
    void portal_mode_selected();
    void end_portal_mode_selected();
    void clear_portals_requested();
    void piglin_mode_selected();
    void piglin_mode_deselected();
    void panel_collapsed_changed(bool collapsed);
    void brush_size_changed(int size);
    void reset_world_requested();
    void undo_requested();
    void redo_requested();
    void play_mode_pick_requested();
    void play_mode_exit_requested();
    void skill_attack_requested();
    void piglin_command_requested();
    void sculk_shrieker_requested();
    void sculk_catalyst_requested();
    void attack_mode_toggled(bool active);
    // image: null when none; video: a file path, empty when none.
    void custom_event_requested(const QString& title, const QString& caption, const QImage& image, const QString& video,
                                double delay);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build_body();
    QWidget* build_faction_list();
    // The texts are sources (QT_TR_NOOP), so they follow a switch of language.
    QPushButton* add_tool_toggle(QWidget* parent, const QString& name, const char* text, const QString& icon_path,
                                 void (RightPanel::*signal)());
    QLabel* add_hint(QWidget* parent, const char* text);
    QPushButton* add_plain_button(QWidget* parent, const QString& name, const char* text);
    void show_brush_size(int side);
    QIcon icon_for(const QString& path) const;
    void place_body();
    // Moves the body's rest back inside the window (after a drop or a resize).
    void keep_body_inside();
    void update_mask();
    void on_grip_drag_started();
    void on_grip_dropped();

    const FactionData& factions_;
    UiServices& ui_;
    Engine& engine_;

    QWidget* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* grip_ = nullptr;
    QWidget* play_section_ = nullptr;
    QWidget* sandbox_section_ = nullptr;
    QWidget* custom_event_section_ = nullptr;
    CustomEventForm* custom_event_form_ = nullptr;
    PlayModePanel* play_panel_ = nullptr;
    QPushButton* collapse_button_ = nullptr;
    QButtonGroup* button_group_ = nullptr;
    std::vector<QPushButton*> faction_buttons_;
    std::vector<QLabel*> group_titles_;
    int faction_separators_ = 0;
    QSlider* brush_slider_ = nullptr;
    QPushButton* undo_button_ = nullptr;
    QPushButton* redo_button_ = nullptr;
    QLabel* brush_label_ = nullptr;

    bool collapsed_ = false;
    double body_rest_x_ = 0.0;
    double body_y_ = 44.0;
    int laid_out_width_ = 0;
    double slide_offset_ = 0.0;  // how far the body stands right of its rest

    LongPressDrag* grip_drag_ = nullptr;

    std::shared_ptr<Tween> collapse_anim_;
    std::shared_ptr<Tween> arrow_anim_;
    std::shared_ptr<Tween> grip_anim_;
    WidgetFx::ShadowCache body_shadow_;
};
