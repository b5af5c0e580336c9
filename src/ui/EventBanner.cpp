#include "ui/EventBanner.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "ui/GlassUI.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"
#include "world/GameManager.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

namespace {
constexpr int BUTTON_SIZE = 40;
// The history button sits beside the pause button, both clear of the
// palette's top edge.
constexpr int BUTTON_RIGHT = 342;
constexpr int BUTTON_TOP = 15;
// Room in the mask for the button's pulse and hover growth.
constexpr int BUTTON_ROOM = 8;
constexpr int BANNER_TOP = 20;
constexpr int PANEL_WIDTH = 440;
constexpr int PANEL_HEIGHT = 520;

QLabel* text_label(const QString& text, int pixel_size, const QColor& colour, QWidget* parent) {
    return GlassUI::plain_label(text, pixel_size, colour, parent);
}

QColor white(double alpha) {
    return GlassUI::white(alpha);
}

// The dimmed backdrop of the history: it takes every click, and one outside
// its panel (a wheel step too) asks to close.
class Backdrop : public QWidget {
public:
    Backdrop(std::function<void()> on_outside, QWidget* parent) : QWidget(parent), on_outside_(std::move(on_outside)) {}
    QWidget* panel = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgbF(0.02f, 0.02f, 0.03f, 0.55f));
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (!inside_panel(e->position())) on_outside_();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override {
        e->accept();
        if (!inside_panel(e->position())) on_outside_();
    }

private:
    bool inside_panel(QPointF pos) const { return panel && panel->geometry().contains(pos.toPoint()); }
    std::function<void()> on_outside_;
};

const char* SCROLL_SHEET =
    "QScrollArea { background: transparent; border: none; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";
}  // namespace

EventBanner::EventBanner(GameManager& game, UiServices& ui, QWidget* parent) : QWidget(parent), game_(game), ui_(ui) {
    setObjectName("EventBanner");
    display_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] { finish_banner(); });
    display_timer_->set_one_shot(true);
    close_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] {
        backdrop_->hide();
        update_mask();
    });
    close_timer_->set_one_shot(true);

    history_button_ = new QPushButton(QStringLiteral("📜"), this);
    history_button_->setObjectName("history_button");
    history_button_->setToolTip(QStringLiteral("查看历史事件"));
    history_button_->setFixedSize(BUTTON_SIZE, BUTTON_SIZE);
    history_button_->setFocusPolicy(Qt::NoFocus);
    QFont bf = history_button_->font();
    bf.setPixelSize(18);
    history_button_->setFont(bf);
    ui_.glass().style_button(history_button_, 12);
    connect(history_button_, &QPushButton::clicked, this, [this] { open_history(); });

    build_history_overlay();

    using K = WorldEventKind;
    events_ = game_.services().events().subscribe(
        [this](const WorldEvent& e) { on_world_event(e); },
        WorldEvents::bit(K::RelationChanged) | WorldEvents::bit(K::NationEliminated) |
            WorldEvents::bit(K::CrisisStarted) | WorldEvents::bit(K::PortalsCleared));

    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    place();
}

EventBanner::~EventBanner() {
    // The banner on screen lives beside this layer; its exit must not call
    // back into a banner that is gone.
    delete banner_.data();
}

QString EventBanner::format_time_stamp(double sim_time_ms) {
    const long long secs = static_cast<long long>(sim_time_ms / 1000.0);
    return QString::asprintf("%02lld:%02lld", secs / 60, secs % 60);
}

void EventBanner::on_world_event(const WorldEvent& e) {
    switch (e.kind) {
        case WorldEventKind::RelationChanged: {
            const QString na = game_.get_nation_display_name(e.nation);
            const QString nb = game_.get_nation_display_name(e.other);
            if (e.relation == Relation::War)
                push_event(QStringLiteral("⚔ %1 对 %2 宣战了").arg(na, nb), WAR_COLOR);
            else if (e.relation == Relation::Ally)
                push_event(QStringLiteral("🤝 %1 与 %2 结盟了").arg(na, nb), ALLY_COLOR);
            else if (e.relation == Relation::Neutral && e.old_relation == Relation::War)
                push_event(QStringLiteral("🕊 %1 与 %2 结束了战争").arg(na, nb), PEACE_COLOR);
            break;
        }
        case WorldEventKind::NationEliminated:
            push_event(QStringLiteral("💀 %1 灭国了").arg(e.text), ELIMINATED_COLOR);
            break;
        case WorldEventKind::CrisisStarted:
            push_event(QStringLiteral("⚡ %1,%2 趁乱吞并了%3格领土!")
                           .arg(e.text, game_.get_nation_display_name(e.other), QString::number(e.count)),
                       CIVIL_WAR_COLOR);
            break;
        case WorldEventKind::PortalsCleared:
            push_event(QStringLiteral("🌀 清除了地图上全部传送门(共%1对)").arg(e.count), PORTALS_COLOR);
            break;
        default:
            break;
    }
}

void EventBanner::push_event(const QString& text, const QColor& color) {
    Entry entry{text, color, format_time_stamp(game_.sim_time_ms())};
    history_.push_back(entry);
    if (static_cast<int>(history_.size()) > MAX_HISTORY) history_.pop_front();

    if (history_open_) {
        // The open list gets the newest at its top at once.
        for (QWidget* row : history_rows())
            if (row->objectName() == QLatin1String("history_empty")) delete row;
        QWidget* row = make_row(entry);
        list_layout_->insertWidget(0, row);
        while (list_layout_->count() > MAX_HISTORY) {
            QLayoutItem* last = list_layout_->takeAt(list_layout_->count() - 1);
            delete last->widget();
            delete last;
        }
        row->show();
        ui_.glass().animate_in_slide(row, QPointF(0, -1), 14, 0.28);
    } else {
        ui_.glass().pulse(history_button_, 1.2, 0.35);
    }

    queue_.push_back(std::move(entry));
    if (!showing_) show_next();
}

void EventBanner::show_next() {
    if (queue_.empty()) {
        showing_ = false;
        return;
    }
    showing_ = true;
    const Entry entry = queue_.front();
    queue_.pop_front();

    QWidget* host = parentWidget() ? parentWidget() : this;
    auto* toast = new QFrame(host);
    toast->setObjectName("event_banner");
    // A banner never stands between the pointer and what lies beneath.
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    GlassUI::apply_panel(toast, 0.68, 16);
    // On the layout: a frame resets its own contents margins when polished.
    toast->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout(toast);
    row->setContentsMargins(18, 9, 18, 9);
    QLabel* label = text_label(entry.text, 15, entry.color, toast);
    label->setObjectName("event_banner_text");
    label->setWordWrap(false);
    row->addWidget(label);
    banner_ = toast;
    place();
    toast->show();
    // Over the world and its panels, under whatever came after this layer
    // (the pause menu's backdrop covers it).
    if (host == this)
        toast->raise();
    else
        toast->stackUnder(this);

    ui_.glass().toast_in(toast, 0.4);
    display_timer_->start(DISPLAY_TIME);
}

void EventBanner::clear_banners() {
    queue_.clear();
    display_timer_->stop();
    // Its exit effect lives with the widget and goes with it, so nothing
    // calls back for the next banner.
    delete banner_.data();
    banner_ = nullptr;
    showing_ = false;
}

void EventBanner::finish_banner() {
    QPointer<QWidget> toast = banner_;
    if (!toast) {
        show_next();
        return;
    }
    ui_.glass().toast_out(toast, 0.3, [this, toast] {
        if (toast) {
            toast->hide();
            toast->deleteLater();
        }
        if (banner_ == toast) banner_ = nullptr;
        show_next();
    });
}

// --- history ------------------------------------------------------------------

void EventBanner::build_history_overlay() {
    auto* backdrop = new Backdrop([this] { close_history(); }, this);
    backdrop_ = backdrop;
    backdrop_->setObjectName("history_backdrop");
    backdrop_->hide();

    panel_ = new QFrame(backdrop_);
    panel_->setObjectName("history_panel");
    backdrop->panel = panel_;
    panel_->setAttribute(Qt::WA_NoMousePropagation);
    panel_->setFixedSize(PANEL_WIDTH, PANEL_HEIGHT);
    GlassUI::apply_panel(panel_, 0.78, 24);
    panel_->setContentsMargins(0, 0, 0, 0);
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(18, 16, 12, 16);
    col->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    QLabel* title = text_label(QStringLiteral("📜 历史事件"), 18, white(0.95), panel_);
    title->setObjectName("history_title");
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    header->addWidget(title);
    header->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("×"), panel_);
    close->setObjectName("history_close");
    close->setFixedSize(34, 34);
    close->setFocusPolicy(Qt::NoFocus);
    QFont cf = close->font();
    cf.setPixelSize(18);
    close->setFont(cf);
    ui_.glass().style_button(close, 17);
    connect(close, &QPushButton::clicked, this, [this] { close_history(); });
    header->addWidget(close);
    col->addLayout(header);

    scroll_ = new QScrollArea(panel_);
    scroll_->setObjectName("history_scroll");
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(SCROLL_SHEET);
    list_ = new QWidget;
    list_->setObjectName("history_list");
    list_layout_ = new QVBoxLayout(list_);
    list_layout_->setContentsMargins(0, 0, 8, 0);
    list_layout_->setSpacing(6);
    list_layout_->setAlignment(Qt::AlignTop);
    scroll_->setWidget(list_);
    col->addWidget(scroll_, 1);
}

QWidget* EventBanner::make_row(const Entry& entry) {
    auto* row = new QWidget(list_);
    row->setObjectName("history_row");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    QLabel* stamp = text_label(entry.time_stamp, 11, white(0.45), row);
    stamp->setObjectName("history_time");
    stamp->setMinimumWidth(42);
    stamp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* text = text_label(entry.text, 13, entry.color, row);
    text->setObjectName("history_text");
    text->setWordWrap(true);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stamp's smaller text sits on the first line of the entry.
    stamp->setContentsMargins(0, 2, 0, 0);
    line->addWidget(stamp, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    return row;
}

std::vector<QWidget*> EventBanner::history_rows() const {
    std::vector<QWidget*> rows;
    for (int i = 0; i < list_layout_->count(); ++i)
        if (QWidget* w = list_layout_->itemAt(i)->widget()) rows.push_back(w);
    return rows;
}

void EventBanner::rebuild_list() {
    while (QLayoutItem* item = list_layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (history_.empty()) {
        QLabel* empty = text_label(QStringLiteral("还没有发生任何事件"), 13, white(0.5), list_);
        empty->setObjectName("history_empty");
        list_layout_->addWidget(empty);
        return;
    }
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) list_layout_->addWidget(make_row(*it));
}

void EventBanner::open_history() {
    ui_.sound().play_click();
    close_timer_->stop();
    history_open_ = true;
    rebuild_list();
    scroll_->verticalScrollBar()->setValue(0);
    backdrop_->show();
    backdrop_->raise();
    raise();
    update_mask();
    GlassUI& glass = ui_.glass();
    glass.animate_backdrop_in(backdrop_, 1.0, 0.22);
    glass.animate_in(panel_, 0.3);
    std::vector<QPointer<QWidget>> rows;
    for (QWidget* w : history_rows()) rows.emplace_back(w);
    glass.stagger_in(rows, 0.03, 0.2, 0.08);
}

void EventBanner::close_history() {
    if (!history_open_) return;
    history_open_ = false;
    ui_.sound().play_click();
    GlassUI& glass = ui_.glass();
    glass.animate_backdrop_out(backdrop_, 0.16);
    glass.animate_out(panel_, 0.16);
    // Hidden on real time of our own, so the history closes whether or not
    // the window is on screen.
    close_timer_->start(0.16);
}

// --- layout -------------------------------------------------------------------

void EventBanner::place() {
    history_button_->move(width() - BUTTON_RIGHT - BUTTON_SIZE, BUTTON_TOP);
    backdrop_->setGeometry(rect());
    panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
    if (banner_) {
        banner_->adjustSize();
        const QWidget* host = banner_->parentWidget();
        banner_->move((host->width() - banner_->width()) / 2, BANNER_TOP);
    }
    update_mask();
}

void EventBanner::update_mask() {
    if (backdrop_->isVisibleTo(this)) {
        clearMask();
        return;
    }
    setMask(QRegion(history_button_->geometry().adjusted(-BUTTON_ROOM, -BUTTON_ROOM, BUTTON_ROOM, BUTTON_ROOM)));
}

void EventBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool EventBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
