#include "ui/EventBanner.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>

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
constexpr int BANNER_TOP = 20;
// The banner shares the top row with the badges anchored at the left and the
// buttons anchored at the right (the replay button is the leftmost of them);
// it stays between the two so it never hides one, and wraps when a long
// line (English runs longer than Chinese) would not fit.
constexpr int LEFT_CLEAR = 420;
constexpr int RIGHT_CLEAR = 486;
constexpr int MIN_ROOM = 240;
constexpr int TEXT_MARGIN = 18;

QLabel* text_label(const QString& text, int pixel_size, const QColor& colour, QWidget* parent) {
    return GlassUI::plain_label(text, pixel_size, colour, parent);
}

}  // namespace

EventBanner::EventBanner(GameManager& game, UiServices& ui, QWidget* parent) : QWidget(parent), game_(game), ui_(ui) {
    setObjectName("EventBanner");
    display_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] { finish_banner(); });
    display_timer_->set_one_shot(true);

    history_button_ = new QPushButton(QStringLiteral("📜"), this);
    history_button_->setObjectName("history_button");
    history_button_->setToolTip(tr("打开世界编年史:战争、和平、联盟与国家,可按类别筛选"));
    history_button_->setFixedSize(BUTTON_SIZE, BUTTON_SIZE);
    history_button_->setFocusPolicy(Qt::NoFocus);
    QFont bf = history_button_->font();
    bf.setPixelSize(18);
    history_button_->setFont(bf);
    ui_.glass().style_button(history_button_, 12);
    connect(history_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit history_requested();
    });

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
                push_event(tr("⚔ %1 对 %2 宣战了").arg(na, nb), WAR_COLOR);
            else if (e.relation == Relation::Ally)
                push_event(tr("🤝 %1 与 %2 结盟了").arg(na, nb), ALLY_COLOR);
            else if (e.relation == Relation::Neutral && e.old_relation == Relation::War)
                push_event(tr("🕊 %1 与 %2 结束了战争").arg(na, nb), PEACE_COLOR);
            break;
        }
        case WorldEventKind::NationEliminated:
            push_event(tr("💀 %1 灭国了").arg(e.text), ELIMINATED_COLOR);
            break;
        case WorldEventKind::CrisisStarted:
            push_event(
                tr("⚡ %1,%2 趁乱吞并了%n格领土!", nullptr, e.count).arg(e.text, game_.get_nation_display_name(e.other)),
                CIVIL_WAR_COLOR);
            break;
        case WorldEventKind::PortalsCleared:
            push_event(tr("🌀 清除了地图上全部传送门(共%n对)", nullptr, e.count), PORTALS_COLOR);
            break;
        default:
            break;
    }
}

void EventBanner::push_event(const QString& text, const QColor& color) {
    Entry entry{text, color, format_time_stamp(game_.clock().ms())};
    history_.push_back(entry);
    if (static_cast<int>(history_.size()) > MAX_HISTORY) history_.pop_front();
    // The button's pulse says there is news in the history list.
    ui_.glass().pulse(history_button_, 1.2, 0.35);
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
    row->setContentsMargins(TEXT_MARGIN, 9, TEXT_MARGIN, 9);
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

// --- layout -------------------------------------------------------------------

void EventBanner::place() {
    history_button_->move(width() - BUTTON_RIGHT - BUTTON_SIZE, BUTTON_TOP);
    if (banner_) {
        const QWidget* host = banner_->parentWidget();
        const int left = LEFT_CLEAR;
        const int right = std::max(left + MIN_ROOM, host->width() - RIGHT_CLEAR);
        if (auto* label = banner_->findChild<QLabel*>("event_banner_text")) {
            label->setWordWrap(false);
            label->setMinimumWidth(0);
            label->setMaximumWidth(QWIDGETSIZE_MAX);
            banner_->adjustSize();
            if (banner_->width() > right - left) {
                label->setWordWrap(true);
                label->setFixedWidth(right - left - 2 * TEXT_MARGIN);
            }
        }
        banner_->adjustSize();
        // Centred over the world when it fits, else pushed clear of the buttons.
        const int x = std::min((host->width() - banner_->width()) / 2, right - banner_->width());
        banner_->move(std::max(left, x), BANNER_TOP);
    }
    update_mask();
}

void EventBanner::update_mask() {
    GlassUI::mask_to_button(this, history_button_);
}

void EventBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool EventBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
