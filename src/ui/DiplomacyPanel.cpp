/*
 * Lets the user pick two nations, force their relation and read the result, from a body that
 * slides in and out beside a tab. A timer, the refresh button and a change of language all lead to
 * refresh_lists(), which refills the pickers when needed and then updates the status line. The
 * relation buttons go through force_relation(), which changes the world, logs it and emits
 * relation_forced(). Layout goes through place(), which positions body and tab and then rebuilds
 * the mouse mask, so whatever moves, shows or hides the body must also bring the mask up to date.
 * Slides, arrow flips and grip scaling each keep their running tween, so that a new one can stop
 * the old.
 */
#include "ui/DiplomacyPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/LongPressDrag.h"
#include "ui/MouseCatcher.h"
#include "ui/PanelFit.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"
#include "ui/WidgetFx.h"
#include "world/GameManager.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

namespace {
// Shared by both slides and by update_mask(), which widens the mask by the same distance.
constexpr double SLIDE_DISTANCE = 30.0;

const char* const SCROLL_SHEET =
    "QScrollArea { background: transparent; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// `source` is a QT_TR_NOOP text, so the label follows a switch of language;
// none leaves it for its owner to fill.
QLabel* label(const char* source, QWidget* parent, const char* sheet) {
    auto* l = new QLabel(parent);
    if (source) LiveText::set(l, "DiplomacyPanel", source);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setStyleSheet(sheet);
    return l;
}

QFrame* separator(QWidget* parent) {
    return GlassUI::separator(parent);
}

// tr() is called through DiplomacyPanel so that this free function looks its texts up in the
// panel's translation context. A relation without a case here shows its raw key.
QString relation_text(Relation rel) {
    if (rel == Relation::Ally) return DiplomacyPanel::tr("🤝 盟友");
    if (rel == Relation::War) return DiplomacyPanel::tr("⚔ 交战中");
    if (rel == Relation::Neutral) return DiplomacyPanel::tr("🕊 中立");
    if (rel == Relation::Unknown) return DiplomacyPanel::tr("尚未接触");
    return relation_key(rel);
}

// The picked nation's id; -1 with nothing picked.
int picked(const QComboBox* box) {
    // Without this check an empty picker would still have to be told apart from a nation by its
    // missing data; callers simply test for a negative id.
    if (box->currentIndex() < 0) return -1;
    bool ok = false;
    const int id = box->currentData().toInt(&ok);
    return ok ? id : -1;
}

// True when the box already shows these nations in this order under their current names. Names are
// compared as well as ids, so a renamed nation or a switch of language leads to a refill although
// the ids are the same.
bool picker_lists(const QComboBox* box, const std::vector<int>& ids, const GameManager& game) {
    if (box->count() != static_cast<int>(ids.size())) return false;
    for (int i = 0; i < box->count(); ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        if (box->itemData(i).toInt() != id || box->itemText(i) != game.get_nation_display_name(id)) return false;
    }
    return true;
}

void fill_picker(QComboBox* box, const std::vector<int>& ids, const GameManager& game) {
    // Refilled only when the nations changed: a refill repaints the whole
    // panel, and at full speed the list is asked for several times a second.
    if (picker_lists(box, ids, game) && (ids.empty() || box->currentIndex() >= 0)) return;
    // Read before clear(), which drops the current item and its id.
    const int remembered = picked(box);
    // Clearing, adding and selecting would each emit currentIndexChanged and run update_status()
    // on a half-filled box. refresh_lists() updates the status once, after both pickers are done.
    const QSignalBlocker quiet(box);
    box->clear();
    // Falls back to the first nation when the remembered one is gone. With ids 2, 5, 9 and 5
    // remembered the index becomes 1; with 5 missing it stays 0, and an empty list gives -1.
    int select = ids.empty() ? -1 : 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        box->addItem(game.get_nation_display_name(ids[i]), ids[i]);
        if (ids[i] == remembered) select = static_cast<int>(i);
    }
    box->setCurrentIndex(select);
}

}  // namespace

// The order matters: the tab and the body must exist before place(), and the grip before the drag
// that is attached to it. place() runs while grip_drag_ is still null, which grip_dragging()
// allows for.
DiplomacyPanel::DiplomacyPanel(Services& services, UiServices& ui, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui) {
    setObjectName("DiplomacyPanel");
    if (parent) setGeometry(parent->rect());
    if (parent) parent->installEventFilter(this);

    tab_ = new QPushButton(QStringLiteral("◀"), this);
    tab_->setObjectName("toggle_tab");
    tab_->setFixedSize(30, 64);
    tab_->setFocusPolicy(Qt::NoFocus);
    ui_.glass().style_button(tab_, 10);
    connect(tab_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        toggle_panel();
    });
    build_body();
    // The body was made after the tab and would otherwise cover it where the two overlap.
    tab_->raise();
    place();

    grip_drag_ = new LongPressDrag(services_.engine(), grip_, body_, LONG_PRESS_TIME, DRAG_CANCEL_DIST, this);
    grip_drag_->on_started = [this] { on_grip_drag_started(); };
    // The mask is cut from the body's geometry, so it has to follow each step of the drag.
    grip_drag_->on_moved = [this] { update_mask(); };
    grip_drag_->on_dropped = [this] { on_grip_dropped(); };

    // Fills the pickers at once; the timer alone would leave them empty for the first 2.5 seconds.
    refresh_lists();
    refresh_timer_ = std::make_unique<Timer>(services_.engine(), Clock::GameUnpaused, [this] { refresh_lists(); });
    refresh_timer_->start(REFRESH_PERIOD);
}

// The tweens are shared, so letting go of these pointers need not end them. Their callbacks use
// the panel and the effects of its widgets, so they are stopped while those still exist.
DiplomacyPanel::~DiplomacyPanel() {
    for (auto* t : {&slide_, &flip_, &grip_anim_})
        if (*t) (*t)->stop();
}

// The button is made without a parent; the caller must add it to a layout of the body, which then
// gives it one.
QPushButton* DiplomacyPanel::body_button(const char* text, const char* name) {
    auto* b = new QPushButton;
    LiveText::set(b, "DiplomacyPanel", text);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    b->setFocusPolicy(Qt::NoFocus);
    ui_.glass().style_button(b, 12);
    return b;
}

void DiplomacyPanel::build_body() {
    // The body keeps every press it gets, so nothing on it reaches the world.
    body_ = new MouseCatcher(this);
    body_->setObjectName("body");
    GlassUI::apply_panel(body_, 0.6, 20);
    auto* body_layout = new QVBoxLayout(body_);
    body_layout->setContentsMargins(10, 8, 6, 10);

    // Everything on the body sits in a scroll area, so the lower buttons stay within reach when
    // place() makes the body short.
    scroll_ = new QScrollArea(body_);
    scroll_->setObjectName("body_scroll");
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(SCROLL_SHEET);
    body_layout->addWidget(scroll_);

    auto* content = new QWidget;
    content->setObjectName("content");
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 6, 0);
    col->setSpacing(8);
    scroll_->setWidget(content);

    auto* grip = new QLabel(QStringLiteral("▬▬▬▬"), content);
    grip->setObjectName("grip");
    grip->setAlignment(Qt::AlignCenter);
    grip->setFixedHeight(22);
    grip->setStyleSheet("color: rgba(255,255,255,70); font-size: 9px;");
    grip->setCursor(Qt::OpenHandCursor);
    grip_ = grip;
    col->addWidget(grip);

    auto* title_row = new QHBoxLayout;
    title_row->addWidget(
        label(QT_TR_NOOP("🛠 外交编辑"), content, "color: white; font-size: 15px; font-weight: bold;"), 1);
    close_ = new QPushButton(QStringLiteral("✕"), content);
    close_->setObjectName("close_button");
    close_->setFixedSize(28, 28);
    close_->setFocusPolicy(Qt::NoFocus);
    ui_.glass().style_button(close_, 10);
    connect(close_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        toggle_panel();
    });
    title_row->addWidget(close_);
    col->addLayout(title_row);

    col->addWidget(label(QT_TR_NOOP("选两个已存在的国家,强制设定它们的外交关系(用于测试宣战/结盟逻辑)"), content,
                         "color: rgba(255,255,255,140); font-size: 11px;"));
    col->addWidget(separator(content));

    // Both pickers are built alike. Their signal covers a choice made by the user; refills are
    // silent and update the status on their own.
    auto add_picker = [&](const char* title, const char* name) {
        col->addWidget(label(title, content, "color: rgba(255,255,255,220); font-size: 12px;"));
        auto* box = new QComboBox(content);
        box->setObjectName(name);
        GlassUI::style_chooser(box);
        WheelGuard::guard(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { update_status(); });
        col->addWidget(box);
        return box;
    };
    picker_a_ = add_picker(QT_TR_NOOP("国家 A"), "picker_a");
    picker_b_ = add_picker(QT_TR_NOOP("国家 B"), "picker_b");

    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    war_ = body_button(QT_TR_NOOP("⚔ 宣战"), "war_button");
    ally_ = body_button(QT_TR_NOOP("🤝 结盟"), "ally_button");
    pair->addWidget(war_, 1);
    pair->addWidget(ally_, 1);
    col->addLayout(pair);
    neutral_ = body_button(QT_TR_NOOP("🕊 设为中立"), "neutral_button");
    col->addWidget(neutral_);
    refresh_ = body_button(QT_TR_NOOP("🔄 刷新国家列表"), "refresh_button");
    col->addWidget(refresh_);

    // Each handler takes its relation by value, because this table is gone once build_body()
    // returns.
    const std::pair<QPushButton*, Relation> forcing[] = {
        {war_, Relation::War}, {ally_, Relation::Ally}, {neutral_, Relation::Neutral}};
    for (const auto& [button, rel] : forcing)
        connect(button, &QPushButton::clicked, this, [this, rel] {
            ui_.sound().play_click();
            force_relation(rel);
        });
    connect(refresh_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        refresh_lists();
    });

    col->addWidget(separator(content));
    // No source text is given, as update_status() writes this label itself.
    status_ = label(nullptr, content, "color: rgba(255,255,255,235); font-size: 13px;");
    status_->setText(tr("当前关系: -"));
    // A nation without a name of its own is called in the language on.
    LiveText::follow(status_, [this] { refresh_lists(); });
    status_->setObjectName("status_label");
    col->addWidget(status_);
    col->addStretch();
}

// The drop point is stored as it was and fitted anew on each call. A body pushed inward by a
// shrinking window therefore returns to its dropped place when the window grows again.
QPoint DiplomacyPanel::body_place() const {
    if (!dropped_) return QPoint(BODY_LEFT, BODY_TOP);
    return PanelFit::keep_inside(dropped_at_, PANEL_WIDTH, MIN_BODY_HEIGHT, rect(), bottom_reserve_);
}

void DiplomacyPanel::set_bottom_reserve(int pixels) {
    // The reserve does not go below BODY_BOTTOM: 0 becomes 16, while 120 stays 120.
    bottom_reserve_ = std::max(BODY_BOTTOM, pixels);
    place();
}

void DiplomacyPanel::place() {
    const QPoint at = body_place();
    const int h = PanelFit::height_below(at.y(), rect(), bottom_reserve_, MIN_BODY_HEIGHT);
    // During a drag the body's position belongs to the drag, so a resize leaves it alone; the drop
    // calls place() again.
    if (!grip_dragging()) body_->setGeometry(QRect(at, QSize(PANEL_WIDTH, h)));
    // Centred on the left edge: in a height of 720 the 64 high tab starts at 328.
    tab_->move(0, (height() - tab_->height()) / 2);
    update_mask();
}

void DiplomacyPanel::update_mask() {
    // Only the tab and the body (with room for its shadow, its slide and the
    // slight growth of a drag) take the mouse; the rest falls to the world.
    QRegion region(tab_->geometry());
    // isHidden() asks whether the body itself was hidden, not whether it is on screen. That makes
    // the mask right in the constructor too, before the panel is shown.
    if (!body_->isHidden()) {
        const QRect extent =
            WidgetFx::box_extent(QRectF(body_->geometry()), GlassUI::panel_stylebox(0.6, 20)).toAlignedRect();
        // The slide is a paint offset to the left that the geometry does not contain. The left
        // side therefore gets 30 + 6 = 36 pixels and the others 6; a mask also clips drawing, so
        // without this the slide would be cut off.
        region += extent.adjusted(-static_cast<int>(SLIDE_DISTANCE) - 6, -6, 6, 6);
    }
    setMask(region);
}

bool DiplomacyPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        // Covers the parent again; the change of size leads to place() through resizeEvent().
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void DiplomacyPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// --- lists and relations ----------------------------------------------------

void DiplomacyPanel::refresh_lists() {
    GameManager& game = services_.game();
    const std::vector<int> ids = game.get_active_nation_ids();
    fill_picker(picker_a_, ids, game);
    fill_picker(picker_b_, ids, game);
    // Runs even when neither picker was refilled, since the relation between the same two nations
    // may have changed in the meantime.
    update_status();
}

void DiplomacyPanel::update_status() {
    const int a = picked(picker_a_);
    const int b = picked(picker_b_);
    if (a < 0 || b < 0)
        status_->setText(tr("当前关系: -"));
    else if (a == b)
        status_->setText(tr("当前关系: 同一个国家"));
    else
        status_->setText(tr("当前关系: %1").arg(relation_text(services_.game().diplomacy().relation(a, b))));
}

// Does nothing unless two different nations are picked, the same condition under which
// update_status() shows a relation.
void DiplomacyPanel::force_relation(Relation relation) {
    const int a = picked(picker_a_);
    const int b = picked(picker_b_);
    if (a < 0 || b < 0 || a == b) return;
    // Read before the change, as relation_forced() hands it on for the undo.
    const Relation before = services_.game().diplomacy().relation(a, b);
    {
        // The inner block ends the editor's cause together with the change, so it does not extend
        // to the log, the status or the slots of relation_forced().
        WorldEvents::CauseScope why(services_.events(), RelationCause::Editor);
        services_.game().diplomacy().set_relation(a, b, relation);
    }
    services_.log().info(tr("[外交编辑] 强制设定国家%1与国家%2的关系 -> %3").arg(a).arg(b).arg(relation_key(relation)));
    update_status();
    // The final relation is read back from the world instead of repeating the request. The signal
    // is sent even when nothing changed, so a receiver has to compare the two values.
    emit relation_forced(a, b, before, services_.game().diplomacy().relation(a, b));
}

// --- opening and closing ----------------------------------------------------

void DiplomacyPanel::toggle_panel() {
    // Flipped first, because the arrow and the end of a closing slide both read open_ as the new
    // state.
    open_ = !open_;
    flip_arrow();
    if (slide_) slide_->stop();
    ++slide_generation_;
    WidgetFx* fx = WidgetFx::of(body_);
    GlassUI& glass = ui_.glass();
    if (open_) {
        // A closing slide stopped halfway leaves the body faded and shifted; the entry has to
        // start from the resting state.
        fx->set_opacity(1.0);
        fx->set_scale(1.0);
        fx->set_offset(QPointF());
        // Shown before update_mask(), which leaves a hidden body out.
        body_->show();
        update_mask();
        refresh_lists();
        slide_ = glass.animate_in_slide(body_, QPointF(-1, 0), SLIDE_DISTANCE, 0.3);
        return;
    }
    // The closing slide remembers its number. Closed as 1 and reopened as 2, a late end of the
    // first finds 1 != 2 and leaves the open body alone.
    const int generation = slide_generation_;
    slide_ = glass.animate_out_slide(body_, QPointF(-1, 0), SLIDE_DISTANCE, 0.2, [this, generation] {
        // A later toggle owns the body now.
        if (generation != slide_generation_ || open_) return;
        // Hidden only now, so the body can be seen sliding out. The mask then shrinks to the tab,
        // and the world gets the mouse back where the body was.
        body_->hide();
        WidgetFx* f = WidgetFx::of(body_);
        f->set_opacity(1.0);
        f->set_offset(QPointF());
        update_mask();
    });
}

void DiplomacyPanel::flip_arrow() {
    // Half a turn away, the new arrow, half a turn back.
    if (flip_) flip_->stop();
    WidgetFx* fx = WidgetFx::of(tab_);
    flip_ = std::make_shared<Tween>(services_.engine(), Clock::Real);
    // Starts from the rotation the tab has now, so a flip interrupted at -90 turns on from there
    // to 180 without a jump.
    flip_->property([fx] { return fx->rotation(); }, [fx](double v) { fx->set_rotation(v); }, 180.0, 0.16,
                    QEasingCurve::InSine);
    // Picks the arrow from open_ at the halfway point, not from the state when the flip began. The
    // jump from 180 to -180 is the same angle, and lets the second half turn on in the same
    // direction to 0.
    flip_->callback([this, fx] {
        tab_->setText(open_ ? QStringLiteral("◀") : QStringLiteral("▶"));
        fx->set_rotation(-180.0);
    });
    flip_->property([fx](double v) { fx->set_rotation(v); }, -180.0, 0.0, 0.16, QEasingCurve::OutSine);
    flip_->play();
}

// --- the grip ----------------------------------------------------------------

void DiplomacyPanel::on_grip_drag_started() {
    scale_body(1.02, 0.08);
    ui_.sound().play_open();
}

void DiplomacyPanel::on_grip_dropped() {
    // Set before place(), since body_place() ignores dropped_at_ until then. From here on the body
    // no longer returns to its place at the left edge.
    dropped_ = true;
    dropped_at_ = body_->pos();
    // Back inside the window, with a height that ends above its bottom.
    place();
    scale_body(1.0, 0.1);
    ui_.sound().play_click();
}

// Growing and shrinking share one tween, and the new one starts from the current scale. A grip
// dropped while the body is at 1.01 shrinks from 1.01, not from 1.02.
void DiplomacyPanel::scale_body(double to, double duration) {
    if (grip_anim_) grip_anim_->stop();
    WidgetFx* fx = WidgetFx::of(body_);
    grip_anim_ = std::make_shared<Tween>(services_.engine(), Clock::Real);
    grip_anim_->property([fx] { return fx->scale_x(); }, [fx](double v) { fx->set_scale(v); }, to, duration);
    grip_anim_->play();
}
