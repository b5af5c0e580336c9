#include "ui/TimeControlBar.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>

#include "engine/Engine.h"
#include "ui/GlassUI.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"

namespace {
constexpr double PANEL_ALPHA = 0.58;
constexpr int PANEL_RADIUS = 20;
constexpr int BUTTON_RADIUS = 12;
// Room in the mask for the panel's entry overshoot and a pulsing button.
constexpr int GROWTH_ROOM = 10;
}  // namespace

TimeControlBar::TimeControlBar(Engine& engine, UiServices& ui, QWidget* parent)
    : QWidget(parent), engine_(engine), ui_(ui) {
    setObjectName("TimeControlBar");
    engine_.set_time_scale(1.0);

    panel_ = new QFrame(this);
    panel_->setObjectName("time_control_panel");
    GlassUI::apply_panel(panel_, PANEL_ALPHA, PANEL_RADIUS);
    // A click between two buttons stays on the bar.
    panel_->setAttribute(Qt::WA_NoMousePropagation);
    auto* row = new QHBoxLayout(panel_);
    // On the layout: a frame resets its own contents margins when polished.
    panel_->setContentsMargins(0, 0, 0, 0);
    row->setContentsMargins(8, 7, 8, 7);
    row->setSpacing(4);

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int i = 0; i < static_cast<int>(OPTIONS.size()); ++i) {
        auto* b = new QPushButton(OPTIONS[static_cast<std::size_t>(i)].label, panel_);
        b->setObjectName(QStringLiteral("speed_%1").arg(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPixelSize(14);
        f.setBold(true);
        b->setFont(f);
        // The accent look pads its text by 14 on each side; every button
        // gets the room the widest label needs then, so the bar keeps its
        // width as the choice moves.
        const QFontMetrics fm(f);
        int widest = 0;
        for (const Option& o : OPTIONS) widest = std::max(widest, fm.horizontalAdvance(o.label));
        b->setMinimumSize(std::max(42, widest + 2 * 14 + 4), 38);
        group_->addButton(b, i);
        connect(b, &QPushButton::pressed, this, [this] { ui_.sound().play_click(); });
        connect(b, &QPushButton::clicked, this, [this, i] { select(i); });
        row->addWidget(b);
        buttons_.push_back(b);
    }
    buttons_[static_cast<std::size_t>(selected_)]->setChecked(true);
    restyle();

    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    place();
    ui_.glass().animate_in(panel_, 0.36);
}

TimeControlBar::~TimeControlBar() {
    engine_.set_time_scale(1.0);
}

void TimeControlBar::select(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    selected_ = index;
    engine_.set_time_scale(OPTIONS[static_cast<std::size_t>(index)].factor);
    QPushButton* b = buttons_[static_cast<std::size_t>(index)];
    b->setChecked(true);
    restyle();
    ui_.glass().pulse(b, 1.16, 0.3);
}

void TimeControlBar::restyle() {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        ui_.glass().style_button(buttons_[i], BUTTON_RADIUS, static_cast<int>(i) == selected_);
}

void TimeControlBar::place() {
    panel_->adjustSize();
    const int band_top = height() - BAND_TOP;
    const int band_height = BAND_TOP - BAND_BOTTOM;
    panel_->move((width() - panel_->width()) / 2, band_top + (band_height - panel_->height()) / 2);
    // The pointer passes everywhere but the panel; its shadow still needs
    // room to be drawn.
    const QRect extent =
        WidgetFx::box_extent(QRectF(panel_->geometry()), GlassUI::panel_stylebox(PANEL_ALPHA, PANEL_RADIUS))
            .toAlignedRect()
            .adjusted(-GROWTH_ROOM, -GROWTH_ROOM, GROWTH_ROOM, GROWTH_ROOM);
    setMask(QRegion(extent));
}

void TimeControlBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool TimeControlBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}
