// The menu card and the panels behind it: map size, saves, settings, credits.

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "BuildInfo.h"
#include "screens/MainMenu.h"
#include "ui/AutosaveControl.h"
#include "ui/LanguageChooser.h"
#include "ui/MapOptionsPanel.h"
#include "ui/MusicControlPanel.h"
#include "ui/SceneManager.h"
#include "ui/ShortcutHelp.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiServices.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"

namespace {

// Builds the title screen's menu card and its size, save, settings and credits panels as Qt widget
// trees wired to MainMenu's handlers. Each panel starts from make_panel, which supplies the frame,
// heading and layout, and ends with a button from back_button that returns to the menu. Most
// content is built once, but rebuild_slot_list discards and remakes the save rows from what the
// save manager reports. Choices leave this code through start_new_world, load_slot, restore_slot,
// delete_slot or the scene manager.
QLabel* label(const QString& text, int pixel_size, QWidget* parent, bool bold = false, double opacity = 1.0) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(true);
    // WidgetFx is brought in only for a label that is really faded; at the default of 1.0 the
    // label goes without it.
    if (opacity < 1.0) WidgetFx::of(l)->set_opacity(opacity);
    return l;
}

// White at alpha 26 of 255 is about 10% opaque, so the line only lightens the panel behind it a
// little.
QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet("background: rgba(255,255,255,26); border: none;");
    return line;
}

// setWidget makes the scroll area the owner of content, so callers can create content without a
// parent. The area is resizable and has no horizontal bar, so content follows the viewport's
// width, its labels wrap, and what does not fit scrolls vertically.
QScrollArea* scroller(QWidget* parent, QWidget* content) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

}  // namespace

// Returns a fixed-size panel owned by the menu and hands back its layout through the last
// argument, which is written unconditionally and must not be null. The heading is item 0 of that
// layout; build_tutorial_panel relies on this when it takes the heading out again.
QFrame* MainMenu::make_panel(const QString& title, int width, int height, QVBoxLayout** layout) {
    auto* panel = new QFrame(this);
    panel->setFixedSize(width, height);
    GlassUI::apply_panel(panel, 0.78, 20);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(22, 16, 22, 14);
    v->setSpacing(8);
    auto* t = label(title, 20, panel, true);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    *layout = v;
    return panel;
}

// Only makes and connects the button; the caller still has to place it in a layout.
QPushButton* MainMenu::back_button(QWidget* parent, int height) {
    QPushButton* back = ui_.glass().row_button(tr("← 返回"), height, false, 14, parent);
    connect(back, &QPushButton::clicked, this, &MainMenu::back_to_menu);
    return back;
}

void MainMenu::build_menu_card() {
    GlassUI& glass = ui_.glass();
    menu_card_ = new QFrame(this);
    menu_card_->setObjectName("menu_card");
    menu_card_->setFixedWidth(300);
    GlassUI::apply_panel(menu_card_, 0.6, 22);
    auto* v = new QVBoxLayout(menu_card_);
    v->setContentsMargins(22, 22, 22, 22);
    v->setSpacing(10);

    QPushButton* start = glass.row_button(tr("▶ 开始游戏"), 52, true, 14, menu_card_);
    start->setObjectName("start_button");
    v->addWidget(start);
    v->addSpacing(6);
    QPushButton* saves = glass.row_button(tr("📂 存档选择"), 46, false, 14, menu_card_);
    QPushButton* settings = glass.row_button(tr("⚙\uFE0F 设置"), 46, false, 14, menu_card_);
    QPushButton* credits = glass.row_button(tr("💛 致谢名单"), 46, false, 14, menu_card_);
    QPushButton* tutorial = glass.row_button(tr("📖 新手教程"), 46, false, 14, menu_card_);
    QPushButton* quit = glass.row_button(tr("✕ 退出游戏"), 46, false, 14, menu_card_);
    for (QPushButton* b : {saves, settings, credits, tutorial, quit}) v->addWidget(b);
    // All six buttons, start included, give up keyboard focus and enter menu_items_ in the order
    // they stand on the card.
    for (QPushButton* b : {start, saves, settings, credits, tutorial, quit}) {
        b->setFocusPolicy(Qt::NoFocus);
        menu_items_.emplace_back(b);
    }

    // The lambdas read the panel pointers from the menu when clicked, not when connected, so the
    // card may be built before the panels it opens.
    connect(start, &QPushButton::clicked, this, [this] { open_panel(size_card_); });
    connect(saves, &QPushButton::clicked, this, &MainMenu::open_save_panel);
    connect(settings, &QPushButton::clicked, this, [this] { open_panel(settings_panel_); });
    connect(credits, &QPushButton::clicked, this, [this] { open_panel(credits_panel_); });
    connect(tutorial, &QPushButton::clicked, this, &MainMenu::open_tutorial);
    connect(quit, &QPushButton::clicked, this, [this] { scenes_.quit(); });
    // Unseen until the notice is acknowledged.
    WidgetFx::of(menu_card_)->set_opacity(0.0);
}

void MainMenu::build_size_card() {
    QVBoxLayout* v = nullptr;
    size_card_ = make_panel(tr("选择地图大小"), 700, 600, &v);
    size_card_->setObjectName("size_card");
    // The land's options and its preview; the sizes under the preview start
    // the world.
    map_options_ =
        new MapOptionsPanel(services_.new_world(), services_.factions(), ui_, services_.cosmetic_random(), size_card_);
    v->addWidget(map_options_, 1);
    // One arg call replaces both %1 markers, so a size of 64 would read 64×64. The loop below uses
    // the same index for names and MAP_SIZES, so a size added, removed or moved there needs the
    // same change here.
    const std::array<QString, 4> names = {tr("迷你地图 %1×%1").arg(MAP_SIZES[0]),
                                          tr("迷你地图 %1×%1").arg(MAP_SIZES[1]), tr("小地图 %1×%1").arg(MAP_SIZES[2]),
                                          tr("大地图 %1×%1").arg(MAP_SIZES[3])};
    for (std::size_t i = 0; i < MAP_SIZES.size(); ++i) {
        QPushButton* b = ui_.glass().row_button(names[i], 40, false, 14, size_card_);
        const int n = MAP_SIZES[i];
        // n is copied into the lambda because the click comes long after this pass of the loop has
        // ended and its locals are gone.
        connect(b, &QPushButton::clicked, this, [this, n] { start_new_world(n, n); });
        map_options_->add_size_button(b, n, n);
    }
    for (const int n : LARGE_MAP_SIZES) {
        QPushButton* b = ui_.glass().row_button(QStringLiteral("%1×%1").arg(n), 30, false, 12, size_card_);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, n] { start_new_world(n, n); });
        map_options_->add_large_size_button(b, n, n);
    }
    // Width and height arrive separately here, so this is the one route in this panel to a map
    // that is not square.
    connect(map_options_, &MapOptionsPanel::custom_size_chosen, this,
            [this](int width, int height) { start_new_world(width, height); });
    // The size is set before the refresh, so the first preview is asked for with the last entry of
    // MAP_SIZES.
    map_options_->set_preview_size(MAP_SIZES.back(), MAP_SIZES.back());
    map_options_->refresh_preview();
    v->addWidget(separator(size_card_));
    v->addWidget(back_button(size_card_, 40));
}

// Builds the save panel with an empty list; the rows come from rebuild_slot_list, which needs
// slot_list_ and its layout to exist already.
void MainMenu::build_save_panel() {
    QVBoxLayout* v = nullptr;
    save_panel_ = make_panel(tr("存档"), 400, 440, &v);
    save_panel_->setObjectName("save_panel");
    slot_list_ = new QWidget();
    slot_list_->setObjectName("slot_list");
    auto* list = new QVBoxLayout(slot_list_);
    list->setContentsMargins(0, 0, 6, 0);
    list->setSpacing(8);
    // The stretch must remain the last item: it keeps the rows at the top, and rebuild_slot_list
    // inserts just before it.
    list->addStretch();
    QScrollArea* area = scroller(save_panel_, slot_list_);
    area->setMinimumHeight(300);
    v->addWidget(area, 1);
    v->addWidget(back_button(save_panel_, 44));
}

// Replaces all the rows, so it can be run again whenever the saves have changed. A numbered slot
// gets a row even when it is empty; the autosave gets one only if it has a save or a readable
// backup.
void MainMenu::rebuild_slot_list() {
    auto* list = static_cast<QVBoxLayout*>(slot_list_->layout());
    // The old rows may hold the button being handled right now.
    for (QWidget* row : slot_list_->findChildren<QWidget*>(QStringLiteral("slot_row"), Qt::FindDirectChildrenOnly)) {
        list->removeWidget(row);
        row->hide();
        // A row remains a child of slot_list_ until its deferred deletion runs. Without its name,
        // the search at the end of this method cannot find it and show it again.
        row->setObjectName(QString());
        row->deleteLater();
    }
    SaveManager& saves = services_.save_manager();
    // Done before the first query, so the rows describe the slots as they stand after the tidying.
    saves.tidy_leftovers();
    // The autosave heads the list once there is one to offer.
    const int autosave = SaveManager::AUTOSAVE_SLOT;
    if (saves.has_save(autosave) || saves.newest_readable_backup(autosave) > 0)
        list->insertWidget(list->count() - 1, build_slot_row(autosave));
    // Position count() - 1 is the one just before the stretch. With the stretch alone, count is 1
    // and the first row goes in at 0; the next sees 2 and goes in at 1, so rows keep the order in
    // which they are added.
    for (int slot = 1; slot <= SaveManager::SLOT_COUNT; ++slot)
        list->insertWidget(list->count() - 1, build_slot_row(slot));
    // Showing a row does not undo a hide() called on one of its children, so the delete question
    // stays hidden until it is asked for.
    for (QWidget* row : slot_list_->findChildren<QWidget*>(QStringLiteral("slot_row"), Qt::FindDirectChildrenOnly))
        row->show();
}

// A summary means the save can be loaded, a save without a summary is damaged, and neither means
// empty. The backup is checked apart from these, so even an empty slot offers a restore when a
// readable backup exists. The caller places the returned row in the list.
QFrame* MainMenu::build_slot_row(int slot) {
    SaveManager& saves = services_.save_manager();
    GlassUI& glass = ui_.glass();
    QFrame* row = GlassUI::sub_card(14, 0.07, slot_list_);
    row->setObjectName("slot_row");
    auto* rv = static_cast<QVBoxLayout*>(row->layout());
    rv->setContentsMargins(12, 10, 12, 10);
    rv->setSpacing(4);
    const auto describe = [](const SlotSummary& s) {
        // The nation count fills %n inside tr, which lets a translation choose its plural form;
        // the four arg calls then fill %1 to %4 in order.
        return tr("%1 · 第%2次轮回 · %3×%4地图 · %n个国家", nullptr, s.nation_count)
            .arg(s.saved_at)
            .arg(s.cycle_number)
            .arg(s.grid_width)
            .arg(s.grid_height);
    };
    const QString name = slot == SaveManager::AUTOSAVE_SLOT ? tr("自动存档") : tr("存档位 %1").arg(slot);
    const std::optional<SlotSummary> s = saves.get_slot_summary(slot);
    const int backup = saves.newest_readable_backup(slot);
    if (s) {
        rv->addWidget(label(name, 14, row, true));
        rv->addWidget(label(describe(*s), 11, row, false, 0.55));
    } else if (saves.has_save(slot)) {
        // A damaged file is not an empty slot: say so, and offer what can still be read.
        rv->addWidget(label(tr("%1 · 读不出来").arg(name), 14, row, true));
        rv->addWidget(label(backup > 0
                                ? tr("存档文件已损坏。最近的备份:%1").arg(describe(*saves.backup_summary(slot, backup)))
                                : tr("存档文件已损坏,也没有能读的备份"),
                            11, row, false, 0.55));
    } else {
        rv->addWidget(label(tr("%1 · 空").arg(name), 14, row, true));
        rv->addWidget(label(tr("还没有存档"), 11, row, false, 0.5));
    }

    // Load and delete side by side, the restore on a line of its own.
    auto* strip = new QWidget(row);
    strip->setObjectName("slot_buttons");
    auto* sv = new QVBoxLayout(strip);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(6);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    sv->addLayout(buttons);
    if (s) {
        QPushButton* load = glass.row_button(tr("▶ 加载"), 38, true, 12, strip);
        connect(load, &QPushButton::clicked, this, [this, slot] { load_slot(slot); });
        buttons->addWidget(load);
    }
    if (saves.has_save(slot)) {
        QPushButton* del = glass.row_button(tr("🗑 删除"), 38, false, 12, strip);
        buttons->addWidget(del);
        // A delete asks first; the strip that asks stands in for the buttons.
        auto* confirm = new QWidget(row);
        confirm->setObjectName("delete_confirm");
        auto* cv = new QVBoxLayout(confirm);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(6);
        cv->addWidget(label(tr("删除这个存档?"), 12, confirm));
        auto* ch = new QHBoxLayout();
        ch->setSpacing(8);
        QPushButton* yes = glass.row_button(tr("确认删除"), 34, true, 12, confirm);
        QPushButton* no = glass.row_button(tr("取消"), 34, false, 12, confirm);
        ch->addWidget(yes);
        ch->addWidget(no);
        cv->addLayout(ch);
        confirm->hide();
        // The strip and the question belong to the same row as this button, so the captured
        // pointers last as long as it can be clicked.
        connect(del, &QPushButton::clicked, this, [strip, confirm] {
            strip->hide();
            confirm->show();
        });
        connect(no, &QPushButton::clicked, this, [strip, confirm] {
            confirm->hide();
            strip->show();
        });
        connect(yes, &QPushButton::clicked, this, [this, slot] { delete_slot(slot); });
        rv->addSpacing(4);
        rv->addWidget(strip);
        rv->addWidget(confirm);
    } else if (backup > 0) {
        rv->addSpacing(4);
        rv->addWidget(strip);
    } else {
        // The strip is a child of the row but was not given to its layout here; left visible, it
        // would lie unmanaged over the row's corner.
        strip->hide();
    }
    if (backup > 0) {
        // With !s, restore gets the flag that load is given above only when there is no load
        // button, so the two never both carry it.
        QPushButton* restore = glass.row_button(tr("恢复上一个版本"), 34, !s, 12, strip);
        connect(restore, &QPushButton::clicked, this, [this, slot] { restore_slot(slot); });
        sv->addWidget(restore);
    }
    return row;
}

// The content is filled without a parent and handed to the scroller at the end. The heading and
// the back button sit outside it and stay put while the settings scroll.
void MainMenu::build_settings_panel() {
    QVBoxLayout* v = nullptr;
    settings_panel_ = make_panel(tr("设置"), 400, 460, &v);
    settings_panel_->setObjectName("settings_panel");
    auto* content = new QWidget();
    auto* c = new QVBoxLayout(content);
    c->setContentsMargins(0, 0, 8, 0);
    c->setSpacing(10);
    c->addWidget(separator(content));

    // The whole title screen is built again in the language chosen, with
    // its settings open where the player was.
    auto* language = new LanguageChooser(ui_.glass(), services_.user_data(), content);
    // Captures the scene manager instead of this menu, because changing the scene replaces the
    // menu that owns the lambda. What follows works on the new current scene: its notice is
    // dismissed first, then its own settings panel is opened. If that scene is not a MainMenu, the
    // cast gives null and nothing more happens.
    connect(language, &LanguageChooser::chosen, this, [&scenes = scenes_] {
        scenes.change_to(SceneId::Title);
        if (auto* fresh = qobject_cast<MainMenu*>(scenes.current())) {
            fresh->dismiss_notice();
            fresh->open_panel(fresh->settings_panel());
        }
    });
    c->addWidget(language);
    c->addWidget(separator(content));

    auto* row = new QHBoxLayout();
    QLabel* text = label(tr("青金石与红石不会发生战争"), 14, content);
    auto* toggle = new ToggleSwitch(ui_.sound(), content);
    toggle->setObjectName("peace_switch");
    // Set before the signal is connected, so loading the stored value does not write it straight
    // back to the settings.
    toggle->setChecked(services_.settings().lapis_redstone_peace());
    connect(toggle, &QAbstractButton::toggled, this,
            [this](bool on) { services_.settings().set_lapis_redstone_peace(on); });
    peace_switch_ = toggle;
    row->addWidget(text, 1);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    c->addLayout(row);
    c->addWidget(label(tr("打开后这两个阵营之间永远不会有冲突;如果最后地图上只剩它们两家,会触发特殊结局。"), 11,
                       content, false, 0.5));
    c->addWidget(separator(content));
    music_controls_ = new MusicControlPanel(ui_, content);
    c->addWidget(music_controls_);
    c->addWidget(separator(content));
    c->addWidget(new AutosaveControl(services_.save_manager(), content));
    c->addWidget(separator(content));
    c->addWidget(label(tr("⌨ 快捷键(世界里按 F1 随时查看)"), 14, content));
    c->addWidget(ShortcutHelp::build_list(content, 1));
    c->addStretch();
    v->addWidget(scroller(settings_panel_, content), 1);
    v->addWidget(back_button(settings_panel_, 42));
}

void MainMenu::build_credits_panel() {
    QVBoxLayout* v = nullptr;
    credits_panel_ = make_panel(tr("致谢名单"), 360, 380, &v);
    credits_panel_->setObjectName("credits_panel");
    // The five texts go into a single arg call, which fills the markers in one pass, so a percent
    // sign followed by a digit inside a name is not taken for a marker. The label has no parent
    // until the scroll area adopts it.
    QLabel* text = label(tr("作者:%1\n\n灵感来源:%2\n\n制作:%3\n\n版权最终所有方:%4\n\n版本:%5")
                             .arg(author_name(), inspiration_name(), production_credit(), rights_holder(),
                                  QStringLiteral(OSTREVANE_VERSION)),
                         14, nullptr);
    text->setObjectName("credits_text");
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setContentsMargins(0, 8, 0, 8);
    v->addWidget(scroller(credits_panel_, text), 1);
    v->addWidget(back_button(credits_panel_, 42));
}
