/*
 * Shows the chronicle's entries as a scrolling column of rows under a set of filter buttons.
 * open() fills the list, starts the poll timer and installs an application-wide key filter, and
 * close_list() undoes the last two. Opening, filtering, refreshing and the poll all end in
 * rebuild(), which reuses rows whose text has not changed and has make_row() build the others.
 * shown_revision_ records which state of the chronicle is on screen, so the poll does nothing
 * until that differs.
 */
#include "ui/ChronicleList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>
#include <unordered_map>

#include "engine/Timer.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/UiServices.h"
#include "world/Chronicle.h"
#include "world/Services.h"

namespace {

using chronicle_text::Filter;

const char* SCROLL_SHEET =
    "QScrollArea { background: transparent; border: none; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

QLabel* label(const QString& text, int size, const QString& colour, QWidget* parent) {
    auto* l = new QLabel(parent);
    // Nation names are the user's own text: shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: transparent;").arg(colour).arg(size));
    return l;
}

}  // namespace

ChronicleList::ChronicleList(Services& services, UiServices& ui, QWidget* parent)
    : QFrame(parent), services_(services), ui_(ui) {
    setObjectName("ChronicleList");
    setFixedWidth(WIDTH);
    GlassUI::apply_panel(this, 0.72, 18);
    auto* col = new QVBoxLayout(this);
    col->setSpacing(8);

    auto* head = new QHBoxLayout;
    QLabel* title = GlassUI::section_header(QString(), 15, this);
    LiveText::keep(this, [title] { title->setText(tr("📖 世界编年史")); });
    head->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName("chronicle_close");
    close->setFixedSize(30, 30);
    close->setFocusPolicy(Qt::NoFocus);
    ui_.glass().style_button(close, 10);
    connect(close, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        close_list();
    });
    head->addWidget(close);
    col->addLayout(head);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(4);
    // The entries must stand in the order of Filter's values, because set_filter() matches a
    // button to its filter by index. The texts are only marked for translation here and are looked
    // up when tr() runs.
    const struct {
        Filter filter;
        const char* name;
        const char* tip;
    } names[] = {{Filter::All, QT_TR_NOOP("全部"), QT_TR_NOOP("显示全部记录")},
                 {Filter::Wars, QT_TR_NOOP("⚔ 战争"), QT_TR_NOOP("只看战争:宣战、攻占、投降与铁块危机")},
                 {Filter::Peace, QT_TR_NOOP("🕊 和平"), QT_TR_NOOP("只看和平:停战、求和与割地")},
                 {Filter::Alliances, QT_TR_NOOP("🤝 联盟"), QT_TR_NOOP("只看联盟:结盟、入盟、退盟与改名")},
                 {Filter::Nations, QT_TR_NOOP("🏳 国家"), QT_TR_NOOP("只看国家:建国、灭国、传送与结局")}};
    for (const auto& [f, name, tip] : names) {
        auto* b = new QPushButton(this);
        // name and tip are copied by init-capture, as structured bindings could not be captured
        // directly before C++20. Calling tr() inside the callback gives the wording of the
        // language in force each time it runs.
        LiveText::keep(this, [b, name = name, tip = tip] {
            b->setText(tr(name));
            b->setToolTip(tr(tip));
        });
        b->setCheckable(true);
        b->setChecked(f == filter_);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(30);
        ui_.glass().style_button(b, 10, f == filter_);
        const Filter chosen = f;
        connect(b, &QPushButton::clicked, this, [this, chosen] {
            ui_.sound().play_click();
            set_filter(chosen);
        });
        filters->addWidget(b);
        filter_buttons_.push_back(b);
    }
    col->addLayout(filters);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(SCROLL_SHEET);
    list_ = new QWidget;
    // The rows' look, parsed once for all of them.
    list_->setStyleSheet(GlassUI::plain_button_sheet(8));
    list_layout_ = new QVBoxLayout(list_);
    list_layout_->setContentsMargins(0, 0, 6, 0);
    list_layout_->setSpacing(4);
    // This stretch stays the last item for good and pushes the rows to the top. rebuild() relies
    // on it when it empties the layout down to one item and inserts just before the end.
    list_layout_->addStretch();
    scroll_->setWidget(list_);
    col->addWidget(scroll_, 1);

    // Real time: the list follows a paused world too, and costs nothing closed.
    poll_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] {
        if (isVisible() && services_.chronicle().revision() != shown_revision_) rebuild();
    });
    poll_->set_one_shot(false);
    // The open list's entries are worded again too.
    LiveText::after(this, [this] {
        if (isVisible()) rebuild();
    });
    // Without this the list would appear together with its parent instead of waiting for open().
    hide();
}

ChronicleList::~ChronicleList() = default;

// The rows are brought up to date before the list is shown, so no stale state appears. Calling
// this on an open list does not stack key filters, since Qt moves one already installed to the
// front.
void ChronicleList::open() {
    rebuild();
    show();
    raise();
    poll_->start(0.5);
    // Ahead of the pause menu's filter while open: Esc closes the list first.
    qApp->installEventFilter(this);
}

void ChronicleList::close_list() {
    qApp->removeEventFilter(this);
    poll_->stop();
    hide();
}

void ChronicleList::toggle() {
    if (is_open())
        close_list();
    else
        open();
}

// Sees the whole application's events while the list is open and takes only Esc. Qt first sends a
// ShortcutOverride, which is accepted here so that the key arrives as an ordinary press, and that
// press then closes the list. Repeats from a held key are swallowed without closing anything.
bool ChronicleList::eventFilter(QObject* watched, QEvent* event) {
    const QKeyEvent* key = is_open() ? GlassUI::window_key(this, watched, event) : nullptr;
    if (!key || key->key() != Qt::Key_Escape) return false;
    // Claimed as an override so no shortcut fires, then taken as a press.
    event->accept();
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) close_list();
    return true;
}

// Clicking the button already chosen makes Qt uncheck it, so the loop sets every button's state
// again, even when the filter stays the same.
void ChronicleList::set_filter(Filter filter) {
    filter_ = filter;
    for (std::size_t i = 0; i < filter_buttons_.size(); ++i) {
        const bool on = static_cast<int>(i) == static_cast<int>(filter);
        filter_buttons_[i]->setChecked(on);
        ui_.glass().style_button(filter_buttons_[i], 10, on);
    }
    rebuild();
}

void ChronicleList::refresh() {
    rebuild();
}

// The trailing stretch has no widget and is therefore left out.
std::vector<QWidget*> ChronicleList::rows() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < list_layout_->count(); ++i)
        if (QWidget* w = list_layout_->itemAt(i)->widget()) out.push_back(w);
    return out;
}

// Takes all rows out of the layout, keyed by their "line" property, then walks the entries and
// puts back a kept or new row for each. The revision is noted first, so the poll compares against
// the state that was read here.
void ChronicleList::rebuild() {
    const Chronicle& chronicle = services_.chronicle();
    shown_revision_ = chronicle.revision();
    // The rows that still say the same are kept: at 16x the chronicle
    // changes every frame, mostly at its newest lines, and making three
    // hundred rows anew twice a second would cost the world its frames.
    std::unordered_multimap<QString, QWidget*> old;
    // takeAt() hands over only the layout item, which has to be deleted here. The widget remains a
    // child of list_ until it is reused or deleted below.
    while (list_layout_->count() > 1) {
        QLayoutItem* item = list_layout_->takeAt(0);
        if (QWidget* w = item->widget()) old.emplace(w->property("line").toString(), w);
        delete item;
    }
    const auto& entries = chronicle.entries();
    int shown = 0;
    // Only rows that are really shown count towards MAX_ROWS, so a narrow filter looks further
    // back than the newest 300 entries.
    for (auto it = entries.rbegin(); it != entries.rend() && shown < MAX_ROWS; ++it) {
        const WorldEvent& e = *it;
        if (!chronicle_text::matches(e, filter_)) continue;
        const QString text = chronicle_text::entry(e, chronicle, services_.game());
        // Kinds of event without a wording give an empty text and get no row.
        if (text.isEmpty()) continue;
        const QString line = chronicle_text::time_stamp(e.time_ms) + QStringLiteral("  ") + text;
        QWidget* row = nullptr;
        if (const auto kept = old.find(line); kept != old.end()) {
            row = kept->second;
            // Each kept row can be used once. Entries with identical lines therefore need a row
            // each, which is why old is a multimap.
            old.erase(kept);
        } else {
            row = make_row(e, line);
        }
        // The index just before the stretch: with three rows and the stretch the count is 4, and
        // the new row goes in at 3.
        list_layout_->insertWidget(list_layout_->count() - 1, row);
        ++shown;
    }
    // What is left was filtered out, dropped past the limit or worded differently. These rows are
    // no longer in the layout, so they would linger as stray children of list_ if not deleted.
    for (auto& [line, w] : old) delete w;
    if (shown == 0) {
        QLabel* empty = label(tr("暂无记录"), 13, QStringLiteral("rgba(255,255,255,120)"), list_);
        empty->setObjectName("chronicle_empty");
        // Real lines begin with a time stamp, so this label is never matched as a kept row and is
        // deleted on the next rebuild.
        empty->setProperty("line", QString());
        empty->setAlignment(Qt::AlignCenter);
        list_layout_->insertWidget(0, empty);
    }
}

// Builds a clickable button for an entry that may have a place, and a plain card otherwise. Both
// are children of list_ and take its style sheet.
QWidget* ChronicleList::make_row(const WorldEvent& e, const QString& line) {
    QWidget* row = nullptr;
    if (chronicle_text::has_place(e)) {
        auto* b = new QPushButton(list_);
        b->setObjectName("chronicle_place_row");
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(e.kind == WorldEventKind::CellTaken ? tr("点击前往这一格") : tr("点击前往事发之地"));
        auto* inner = new QVBoxLayout(b);
        inner->setContentsMargins(8, 5, 8, 5);
        QLabel* l = label(line + QStringLiteral("  📍"), 12, QStringLiteral("rgba(255,255,255,230)"), b);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(l);
        // A push button works out its size from its own text and icon, not from a layout inside
        // it, so the height is set by hand. The 10 is the layout's top and bottom margins of 5: a
        // label 32 high needs 42.
        b->setMinimumHeight(l->sizeHint().height() + 10);
        // The place is looked for on the click: the entry, by value,
        // outlives a thinning of the chronicle that moves it.
        connect(b, &QPushButton::clicked, this, [this, e] {
            ui_.sound().play_click();
            if (const std::optional<Chronicle::Place> at = services_.chronicle().place_of(e))
                emit place_chosen(at->dim, at->pos);
            else
                emit place_missing();
        });
        row = b;
    } else {
        auto* frame = GlassUI::sub_card(8, 0.08, list_);
        frame->setObjectName("chronicle_row");
        static_cast<QVBoxLayout*>(frame->layout())->setContentsMargins(8, 5, 8, 5);
        frame->layout()->addWidget(label(line, 12, QStringLiteral("rgba(255,255,255,210)"), frame));
        row = frame;
    }
    // The key by which rebuild() finds this row again. It leaves out the pin added to the button's
    // label, so it equals the line that rebuild() composes.
    row->setProperty("line", line);
    return row;
}
