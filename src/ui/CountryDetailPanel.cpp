/*
 * Builds and fills a card about one nation, laid over its parent widget behind a dimming backdrop.
 * The widgets are made once by build(); later show_nation and show_square both go through
 * fill_nation, which rewrites the sections from the game's current state and opens the card if it
 * is shut. current_nation_ names the nation on show and goes back to -1 when a close has finished.
 * Closing takes two steps: hide_panel starts the exit animations, and finish_close hides the
 * widget and resets the state when close_timer_ fires, unless open_card stops that timer first.
 */
#include "ui/CountryDetailPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/AllianceRenameDialog.h"
#include "ui/ChronicleText.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/MouseCatcher.h"
#include "ui/UiServices.h"
#include "world/Chronicle.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/PlayerMode.h"
#include "world/Services.h"
#include "world/Tunables.h"
#include "world/WorldEvents.h"

namespace {
constexpr int PORTRAIT_SIZE = 76;
constexpr int FLAG_SIZE = 52;
constexpr double BACKDROP_IN = 0.2;
constexpr double CARD_IN = 0.3;
// Given both to the exit animations and to close_timer_, so the panel is hidden as they end.
// Changing one use without the other would cut the animation short or leave the panel blocking the
// window.
constexpr double CLOSE_TIME = 0.18;
constexpr double STAGGER_STEP = 0.045;
constexpr double STAGGER_ITEM = 0.24;
constexpr double STAGGER_DELAY = 0.06;

// The nested QWidget selector reaches the scroll area's content widget, which would otherwise
// paint its own background over the glass. Zero-height line buttons remove the arrows from the
// scroll bar.
const char* const SCROLL_SHEET =
    "QScrollArea { background: transparent; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255,255,255,110); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

const QString ALLY_COLOUR = QStringLiteral("#7ee08f");
const QString WAR_COLOUR = QStringLiteral("#ff6b6b");
const QString NEUTRAL_COLOUR = QStringLiteral("rgba(255,255,255,150)");
const QString AMBER_COLOUR = QStringLiteral("#ffc24d");

// Makes a label styled by its own sheet and owned by its parent. White, 14 and bold give "color:
// white; font-size: 14px; font-weight: bold;".
QLabel* text_label(const QString& text, QWidget* parent,
                   const QString& colour = QStringLiteral("rgba(255,255,255,235)"), int size = 13, bool bold = false,
                   bool wrap = true) {
    auto* l = new QLabel(text, parent);
    // Names can be typed by the user; none of them is ever read as markup.
    l->setTextFormat(Qt::PlainText);
    // The card has a fixed width and no horizontal scroll bar, so long texts must wrap. Callers
    // turn this off for short texts that should stay on one line.
    l->setWordWrap(wrap);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;%3")
                         .arg(colour)
                         .arg(size)
                         .arg(bold ? QStringLiteral(" font-weight: bold;") : QString()));
    return l;
}

// Cuts the fraction off towards zero: 1999.9 gives "1999". The integer cast keeps large values out
// of exponent notation; the value must be finite and fit a long long.
QString whole(double v) {
    return QString::number(static_cast<long long>(std::trunc(v)));
}

// Rounds to the nearest whole number where whole() cuts: 59.6 gives "60" here and "59" there.
QString no_decimals(double v) {
    return QString::asprintf("%.0f", v);
}

// The callback decides what each entry says, so one list can show bare names and another can add a
// remaining time. An empty list gives the word for none, looked up in the panel's translation
// context because a free function has no tr() of its own.
QString joined(const std::vector<RelationEntry>& list, const std::function<QString(const RelationEntry&)>& show) {
    if (list.empty()) return QCoreApplication::translate("CountryDetailPanel", "无");
    QStringList names;
    for (const RelationEntry& e : list) names << show(e);
    return names.join(QStringLiteral(", "));
}

// The world stays out of reach while the card is up: every press outside the
// card closes it, and nothing falls through.
class Backdrop : public QWidget {
public:
    Backdrop(QWidget* parent, std::function<void()> on_press) : QWidget(parent), on_press_(std::move(on_press)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(6, 7, 10, 140)); }
    void mousePressEvent(QMouseEvent* e) override {
        // An accepted event is not passed on to the parent widget, which is what keeps presses
        // from reaching whatever lies below. The release, move and wheel handlers do the same.
        e->accept();
        if (on_press_) on_press_();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    // Qt sends the second press of a quick pair as a double click instead of a press, so it is
    // routed to the same handler.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }

private:
    std::function<void()> on_press_;
};

// The picture cut to a rounded square, filling it (the overflow trimmed
// evenly on both sides).
QPixmap portrait_pixmap(const QImage& img, int side) {
    // The shorter side becomes exactly the wanted size and the longer one sticks out: a 200x100
    // picture with side 76 becomes 152x76, and the copy below starts at x = 38. The image must not
    // be null; fill_images checks that.
    const QImage filled = img.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage square = filled.copy((filled.width() - side) / 2, (filled.height() - side) / 2, side, side);
    QPixmap out(side, side);
    // A new pixmap holds undefined pixels. The corners outside the clip are never painted, so they
    // have to be made transparent here.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(1, 1, side - 2, side - 2), 12, 12);
    p.setClipPath(clip);
    p.drawImage(0, 0, square);
    return out;
}
}  // namespace

// Sets up the timers and the whole widget tree, but shows nothing: the panel stays hidden until a
// nation is filled in.
CountryDetailPanel::CountryDetailPanel(Services& services, UiServices& ui, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui) {
    setObjectName("CountryDetailPanel");
    if (parent) {
        setGeometry(parent->rect());
        // A child without a layout does not follow its parent's size; eventFilter does that by
        // hand.
        parent->installEventFilter(this);
    }
    settle_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] {
        if (open_) ui_.glass().stagger_in(items_, STAGGER_STEP, STAGGER_ITEM, STAGGER_DELAY);
    });
    settle_timer_->set_one_shot(true);
    close_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] { finish_close(); });
    close_timer_->set_one_shot(true);
    build();
    // What the card filled from the nation follows at once while it is up.
    LiveText::after(this, [this] {
        // fill_nation opens a card that is not open, so this must not run without the open_ check:
        // during the exit animation current_nation_ is still set, and a refill would bring the
        // card back.
        if (open_ && current_nation_ >= 0) fill_nation(current_nation_);
    });
    hide();
}

// The animations work on widgets this panel owns, so they are stopped before Qt deletes those
// children.
CountryDetailPanel::~CountryDetailPanel() {
    for (auto& t : exit_anims_)
        if (t) t->stop();
    for (auto& t : count_anims_)
        if (t) t->stop();
}

// Null once the card has finished closing. A dialog returned here may itself be on its way out,
// which its closing() tells.
AllianceRenameDialog* CountryDetailPanel::rename_dialog() const {
    return rename_dialog_.data();
}

// Follows the parent's resizes and lets the event go on to the parent. The new geometry leads to
// resizeEvent, which places the children.
bool CountryDetailPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CountryDetailPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel has no layout, so the backdrop, card and dialog are placed by hand. The
    // constructor sets the geometry before backdrop_ exists; that works because Qt holds back the
    // resize event of a hidden widget until it is shown, after build() has run.
    backdrop_->setGeometry(rect());
    place_card();
    if (rename_dialog_) rename_dialog_->setGeometry(rect());
}

void CountryDetailPanel::place_card() {
    // Centres the fixed-size card. In a window smaller than the card the offsets turn negative and
    // it sticks out evenly on both sides.
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
}

// --- building -----------------------------------------------------------------

QPushButton* CountryDetailPanel::make_button(const QString& text, QWidget* parent, bool accent, int height) {
    auto* b = new QPushButton(text, parent);
    b->setMinimumHeight(height);
    // A click on a button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    ui_.glass().style_button(b, 12, accent);
    return b;
}

// Joins a button to its action, with the click sound first, so a sound the action itself plays,
// such as the closing one, comes after it. With the panel as context, the connection ends when the
// panel is destroyed.
void CountryDetailPanel::on_press(QPushButton* button, std::function<void()> action) {
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        ui_.sound().play_click();
        action();
    });
}

// Creates every lasting widget once. Siblings made later lie on top, so the backdrop has to come
// before the card.
void CountryDetailPanel::build() {
    backdrop_ = new Backdrop(this, [this] { hide_panel(); });
    backdrop_->setObjectName("backdrop");
    backdrop_->setGeometry(rect());

    // Presses on the card stay on the card.
    card_ = new MouseCatcher(this);
    card_->setObjectName("card");
    card_->setFixedSize(CARD_WIDTH, CARD_HEIGHT);
    GlassUI::apply_panel(card_, 0.7, 24);
    auto* card_layout = new QVBoxLayout(card_);
    // The right margin is smaller because the content column adds 8 more of its own, which leaves
    // the 6px scroll bar between the two and off the texts.
    card_layout->setContentsMargins(14, 14, 8, 14);

    scroll_ = new QScrollArea(card_);
    scroll_->setObjectName("card_scroll");
    // Lets the content take the width of the viewport, so the labels have a definite width to wrap
    // to.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(SCROLL_SHEET);
    card_layout->addWidget(scroll_);

    // Made without a parent because setWidget takes ownership. Its layout is set before that call,
    // as Qt requires for the content to show up.
    auto* content = new QWidget;
    content->setObjectName("content");
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 8, 0);
    col->setSpacing(10);
    scroll_->setWidget(content);

    auto add = [&](QWidget* w) {
        col->addWidget(w);
        // The order of these calls is both the order down the column and the order in which
        // stagger_in receives the sections at each opening.
        items_.emplace_back(w);
    };
    add(build_header(content));
    add(build_stats(content));
    add(build_ability(content));
    add(build_alliance_row(content));
    add(build_relations(content));
    add(build_diplomacy(content));
    add(build_square(content));

    portal_button_ = make_button(QString(), content);
    LiveText::set(portal_button_, "CountryDetailPanel", QT_TR_NOOP("🌀 传送该国家去地狱"));
    portal_button_->setObjectName("portal_button");
    on_press(portal_button_, [this] {
        if (current_nation_ < 0) return;
        // Copied because a slot connected to the signal may run at once and change
        // current_nation_. show_nation then refreshes the card, since the move can change which
        // portal buttons are usable; it does nothing if the nation is no longer registered.
        const int id = current_nation_;
        emit teleport_requested(id);
        show_nation(id);
    });
    add(portal_button_);

    end_portal_button_ = make_button(QString(), content);
    LiveText::set(end_portal_button_, "CountryDetailPanel", QT_TR_NOOP("🌌 传送该国家去末地"));
    end_portal_button_->setObjectName("end_portal_button");
    on_press(end_portal_button_, [this] {
        if (current_nation_ < 0) return;
        const int id = current_nation_;
        emit teleport_end_requested(id);
        show_nation(id);
    });
    add(end_portal_button_);

    remove_button_ = make_button(QString(), content);
    remove_button_->setObjectName("remove_button");
    LiveText::keep(this, [b = remove_button_] { b->setText(tr("🗑 移除该国家(清除全部领土)")); });
    // The signal goes out while current_nation_ is still set. The card then closes instead of
    // refreshing, as there may be no registered nation left to show.
    on_press(remove_button_, [this] {
        if (current_nation_ >= 0) emit remove_requested(current_nation_);
        hide_panel();
    });
    add(remove_button_);
    // Takes up the spare height when sections are hidden, so the others keep their natural size at
    // the top.
    col->addStretch();

    place_card();
}

// Like the other build functions, this one makes and wires widgets but knows no nation; the fill
// functions supply the contents later, over and over, in the same widgets.
QWidget* CountryDetailPanel::build_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName("header");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    portrait_ = new QLabel(header);
    portrait_->setObjectName("portrait");
    portrait_->setFixedSize(PORTRAIT_SIZE, PORTRAIT_SIZE);
    portrait_->setStyleSheet(
        "QLabel#portrait { background: rgba(255,255,255,18); border: 1px solid rgba(255,255,255,40);"
        " border-radius: 12px; }");
    row->addWidget(portrait_, 0, Qt::AlignTop);

    auto* names = new QVBoxLayout;
    names->setSpacing(6);
    name_label_ = text_label(QString(), header, QStringLiteral("white"), 19, true);
    name_label_->setObjectName("name_label");
    names->addWidget(name_label_);
    pill_ = new QLabel(header);
    pill_->setObjectName("faction_pill");
    // This label does not come from text_label, so the plain-text rule has to be set again here.
    pill_->setTextFormat(Qt::PlainText);
    pill_->setStyleSheet(
        "QLabel#faction_pill { color: rgba(255,255,255,230); font-size: 12px; background: rgba(10,132,255,70);"
        " border: 1px solid rgba(120,180,255,90); border-radius: 10px; padding: 2px 4px; }");
    names->addWidget(pill_, 0, Qt::AlignLeft);
    names->addStretch();
    // The stretch gives the names all the width that the portrait and the close button leave, so
    // long names have room before they wrap.
    row->addLayout(names, 1);

    close_button_ = make_button(QStringLiteral("×"), header, false, 32);
    close_button_->setObjectName("close_button");
    close_button_->setFixedSize(32, 32);
    on_press(close_button_, [this] { hide_panel(); });
    row->addWidget(close_button_, 0, Qt::AlignTop);
    return header;
}

QWidget* CountryDetailPanel::build_stats(QWidget* parent) {
    QFrame* card = GlassUI::sub_card(14, 0.08, parent);
    card->setObjectName("stats_card");
    // Relies on sub_card giving its frame a QVBoxLayout; with another kind of layout this cast,
    // repeated in the other build functions, would be undefined behaviour.
    auto* col = static_cast<QVBoxLayout*>(card->layout());
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    flag_ = new QLabel(card);
    flag_->setObjectName("flag");
    flag_->setFixedSize(FLAG_SIZE, FLAG_SIZE);
    top->addWidget(flag_, 0, Qt::AlignVCenter);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // QT_TR_NOOP marks the strings for the translation tools without translating them; the tr()
    // call inside the callback below looks them up each time it runs.
    const char* const keys[4] = {QT_TR_NOOP("⚔ 攻击力"), QT_TR_NOOP("🛡 防御力"), QT_TR_NOOP("👥 人口"),
                                 QT_TR_NOOP("🗺 占地")};
    // Addresses of the members, so the loop can fill them in. The order must match the keys above
    // and the arrays in fill_numbers. Two columns: i = 2, the population, lands in row 1, column
    // 0.
    QLabel** values[4] = {&attack_value_, &defense_value_, &population_value_, &land_value_};
    for (int i = 0; i < 4; ++i) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(0);
        QLabel* key = text_label(QString(), card, QStringLiteral("rgba(255,255,255,150)"), 11);
        // Captures the pointer to the string literal, not a reference to the local array, so the
        // callback stays valid after this function returns.
        LiveText::keep(this, [key, text = keys[i]] { key->setText(tr(text)); });
        pair->addWidget(key);
        QLabel* v = text_label(QStringLiteral("0"), card, QStringLiteral("white"), 18, true, false);
        *values[i] = v;
        pair->addWidget(v);
        grid->addLayout(pair, i / 2, i % 2);
    }
    attack_value_->setObjectName("attack_value");
    defense_value_->setObjectName("defense_value");
    population_value_->setObjectName("population_value");
    land_value_->setObjectName("land_value");
    top->addLayout(grid, 1);
    col->addLayout(top);

    // Makes one optional key and value row and hands both widgets back through the references. The
    // key keeps to one line while the value wraps in the width that is left.
    auto make_row = [&](const char* key, QWidget*& row_out, QLabel*& value_out, const char* name) {
        auto* row = new QWidget(card);
        row->setObjectName(name);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        QLabel* key_label = text_label(QString(), row, QStringLiteral("rgba(255,255,255,170)"), 12, false, false);
        LiveText::keep(this, [key_label, key] { key_label->setText(tr(key)); });
        h->addWidget(key_label, 0, Qt::AlignTop);
        value_out = text_label(QString(), row, QStringLiteral("white"), 12);
        h->addWidget(value_out, 1);
        // Hidden until fill_faction_rows finds that the nation has something to show here.
        row->hide();
        col->addWidget(row);
        row_out = row;
    };
    make_row(QT_TR_NOOP("💎 绿宝石储备"), emerald_row_, emerald_value_, "emerald_row");
    make_row(QT_TR_NOOP("🌀 迅捷潜行"), swift_row_, swift_value_, "swift_sneak_row");
    return card;
}

QWidget* CountryDetailPanel::build_ability(QWidget* parent) {
    QFrame* card = GlassUI::sub_card(14, 0.08, parent);
    card->setObjectName("ability_card");
    auto* col = static_cast<QVBoxLayout*>(card->layout());
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    ability_title_ = text_label(QString(), card, QStringLiteral("white"), 14, true);
    LiveText::set(ability_title_, "CountryDetailPanel", QT_TR_NOOP("✨ 无"));
    ability_title_->setObjectName("ability_title");
    col->addWidget(ability_title_);
    ability_desc_ = text_label(QString(), card, QStringLiteral("rgba(255,255,255,185)"), 12);
    ability_desc_->setObjectName("ability_desc");
    col->addWidget(ability_desc_);
    return card;
}

QWidget* CountryDetailPanel::build_alliance_row(QWidget* parent) {
    alliance_row_ = new QWidget(parent);
    alliance_row_->setObjectName("alliance_row");
    auto* row = new QHBoxLayout(alliance_row_);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(8);
    alliance_label_ = text_label(QString(), alliance_row_, QStringLiteral("white"), 13);
    LiveText::keep(alliance_label_, [l = alliance_label_] { l->setText(tr("🏳 所属联盟: %1").arg(QString())); });
    alliance_label_->setObjectName("alliance_label");
    row->addWidget(alliance_label_, 1);
    rename_button_ = make_button(QString(), alliance_row_, false, 30);
    rename_button_->setObjectName("rename_button");
    LiveText::keep(this, [b = rename_button_] { b->setText(tr("✏ 改名")); });
    on_press(rename_button_, [this] { open_rename_dialog(); });
    row->addWidget(rename_button_);
    // Hidden until fill_nation finds the nation in an alliance.
    alliance_row_->hide();
    return alliance_row_;
}

QWidget* CountryDetailPanel::build_relations(QWidget* parent) {
    QFrame* card = GlassUI::sub_card(14, 0.08, parent);
    card->setObjectName("relations_card");
    auto* col = static_cast<QVBoxLayout*>(card->layout());
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(6);
    QLabel* title = text_label(QString(), card, QStringLiteral("white"), 14, true);
    LiveText::keep(this, [title] { title->setText(tr("外交关系")); });
    col->addWidget(title);
    allies_label_ = text_label(QString(), card, ALLY_COLOUR, 12);
    LiveText::keep(allies_label_, [l = allies_label_] { l->setText(tr("🤝 盟友: %1").arg(tr("无"))); });
    allies_label_->setObjectName("allies_label");
    col->addWidget(allies_label_);
    QLabel* at_war = text_label(QString(), card, WAR_COLOUR, 12, true);
    LiveText::keep(this, [at_war] { at_war->setText(tr("⚔ 交战中")); });
    col->addWidget(at_war);
    // The war rows get a container of their own, so fill_relations can throw them all away and
    // rebuild them without touching the labels around them.
    wars_list_ = new QWidget(card);
    wars_list_->setObjectName("wars_list");
    wars_layout_ = new QVBoxLayout(wars_list_);
    wars_layout_->setContentsMargins(12, 0, 0, 0);
    wars_layout_->setSpacing(4);
    col->addWidget(wars_list_);
    neutrals_label_ = text_label(QString(), card, NEUTRAL_COLOUR, 12);
    LiveText::keep(neutrals_label_, [l = neutrals_label_] { l->setText(tr("🕊 中立: %1").arg(tr("无"))); });
    neutrals_label_->setObjectName("neutrals_label");
    col->addWidget(neutrals_label_);
    return card;
}

QWidget* CountryDetailPanel::build_square(QWidget* parent) {
    QFrame* card = GlassUI::sub_card(14, 0.08, parent);
    card->setObjectName("square_card");
    // Kept so that fill_square can hide the whole section. The chronicle button sits inside it, so
    // it too is offered only when the card was opened for a square.
    square_section_ = card;
    auto* col = static_cast<QVBoxLayout*>(card->layout());
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(6);
    square_title_ = text_label(QString(), card, QStringLiteral("white"), 14, true);
    square_title_->setObjectName("square_title");
    LiveText::set(square_title_, "CountryDetailPanel", QT_TR_NOOP("📜 这一格的历史"));
    col->addWidget(square_title_);
    square_holder_ = text_label(QString(), card, AMBER_COLOUR, 12);
    square_holder_->setObjectName("square_holder");
    col->addWidget(square_holder_);
    square_history_ = text_label(QString(), card, QStringLiteral("rgba(255,255,255,200)"), 12);
    square_history_->setObjectName("square_history");
    col->addWidget(square_history_);
    chronicle_button_ = make_button(QString(), card, false, 34);
    chronicle_button_->setObjectName("chronicle_button");
    LiveText::keep(this, [b = chronicle_button_] {
        b->setText(tr("📖 世界编年史"));
        b->setToolTip(tr("打开世界编年史:全世界的战争、和平、联盟与国家,可按类别筛选"));
    });
    on_press(chronicle_button_, [this] { emit chronicle_requested(); });
    col->addWidget(chronicle_button_);
    return card;
}

// Shows the history of the square remembered by show_square, or hides the section when there is
// none.
void CountryDetailPanel::fill_square(int nation_id) {
    square_section_->setVisible(has_square_);
    if (!has_square_) return;
    const Chronicle& chronicle = services_.chronicle();
    const QString dims[] = {tr("主世界"), tr("下界"), tr("末地")};
    // Guards the array index: a dimension outside 0 to 2 is given the first name. The lookup below
    // still uses the stored number as it is.
    const int d = square_dim_ >= 0 && square_dim_ < 3 ? square_dim_ : 0;
    square_title_->setText(tr("📜 这一格的历史 %1 · %2").arg(square_pos_.to_string(), dims[d]));
    const Chronicle::SquareHistory h = chronicle.square_history(square_dim_, square_pos_);
    square_holder_->setText(chronicle_text::holder(h, nation_id, chronicle));
    QStringList lines;
    // Walks the changes backwards, so the last one recorded comes first. With changes a, b, c and
    // 2 forgotten ones, the lines read c, b, a and then the count of 2 even earlier ones.
    for (auto it = h.changes.rbegin(); it != h.changes.rend(); ++it) lines << chronicle_text::change(*it, chronicle);
    if (h.forgotten > 0) lines << tr("……更早还有%n次易手", nullptr, h.forgotten);
    // An empty label would still take up a line and its spacing, so it is hidden when there is
    // nothing to list.
    square_history_->setVisible(!lines.isEmpty());
    square_history_->setText(lines.join(QLatin1Char('\n')));
}

QWidget* CountryDetailPanel::build_diplomacy(QWidget* parent) {
    QFrame* card = GlassUI::sub_card(14, 0.08, parent);
    diplomacy_section_ = card;
    card->setObjectName("diplomacy_section");
    auto* col = static_cast<QVBoxLayout*>(card->layout());
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(6);
    QLabel* title = text_label(QString(), card, QStringLiteral("white"), 14, true);
    LiveText::keep(this, [title] { title->setText(tr("🎮 外交操作")); });
    col->addWidget(title);
    favorability_label_ = text_label(QString(), card, AMBER_COLOUR, 12);
    favorability_label_->setObjectName("favorability_label");
    col->addWidget(favorability_label_);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // One row for each order: its text, whether it is accented, its object name and the PlayerMode
    // method to call. All the methods take the target nation and return a bool, which is what lets
    // diplomacy_action serve every button.
    const struct {
        const char* text;
        bool accent;
        const char* name;
        bool (PlayerMode::*order)(int);
    } actions[5] = {
        {QT_TR_NOOP("⚔ 宣战"), false, "declare_war_button", &PlayerMode::declare_war},
        {QT_TR_NOOP("🕊 求和"), false, "sue_peace_button", &PlayerMode::sue_for_peace},
        {QT_TR_NOOP("🤝 结盟"), true, "ally_button", &PlayerMode::propose_alliance},
        {QT_TR_NOOP("💚 增进关系"), true, "improve_button", &PlayerMode::improve_relations},
        {QT_TR_NOOP("💢 破坏关系"), false, "worsen_button", &PlayerMode::worsen_relations},
    };
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = make_button(QString(), card, actions[i].accent, 36);
        b->setObjectName(actions[i].name);
        LiveText::keep(this, [b, text = actions[i].text] { b->setText(tr(text)); });
        on_press(b, [this, order = actions[i].order] { diplomacy_action(order); });
        // Two columns, filled row by row: the fifth button, i = 4, stands alone in row 2, column
        // 0.
        grid->addWidget(b, i / 2, i % 2);
        diplomacy_buttons_.push_back(b);
    }
    col->addLayout(grid);
    card->hide();
    return card;
}

// --- showing ------------------------------------------------------------------

void CountryDetailPanel::show_square(int nation_id, int dim, GridPos pos) {
    // Checked before anything is stored, so a request for an unknown nation leaves the card on
    // show and its square as they were.
    if (!services_.game().nations().is_registered(nation_id)) return;
    has_square_ = true;
    square_dim_ = dim;
    square_pos_ = pos;
    // Goes straight to fill_nation, because show_nation would clear has_square_ again whenever the
    // nation differs from the one on show.
    fill_nation(nation_id);
}

// Opens the card for a nation or refreshes it. A refresh for the same nation keeps the square, so
// its history stays in view after an order; after a finished close current_nation_ is -1, so the
// old square is dropped.
void CountryDetailPanel::show_nation(int nation_id) {
    // Another nation's card has no square of its own.
    if (nation_id != current_nation_) has_square_ = false;
    fill_nation(nation_id);
}

// The common path for opening and refreshing. An unregistered nation is ignored and the card is
// left as it is.
void CountryDetailPanel::fill_nation(int nation_id) {
    GameManager& game = services_.game();
    if (!game.nations().is_registered(nation_id)) return;
    // Has to be worked out before current_nation_ is overwritten. It is true only for a refresh of
    // the nation already on an open card, which is when fill_numbers may count up from the old
    // values.
    const bool reshow = open_ && current_nation_ == nation_id;
    current_nation_ = nation_id;
    const FactionRecord& rec = services_.factions().get_faction(game.nations().faction_of(nation_id));
    name_label_->setText(game.get_nation_display_name(nation_id));
    pill_->setText(QStringLiteral("  ") + (rec.name.isEmpty() ? QStringLiteral("?") : rec.name) + QStringLiteral("  "));
    fill_portal_buttons(nation_id);
    fill_images(rec.leader, rec.texture);
    fill_numbers(nation_id, reshow);
    fill_faction_rows(nation_id, rec.faction);
    ability_title_->setText(tr("✨ %1").arg(rec.ability_name.isEmpty() ? tr("无") : rec.ability_name));
    ability_desc_->setText(rec.ability_desc);
    fill_relations(nation_id);
    const int alliance = game.diplomacy().alliance_id(nation_id);
    // A negative id means the nation is in no alliance.
    alliance_row_->setVisible(alliance >= 0);
    if (alliance >= 0)
        alliance_label_->setText(tr("🏳 所属联盟: %1").arg(game.diplomacy().alliance_name(nation_id)));
    fill_diplomacy(nation_id);
    fill_square(nation_id);
    // Wrapped texts of a new length change their heights; the scroll area
    // only learns of it when the whole column is laid out again.
    refit_content();
    // Comes last, so the card opens with its contents in place. A refresh of an open card skips
    // this and so keeps the scroll position and replays no opening animation.
    if (!open_) open_card();
}

// Sets which portal buttons are shown for the dimension the grid is in now, not the one of the
// remembered square. The overworld shows both; the nether shows only the first and the end only
// the second, each then offering the way back to the overworld.
void CountryDetailPanel::fill_portal_buttons(int nation_id) {
    GameManager& game = services_.game();
    const int here = services_.grid().current_dimension();
    bool has_cells_here = false;
    for (const Country* c : game.cells().nation_cells(nation_id)) {
        if (c->dimension() == here) {
            has_cells_here = true;
            break;
        }
    }
    portal_button_->setVisible(here != GridManager::DIM_END);
    portal_button_->setText(here == GridManager::DIM_NETHER ? tr("🌀 传送该国家回主世界") : tr("🌀 传送该国家去地狱"));
    // Without a cell in the current dimension there is nothing to send from here.
    portal_button_->setEnabled(has_cells_here);

    end_portal_button_->setVisible(here != GridManager::DIM_NETHER);
    end_portal_button_->setText(here == GridManager::DIM_END ? tr("🌌 传送该国家回主世界") : tr("🌌 传送该国家去末地"));
    const bool overworld = here == GridManager::DIM_OVERWORLD;
    // Being near a portal counts only on the way out of the overworld; coming back from the end
    // needs no more than cells there. The order of the tests also skips the portal search when it
    // could not matter.
    const bool enabled = has_cells_here && (!overworld || game.travel().nation_near_end_portal(nation_id, here));
    end_portal_button_->setEnabled(enabled);
    // The same button serves every nation, so an empty text is set to wipe a tooltip left over
    // from an earlier one.
    end_portal_button_->setToolTip(!enabled && overworld ? tr("该国家目前没有领土靠近任何末地传送门") : QString());
}

void CountryDetailPanel::fill_images(const QString& leader, const QString& texture) {
    TextureCache& tex = ui_.textures();
    // The conditional yields a temporary QImage, which the reference keeps alive until the
    // function ends. A missing name and an image that fails to load both end up null and clear the
    // label, so the previous nation's picture cannot linger.
    const QImage& face = leader.isEmpty() ? QImage() : tex.image(leader);
    if (face.isNull())
        portrait_->clear();
    else
        portrait_->setPixmap(portrait_pixmap(face, PORTRAIT_SIZE));
    const QImage& tile = texture.isEmpty() ? QImage() : tex.image(texture);
    if (tile.isNull())
        flag_->clear();
    else
        // Pixel art stays crisp.
        flag_->setPixmap(
            QPixmap::fromImage(tile.scaled(FLAG_SIZE, FLAG_SIZE, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void CountryDetailPanel::fill_numbers(int nation_id, bool reshow) {
    GameManager& game = services_.game();
    const FactionRecord& rec = services_.factions().get_faction(game.nations().faction_of(nation_id));
    const double values[4] = {static_cast<double>(rec.attack), static_cast<double>(rec.defense),
                              game.cells().nation_population(nation_id),
                              static_cast<double>(game.cells().nation_cell_count(nation_id))};
    double* previous[4] = {&prev_attack_, &prev_defense_, &prev_population_, &prev_land_};
    QLabel* labels[4] = {attack_value_, defense_value_, population_value_, land_value_};
    // prev_attack_ alone marks whether all four previous values are usable; finish_close sets it
    // to -1. On a refresh a population going from 1200 to 1350 counts up from 1200, while a newly
    // opened card shows 1350 outright.
    const bool count_up = reshow && prev_attack_ >= 0.0;
    for (int i = 0; i < 4; ++i) {
        // A count still running would go on writing to the label against the new value, so it is
        // stopped first.
        if (count_anims_[i]) count_anims_[i]->stop();
        count_anims_[i].reset();
        if (count_up)
            count_anims_[i] = ui_.glass().animate_number(labels[i], *previous[i], values[i], COUNT_UP_TIME);
        else
            labels[i]->setText(whole(values[i]));
        *previous[i] = values[i];
    }
}

// Fills the two optional rows. Their texts are written only when the row is shown, so a hidden row
// may hold an old value.
void CountryDetailPanel::fill_faction_rows(int nation_id, Faction faction) {
    GameManager& game = services_.game();
    const bool emerald = faction == Faction::Emerald;
    emerald_row_->setVisible(emerald);
    if (emerald) emerald_value_->setText(tr("%1(求和时可抵地)").arg(whole(game.nations().wealth(nation_id))));
    const bool sneaking = game.sculk().has_swift_sneak(nation_id);
    swift_row_->setVisible(sneaking);
    if (sneaking) {
        // Rounded up, so the last fraction of a second reads as 1 and not 0: 12.3 left is shown as
        // 13.
        const auto left = static_cast<long long>(std::ceil(game.sculk().swift_sneak_remaining(nation_id)));
        swift_value_->setText(tr("剩余%1s(免疫幽匿块技能,只能被普通攻击)").arg(left));
    }
}

// Fills the three relation lists; the wars are rows of widgets rather than one text because each
// may carry a button.
void CountryDetailPanel::fill_relations(int nation_id) {
    GameManager& game = services_.game();
    const RelationsLists lists = game.diplomacy().relations_lists(nation_id);
    allies_label_->setText(
        tr("🤝 盟友: %1").arg(joined(lists.allies, [](const RelationEntry& e) { return e.name; })));
    neutrals_label_->setText(tr("🕊 中立: %1").arg(joined(lists.neutrals, [&](const RelationEntry& e) {
        if (!game.diplomacy().in_peace_cooldown(nation_id, e.id)) return e.name;
        // Both values go into one arg() call, which replaces them in a single pass; chained calls
        // would treat a "%2" typed into a name as a place to fill. The time is cut, so 12.7 shows
        // as 12.
        return tr("%1(停战中还剩%2s)").arg(e.name, whole(game.diplomacy().peace_cooldown_remaining(nation_id, e.id)));
    })));

    // Rebuilt from scratch. A row may hold the very button whose press led
    // here, so old rows leave the layout now and are deleted later.
    while (QLayoutItem* item = wars_layout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so without hiding it now the old row would still
            // be drawn among the new ones.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller, and deleting the item does not delete
        // its widget.
        delete item;
    }
    if (lists.wars.empty()) {
        QLabel* none = text_label(tr("无"), wars_list_, NEUTRAL_COLOUR, 12);
        none->setObjectName("war_none");
        wars_layout_->addWidget(none);
        // A child added to a parent that is already visible starts hidden, and layouts count
        // hidden widgets as empty. Showing it now lets refit_content measure it; the war rows
        // below need the same.
        none->show();
        return;
    }
    // A ceasefire names only the enemy and the other side is the player, so the button makes sense
    // on the player's own card alone.
    const bool own_nation = game.player().active() && game.player().nation() == nation_id;
    for (const RelationEntry& e : lists.wars) {
        auto* row = new QWidget(wars_list_);
        row->setObjectName("war_row");
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        QLabel* name = text_label(e.name, row, WAR_COLOUR, 12);
        name->setObjectName("war_name");
        h->addWidget(name, 1);
        if (own_nation) {
            QPushButton* stop = make_button(tr("🕊 与其停战"), row, false, 26);
            stop->setObjectName("ceasefire_button");
            // Copied because the list that e refers to is gone by the time the button is pressed.
            const int enemy = e.id;
            on_press(stop, [this, enemy] { ceasefire(enemy); });
            h->addWidget(stop);
        }
        wars_layout_->addWidget(row);
        row->show();
    }
}

void CountryDetailPanel::fill_diplomacy(int nation_id) {
    GameManager& game = services_.game();
    const int me = game.player().nation();
    // The orders need an active player with a nation of its own and a different nation as target,
    // so the section is hidden otherwise and its label is left untouched.
    const bool shown = game.player().active() && me >= 0 && nation_id != me;
    diplomacy_section_->setVisible(shown);
    if (!shown) return;
    favorability_label_->setText(tr("❤ 好感度: %1 / -100~100 (结盟需要达到%2)")
                                     .arg(no_decimals(game.diplomacy().favorability(me, nation_id)))
                                     .arg(static_cast<int>(tune::favour::ALLY_THRESHOLD)));
}

// Drops the cached sizes of the nested layouts first, then lays out the column and gives it the
// height its wrapped texts need at the present width. Activating the outer layout alone could
// reuse old heights and cut texts off or leave gaps.
void CountryDetailPanel::refit_content() {
    QWidget* content = scroll_->widget();
    const QList<QWidget*> all = content->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->layout()) w->layout()->invalidate();
    content->layout()->invalidate();
    content->layout()->activate();
    content->resize(content->width(), content->layout()->totalHeightForWidth(content->width()));
}

// --- opening and closing -------------------------------------------------------

void CountryDetailPanel::open_card() {
    // A card still on its way out comes straight back.
    close_timer_->stop();
    for (auto& t : exit_anims_)
        if (t) t->stop();
    exit_anims_.clear();
    // Set before the widget is shown, so callbacks that test open_ treat the card as up from here
    // on.
    open_ = true;
    setGeometry(parentWidget() ? parentWidget()->rect() : geometry());
    show();
    // Widgets added to the parent after this panel would otherwise lie on top of it.
    raise();
    // The scroll area is reused, so it would open where the last nation's card was left.
    scroll_->verticalScrollBar()->setValue(0);
    ui_.sound().play_open();
    GlassUI& glass = ui_.glass();
    glass.animate_backdrop_in(backdrop_, 1.0, BACKDROP_IN);
    glass.animate_in(card_, CARD_IN);
    settle_timer_->start(0.0);
}

void CountryDetailPanel::hide_panel() {
    // A second press on the backdrop during the exit animation ends here, so the sound and the
    // animations do not start again.
    if (!open_) return;
    // Only marks the card as closing. The widget stays visible, and the backdrop goes on
    // swallowing presses, until finish_close; current_nation_ also stays set until then.
    open_ = false;
    return_focus();
    settle_timer_->stop();
    ui_.sound().play_close();
    GlassUI& glass = ui_.glass();
    // Both handles are kept so that open_card, hide_immediately or the destructor can stop the
    // animations midway.
    exit_anims_ = {glass.animate_backdrop_out(backdrop_, CLOSE_TIME), glass.animate_out(card_, CLOSE_TIME)};
    close_timer_->start(CLOSE_TIME);
}

void CountryDetailPanel::return_focus() {
    // Left to itself, Qt hands the focus of a hidden card to the next field
    // in the window, where a stray key would edit it; the keys belong to
    // whatever the card was opened over.
    QWidget* focused = QApplication::focusWidget();
    // Moves the focus only if it is inside this panel; focus held elsewhere is left alone. The
    // panel itself is tested apart because isAncestorOf does not count a widget as its own
    // ancestor.
    if (parentWidget() && focused && (focused == this || isAncestorOf(focused)))
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void CountryDetailPanel::finish_close() {
    // Called a second time because the focus may have come back in during the exit animation, and
    // before hide(), since Qt moves the focus on its own when the widget disappears.
    return_focus();
    hide();
    current_nation_ = -1;
    // Tells fill_numbers that the stored values belong to a card that is gone; the other three
    // need no reset because only this one is tested.
    prev_attack_ = -1.0;
    // Deferred deletion lets any handler of the dialog that is still running finish. The pointer
    // is cleared right away, so nothing uses the dialog in the meantime.
    if (rename_dialog_) rename_dialog_->deleteLater();
    rename_dialog_ = nullptr;
}

// Closes with no animation or closing sound. It also cuts short a close in progress, where open_
// is already false but the widget is still visible.
void CountryDetailPanel::hide_immediately() {
    if (!isVisible() && !open_) return;
    open_ = false;
    settle_timer_->stop();
    // finish_close is called directly below, so the pending timer must not run it again on a card
    // that may have been reopened by then.
    close_timer_->stop();
    for (auto& t : exit_anims_)
        if (t) t->stop();
    exit_anims_.clear();
    finish_close();
}

// --- actions ------------------------------------------------------------------

void CountryDetailPanel::diplomacy_action(bool (PlayerMode::*order)(int)) {
    // Copied before the order runs, since its effects could change current_nation_. A refused
    // order returns false and leaves the card as it is; an accepted one refreshes it for the same
    // nation, so the square stays.
    const int target = current_nation_;
    if ((services_.game().player().*order)(target)) show_nation(target);
}

// Called from a button in a war row. The refresh rebuilds those rows, the pressed one included,
// which is why fill_relations deletes them later and not at once.
void CountryDetailPanel::ceasefire(int enemy_id) {
    if (!services_.game().player().ceasefire(enemy_id)) return;
    if (current_nation_ >= 0) show_nation(current_nation_);
}

// Looks the alliance up at the moment of the press and does nothing if the nation has none.
void CountryDetailPanel::open_rename_dialog() {
    GameManager& game = services_.game();
    if (current_nation_ < 0) return;
    const int alliance = game.diplomacy().alliance_id(current_nation_);
    if (alliance < 0) return;
    // A dialog that is still up blocks a second one, but one already playing its way out does not,
    // so a quick second press opens a new dialog.
    if (rename_dialog_ && !rename_dialog_->closing()) return;
    // As a child of the panel the dialog lies over the card, counts as inside it for return_focus,
    // and is deleted with the panel at the latest.
    rename_dialog_ = new AllianceRenameDialog(game, ui_, alliance, this);
    connect(rename_dialog_, &AllianceRenameDialog::renamed, this, [this] {
        // The new name appears in the alliance row through an ordinary refresh. The check covers a
        // rename that arrives after the card has closed, when there is no nation to show.
        if (current_nation_ >= 0) show_nation(current_nation_);
    });
}
