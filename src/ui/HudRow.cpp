#include "ui/HudRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "engine/Tween.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/WidgetFx.h"
#include "world/GridManager.h"
#include "world/Settings.h"
#include "world/Weather.h"

namespace {
constexpr int BADGE_RADIUS = 16;

// A badge's box, its shadow reaching outside the badge's own rectangle.
QWidget* badge(QWidget* parent, const StyleBox& box) {
    auto* b = new QWidget(parent);
    WidgetFx::of(b)->set_background(box);
    auto* line = new QHBoxLayout(b);
    line->setContentsMargins(QMargins(14, 6, 14, 6));
    line->setSpacing(4);
    return b;
}

// Room the badges' shadows need around the row, so the row never clips them.
QMargins shadow_room(const StyleBox& box) {
    const QRectF inner(0, 0, 100, 100);
    const QRectF outer = WidgetFx::box_extent(inner, box);
    return QMargins(static_cast<int>(std::ceil(inner.left() - outer.left())),
                    static_cast<int>(std::ceil(inner.top() - outer.top())),
                    static_cast<int>(std::ceil(outer.right() - inner.right())),
                    static_cast<int>(std::ceil(outer.bottom() - inner.bottom())));
}
}  // namespace

HudRow::HudRow(Settings& settings, Weather& weather, GlassUI& glass, QWidget* rain_tint, QWidget* parent)
    : QWidget(parent), settings_(settings), weather_(weather), glass_(glass), rain_tint_(rain_tint) {
    setObjectName("top_left_row");
    const StyleBox cycle_box = GlassUI::accent_button_stylebox(0.28, BADGE_RADIUS);
    const StyleBox glass_box = GlassUI::panel_stylebox(0.55, BADGE_RADIUS);
    const QMargins a = shadow_room(cycle_box), b = shadow_room(glass_box);
    const QMargins room(std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
                        std::max(a.bottom(), b.bottom()));

    row_ = new QHBoxLayout(this);
    // Pinned so the badges' boxes, not their shadows, sit MARGIN in from the corner.
    row_->setContentsMargins(room);
    row_->setSpacing(GAP);
    // The row always takes the size its badges ask for, also once their
    // styles are applied on first show and when the weather text changes.
    row_->setSizeConstraint(QLayout::SetFixedSize);

    // Cycle badge: "🔄 第 [n] 次轮回", the number an editor in the
    // sentence wherever the language puts it.
    cycle_badge_ = badge(this, cycle_box);
    cycle_badge_->setObjectName("cycle_badge");
    cycle_badge_->setAttribute(Qt::WA_NoMousePropagation);
    auto* cycle_line = static_cast<QHBoxLayout*>(cycle_badge_->layout());
    cycle_line->addWidget(text(QStringLiteral("🔄"), cycle_badge_));
    QLabel* before = text(QString(), cycle_badge_);
    QLabel* after = text(QString(), cycle_badge_);
    cycle_line->addWidget(before);
    cycle_edit_ = new QLineEdit(cycle_badge_);
    cycle_edit_->setObjectName("cycle_edit");
    cycle_edit_->setMaxLength(CYCLE_MAX_CHARS);
    cycle_edit_->setAlignment(Qt::AlignCenter);
    cycle_edit_->setFixedWidth(64);
    // Only a click edits the number the saves keep: focus passed on by Tab
    // or by a closing panel would select it for the next stray key.
    cycle_edit_->setFocusPolicy(Qt::ClickFocus);
    cycle_edit_->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; font-size: 15px; font-weight: bold; background: rgba(0,0,0,60);"
                       " border: 1px solid rgba(255,255,255,40); border-radius: 8px; padding: 2px 4px; }"
                       "QLineEdit:focus { border: 1px solid rgba(10,132,255,200); }"));
    cycle_edit_->setText(QString::number(settings_.cycle_number()));
    cycle_line->addWidget(cycle_edit_);
    cycle_line->addWidget(after);
    auto words = [this, before, after] {
        const QString sentence = tr("第%1次轮回");
        const qsizetype at = sentence.indexOf(QLatin1String("%1"));
        before->setText((at < 0 ? sentence : sentence.left(at)).trimmed());
        after->setText(at < 0 ? QString() : sentence.mid(at + 2).trimmed());
        before->setVisible(!before->text().isEmpty());
        after->setVisible(!after->text().isEmpty());
        adjustSize();
    };
    words();
    LiveText::follow(cycle_badge_, words);
    // Enter and the loss of focus both land here.
    connect(cycle_edit_, &QLineEdit::editingFinished, this, [this] { submit_cycle(); });
    connect(&settings_, &Settings::cycle_number_changed, this,
            [this](int v) { cycle_edit_->setText(QString::number(v)); });
    row_->addWidget(cycle_badge_);

    // Weather badge.
    weather_badge_ = badge(this, glass_box);
    weather_badge_->setObjectName("weather_badge");
    weather_badge_->setAttribute(Qt::WA_NoMousePropagation);
    weather_label_ = text(QString(), weather_badge_);
    weather_label_->setObjectName("weather_label");
    weather_badge_->layout()->addWidget(weather_label_);
    row_->addWidget(weather_badge_);

    // Dimension badge: only to read, the world below stays clickable.
    dimension_badge_ = badge(this, glass_box);
    dimension_badge_->setObjectName("dimension_badge");
    dimension_badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dimension_label_ = text(QString(), dimension_badge_);
    dimension_label_->setObjectName("dimension_label");
    dimension_badge_->layout()->addWidget(dimension_label_);
    row_->addWidget(dimension_badge_);

    connect(&weather_, &Weather::rain_changed, this, [this](bool raining) { show_weather(raining); });
    LiveText::follow(weather_label_, [this] { show_weather(weather_.is_raining()); });
    LiveText::follow(dimension_label_, [this] { dimension_label_->setText(dimension_text(dimension_)); });
    show_weather(weather_.is_raining());

    adjustSize();
    move(MARGIN - room.left(), MARGIN - room.top());
}

QString HudRow::rain_tooltip() {
    return tr("下雨天煤炭火焰突袭失效、铜块加速氧化");
}

HudRow::~HudRow() = default;

QLabel* HudRow::text(const QString& s, QWidget* parent, int px) {
    auto* l = new QLabel(s, parent);
    l->setStyleSheet(QStringLiteral("color: rgba(255,255,255,235); font-size: %1px; font-weight: bold;").arg(px));
    // Clicks on the words belong to the badge (or, through it, to the world).
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QString HudRow::dimension_text(int dimension) {
    if (dimension == GridManager::DIM_NETHER) return tr("🔥 地狱");
    if (dimension == GridManager::DIM_END) return tr("🌌 末地");
    return tr("🌍 主世界");
}

int HudRow::parse_whole_number(const QString& text) {
    long long v = 0;
    bool negative = false;
    bool any_digit = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('.')) break;
        if (ch == QLatin1Char('-') && !any_digit) {
            negative = true;
        } else if (ch.isDigit() && ch.unicode() < 128) {
            any_digit = true;
            v = std::min(v * 10 + (ch.unicode() - '0'), 2147483647LL);
        }
    }
    return static_cast<int>(negative ? -v : v);
}

void HudRow::submit_cycle() {
    const int v = std::max(1, parse_whole_number(cycle_edit_->text()));
    settings_.set_cycle_number(v);
    cycle_edit_->setText(QString::number(v));
    cycle_edit_->clearFocus();
}

void HudRow::set_dimension(int dimension) {
    dimension_ = dimension;
    dimension_label_->setText(dimension_text(dimension));
    glass_.pulse(dimension_label_, 1.2, 0.35);
}

void HudRow::show_weather(bool raining) {
    weather_label_->setText(raining ? tr("🌧 下雨中") : tr("☀ 晴朗"));
    weather_badge_->setToolTip(raining ? rain_tooltip() : QString());
    // The badge widens with its text now, not at the next turn of the event loop.
    weather_badge_->layout()->activate();
    row_->activate();
    WidgetFx* fx = WidgetFx::of(weather_label_);
    weather_pulse_ = std::make_shared<Tween>(glass_.engine(), glass_.clock());
    weather_pulse_->property([fx] { return fx->scale_x(); }, [fx](double s) { fx->set_scale(s); }, 1.15, 0.12,
                             QEasingCurve::InOutSine);
    weather_pulse_->property([fx](double s) { fx->set_scale(s); }, 1.15, 1.0, 0.2, QEasingCurve::InOutSine);
    weather_pulse_->play();

    if (rain_tint_) {
        WidgetFx* tint = WidgetFx::of(rain_tint_);
        tint_fade_ = std::make_shared<Tween>(glass_.engine(), glass_.clock());
        tint_fade_->property([tint] { return tint->opacity(); }, [tint](double a) { tint->set_opacity(a); },
                             raining ? RAIN_TINT_ALPHA : 0.0, RAIN_TINT_TIME, QEasingCurve::InOutSine);
        tint_fade_->play();
    }
}

void HudRow::animate_in() {
    for (QWidget* b : {cycle_badge_, weather_badge_, dimension_badge_}) glass_.animate_in(b, 0.32);
}
