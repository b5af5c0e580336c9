#include "screens/Main.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "engine/Timer.h"
#include "screens/BenchStage.h"
#include "ui/CountryDetailPanel.h"
#include "ui/DiplomacyPanel.h"
#include "ui/EditHistory.h"
#include "ui/EndingOverlay.h"
#include "ui/EventBanner.h"
#include "ui/GlassUI.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/Notice.h"
#include "ui/PauseMenu.h"
#include "ui/ReplayView.h"
#include "ui/RightPanel.h"
#include "ui/SceneManager.h"
#include "ui/SceneTransition.h"
#include "ui/ShortcutHelp.h"
#include "ui/TimeControlBar.h"
#include "ui/Tooltips.h"
#include "ui/UiServices.h"
#include "ui/VideoExportDialog.h"
#include "ui/WidgetFx.h"
#include "view/WorldResetOverlay.h"
#include "view/WorldView.h"
#include "world/Chronicle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/EndPortal.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/NetherPortal.h"
#include "world/NewWorld.h"
#include "world/Portal.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"
#include "world/StructuresRoot.h"

namespace {
// A glass card that paints its own box, shadow included, inside its own
// rectangle: its buttons' hover effects then never sit inside another effect.
class GlassCard : public QFrame {
public:
    explicit GlassCard(QWidget* parent) : QFrame(parent) {
        const QRectF inner(0, 0, 100, 100);
        const QRectF outer = WidgetFx::box_extent(inner, box_);
        margins_ = QMargins(static_cast<int>(inner.left() - outer.left()), static_cast<int>(inner.top() - outer.top()),
                            static_cast<int>(outer.right() - inner.right()),
                            static_cast<int>(outer.bottom() - inner.bottom()));
    }
    QMargins shadow_margins() const { return margins_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        WidgetFx::paint_box(&p, QRectF(rect().marginsRemoved(margins_)), box_, &cache_);
    }

private:
    StyleBox box_ = GlassUI::panel_stylebox(0.55, 14);
    QMargins margins_;
    WidgetFx::ShadowCache cache_;
};
}  // namespace

Main::Main(Services& services, UiServices& ui, SceneManager& scenes, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui), scenes_(scenes) {
    setObjectName("Main");
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    GridManager& grid = services_.grid();
    GameManager& game = services_.game();

    view_ = new WorldView(services_, this);
    view_->setGeometry(rect());
    // What the cells show goes to this screen's view from now on.
    services_.set_feedback(&view_->cells());

    // The world makes the containers of its cells and structures for this
    // screen's world, and keeps them while the screen lives.
    const Cells::WorldContainers world = game.cells().open_world();
    countries_root_ = world.cells;
    structures_root_ = world.structures;
    connect(&scenes_, &SceneManager::left, this, &Main::release_world);

    _restore_pending_save();
    // The title screen's quick start places its nations now that the cells
    // have a container; its land was checked there, so a refusal is rare.
    const QString refused =
        services_.new_world().run_pending_quick_start(game, grid, services_.factions().get_faction_count());
    if (!refused.isEmpty()) services_.log().warn(refused);

    // Centred on the land, read after any load.
    view_->camera().set_position(QPointF((grid.min_x() + grid.grid_width() / 2.0) * GridManager::CELL_SIZE,
                                         (grid.min_y() + grid.grid_height() / 2.0) * GridManager::CELL_SIZE));

    view_->grid_draw().request_redraw();
    view_->bedrock().request_redraw();

    _setup_camera_limits();
    connect(&grid, &GridManager::bounds_expanded, this, [this] { _setup_camera_limits(); });

    view_->set_brightness(services_.settings().brightness());
    connect(&services_.settings(), &Settings::brightness_changed, this, [this](double v) { view_->set_brightness(v); });

    palette_ = new RightPanel(services_.factions(), ui_, services_.engine(), this);
    connect_palette();
    connect_custom_events();
    palette_->select_faction_button(selected_faction);

    // The diplomacy editor, and the detail panel with its requests.
    diplomacy_panel_ = new DiplomacyPanel(services_, ui_, this);
    detail_panel_ = new CountryDetailPanel(services_, ui_, this);
    connect(detail_panel_, &CountryDetailPanel::remove_requested, this,
            [this](int nation_id) { services_.game().remove_nation(nation_id); });
    connect(detail_panel_, &CountryDetailPanel::teleport_requested, this, &Main::_on_teleport_requested);
    connect(detail_panel_, &CountryDetailPanel::teleport_end_requested, this, &Main::_on_teleport_end_requested);
    build_chronicle_list();

    // The pause button, the camera buttons, the HUD row with its badges.
    build_pause_button();
    build_camera_buttons();
    build_hud();
    build_overview();

    // Play mode, the ending and the reset.
    connect_play_mode();
    build_reset_overlay();
    connect_endings();

    // The banner and the speed bar attach themselves to the services; the
    // pause menu's layer comes last, above the world and all of its panels.
    event_banner_ = new EventBanner(game, ui_, this);
    connect(event_banner_, &EventBanner::history_requested, this, &Main::_toggle_chronicle_list);
    charts_ = new HistoryChartsPanel(services_.history(), services_.factions(), ui_, this);
    replay_ = new ReplayView(services_, ui_, this);
    // The replay shows its export button once someone answers it; the
    // dialog opens over the replay, as a child of it.
    export_dialog_ = new VideoExportDialog(services_, ui_, replay_);
    connect(replay_, &ReplayView::export_requested, export_dialog_, [this] {
        replay_->pause();
        export_dialog_->open(replay_->layout(), replay_->start_time(), replay_->end_time());
    });
    speed_bar_ = new TimeControlBar(services_.engine(), ui_, this);
    pause_menu_ = new PauseMenu(services_, ui_, scenes_, this);
    connect(pause_menu_, &PauseMenu::replay_requested, replay_, &ReplayView::open);
    notice_ = new Notice(services_.engine(), this);
    start_autosaves();
    help_ = new ShortcutHelp(this);
    build_edit_history();
    build_shortcuts();

    // Bottom up: the world, the reset cover in the world, the rain tint, then
    // every control.
    _rain_overlay->lower();
    reset_overlay_->lower();
    view_->lower();
    Tooltips::apply(this);
}

Main::~Main() {
    release_world();
}

void Main::release_world() {
    if (!countries_root_) return;
    // The cells die with this screen; their farewells must not reach a view
    // that is already half gone.
    services_.set_feedback(nullptr);
    services_.game().cells().close_world(countries_root_);
    countries_root_ = nullptr;
    structures_root_ = nullptr;
    view_->let_go();
    // The next world starts its records afresh (a new world's reset, a
    // load's); until then a large world's would stay resident on the title.
    services_.history().clear();
    services_.replay().clear();
    services_.chronicle().clear();
    // The cells' timers are gone: the scheduler gives back what they held,
    // now and again once this screen's own timers have gone with it.
    Scheduler& timers = services_.engine().scheduler();
    timers.trim();
    QTimer::singleShot(0, &services_.game(), [&timers] { timers.trim(); });
}

void Main::connect_palette() {
    RightPanel* p = palette_;
    connect(p, &RightPanel::faction_selected, this, [this](Faction faction) {
        selected_faction = faction;
        current_mode = ToolMode::Place;
    });
    connect(p, &RightPanel::erase_mode_selected, this, [this] { current_mode = ToolMode::Erase; });
    connect(p, &RightPanel::grass_mode_selected, this, [this] { current_mode = ToolMode::Grass; });
    connect(p, &RightPanel::grass_remove_mode_selected, this, [this] { current_mode = ToolMode::GrassRemove; });
    connect(p, &RightPanel::portal_mode_selected, this, [this] { current_mode = ToolMode::NetherPortal; });
    connect(p, &RightPanel::end_portal_mode_selected, this, [this] { current_mode = ToolMode::EndPortal; });
    connect(p, &RightPanel::piglin_mode_selected, this, [this] { current_mode = ToolMode::Piglin; });
    connect(p, &RightPanel::piglin_mode_deselected, this, [this] { current_mode = ToolMode::Place; });
    connect(p, &RightPanel::clear_portals_requested, this, [this] { _clear_portals(); });
    connect(p, &RightPanel::brush_size_changed, this, [this](int size) { brush_size = size; });
    // Play mode, custom events and the world reset subscribe when they arrive.
}

void Main::build_pause_button() {
    pause_button_ = new QPushButton(QStringLiteral("☰"), this);
    pause_button_->setObjectName("pause_button");
    pause_button_->setFixedSize(46, 46);
    pause_button_->setFocusPolicy(Qt::NoFocus);
    QFont f = pause_button_->font();
    f.setPixelSize(20);
    pause_button_->setFont(f);
    ui_.glass().style_button(pause_button_, 14);
    connect(pause_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        if (pause_menu_) pause_menu_->_open_pause();
    });
}

void Main::build_camera_buttons() {
    auto* card = new GlassCard(this);
    camera_card_ = card;
    camera_card_->setObjectName("camera_buttons");
    // Clicks between the buttons stay on the card.
    camera_card_->setAttribute(Qt::WA_NoMousePropagation);
    auto* col = new QVBoxLayout(camera_card_);
    col->setContentsMargins(card->shadow_margins() + QMargins(8, 8, 8, 8));
    col->setSpacing(6);
    struct ButtonDef {
        const char* name;
        QString text;
        int pixel_size;  // 0: the usual
        std::function<void()> act;
    };
    const std::vector<std::vector<ButtonDef>> rows = {
        // Plain plus and minus signs read small beside the arrows: drawn larger.
        {{"zoom_in_button", QStringLiteral("+"), 24, [this] { _zoom_camera(1.25); }},
         {"zoom_out_button", QStringLiteral("\u2212"), 24, [this] { _zoom_camera(0.8); }}},
        {{"pan_left_button", QStringLiteral("◀"), 0, [this] { _pan_camera(QPointF(-1, 0)); }},
         {"pan_right_button", QStringLiteral("▶"), 0, [this] { _pan_camera(QPointF(1, 0)); }}},
    };
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        for (const ButtonDef& s : row) {
            auto* b = new QPushButton(s.text, camera_card_);
            b->setObjectName(s.name);
            b->setFixedSize(40, 40);
            b->setFocusPolicy(Qt::NoFocus);
            if (s.pixel_size > 0) {
                QFont f = b->font();
                f.setPixelSize(s.pixel_size);
                b->setFont(f);
            }
            ui_.glass().style_button(b, 10);
            connect(b, &QPushButton::clicked, this, [this, act = s.act] {
                ui_.sound().play_click();
                act();
            });
            line->addWidget(b);
        }
        col->addLayout(line);
    }
    camera_card_->adjustSize();
}

void Main::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
    view_->camera().set_zoom_min(
        std::min(CAMERA_ZOOM_MIN, Camera::zoom_to_fit(view_->bedrock().get_outer_bounds(), size())));
    if (palette_) palette_->setGeometry(rect());
    for (QWidget* layer :
         {static_cast<QWidget*>(reset_overlay_), _rain_overlay, static_cast<QWidget*>(ending_overlay_)})
        if (layer) layer->setGeometry(rect());
    // Left of the palette, whose top edge would run under it in the corner.
    if (pause_button_) pause_button_->move(width() - pause_button_->width() - 286, 12);
    if (camera_card_) {
        // The card's box sits 16 pixels from the corner; its shadow reaches past that.
        const QMargins m = static_cast<GlassCard*>(camera_card_)->shadow_margins();
        camera_card_->move(16 - m.left(), height() - camera_card_->height() + m.bottom() - 16);
        // The diplomacy editor above it ends a gap short of the card's box.
        if (diplomacy_panel_) diplomacy_panel_->set_bottom_reserve(height() - (camera_card_->y() + m.top()) + 10);
    }
    _place_overview();
    _place_chronicle_list();
}

void Main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The screen is built before the window gives it its size; the limits
    // of start-up are taken again once that size is known.
    if (!shown_once_) {
        shown_once_ = true;
        _setup_camera_limits();
        // The world moves under the panels all the time; they are drawn from
        // pictures until they change themselves.
        WidgetFx::keep_pictures(this, {view_, _rain_overlay, reset_overlay_});
        stage_world_for_bench(*this, services_);
    }
}

// --- camera -----------------------------------------------------------------

void Main::_zoom_camera(double factor) {
    Camera& cam = view_->camera();
    cam.set_zoom(std::clamp(cam.zoom() * factor, cam.zoom_min(), CAMERA_ZOOM_MAX));
    view_->update();
}

void Main::_zoom_camera_at(double factor, QPointF screen_point) {
    // The world point under the pointer stays under it: the centre moves by
    // what the zoom would have slid that point.
    Camera& cam = view_->camera();
    const QPointF before = cam.screen_to_world(screen_point);
    _zoom_camera(factor);
    cam.set_position(cam.position() + before - cam.screen_to_world(screen_point));
    view_->update();
}

void Main::_pan_camera(QPointF direction) {
    Camera& cam = view_->camera();
    cam.set_position(cam.position() + direction * CAMERA_PAN_STEP / cam.zoom());
    view_->update();
}

void Main::_setup_camera_limits() {
    const QRectF b = view_->bedrock().get_outer_bounds();
    const QSizeF vp = size();
    const double pad_x = std::max(CAMERA_PAD, 0.65 * vp.width() + CAMERA_PAD);
    const double pad_y = std::max(CAMERA_PAD, 0.65 * vp.height() + CAMERA_PAD);
    view_->camera().set_limits(std::trunc(b.left() - pad_x), std::trunc(b.top() - pad_y), std::trunc(b.right() + pad_x),
                               std::trunc(b.bottom() + pad_y));
    // Zoomed out as far as it goes, the whole land and its ring fit the
    // window, however large the land is.
    view_->camera().set_zoom_min(std::min(CAMERA_ZOOM_MIN, Camera::zoom_to_fit(b, vp)));
}

// --- input ------------------------------------------------------------------

void Main::left_down(QPointF pos) {
    _left_press_pos = pos;
    _left_is_panning = false;
    drag_start_screen = pos;
    cam_start_pos = view_->camera().position();
}

void Main::right_button(bool down, QPointF pos) {
    dragging = down;
    drag_start_screen = pos;
    cam_start_pos = view_->camera().position();
}

void Main::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        left_down(event->position());
    else if (event->button() == Qt::RightButton)
        right_button(true, event->position());
    event->accept();
}

void Main::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a quick pair; the double click itself is judged by
    // the click rules on the game's own clock.
    mousePressEvent(event);
}

void Main::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (!_left_is_panning) _handle_click(view_->screen_to_world(event->position()));
        _left_is_panning = false;
    } else if (event->button() == Qt::RightButton) {
        right_button(false, event->position());
    }
    event->accept();
}

void Main::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    Camera& cam = view_->camera();
    if (dragging) {
        cam.set_position(cam_start_pos - (p - drag_start_screen) / cam.zoom());
    } else if (event->buttons() & Qt::LeftButton) {
        const QPointF d = p - _left_press_pos;
        if (!_left_is_panning && std::hypot(d.x(), d.y()) > PAN_MOVE_THRESHOLD) _left_is_panning = true;
        if (_left_is_panning) cam.set_position(cam_start_pos - (p - drag_start_screen) / cam.zoom());
    }
    view_->update();
    event->accept();
}

void Main::wheelEvent(QWheelEvent* event) {
    // One step per notch; fine-grained wheels and trackpads add up to notches.
    wheel_accum_ += event->angleDelta().y();
    double factor = 1.0;
    while (wheel_accum_ >= 120.0) {
        factor *= 1.1;
        wheel_accum_ -= 120.0;
    }
    while (wheel_accum_ <= -120.0) {
        factor *= 0.9;
        wheel_accum_ += 120.0;
    }
    if (factor != 1.0) _zoom_camera_at(factor, event->position());
    event->accept();
}

bool Main::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            _zoom_camera(1.0 + g->value());
            return true;
        }
    }
    return QWidget::event(event);
}

// --- brush ------------------------------------------------------------------

std::vector<GridPos> Main::_brush_cells_raw(GridPos c) const {
    const int size = std::max(1, brush_size);
    const int offset = size / 2;
    std::vector<GridPos> out;
    out.reserve(static_cast<std::size_t>(size * size));
    for (int dx = 0; dx < size; ++dx)
        for (int dy = 0; dy < size; ++dy) out.emplace_back(c.x + dx - offset, c.y + dy - offset);
    return out;
}

std::vector<GridPos> Main::_brush_cells(GridPos c) const {
    std::vector<GridPos> out;
    for (const GridPos& p : _brush_cells_raw(c))
        if (services_.grid().is_valid_cell(p)) out.push_back(p);
    return out;
}

// --- clicks -----------------------------------------------------------------

void Main::_handle_click(QPointF world_pos) {
    GridManager& grid = services_.grid();
    GameManager& game = services_.game();
    const GridPos c = GridManager::world_to_grid(world_pos);

    // Portals and piglins.
    if (current_mode != ToolMode::NetherPortal && current_mode != ToolMode::EndPortal && _try_enter_portal(c)) return;
    if (current_mode == ToolMode::NetherPortal) return _place_nether_portal(c);
    if (current_mode == ToolMode::EndPortal) return _place_end_portal(c);
    if (current_mode == ToolMode::Piglin) return _place_piglin(c);

    // Grass reaches beyond the land.
    if (current_mode == ToolMode::Grass) {
        const EditHistory::Squares before = history_->capture(_brush_cells_raw(c));
        std::vector<GridPos> new_land;
        for (const GridPos& p : _brush_cells_raw(c)) {
            if (!grid.is_valid_cell(p))
                new_land.push_back(p);
            else if (!grid.is_cell_empty(p))
                game.cells().erase_cell(p);
        }
        if (!new_land.empty()) grid.expand_cells(new_land);
        if (recording_edits()) history_->push_squares(tr("草方块"), before);
        return;
    }

    if (!grid.is_valid_cell(c)) return;

    // Play-mode picks.
    if (_try_play_mode_pick(c)) return;
    if (_try_lapis_water(c)) return;
    if (_try_coal_lava(c)) return;

    // The double click, on the wall clock.
    const double now = static_cast<double>(services_.engine().wall_clock_ms()) / 1000.0;
    // Whole milliseconds apart, compared without the rounding noise of a
    // difference of two large seconds values.
    const bool double_click =
        std::llround((now - _last_click_time) * 1000.0) <= std::llround(DOUBLE_CLICK_TIME * 1000.0) &&
        c == _last_click_cell;
    _last_click_time = now;
    _last_click_cell = c;
    if (double_click && !grid.is_cell_empty(c)) {
        Country* cell = grid.get_cell(c);
        if (cell && !cell->is_resource() && detail_panel_)
            detail_panel_->show_square(cell->nation_id(), cell->dimension(), c);
        return;
    }

    if (game.player().active()) {
        _handle_play_mode_click(c);
        return;
    }

    // The tool: one click of the brush is one step of the history.
    const EditHistory::Squares before = history_->capture(_brush_cells(c));
    if (current_mode == ToolMode::Place) {
        int placed = 0;
        for (const GridPos& p : _brush_cells(c))
            if (grid.is_cell_empty(p) && game.place_new_country_at(p, selected_faction)) ++placed;
        if (placed == 0) {
            if (Country* cell = grid.get_cell(c)) {
                const FactionRecord& rec = services_.factions().get_faction(cell->faction());
                const QString name = rec.name.isEmpty() ? QStringLiteral("?") : rec.name;
                services_.log().info(tr("点击了国家 | 阵营:%1 国家编号:%2 人口:%3")
                                         .arg(name)
                                         .arg(cell->nation_id())
                                         .arg(static_cast<long long>(cell->population())));
            }
        }
    } else if (current_mode == ToolMode::Erase) {
        for (const GridPos& p : _brush_cells(c))
            if (!grid.is_cell_empty(p)) game.cells().erase_cell(p);
    } else if (current_mode == ToolMode::GrassRemove) {
        bool blocked = false;
        for (const GridPos& p : _brush_cells(c)) {
            if (!grid.is_cell_empty(p))
                blocked = true;
            else
                grid.remove_single_cell(p.x, p.y);
        }
        if (blocked) services_.log().info(tr("[消除草方块] 有格子上还有国家占着,先用草方块工具把它清空再消除"));
    }
    if (recording_edits()) {
        const QString text = current_mode == ToolMode::Place   ? tr("放置国家")
                             : current_mode == ToolMode::Erase ? tr("擦除")
                                                               : tr("消除草方块");
        history_->push_squares(text, before);
    }
}

// --- rules that arrive with later features --------------------------------

void Main::_open_detail_panel(int nation_id) {
    if (detail_panel_) detail_panel_->show_nation(nation_id);
}
void Main::_restore_pending_save() {
    // Before the camera is placed, so it centres on the loaded land.
    services_.save_manager().load_pending();
}

// --- portals, travel and piglins ---------------------------------------------

namespace {
// Where a nation or the player goes, as the end of a sentence says it.
QString dimension_name(int dim) {
    if (dim == GridManager::DIM_NETHER) return Main::tr("地狱");
    if (dim == GridManager::DIM_END) return Main::tr("末地");
    return Main::tr("主世界");
}
}  // namespace

bool Main::_try_enter_portal(GridPos c) {
    GridManager& grid = services_.grid();
    const auto* portal = qobject_cast<const Portal*>(grid.get_structure(c.x, c.y));
    // Frame cells are walls, not doors.
    if (!portal || !portal->is_live() || portal->dimension() != grid.current_dimension() || !portal->is_inner_cell(c))
        return false;
    _enter_portal(*portal);
    return true;
}

void Main::_enter_portal(const Portal& portal) {
    if (_switching_dimension) return;
    GridManager& grid = services_.grid();
    const int target = portal.target_dimension(grid.current_dimension());
    services_.log().info(tr("[传送门] 玩家踏入传送门,准备传送到%1").arg(dimension_name(target)));
    _switch_dimension_to(target);
}

void Main::_switch_dimension_to(int target, std::function<void()> then) {
    if (_switching_dimension) return;
    _switching_dimension = true;
    auto go = [this, target, then] {
        services_.grid().switch_dimension(target);
        _refresh_dimension_view();
        if (then) then();
    };
    SceneTransition& fade = ui_.transition();
    // Without a window to cover there is nothing to fade: the view goes at once.
    if (!fade.cover()) {
        go();
        _switching_dimension = false;
        return;
    }
    // The switch happens while the tint covers the screen.
    const QColor tint = target == GridManager::DIM_NETHER ? QColor::fromRgbF(0.08f, 0.0f, 0.14f)
                        : target == GridManager::DIM_END  ? QColor::fromRgbF(0.01f, 0.01f, 0.03f)
                                                          : QColor(Qt::black);
    QPointer<Main> self(this);
    fade.play_transition(go, 0.4, tint, [self] {
        if (self) self->_switching_dimension = false;
    });
}

void Main::_refresh_dimension_view() {
    // Cells, portals and piglins are drawn for the dimension in view only.
    view_->ground().request_redraw();
    view_->bedrock().request_redraw();
    view_->grid_draw().request_redraw();
    _setup_camera_limits();
    view_->update();
    _set_dimension_badge();
}

namespace {
// The squares of a footprint that are no land yet, in each dimension the pair stands in.
std::map<int, std::vector<GridPos>> void_under(const GridManager& grid, GridPos top_left, int w, int h, int partner) {
    std::map<int, std::vector<GridPos>> out;
    for (int dim : {static_cast<int>(GridManager::DIM_OVERWORLD), partner})
        for (int gx = 0; gx < w; ++gx)
            for (int gy = 0; gy < h; ++gy) {
                const GridPos p = top_left + GridPos(gx, gy);
                if (!grid.is_valid_cell_in_dim(dim, p.x, p.y)) out[dim].push_back(p);
            }
    return out;
}
}  // namespace

void Main::_place_nether_portal(GridPos c) {
    const auto pairs = history_->portal_pairs();
    const auto void_before =
        void_under(services_.grid(), c, NetherPortal::WIDTH, NetherPortal::HEIGHT, GridManager::DIM_NETHER);
    const bool placed = !services_.grid().spawn_portal_pair(c, structures_root_).empty();
    if (placed && recording_edits()) history_->push_portals(tr("地狱传送门"), pairs, void_before);
    if (placed)
        services_.log().info(tr("[地狱] 在%1 放置了一个%2×%3的地狱传送门,已在主世界与地狱两侧同步开通")
                                 .arg(c.to_string())
                                 .arg(NetherPortal::WIDTH)
                                 .arg(NetherPortal::HEIGHT));
    else
        services_.log().info(tr("[地狱] 传送门放不下:范围内有别的国家或结构挡着"));
}

void Main::_place_end_portal(GridPos c) {
    const auto pairs = history_->portal_pairs();
    const auto void_before = void_under(services_.grid(), c, EndPortal::WIDTH, EndPortal::HEIGHT, GridManager::DIM_END);
    const bool placed = !services_.grid().spawn_end_portal_pair(c, structures_root_).empty();
    if (placed && recording_edits()) history_->push_portals(tr("末地传送门"), pairs, void_before);
    if (placed)
        services_.log().info(tr("[末地] 在%1 放置了一个%2×%3的末地传送门,已在主世界与末地两侧同步开通")
                                 .arg(c.to_string())
                                 .arg(EndPortal::WIDTH)
                                 .arg(EndPortal::HEIGHT));
    else
        services_.log().info(tr("[末地] 传送门放不下:范围内有别的国家或结构挡着"));
}

void Main::_place_piglin(GridPos c) {
    if (services_.game().player().place_piglin(c, structures_root_) && recording_edits()) history_->push_piglin(c);
}

void Main::_clear_portals() {
    if (current_mode == ToolMode::NetherPortal || current_mode == ToolMode::EndPortal) current_mode = ToolMode::Place;
    const auto pairs = history_->portal_pairs();
    const int n = services_.grid().clear_all_portals();
    if (n > 0 && recording_edits()) history_->push_portals(tr("清除所有传送门"), pairs);
    if (n > 0) {
        services_.events().publish(WorldEvent::portals_cleared(n));
        emit services_.game().portals_cleared(n);
    } else {
        services_.log().info(tr("[传送门] 当前地图上没有任何传送门,无需清除"));
    }
    view_->update();
}

void Main::_on_teleport_requested(int nation_id) {
    const int from = services_.grid().current_dimension();
    const int to = from == GridManager::DIM_OVERWORLD ? GridManager::DIM_NETHER : GridManager::DIM_OVERWORLD;
    const int m = services_.game().travel().teleport_nation_cells(nation_id, from, to);
    if (m > 0)
        services_.log().info(
            tr("[地狱] 国家%1 通过传送门,有%n格领土去往了%2", nullptr, m).arg(nation_id).arg(dimension_name(to)));
    else
        services_.log().info(tr("[地狱] 传送失败:目标位置都被占满了,或者这个国家在当前维度没有领土"));
}

void Main::_on_teleport_end_requested(int nation_id) {
    const int from = services_.grid().current_dimension();
    const int to = from == GridManager::DIM_OVERWORLD ? GridManager::DIM_END : GridManager::DIM_OVERWORLD;
    const int m = services_.game().travel().teleport_nation_cells(nation_id, from, to);
    if (m > 0)
        services_.log().info(
            tr("[末地] 国家%1 通过传送门,有%n格领土去往了%2", nullptr, m).arg(nation_id).arg(dimension_name(to)));
    else
        services_.log().info(
            tr("[末地] 传送失败:目标位置都被占满了、这个国家在当前维度没有领土,"
               "或者这个国家的领土没有靠近任何一个末地传送门"));
}
