/*
 * Turns keyboard commands into actions on the world screen. Many bindings end in press_if_usable,
 * which clicks the real button, so a key obeys the same enabled and shown state as the mouse;
 * others call the speed bar, the camera, the edit history or the save manager directly.
 * build_shortcuts makes the Shortcuts object and then lets bind_tool_keys and bind_play_keys add
 * to it. The edit history is wired separately and feeds the palette's undo and redo state, while
 * saving, loading and screenshots report through the notice.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>

#include "screens/Main.h"
#include "ui/CountryDetailPanel.h"
#include "ui/CustomEventPopup.h"
#include "ui/DiplomacyPanel.h"
#include "ui/EditHistory.h"
#include "ui/EndingOverlay.h"
#include "ui/EventBanner.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/Notice.h"
#include "ui/PauseMenu.h"
#include "ui/PlayModePanel.h"
#include "ui/ReplayView.h"
#include "ui/RightPanel.h"
#include "ui/SceneManager.h"
#include "ui/ShortcutHelp.h"
#include "ui/Shortcuts.h"
#include "ui/TimeControlBar.h"
#include "view/WorldResetOverlay.h"
#include "view/WorldView.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Portal.h"
#include "world/SaveManager.h"
#include "world/Services.h"

// Handed to Shortcuts as a callback, so it answers for the moment it is asked. Each panel pointer
// is tested first, which lets it run while a panel is absent. A custom event popup that is already
// closing does not count.
bool Main::dialog_open() const {
    return (pause_menu_ && pause_menu_->is_open()) || (detail_panel_ && detail_panel_->is_open()) ||
           !custom_event_popups().empty() || (ending_overlay_ && ending_overlay_->isVisible()) ||
           (reset_overlay_ && reset_overlay_->is_running()) || (help_ && help_->is_open()) ||
           (charts_ && charts_->is_open()) || (replay_ && replay_->is_open());
}

// True while no nation is commanded. build_edit_history asks this before it pushes a forced
// relation, so one forced in play mode leaves no undo step.
bool Main::recording_edits() const {
    return !services_.game().player().active();
}

// The palette, the diplomacy panel and structures_root_ must exist by now, because they are used
// right here; the notice and the view are only reached when a signal fires.
void Main::build_edit_history() {
    history_ = new EditHistory(services_, structures_root_, this);
    connect(history_, &EditHistory::refused, this, [this](const QString& line) {
        services_.log().info(line);
        notice_->show_text(line);
    });
    // Reads both flags from the history each time instead of using the bool that the stack's
    // signals carry, so one slot serves all three signals.
    auto show_state = [this] {
        palette_->set_undo_state(history_->can_undo(), history_->can_redo());
        view_->update();
    };
    connect(history_, &EditHistory::changed, this, show_state);
    connect(history_->stack(), &QUndoStack::canUndoChanged, this, show_state);
    connect(history_->stack(), &QUndoStack::canRedoChanged, this, show_state);
    connect(palette_, &RightPanel::undo_requested, this, [this] { history_->undo(); });
    connect(palette_, &RightPanel::redo_requested, this, [this] { history_->redo(); });
    connect(diplomacy_panel_, &DiplomacyPanel::relation_forced, this,
            [this](int a, int b, Relation before, Relation after) {
                if (recording_edits()) history_->push_relation(a, b, before, after);
            });
}

// The handlers capture this and look up their panels when a key is pressed, so a panel may be
// built after this call but must exist by the first press that uses it.
void Main::build_shortcuts() {
    shortcuts_ = new Shortcuts(this, [this] { return dialog_open(); });
    Shortcuts& k = *shortcuts_;
    k.bind(Command::Help, [this] { help_->toggle(); });
    k.bind(Command::QuickSave, [this] { quick_save(); });
    k.bind(Command::Undo, [this] { history_->undo(); });
    k.bind(Command::Redo, [this] { history_->redo(); });
    k.bind(Command::QuickLoad, [this] { quick_load(1); });
    k.bind(Command::QuickLoadAutosave, [this] { quick_load(SaveManager::AUTOSAVE_SLOT); });
    k.bind(Command::History, [this] { press_if_usable(event_banner_->history_button()); });
    k.bind(Command::DiplomacyEditor, [this] { press_if_usable(diplomacy_panel_->toggle_tab()); });
    k.bind(Command::CollapsePalette, [this] { press_if_usable(palette_->collapse_button()); });
    // Fullscreen is the window's key, bound by the app for every screen.
    k.bind(Command::Screenshot, [this] { take_screenshot(); });

    // Index 0 is the stop. From index 3 the first press stores 3 and selects 0, and the next press
    // selects 3 again.
    k.bind(Command::PauseResume, [this] {
        if (speed_bar_->selected() == 0) {
            speed_bar_->select(resume_speed_);
        } else {
            resume_speed_ = speed_bar_->selected();
            speed_bar_->select(0);
        }
    });
    // The numbers are positions on the speed bar, not factors: Speed4 selects position 3 and
    // Speed16 position 5.
    const std::pair<Command, int> speeds[] = {
        {Command::Speed1, 1}, {Command::Speed2, 2}, {Command::Speed4, 3}, {Command::Speed8, 4}, {Command::Speed16, 5}};
    for (auto [command, index] : speeds) k.bind(command, [this, index] { speed_bar_->select(index); });
    k.bind(Command::SpeedUp, [this] { step_speed(1); });
    k.bind(Command::SpeedDown, [this] { step_speed(-1); });

    k.bind(Command::ZoomIn, [this] { _zoom_camera(1.25); });
    k.bind(Command::ZoomOut, [this] { _zoom_camera(0.8); });
    k.bind(Command::PanLeft, [this] { _pan_camera(QPointF(-1, 0)); });
    k.bind(Command::PanRight, [this] { _pan_camera(QPointF(1, 0)); });
    k.bind(Command::PanUp, [this] { _pan_camera(QPointF(0, -1)); });
    k.bind(Command::PanDown, [this] { _pan_camera(QPointF(0, 1)); });
    k.bind(Command::Dimension, [this] {
        // Through the first live portal of the dimension in view, as a click on it would.
        GridManager& grid = services_.grid();
        // The return ends the handler at the first match, so the notice below shows only when this
        // dimension has no live portal.
        for (const Portal* p : grid.get_all_portal_nodes())
            if (p && p->is_live() && p->dimension() == grid.current_dimension()) return _enter_portal(*p);
        notice_->show_text(tr("这个维度还没有传送门,先放一座传送门再切换"));
    });
    bind_tool_keys();
    bind_play_keys();
}

void Main::bind_tool_keys() {
    Shortcuts& k = *shortcuts_;
    const std::pair<Command, const char*> groups[] = {{Command::GroupOre, "ore"},
                                                      {Command::GroupNether, "nether"},
                                                      {Command::GroupEnd, "end"},
                                                      {Command::GroupDeepDark, "deep_dark"}};
    for (auto [command, group] : groups)
        k.bind(command, [this, group = QString::fromLatin1(group)] { step_faction(1, group); });
    k.bind(Command::NextFaction, [this] { step_faction(1); });
    k.bind(Command::PreviousFaction, [this] { step_faction(-1); });
    const std::pair<Command, const char*> tools[] = {{Command::ToolErase, "erase_button"},
                                                     {Command::ToolGrass, "grass_button"},
                                                     {Command::ToolGrassRemove, "grass_remove_button"},
                                                     {Command::ToolPortal, "portal_button"},
                                                     {Command::ToolEndPortal, "end_portal_button"},
                                                     {Command::ClearPortals, "clear_portals_button"}};
    for (auto [command, name] : tools)
        k.bind(command, [this, name = QString::fromLatin1(name)] { press_if_usable(palette_->tool_button(name)); });
    // One key serves two controls: the play panel's toggle while a nation is commanded, otherwise
    // the palette's tool button.
    k.bind(Command::ToolPiglin, [this] {
        PlayModePanel* play = palette_->play_panel();
        press_if_usable(services_.game().player().active() && play
                            ? play->piglin_place_toggle()
                            : palette_->tool_button(QStringLiteral("piglin_button")));
    });
    // A hidden slider means the brush has no say, so the key is ignored. No range check is needed,
    // as QSlider holds the value within its own limits.
    auto brush = [this](int step) {
        QSlider* s = palette_->brush_slider();
        if (s->isVisibleTo(palette_->body())) s->setValue(s->value() + step);
    };
    k.bind(Command::BrushSmaller, [brush] { brush(-1); });
    k.bind(Command::BrushLarger, [brush] { brush(1); });
}

void Main::bind_play_keys() {
    Shortcuts& k = *shortcuts_;
    // The same key enters and leaves play mode, by pressing whichever button fits the current
    // state.
    k.bind(Command::PlayMode, [this] {
        if (PlayModePanel* play = palette_->play_panel())
            press_if_usable(services_.game().player().active() ? play->exit_button() : play->play_button());
    });
    k.bind(Command::AttackLock, [this] {
        if (PlayModePanel* play = palette_->play_panel()) press_if_usable(play->attack_lock());
    });
    k.bind(Command::SkillAttack, [this] {
        if (PlayModePanel* play = palette_->play_panel()) press_if_usable(play->skill_attack_button());
    });
    // The skills of the commanded faction, in the order the panel shows them.
    auto skill = [this](std::size_t n) {
        PlayModePanel* play = palette_->play_panel();
        if (!play || !services_.game().player().active()) return;
        std::vector<QPushButton*> shown;
        // Hidden buttons are dropped before counting, so the numbers follow what is on show: with
        // just lava and sharp showing, Skill1 presses lava, Skill2 sharp, and Skill3 does nothing.
        // A disabled button keeps its place, so the other skills do not change keys during a
        // cooldown.
        for (QPushButton* b :
             {play->water_button(), play->rain_button(), play->lava_button(), play->sharp_button(),
              play->protect_button(), play->volunteer_button(), play->crystal_button(), play->swift_sneak_button(),
              play->shrieker_button(), play->catalyst_button(), play->piglin_command_button()})
            if (b && b->isVisibleTo(palette_->body())) shown.push_back(b);
        if (n < shown.size()) press_if_usable(shown[n]);
    };
    k.bind(Command::Skill1, [skill] { skill(0); });
    k.bind(Command::Skill2, [skill] { skill(1); });
    k.bind(Command::Skill3, [skill] { skill(2); });
}

// Accepts null, so callers can pass on a lookup that found nothing. Going through click() runs the
// handlers connected to the button, which keeps key and mouse on one path.
void Main::press_if_usable(QPushButton* button) {
    if (!button || !button->isEnabled()) return;
    // A control of the palette counts while its section shows, even with the
    // palette folded away; any other control only while it can be seen.
    QWidget* body = palette_->body();
    const bool in_palette = body->isAncestorOf(button);
    if (in_palette ? !button->isVisibleTo(body) : !button->isVisibleTo(this)) return;
    button->click();
}

// Stops at the ends instead of wrapping: a step down from position 0 gives -1, which is clamped
// back to 0. A step down from position 1 stops the world.
void Main::step_speed(int step) {
    const int last = static_cast<int>(TimeControlBar::OPTIONS.size()) - 1;
    speed_bar_->select(std::clamp(speed_bar_->selected() + step, 0, last));
}

// Gathers the ids that belong to the group, or all of them when the group is empty, and picks the
// neighbour of the chosen faction in that list. The choice is made by pressing the faction's
// button, so a disabled button leaves it unchanged.
void Main::step_faction(int step, const QString& group) {
    const FactionData& factions = services_.factions();
    std::vector<int> ids;
    for (int i = 0; i < factions.get_faction_count(); ++i) {
        const FactionRecord& rec = factions.get_faction(i);
        // A faction without a group counts as ore, so the ore key reaches it too.
        const QString g = rec.has_group() ? rec.group : QStringLiteral("ore");
        if (group.isEmpty() || g == group) ids.push_back(i);
    }
    if (ids.empty()) return;
    const auto at = std::find(ids.begin(), ids.end(), faction_id(selected_faction));
    // Stays 0 when the chosen faction is outside the list, and when a group key is pressed from
    // another tool; both start at the group's first faction.
    int next = 0;
    if (at != ids.end() && current_mode == ToolMode::Place) {
        const int n = static_cast<int>(ids.size());
        // The second modulo keeps a step back from going negative. With three entries, position 0
        // and step -1 give (-1 + 3) % 3 = 2, the last one; position 2 and step 1 wrap to 0.
        next = ((static_cast<int>(at - ids.begin()) + step) % n + n) % n;
    } else if (at != ids.end() && group.isEmpty()) {
        // From another tool, the first press comes back to the chosen faction.
        next = static_cast<int>(at - ids.begin());
    }
    const auto& buttons = palette_->faction_buttons();
    const int id = ids[static_cast<std::size_t>(next)];
    // The buttons are indexed by faction id, not by position in ids, and a faction beyond the last
    // button is passed over.
    if (id < static_cast<int>(buttons.size())) press_if_usable(buttons[static_cast<std::size_t>(id)]);
}

void Main::quick_save() {
    const bool ok = services_.save_manager().save_game(1);
    notice_->show_text(ok ? tr("💾 已快速保存到存档 1") : tr("⚠ 保存失败,存档 1 没有改动"));
}

// An empty slot is turned away before any picture is dropped. begin_load has to come before the
// change of scene, because autosave_on_leave looks for a pending load and then skips its save.
void Main::quick_load(int slot) {
    SaveManager& saves = services_.save_manager();
    const bool autosave = slot == SaveManager::AUTOSAVE_SLOT;
    if (!saves.has_save(slot)) {
        notice_->show_text(autosave ? tr("还没有自动存档") : tr("存档 1 还是空的,先按 Ctrl+S 保存"));
        return;
    }
    // The file is only checked while this world stands and read once it has
    // closed; the pictures of the view and the panels are quickly made
    // again, so they go first all the same.
    view_->drop_pictures();
    QPixmapCache::clear();
    SceneManager::release_free_memory();
    if (!saves.begin_load(slot, SaveManager::ReadWhole::AtTheLoad)) {
        // The slot list is where a backup is brought back: say so when there is one.
        const bool backup = saves.newest_readable_backup(slot) > 0;
        // The current world stays up after a failed load. No backup is restored here; the notice
        // only points to where that can be done.
        if (autosave)
            notice_->show_text(backup ? tr("⚠ 自动存档读不出来,可在存档选择里恢复上一个版本")
                                      : tr("⚠ 自动存档读不出来"));
        else
            notice_->show_text(backup ? tr("⚠ 存档 1 读不出来,可在存档选择里恢复上一个版本") : tr("⚠ 存档 1 读不出来"));
        return;
    }
    // A new world screen restores the slot, as a load from the title does.
    scenes_.change_to(SceneId::World);
}

// Tries the pictures_folder hook, then the system's pictures folder, then the home folder, moving
// on whenever the result is empty.
void Main::take_screenshot() {
    QString folder = pictures_folder ? pictures_folder() : QString();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString stem = QStringLiteral("Ostrevane_") + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    QString path = QDir(folder).filePath(stem + QStringLiteral(".png"));
    // A second shot within the same second would get the same name, so a counter is added:
    // stem.png, then stem_2.png, then stem_3.png.
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(folder).filePath(stem + QStringLiteral("_%1.png").arg(n));
    // The picture is taken before the notice shows, so the notice is not in it.
    const QPixmap shot = window()->grab();
    // mkpath also succeeds when the folder is already there; if it fails, the save is not tried
    // and the notice names the folder.
    const bool ok = QDir().mkpath(folder) && shot.save(path, "PNG");
    notice_->show_text(ok ? tr("📸 截图已保存: %1").arg(QDir::toNativeSeparators(path))
                          : tr("⚠ 截图没能保存到 %1").arg(QDir::toNativeSeparators(folder)));
}
