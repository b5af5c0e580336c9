#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "world/CellHandle.h"
#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/StructuresRoot.h"

class CountriesRoot;
class CustomEventPopup;
class Country;
class GameManager;
class PlayerMode;
class EndingVoice;
class FrameHandle;
class EndingOverlay;
class EventBanner;
class HistoryChartsPanel;
class ReplayView;
class VideoExportDialog;
class HudRow;
class Timer;
class WorldResetOverlay;
class PauseMenu;
class QFrame;
class QImage;
class OverviewMap;
class ChronicleList;
class QPushButton;
class RightPanel;
class SceneManager;
class Portal;
class Services;
class UiServices;
class WorldView;
class CountryDetailPanel;
class DiplomacyPanel;
class EditHistory;
class Notice;
class ShortcutHelp;
class Shortcuts;
class TimeControlBar;

// The editor's tools, as the palette picks them.
enum class ToolMode { Place, Erase, Grass, GrassRemove, NetherPortal, EndPortal, Piglin };

// The world screen: shows the world, turns the mouse into camera moves and
// clicks, and each click into at most one world operation by a fixed order
// of precedence. It keeps only the editing state (tool, faction, brush) and
// the input state; the world itself lives in the global services.
//
// The world view under everything takes no input, so every click no panel
// or button has taken lands here.
class Main : public QWidget {
    Q_OBJECT
public:
    static constexpr double PAN_MOVE_THRESHOLD = 16.0;
    static constexpr double DOUBLE_CLICK_TIME = 0.32;
    static constexpr double CAMERA_ZOOM_MIN = 0.35;
    static constexpr double CAMERA_ZOOM_MAX = 3.0;
    static constexpr double CAMERA_PAN_STEP = 160.0;
    static constexpr double CAMERA_PAD = 240.0;

    Main(Services& services, UiServices& ui, SceneManager& scenes, QWidget* parent = nullptr);
    ~Main() override;

    // --- editing and input state ---
    ToolMode current_mode = ToolMode::Place;
    Faction selected_faction = Faction::Diamond;
    int brush_size = 1;
    QPointF _left_press_pos;
    bool _left_is_panning = false;
    bool dragging = false;
    QPointF drag_start_screen;
    QPointF cam_start_pos;
    double _last_click_time = -10.0;
    GridPos _last_click_cell{-9999, -9999};

    // --- operations ---
    void _handle_click(QPointF world_pos);
    void _zoom_camera(double factor);
    void _zoom_camera_at(double factor, QPointF screen_point);
    void _pan_camera(QPointF direction);
    void _setup_camera_limits();
    // The brush square around c in brush order; the first form keeps land only.
    std::vector<GridPos> _brush_cells(GridPos c) const;
    std::vector<GridPos> _brush_cells_raw(GridPos c) const;

    WorldView* world_view() const { return view_; }
    RightPanel* right_panel() const { return palette_; }
    CountriesRoot* countries_root() const { return countries_root_; }
    StructuresRoot* structures_root() const { return structures_root_; }
    QFrame* camera_buttons() const { return camera_card_; }
    CountryDetailPanel* detail_panel() const { return detail_panel_; }
    DiplomacyPanel* diplomacy_panel() const { return diplomacy_panel_; }
    QPushButton* pause_button() const { return pause_button_; }
    PauseMenu* pause_menu() const { return pause_menu_; }
    HistoryChartsPanel* charts_panel() const { return charts_; }
    ReplayView* replay_view() const { return replay_; }
    VideoExportDialog* export_dialog() const { return export_dialog_; }
    // The interface layer: panels and badges sit here, over the world.
    QWidget* ui_layer() { return this; }

    // Portals, travel and piglins
    // A portal transition is running; clicks on portals wait for its end.
    bool _switching_dimension = false;
    // Shows what belongs to the dimension in view (after a switch or a reset).
    void _refresh_dimension_view();
    // Goes to another dimension behind the portal's tint; `then` runs once
    // the view is there.
    void _switch_dimension_to(int target, std::function<void()> then = {});
    // The map of the three dimensions: a click looks at that square.
    OverviewMap* overview() const { return overview_; }
    void _look_at(int dim, QPointF world);
    void _clear_portals();
    // The detail panel's requests to move a nation to the other dimension.
    void _on_teleport_requested(int nation_id);
    void _on_teleport_end_requested(int nation_id);

    // HUD row, rain tint and dimension badge
    HudRow* _top_left_row = nullptr;
    QWidget* _rain_overlay = nullptr;
    void _set_dimension_badge();

    // Play mode
    // The next click on a nation chooses the nation to command.
    bool _picking_play_nation = false;
    // The enemy cell clicked last, aimed at by the skill requests.
    CellHandle _last_enemy_target;
    bool _attack_armed = false;
    void _on_play_mode_changed(bool active, int nation_id);

    // Endings and the world reset
    WorldResetOverlay* reset_overlay() const { return reset_overlay_; }
    EndingOverlay* ending_overlay() const { return ending_overlay_; }
    void _on_reset_world_requested();
    // Empties the world behind the cover and starts the next cycle.
    void _reset_world_step();
    void _on_lapis_redstone_ending();
    // The ending's music voice; empty means the media player (tests record).
    std::function<std::unique_ptr<EndingVoice>()> ending_voices;

    // Custom events
    // Waits the delay on the speed bar's clock, then shows the popup.
    void _on_custom_event_requested(const QString& title, const QString& caption, const QImage& image,
                                    const QString& video, double delay);
    CustomEventPopup* _show_custom_event(const QString& title, const QString& caption, const QImage& image,
                                         const QString& video);
    std::size_t pending_custom_events() const { return custom_event_timers_.size(); }
    // The open popups, lowest first.
    std::vector<CustomEventPopup*> custom_event_popups() const;
    // Plays an event's video; empty means the media player (tests record).
    std::function<QWidget*(const QString& path, QWidget* parent)> custom_event_videos;

    // Keys
    Shortcuts* shortcuts() const { return shortcuts_; }
    // The undo and redo of edits; empty again after a reset and in play mode.
    EditHistory* edit_history() const { return history_; }
    ShortcutHelp* help_overlay() const { return help_; }
    Notice* notice() const { return notice_; }
    TimeControlBar* speed_bar() const { return speed_bar_; }
    // A panel that wants the keys for itself is open over the world.
    bool dialog_open() const;
    void quick_save();
    // Slot 1, or the autosave's.
    void quick_load(int slot);
    // Saves the window as a PNG file in the pictures folder and says where.
    void take_screenshot();
    // Where screenshots go; empty means the user's pictures folder (tests redirect it).
    std::function<QString()> pictures_folder;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connect_palette();
    void build_pause_button();
    void build_camera_buttons();
    void build_hud();
    void build_reset_overlay();
    void connect_endings();
    void connect_custom_events();
    void connect_play_mode();
    void build_shortcuts();
    void build_edit_history();
    // Edits in play mode belong to the game, not to the editor's history.
    bool recording_edits() const;
    void bind_tool_keys();
    void bind_play_keys();
    // The next (or previous) faction of the list, or of one group of it.
    void step_faction(int step, const QString& group = QString());
    void step_speed(int step);
    void press_if_usable(QPushButton* button);
    // A palette request that strikes the enemy cell clicked last.
    void _skill_request(bool (PlayerMode::*order)(Country*), const QString& refused);
    // Water or lava: while picking, the click is the pick's, on empty land only.
    bool _try_place_pick(GridPos c, bool picking, bool (PlayerMode::*place)(GridPos), const QString& occupied);
    void leave_ending();
    void left_down(QPointF pos);
    void right_button(bool down, QPointF pos);

    // Rules of the click that later features fill in; each answers whether
    // it took the click.
    bool _try_enter_portal(GridPos c);
    void _enter_portal(const Portal& portal);
    void _place_nether_portal(GridPos c);
    void _place_end_portal(GridPos c);
    void _place_piglin(GridPos c);
    bool _try_play_mode_pick(GridPos c);
    bool _try_lapis_water(GridPos c);
    bool _try_coal_lava(GridPos c);
    void _handle_play_mode_click(GridPos c);
    void _open_detail_panel(int nation_id);
    // Restores the save slot chosen on the title screen, if any.
    void _restore_pending_save();
    // The autosave: counted on real play each frame, and once on the way out.
    void start_autosaves();
    void tick_autosave(double real_seconds);
    void autosave_on_leave();
    static QString autosave_failed();
    // This screen's world (its cells, structures and the view's pictures)
    // goes as soon as the screen is left, before the next screen builds its own.
    void release_world();

    Services& services_;
    UiServices& ui_;
    SceneManager& scenes_;
    std::unique_ptr<FrameHandle> autosave_frame_;
    bool left_ = false;
    WorldView* view_ = nullptr;
    RightPanel* palette_ = nullptr;
    CountriesRoot* countries_root_ = nullptr;
    StructuresRoot* structures_root_ = nullptr;
    QFrame* camera_card_ = nullptr;
    OverviewMap* overview_ = nullptr;
    ChronicleList* chronicle_list_ = nullptr;
    void build_chronicle_list();
    void _place_chronicle_list();
    void _toggle_chronicle_list();
    void build_overview();
    void _place_overview();
    DiplomacyPanel* diplomacy_panel_ = nullptr;
    CountryDetailPanel* detail_panel_ = nullptr;
    EventBanner* event_banner_ = nullptr;
    HistoryChartsPanel* charts_ = nullptr;
    ReplayView* replay_ = nullptr;
    VideoExportDialog* export_dialog_ = nullptr;
    WorldResetOverlay* reset_overlay_ = nullptr;
    bool reset_subscribed_ = false;
    EndingOverlay* ending_overlay_ = nullptr;
    std::unique_ptr<Timer> ending_timer_;
    std::map<int, std::unique_ptr<Timer>> custom_event_timers_;
    int next_custom_event_ = 0;
    QPushButton* pause_button_ = nullptr;
    PauseMenu* pause_menu_ = nullptr;
    Shortcuts* shortcuts_ = nullptr;
    EditHistory* history_ = nullptr;
    ShortcutHelp* help_ = nullptr;
    Notice* notice_ = nullptr;
    TimeControlBar* speed_bar_ = nullptr;
    // The speed a stop by Space returns to.
    int resume_speed_ = 1;
    double wheel_accum_ = 0.0;
    bool shown_once_ = false;
};
