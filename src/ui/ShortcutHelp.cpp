/*
 * Lays a dimming child widget over its parent with a card of key labels in the middle.
 * build_card() fills the card from the shortcut table through build_list(), which can also serve
 * other panels. Two event filters feed eventFilter(): one on the parent follows its size, and one
 * on the application, present from open() to close_help(), takes the keys. place() centres the
 * card on opening, on a resize and after a rebuild while open.
 */
#include "ui/ShortcutHelp.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <map>

#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/Shortcuts.h"

namespace {
bool closes_help(const QKeyEvent* e) {
    const int k = e->key();
    return k == Qt::Key_F1 || k == Qt::Key_Question || k == Qt::Key_Escape;
}
}  // namespace

ShortcutHelp::ShortcutHelp(QWidget* parent) : QWidget(parent) {
    setObjectName("shortcut_help");
    hide();
    // The card has to exist before the overlay can receive a resize: resizeEvent() ends in
    // place(), which uses card_ unchecked.
    build_card();
    // Built once per world screen: a switch of language builds the card again.
    LiveText::follow(this, [this] {
        // deleteLater() frees the old card only once control is back in the event loop; hidden
        // now, it does not show beside the new one meanwhile.
        card_->hide();
        card_->deleteLater();
        build_card();
        if (is_open()) place();
    });
    if (parent) setGeometry(parent->rect());
    if (parent) parent->installEventFilter(this);
}

void ShortcutHelp::build_card() {
    card_ = new QFrame(this);
    card_->setObjectName("shortcut_help_card");
    GlassUI::apply_panel(card_, 0.82, 20);
    auto* col = new QVBoxLayout(card_);
    col->setContentsMargins(24, 18, 24, 18);
    auto* title = new QLabel(tr("⌨ 快捷键"), card_);
    title->setStyleSheet("color: white; font-weight: bold; font-size: 18px;");
    col->addWidget(title);
    col->addWidget(build_list(card_, 3));
    auto* hint = GlassUI::hint_label(tr("按 F1、? 或 Esc 关闭;输入文字时快捷键不起作用"), card_);
    col->addWidget(hint);
    // A child added to a widget that is already visible stays hidden until shown, as on a rebuild
    // while the help is open.
    card_->show();
}

QWidget* ShortcutHelp::build_list(QWidget* parent, int columns) {
    auto* list = new QWidget(parent);
    list->setObjectName("shortcut_list");
    auto* grid = new QGridLayout(list);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(2);
    // Sections in the order they first appear, each a block of rows.
    std::vector<QString> order;
    std::map<QString, std::vector<const Shortcut*>> by_section;
    for (const Shortcut& s : Shortcuts::table()) {
        const QString section = Shortcuts::section(s);
        if (!by_section.count(section)) order.push_back(section);
        by_section[section].push_back(&s);
    }
    int column = 0, row = 0;
    int rows_in_column = 0;
    std::size_t total = Shortcuts::table().size() + order.size();
    // Rounded up, headings included: 48 commands under 5 headings give 53 rows, so 3 columns aim
    // at (53 + 2) / 3 = 18 rows.
    const int per_column = static_cast<int>((total + columns - 1) / columns);
    // Sections are not split; one moves on when about half of it would not fit. With 18 per
    // column, the first section takes 13 rows with its heading; the 8 time rows stay, as 13 + 4 is
    // 17, making 22; the 7 camera rows move, as 22 + 3 is 25. With one column nothing moves.
    for (const QString& section : order) {
        // A section starts a new column when the current one is full.
        if (rows_in_column > 0 && rows_in_column + static_cast<int>(by_section[section].size()) / 2 > per_column) {
            ++column;
            row = 0;
            rows_in_column = 0;
        }
        auto* head = new QLabel(section, list);
        head->setStyleSheet("color: rgba(255,255,255,217); font-weight: bold; font-size: 13px; padding-top: 6px;");
        grid->addWidget(head, row++, column * 2, 1, 2);
        ++rows_in_column;
        for (const Shortcut* s : by_section[section]) {
            auto* keys = new QLabel(Shortcuts::keys_text(s->command), list);
            keys->setStyleSheet("color: rgb(120,190,255); font-size: 12px;");
            auto* what = new QLabel(Shortcuts::what(*s), list);
            what->setStyleSheet("color: rgba(255,255,255,230); font-size: 12px;");
            // A single column sits in a narrow settings panel: its longer lines
            // wrap there rather than widen the panel past its edge.
            what->setWordWrap(columns == 1);
            grid->addWidget(keys, row, column * 2);
            grid->addWidget(what, row++, column * 2 + 1);
            ++rows_in_column;
        }
    }
    return list;
}

void ShortcutHelp::toggle() {
    if (is_open())
        close_help();
    else
        open();
}

void ShortcutHelp::open() {
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    raise();
    place();
    // Ahead of every other filter (the pause menu's Esc among them) while it shows.
    qApp->installEventFilter(this);
}

void ShortcutHelp::close_help() {
    qApp->removeEventFilter(this);
    hide();
}

bool ShortcutHelp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    if (!is_open()) return false;
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride && t != QEvent::KeyRelease) return false;
    // Keys sent to objects that are not widgets, or to another top-level window, pass untouched.
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window()) return false;
    // Every key is ours while the help shows: claimed as an override so no
    // shortcut fires, then taken as a press.
    event->accept();
    if (t == QEvent::KeyPress && closes_help(static_cast<QKeyEvent*>(event))) close_help();
    return true;
}

void ShortcutHelp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.01f, 0.01f, 0.02f, 0.55f));
}

void ShortcutHelp::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close_help();
}

void ShortcutHelp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ShortcutHelp::place() {
    // adjustSize() returns the card to its natural size, so one squeezed by a small window can
    // grow again. The bound leaves 12 pixels on each side: in an 800 x 600 overlay the card is at
    // most 776 x 576, and one of 500 x 400 lands at 150, 100.
    card_->adjustSize();
    const QSize s = card_->size().boundedTo(size() - QSize(24, 24));
    card_->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}
