/*
 * Builds the palette at the window's right edge, a scrolling body of tools with a tab that slides
 * it away, and turns its clicks into signals for others to act on. The body stands at body_rest_x_
 * + slide_offset_ and body_y_: the slide changes the offset, a drop sets a new rest, and
 * place_body turns these into geometry. The body's glass box is painted by the panel itself from
 * the body's effect, so a change of opacity or scale must be followed by update, and a change of
 * place by update_mask. One exclusive button group spans the factions and the tools, so choosing
 * one releases the other.
 */
#include "ui/RightPanel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/CustomEventForm.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/LongPressDrag.h"
#include "ui/MouseCatcher.h"
#include "ui/PanelFit.h"
#include "ui/PlayModePanel.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"
#include "ui/WidgetFx.h"
#include "world/FactionData.h"

namespace {
// Pixels between the resting body and the window's right, top and bottom edges.
constexpr int BODY_RIGHT = 14;
constexpr int BODY_TOP = 44;
constexpr int BODY_BOTTOM = 20;
// A dropped body keeps at least this much of itself in the window.
constexpr int MIN_BODY_HEIGHT = 200;

// Every state of the kit's look sets its own padding, so the left-aligned
// text must be restated for each of them.
const QString LEFT_ALIGNED = QStringLiteral(
    "QPushButton, QPushButton:hover, QPushButton:checked, QPushButton:pressed, QPushButton:focus "
    "{ text-align: left; padding-left: 8px; }");

// The transparent backgrounds let the glass box painted behind the body show through. The selector
// with two child steps reaches the content widget inside the scroll area's viewport.
const char* const SCROLL_SHEET =
    "QScrollArea { background: transparent; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255,255,255,110); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

QFrame* separator(QWidget* parent) {
    return GlassUI::separator(parent);
}

// Headers read at 85 % like the kit's, through their colour: a faded
// widget inside the body would be an effect inside the body's own effect,
// which Qt does not paint reliably within scroll areas.
QLabel* group_label(const char* source, QWidget* parent, int size = 13) {
    auto* l = new QLabel(parent);
    // Texts are looked up under the context RightPanel, the same that tr and QT_TR_NOOP use inside
    // the class, so the free functions here have to name it.
    LiveText::set(l, "RightPanel", source);
    l->setWordWrap(true);
    // An alpha of 217 out of 255 is the 85 %.
    l->setStyleSheet(QStringLiteral("color: rgba(255,255,255,217); font-weight: bold; font-size: %1px;").arg(size));
    return l;
}

// Returns the untranslated source, which group_label has translated. A group that is not named
// here gets the ore title.
const char* group_title(const QString& group) {
    if (group == QLatin1String("nether")) return QT_TRANSLATE_NOOP("RightPanel", "🔥 地狱阵营");
    if (group == QLatin1String("end")) return QT_TRANSLATE_NOOP("RightPanel", "🌌 末地阵营");
    // The hole has no colour picture of its own; the selector asks for one.
    if (group == QLatin1String("deep_dark")) return QT_TRANSLATE_NOOP("RightPanel", "🕳\uFE0F 深暗阵营");
    return QT_TRANSLATE_NOOP("RightPanel", "⛏ 矿石阵营");
}

}  // namespace

// Builds the tab and the body, hooks up the grip, then puts the body to the right of its rest and
// lets apply_collapsed slide it in. The grip's drag needs grip_ and body_, so build_body has to
// come before it.
RightPanel::RightPanel(const FactionData& factions, UiServices& ui, Engine& engine, QWidget* parent)
    : QWidget(parent), factions_(factions), ui_(ui), engine_(engine) {
    setObjectName("RightPanel");
    if (parent) setGeometry(parent->rect());

    // The collapse button, then the body.
    collapse_button_ = new QPushButton(QStringLiteral("◀"), this);
    collapse_button_->setObjectName("collapse_button");
    collapse_button_->setFixedSize(30, 64);
    collapse_button_->setFocusPolicy(Qt::NoFocus);
    // Has to come before the sheet that follows, which is added to the one the kit sets here; in
    // the other order the kit's would replace it.
    ui_.glass().style_button(collapse_button_, 10);
    // Collapsed, the tab is all that is left of the palette on the map:
    // a dark backing and a bold arrow keep it plain over any land.
    collapse_button_->setStyleSheet(
        collapse_button_->styleSheet() +
        QStringLiteral("QAbstractButton { background-color: rgba(16,18,24,215); color: white; font-size: 17px;"
                       " font-weight: bold; border: 1px solid rgba(255,255,255,150); }"
                       "QAbstractButton:hover { background-color: rgba(36,40,50,230); }"
                       "QAbstractButton:pressed { background-color: rgba(10,12,16,240); }"));
    connect(collapse_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        apply_collapsed(!collapsed_);
    });
    build_body();
    // The button overlaps the body's right edge; it stays on top so the
    // whole of it can be pressed.
    collapse_button_->raise();

    grip_drag_ = new LongPressDrag(engine_, grip_, body_, LONG_PRESS_TIME, DRAG_CANCEL_DIST, this);
    grip_drag_->on_started = [this] { on_grip_drag_started(); };
    // The drag moves the body itself, past place_body, so the mask and the painted box have to be
    // brought up to date at each move.
    grip_drag_->on_moved = [this] { update_mask(); };
    grip_drag_->on_dropped = [this] { on_grip_dropped(); };

    // Rest where the layout puts the body, start out of sight to the
    // right and slide in.
    laid_out_width_ = width();
    body_rest_x_ = width() - BODY_RIGHT - PANEL_WIDTH;
    body_y_ = BODY_TOP;
    slide_offset_ = SLIDE_DISTANCE;
    // Must come before apply_collapsed, which reads the offset back from where the body stands.
    place_body();
    // Starts invisible; apply_collapsed fades it up from the opacity it finds.
    WidgetFx::of(body_)->set_opacity(0.0);
    apply_collapsed(false);
}

// The tweens' steps capture this panel and its widgets' effects, so they are stopped before those
// go.
RightPanel::~RightPanel() {
    if (collapse_anim_) collapse_anim_->stop();
    if (arrow_anim_) arrow_anim_->stop();
    if (grip_anim_) grip_anim_->stop();
}

// Gives an empty icon for an empty path or a picture that could not be had; the callers test for
// it and leave the button with its text alone.
QIcon RightPanel::icon_for(const QString& path) const {
    if (path.isEmpty()) return {};
    const QImage& img = ui_.textures().image(path);
    if (img.isNull()) return {};
    // The width becomes ICON_SIZE and the height keeps the proportion: a picture of 16 by 32 comes
    // out twice as high as wide. The whole-number division can reach 0 for a very flat picture,
    // hence the minimum of 1.
    const int h = std::max(1, ICON_SIZE * img.height() / std::max(1, img.width()));
    // Pixel art stays sharp.
    return QIcon(QPixmap::fromImage(img.scaled(ICON_SIZE, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

QLabel* RightPanel::add_hint(QWidget* parent, const char* text) {
    QLabel* l = GlassUI::hint_label(QString(), parent);
    LiveText::set(l, "RightPanel", text);
    // The widget goes to the end of the parent's layout, as in the two helpers below. The order of
    // the calls is thus the order on the panel, and the parent must already have its layout.
    parent->layout()->addWidget(l);
    return l;
}

// Makes a tool that stays pressed. The signal to send is handed in as a pointer to member, so one
// helper serves every mode; button_group_ has to exist before the first call.
QPushButton* RightPanel::add_tool_toggle(QWidget* parent, const QString& name, const char* text,
                                         const QString& icon_path, void (RightPanel::*signal)()) {
    auto* b = new QPushButton(parent);
    LiveText::set(b, "RightPanel", text);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    const QIcon icon = icon_for(icon_path);
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
    }
    ui_.glass().style_button(b);
    // Added after the kit has styled the button, because setStyleSheet replaces the whole sheet.
    b->setStyleSheet(b->styleSheet() + LEFT_ALIGNED);
    button_group_->addButton(b);
    // clicked also comes when the chosen tool is pressed again: the group keeps it checked, and
    // its signal goes out once more.
    connect(b, &QPushButton::clicked, this, [this, signal] {
        ui_.sound().play_click();
        emit(this->*signal)();
    });
    parent->layout()->addWidget(b);
    return b;
}

// Makes a button for a single act. It is not checkable and stays out of the group, so pressing it
// leaves the chosen tool as it is.
QPushButton* RightPanel::add_plain_button(QWidget* parent, const QString& name, const char* text) {
    auto* b = new QPushButton(parent);
    LiveText::set(b, "RightPanel", text);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    ui_.glass().style_button(b);
    parent->layout()->addWidget(b);
    return b;
}

// Searches the whole panel by object name and gives null when no push button has it. The names
// given in build_body are thus what callers depend on.
QPushButton* RightPanel::tool_button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// Makes one button per faction in the catalogue's order, with a title wherever the group changes.
// The list has no parent until the caller adds it to a layout.
QWidget* RightPanel::build_faction_list() {
    auto* list = new QWidget;
    list->setObjectName("faction_list");
    auto* lay = new QVBoxLayout(list);
    lay->setContentsMargins(0, 0, 6, 0);
    lay->setSpacing(4);
    QString prev_group;
    bool first = true;
    for (int i = 0; i < factions_.get_faction_count(); ++i) {
        const FactionRecord& rec = factions_.get_faction(i);
        // A faction without a group counts as ore.
        const QString group = rec.has_group() ? rec.group : QStringLiteral("ore");
        // Compares with the faction before, so a group must stand together in the catalogue; one
        // that came up again later would get a second title. The row ore, ore, nether gives two
        // titles and one separator.
        if (first || group != prev_group) {
            if (!first) {
                lay->addWidget(separator(list));
                ++faction_separators_;
            }
            QLabel* title = group_label(group_title(group), list);
            title->setObjectName("group_title");
            group_titles_.push_back(title);
            lay->addWidget(title);
        }
        first = false;
        prev_group = group;

        auto* b = new QPushButton(list);
        // The catalogue words its names again after a switch of language.
        auto name = [this, i, b] {
            // Fetched anew by index at each run, as a kept copy would stay in the old language. An
            // empty name shows as a question mark.
            const QString n = factions_.get_faction(i).name;
            b->setText(QStringLiteral("  ") + (n.isEmpty() ? QStringLiteral("?") : n));
        };
        name();
        LiveText::follow(b, name);
        b->setObjectName(QStringLiteral("faction_%1").arg(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(42);
        const QIcon icon = icon_for(rec.texture);
        if (!icon.isNull()) {
            b->setIcon(icon);
            b->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
        }
        ui_.glass().style_button(b);
        b->setStyleSheet(b->styleSheet() + LEFT_ALIGNED);
        button_group_->addButton(b);
        // A negative id is taken as 0. The click handler holds the faction itself, not the record.
        const Faction faction = faction_from_id(rec.id < 0 ? 0 : rec.id);
        connect(b, &QPushButton::clicked, this, [this, faction] {
            ui_.sound().play_click();
            emit faction_selected(faction);
        });
        // Filled by position in the catalogue but read by faction id in select_faction_button, so
        // the two numberings have to agree.
        faction_buttons_.push_back(b);
        lay->addWidget(b);
    }
    lay->addStretch();
    return list;
}

// Builds the body from top to bottom: the grip, then within the scroll area the play-mode section
// and the sandbox section. Called once, from the constructor.
void RightPanel::build_body() {
    // The body catches every click that lands on it, so nothing inside it
    // ever reaches the world below.
    body_ = new MouseCatcher(this);
    body_->setObjectName("body");
    // The glass box is painted by the palette behind the body (see
    // paintEvent), so the body's own effect stays off while it rests.
    body_->installEventFilter(this);
    auto* body_layout = new QVBoxLayout(body_);
    body_layout->setContentsMargins(10, 8, 6, 10);
    body_layout->setSpacing(6);

    // The grip stays at the top, outside the scrolling content.
    auto* grip = new QLabel(QStringLiteral("▬▬▬▬"), body_);
    grip->setObjectName("grip");
    grip->setAlignment(Qt::AlignCenter);
    grip->setFixedHeight(18);
    grip->setStyleSheet(
        "color: rgba(255,255,255,70); font-size: 9px; background: rgba(255,255,255,41); border-radius: 8px;");
    grip->setCursor(Qt::OpenHandCursor);
    grip_ = grip;
    body_layout->addWidget(grip);

    scroll_ = new QScrollArea(body_);
    scroll_->setObjectName("body_scroll");
    // The content takes the scroll area's width, so the hints wrap to it; with the horizontal bar
    // off, wider content could not be reached.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(SCROLL_SHEET);
    // The stretch gives the scroll area the height left below the grip, which keeps its fixed 18
    // pixels.
    body_layout->addWidget(scroll_, 1);

    auto* content = new QWidget;
    content->setObjectName("content");
    auto* lay = new QVBoxLayout(content);
    lay->setContentsMargins(0, 0, 4, 0);
    lay->setSpacing(6);
    scroll_->setWidget(content);

    // Made before the sections, since the faction list and the tool toggles add themselves to it.
    button_group_ = new QButtonGroup(this);
    button_group_->setExclusive(true);

    // The play-mode section, filled in by the play-mode panel.
    play_section_ = new QWidget(content);
    play_section_->setObjectName("play_section");
    auto* play_layout = new QVBoxLayout(play_section_);
    play_layout->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(play_section_);
    lay->addWidget(separator(content));

    // The sandbox section.
    sandbox_section_ = new QWidget(content);
    sandbox_section_->setObjectName("sandbox_section");
    auto* sb = new QVBoxLayout(sandbox_section_);
    sb->setContentsMargins(0, 0, 0, 0);
    sb->setSpacing(6);
    lay->addWidget(sandbox_section_);

    // Undo and redo of edits, above everything they take back.
    auto* undo_row = new QHBoxLayout;
    undo_row->setSpacing(6);
    undo_button_ = new QPushButton(sandbox_section_);
    redo_button_ = new QPushButton(sandbox_section_);
    LiveText::set(undo_button_, "RightPanel", QT_TR_NOOP("↶ 撤销"));
    LiveText::set(redo_button_, "RightPanel", QT_TR_NOOP("↷ 重做"));
    undo_button_->setObjectName("undo_button");
    redo_button_->setObjectName("redo_button");
    for (QPushButton* b : {undo_button_, redo_button_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(34);
        // Nothing can be undone at the start; set_undo_state enables the buttons when there is
        // something.
        b->setEnabled(false);
        ui_.glass().style_button(b);
        undo_row->addWidget(b);
    }
    connect(undo_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit undo_requested();
    });
    connect(redo_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit redo_requested();
    });
    sb->addLayout(undo_row);

    sb->addWidget(group_label(QT_TR_NOOP("选择国家 / 放置"), sandbox_section_, 15));
    add_hint(sandbox_section_, QT_TR_NOOP("点击阵营后,在地图空地上点击放置"));

    // Straight in the body: a list that scrolls within the scrolling body
    // would take the wheel halfway down the palette.
    sb->addWidget(build_faction_list());

    sb->addWidget(separator(sandbox_section_));
    sb->addWidget(group_label(QT_TR_NOOP("🌀 传送门"), sandbox_section_));
    add_tool_toggle(sandbox_section_, "portal_button", QT_TR_NOOP("  地狱传送门(4×5)"),
                    QStringLiteral("assets/factions/nether_portal.png"), &RightPanel::portal_mode_selected);
    add_hint(sandbox_section_,
             QT_TR_NOOP("选中后点击地图,以所点格子为左上角放置一座4×5的地狱传送门;可以贴着或跨过地图边缘放,"
                        "基岩会自动重新包住陆地。传送门连通主世界与地狱,点击它即可伴随过场来回穿梭;"
                        "双击国家打开详情面板,可以让整个国家前往另一个维度。"));
    add_tool_toggle(sandbox_section_, "end_portal_button", QT_TR_NOOP("  末地传送门(5×5)"),
                    QStringLiteral("assets/factions/end_portal.png"), &RightPanel::end_portal_mode_selected);
    add_hint(sandbox_section_,
             QT_TR_NOOP("选中后点击地图,以所点格子为左上角放置一座5×5的末地传送门(每边三块框架围着3×3的传送门);"
                        "它连通主世界与末地,点击即可伴随过场穿梭。末地是独立的维度,不与地狱相通,玩法和主世界一样,"
                        "没有特殊效果;整个国家可以从详情面板前往末地,但只有领土靠近末地传送门的国家才行。"));
    // A plain button, so clearing the portals does not release the tool that is in hand.
    QPushButton* clear =
        add_plain_button(sandbox_section_, "clear_portals_button", QT_TR_NOOP("🗑 清除所有传送门"));
    connect(clear, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit clear_portals_requested();
    });

    sb->addWidget(separator(sandbox_section_));
    sb->addWidget(group_label(QT_TR_NOOP("🐷 猪灵"), sandbox_section_));
    add_tool_toggle(sandbox_section_, "piglin_button", QT_TR_NOOP("  摆放猪灵"),
                    QStringLiteral("assets/effects/piglin.png"), &RightPanel::piglin_mode_selected);
    add_hint(sandbox_section_,
             QT_TR_NOOP("点击任意一块有国家的地块(敌我皆可),在上面放一只独立猪灵。猪灵没有自己的阵营,"
                        "听命于所在地块的主人,地块易手它也跟着易主;它每隔一阵会自己攻击相邻的交战格子,"
                        "而且这种攻击不比攻防,必定拿下。"));

    sb->addWidget(separator(sandbox_section_));
    sb->addWidget(group_label(QT_TR_NOOP("工具"), sandbox_section_));
    // The empty path means no icon; the picture is part of the text.
    add_tool_toggle(sandbox_section_, "erase_button", QT_TR_NOOP("🧹 擦除模式(点击清除格子)"), QString(),
                    &RightPanel::erase_mode_selected);

    sb->addWidget(separator(sandbox_section_));
    sb->addWidget(group_label(QT_TR_NOOP("杂项"), sandbox_section_));
    add_tool_toggle(sandbox_section_, "grass_button", QT_TR_NOOP("  草方块(清空为空地)"),
                    QStringLiteral("assets/factions/grass.png"), &RightPanel::grass_mode_selected);
    add_hint(sandbox_section_, QT_TR_NOOP("跟随笔刷大小:范围内被国家占着的格子变回可以再次占领的空地,"
                                          "范围内基岩外的荒野并入地图,基岩会重新包住它。"));
    // Shares its picture with the tool above; the text and the object name tell the two apart.
    add_tool_toggle(sandbox_section_, "grass_remove_button", QT_TR_NOOP("  消除草方块(收回边界)"),
                    QStringLiteral("assets/factions/grass.png"), &RightPanel::grass_remove_mode_selected);
    add_hint(sandbox_section_, QT_TR_NOOP("点击草方块工具造出的空地,把它还给荒野(基岩会重新包住);"
                                          "有国家占着的格子不能直接消除,要先用草方块工具把它清空。"));

    brush_label_ = new QLabel(sandbox_section_);
    brush_label_->setObjectName("brush_label");
    brush_label_->setStyleSheet("color: rgba(255,255,255,235);");
    sb->addWidget(brush_label_);
    brush_slider_ = new QSlider(Qt::Horizontal, sandbox_section_);
    brush_slider_->setObjectName("brush_slider");
    // The side of the square brush in squares: 3 covers 3×3, and the largest, 10, covers 100
    // squares.
    brush_slider_->setRange(1, 10);
    brush_slider_->setSingleStep(1);
    brush_slider_->setPageStep(1);
    // Set before the signal is connected, so building the panel announces no change of brush.
    brush_slider_->setValue(1);
    WheelGuard::guard(brush_slider_);
    sb->addWidget(brush_slider_);
    connect(brush_slider_, &QSlider::valueChanged, this, [this](int v) {
        show_brush_size(v);
        emit brush_size_changed(v);
    });
    // The first text is written by hand, because the value was set before the connection was
    // there.
    show_brush_size(1);
    // Reads the slider again, so a new wording keeps the size that is chosen.
    LiveText::follow(brush_label_, [this] { show_brush_size(brush_slider_->value()); });
    add_hint(sandbox_section_, QT_TR_NOOP("笔刷大小同时影响放置和擦除的范围"));

    sb->addWidget(separator(sandbox_section_));
    QPushButton* reset = add_plain_button(sandbox_section_, "reset_world_button", QT_TR_NOOP("🌑 重置世界"));
    connect(reset, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit reset_world_requested();
    });
    add_hint(sandbox_section_, QT_TR_NOOP("清空整张地图,基岩覆盖5秒后进入下一次轮回"));

    sb->addWidget(separator(sandbox_section_));
    custom_event_section_ = new QWidget(sandbox_section_);
    custom_event_section_->setObjectName("custom_event_section");
    auto* ce = new QVBoxLayout(custom_event_section_);
    ce->setContentsMargins(0, 0, 0, 0);
    custom_event_form_ = new CustomEventForm(factions_, ui_, engine_, custom_event_section_);
    ce->addWidget(custom_event_form_);
    // Signal to signal: the form's request leaves the panel as the panel's own, and the world
    // outside need not know the form.
    connect(custom_event_form_, &CustomEventForm::custom_event_requested, this, &RightPanel::custom_event_requested);
    sb->addWidget(custom_event_section_);

    sb->addWidget(separator(sandbox_section_));
    add_hint(sandbox_section_, QT_TR_NOOP("提示: 双击已有国家可查看详情面板,详情面板里可以整国移除。"));
    // Takes up spare height, so the sections stay at the top when they are shorter than the body,
    // as when the sandbox is hidden.
    lay->addStretch();
}

void RightPanel::show_brush_size(int side) {
    brush_label_->setText(tr("🖌 笔刷大小: %1×%2").arg(side).arg(side));
}

// The panel keeps no history of edits; it shows what it is told, and the buttons send requests.
void RightPanel::set_undo_state(bool can_undo, bool can_redo) {
    undo_button_->setEnabled(can_undo);
    redo_button_->setEnabled(can_redo);
}

// Marks a faction as chosen from outside, such as after a pick elsewhere. An id without a button
// is ignored, and the selection stays as it was.
void RightPanel::select_faction_button(Faction faction) {
    const int id = faction_id(faction);
    if (id < 0 || id >= static_cast<int>(faction_buttons_.size())) return;
    // setChecked does not send clicked, so neither the sound nor faction_selected follows. The
    // group releases the button that was chosen before.
    faction_buttons_[static_cast<std::size_t>(id)]->setChecked(true);
}

// Fills the play section once; a further call returns at once, so the signals below are not
// connected twice.
void RightPanel::attach_play_mode(Services& services) {
    if (play_panel_) return;
    play_panel_ = new PlayModePanel(services, ui_, this, play_section_);
    play_section_->layout()->addWidget(play_panel_);
    PlayModePanel* p = play_panel_;
    // These connections pass the section's signals on as the panel's own, so listeners deal with
    // the panel alone.
    connect(p, &PlayModePanel::play_mode_pick_requested, this, &RightPanel::play_mode_pick_requested);
    connect(p, &PlayModePanel::play_mode_exit_requested, this, &RightPanel::play_mode_exit_requested);
    connect(p, &PlayModePanel::attack_mode_toggled, this, &RightPanel::attack_mode_toggled);
    connect(p, &PlayModePanel::skill_attack_requested, this, &RightPanel::skill_attack_requested);
    // The sandbox's piglin tool sends the same signal, so a listener treats both ways of choosing
    // it alike.
    connect(p, &PlayModePanel::piglin_mode_selected, this, &RightPanel::piglin_mode_selected);
    connect(p, &PlayModePanel::piglin_mode_deselected, this, &RightPanel::piglin_mode_deselected);
    connect(p, &PlayModePanel::piglin_command_requested, this, &RightPanel::piglin_command_requested);
    connect(p, &PlayModePanel::sculk_shrieker_requested, this, &RightPanel::sculk_shrieker_requested);
    connect(p, &PlayModePanel::sculk_catalyst_requested, this, &RightPanel::sculk_catalyst_requested);
}

// Does nothing until attach_play_mode has run. The sandbox's tools show exactly when play mode is
// off.
void RightPanel::set_play_mode_ui(bool active, const QString& nation_name) {
    if (!play_panel_) return;
    play_panel_->_set_section_visible(sandbox_section_, !active);
    play_panel_->set_play_mode_ui(active, nation_name);
}

void RightPanel::set_picking_hint(bool picking) {
    if (play_panel_) play_panel_->set_picking_hint(picking);
}

// Corrects the rest position, rounded to whole pixels, against the window and the least height a
// body keeps. It changes the numbers alone; place_body has to follow for the widget to move.
void RightPanel::keep_body_inside() {
    const QPoint wanted(static_cast<int>(std::lround(body_rest_x_)), static_cast<int>(std::lround(body_y_)));
    const QPoint at =
        PanelFit::keep_inside(wanted, static_cast<int>(PANEL_WIDTH), MIN_BODY_HEIGHT, rect(), BODY_BOTTOM);
    body_rest_x_ = at.x();
    body_y_ = at.y();
}

// Turns the rest position and the slide's offset into the body's geometry, puts the tab at the
// middle of the right edge and renews the mask. The slide calls it at each step.
void RightPanel::place_body() {
    // The body reaches from its top down to the margin above the window's
    // bottom, wherever a drag has put that top.
    const int h = PanelFit::height_below(static_cast<int>(std::lround(body_y_)), rect(), BODY_BOTTOM, 80);
    // The offset is added here and not stored in the rest position, so a slide cut short does not
    // shift where the body belongs.
    body_->setGeometry(static_cast<int>(std::lround(body_rest_x_ + slide_offset_)),
                       static_cast<int>(std::lround(body_y_)), static_cast<int>(PANEL_WIDTH), h);
    // In a window 800 high the tab of 64 stands at (800 − 64) / 2 = 368.
    collapse_button_->move(width() - collapse_button_->width(), (height() - collapse_button_->height()) / 2);
    update_mask();
}

// Paints the body's glass box. Qt paints a parent before its children, so the box lies behind the
// body's contents.
void RightPanel::paintEvent(QPaintEvent*) {
    if (!body_->isVisible()) return;
    WidgetFx* fx = WidgetFx::of(body_);
    if (fx->opacity() <= 0.0) return;
    QPainter p(this);
    p.setOpacity(fx->opacity());
    const QRectF local(QPointF(0, 0), QSizeF(body_->size()));
    // The left factor applies first: the effect's transform works in the body's own coordinates,
    // and the result is then moved to where the body stands.
    p.setTransform(fx->transform_for(local) * QTransform::fromTranslate(body_->x(), body_->y()));
    WidgetFx::paint_box(&p, local, GlassUI::panel_stylebox(0.6, 20), &body_shadow_);
}

void RightPanel::update_mask() {
    // The box is painted by this panel, so a body that moved needs the panel repainted as well.
    update();
    // Only the body (with the room its shadow takes) and the collapse button
    // take the mouse; everything else falls through to the world.
    QRegion region(collapse_button_->geometry());
    if (body_->isVisible()) {
        // The same figures as in paintEvent. A mask cuts off painting as well as the mouse, so a
        // larger shadow there with the old extent here would be clipped.
        const StyleBox box = GlassUI::panel_stylebox(0.6, 20);
        // Rounded outwards, so that partly covered pixels at the edge stay inside the mask.
        const QRect extent = WidgetFx::box_extent(QRectF(body_->geometry()), box).toAlignedRect();
        // The slight growth of a grip drag reaches a little further.
        region += extent.adjusted(-6, -6, 6, 6);
    }
    setMask(region);
}

void RightPanel::resizeEvent(QResizeEvent* event) {
    // The body keeps its distance from the right edge as the window changes.
    body_rest_x_ += event->size().width() - laid_out_width_;
    // The drag's starting point moves by the same distance, so the body stays under the right-edge
    // layout while it is held. A window going from 1280 to 1400 shifts both by 120.
    if (grip_dragging()) grip_drag_->shift_origin(QPointF(event->size().width() - laid_out_width_, 0));
    // Updated after both uses of the old width above.
    laid_out_width_ = event->size().width();
    QWidget::resizeEvent(event);
    // In the hand, the body's place belongs to the drag; on_grip_dropped brings it inside the
    // window afterwards.
    if (grip_dragging()) {
        update_mask();
        return;
    }
    keep_body_inside();
    place_body();
}

// Starts the slide in or out and the turn of the tab's arrow. It may be called in the middle of an
// earlier one: both tweens are stopped and the new ones go on from where things stand.
void RightPanel::apply_collapsed(bool value) {
    collapsed_ = value;
    emit panel_collapsed_changed(value);
    // Shown for the way out too, so that it can be seen sliding; the end of that slide hides it.
    body_->show();
    update_mask();

    // The arrow seems to make one full turn, changing direction halfway.
    if (arrow_anim_) arrow_anim_->stop();
    WidgetFx* arrow = WidgetFx::of(collapse_button_);
    arrow_anim_ = std::make_shared<Tween>(engine_, Clock::Real);
    arrow_anim_->property([arrow] { return arrow->rotation(); }, [arrow](double v) { arrow->set_rotation(v); }, 180.0,
                          0.16, QEasingCurve::InSine);
    // Halfway the sign is exchanged, and the angle goes from 180 to −180 degrees, which is the
    // same pose. The second half can then end at 0, ready for the next turn. Both halves take 0.16
    // seconds, 0.32 together.
    arrow_anim_->callback([this, arrow, value] {
        collapse_button_->setText(value ? QStringLiteral("▶") : QStringLiteral("◀"));
        arrow->set_rotation(-180.0);
    });
    arrow_anim_->property([arrow](double v) { arrow->set_rotation(v); }, -180.0, 0.0, 0.16, QEasingCurve::OutSine);
    arrow_anim_->play();

    // Stopped before the position is read, as the old slide would go on moving the body.
    if (collapse_anim_) collapse_anim_->stop();
    WidgetFx* fx = WidgetFx::of(body_);
    // Whatever the body's spot is now (a drag may have moved it), the slide
    // starts from there.
    slide_offset_ = body_->x() - body_rest_x_;
    body_y_ = body_->y();
    auto set_offset = [this](double v) {
        slide_offset_ = v;
        place_body();
    };
    collapse_anim_ = std::make_shared<Tween>(engine_, Clock::Real);
    // The slide and the fade run side by side, not one after the other.
    collapse_anim_->set_parallel(true);
    if (value) {
        ui_.sound().play_close();
        collapse_anim_->property([this] { return slide_offset_; }, set_offset, SLIDE_DISTANCE, 0.3,
                                 QEasingCurve::OutQuart);
        collapse_anim_->property([fx] { return fx->opacity(); },
                                 [this, fx](double v) {
                                     fx->set_opacity(v);
                                     // The box takes its opacity from the body's effect but is
                                     // painted by the panel, so the panel has to be told.
                                     update();
                                 },
                                 0.0, 0.2, QEasingCurve::OutQuart);
        // Hidden at the end of the slide, the body drops out of the mask, and the clicks where it
        // stood go through to the world.
        collapse_anim_->on_finished([this] {
            body_->hide();
            update_mask();
        });
    } else {
        ui_.sound().play_open();
        // An offset of 0 is the rest position. OutBack runs a little past its goal and returns, so
        // the offset is below 0 for a moment.
        collapse_anim_->property([this] { return slide_offset_; }, set_offset, 0.0, 0.34, QEasingCurve::OutBack);
        collapse_anim_->property([fx] { return fx->opacity(); },
                                 [this, fx](double v) {
                                     fx->set_opacity(v);
                                     update();
                                 },
                                 1.0, 0.24, QEasingCurve::OutQuart);
    }
    collapse_anim_->play();
}

void RightPanel::on_grip_drag_started() {
    // The slide must not fight the hand.
    if (collapse_anim_) collapse_anim_->stop();
    // The last drop may still be shrinking the body back; two tweens must not set the same scale.
    if (grip_anim_) grip_anim_->stop();
    WidgetFx* fx = WidgetFx::of(body_);
    grip_anim_ = std::make_shared<Tween>(engine_, Clock::Real);
    // Grows the body by 2 % as a sign that it is held. Reading scale_x is enough, since set_scale
    // is given one value for both directions.
    grip_anim_->property([fx] { return fx->scale_x(); },
                         [this, fx](double v) {
                             fx->set_scale(v);
                             update();
                         },
                         1.02, 0.08);
    grip_anim_->play();
    ui_.sound().play_open();
}

// Makes the place where the hand let go the new rest position, brings it inside the window and
// shrinks the body back to its size.
void RightPanel::on_grip_dropped() {
    body_rest_x_ = body_->x();
    body_y_ = body_->y();
    // body_x already includes whatever slide was left over. Kept, the offset would be added a
    // second time: a body dropped at 600 with 40 left would jump to 640.
    slide_offset_ = 0.0;
    keep_body_inside();
    // Also gives the body the height that fits its new top, which the drag did not change.
    place_body();
    if (grip_anim_) grip_anim_->stop();
    WidgetFx* fx = WidgetFx::of(body_);
    grip_anim_ = std::make_shared<Tween>(engine_, Clock::Real);
    grip_anim_->property([fx] { return fx->scale_x(); },
                         [this, fx](double v) {
                             fx->set_scale(v);
                             update();
                         },
                         1.0, 0.1);
    grip_anim_->play();
    ui_.sound().play_click();
}
