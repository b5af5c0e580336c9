/*
 * Shows a title and a checkable button for each language, and switches the game's language on a
 * click. A click goes to choose, which stores the language, installs it if it is not the current
 * one and emits chosen when that succeeds. The title, note, tooltips and lit button are set in
 * retranslate alone, which also runs on LanguageChange, so a switch made elsewhere shows here too.
 */
#include "ui/LanguageChooser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/GlassUI.h"

namespace {

// The order is tied to button(), which expects Chinese at 0 and English at 1, and the length to
// buttons_ in the header.
constexpr std::array<Language::Code, 2> LANGUAGES = {Language::Code::Chinese, Language::Code::English};

}  // namespace

LanguageChooser::LanguageChooser(GlassUI& glass, const UserData& data, QWidget* parent)
    : QWidget(parent), glass_(glass), data_(data) {
    setObjectName("language_chooser");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    title_ = new QLabel(this);
    QFont f = title_->font();
    f.setPixelSize(14);
    title_->setFont(f);
    title_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,225); background: transparent;"));
    v->addWidget(title_);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
        const Language::Code language = LANGUAGES[i];
        QPushButton* b = glass.row_button(Language::native_name(language), 34, false, 12, this);
        b->setObjectName(QStringLiteral("language_") + Language::code(language));
        b->setCheckable(true);
        // Its name is the same in every language: the English screens' check lets it be.
        b->setProperty("keeps_its_language", true);
        // The signal is clicked, not toggled, because retranslate calls setChecked and that must
        // not count as a choice.
        connect(b, &QPushButton::clicked, this, [this, language] { choose(language); });
        buttons_[i] = b;
        row->addWidget(b, 1);
    }
    v->addLayout(row);
    // This has to come last, since it writes to title_ and to both entries of buttons_.
    retranslate();
}

QPushButton* LanguageChooser::button(Language::Code language) const {
    return buttons_[language == Language::Code::English ? 1 : 0];
}

// A second call does nothing, so the note is added once. The label starts empty and gets its words
// from retranslate.
void LanguageChooser::show_world_note() {
    if (note_) return;
    note_ = new QLabel(this);
    QFont f = note_->font();
    f.setPixelSize(11);
    note_->setFont(f);
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,128); background: transparent;"));
    layout()->addWidget(note_);
    retranslate();
}

void LanguageChooser::choose(Language::Code language) {
    Language::remember(data_, language);
    // A build whose translation cannot be read keeps the language it had; the
    // buttons then show that one again.
    if (language != Language::current() && Language::install(language)) emit chosen(language);
    // Needed even when the language stays the same: clicking the lit button unchecks it, and this
    // checks it again.
    retranslate();
}

void LanguageChooser::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void LanguageChooser::retranslate() {
    title_->setText(tr("🌐 语言"));
    if (note_) note_->setText(tr("已经打开的世界里,有些面板要到下次进入世界时才换成新的语言。"));
    button(Language::Code::Chinese)->setToolTip(tr("用中文显示游戏"));
    button(Language::Code::English)->setToolTip(tr("用英文显示游戏"));
    // The language on is the lit one.
    for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
        const bool on = LANGUAGES[i] == Language::current();
        buttons_[i]->setChecked(on);
        glass_.style_button(buttons_[i], 12, on);
    }
}
