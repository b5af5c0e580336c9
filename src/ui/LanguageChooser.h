#pragma once

#include <QWidget>

#include <array>

#include "engine/Language.h"

class GlassUI;
class QLabel;
class QPushButton;
class UserData;

// The settings' language row: one button per language, each named in its
// own language so a player who cannot read the current one still finds
// theirs. A choice is remembered and installed at once; the screens that
// are open follow it through Qt's LanguageChange.
class LanguageChooser : public QWidget {
    Q_OBJECT
public:
    LanguageChooser(GlassUI& glass, const UserData& data, QWidget* parent = nullptr);

    QPushButton* button(Language::Code language) const;
    // Under the buttons, for a chooser over an open world: which of its
    // panels wait for the next world to change language.
    void show_world_note();

signals:
    // After the language is installed and remembered.
    void chosen(Language::Code language);

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(Language::Code language);
    void retranslate();

    GlassUI& glass_;
    const UserData& data_;
    QLabel* title_ = nullptr;
    QLabel* note_ = nullptr;
    std::array<QPushButton*, 2> buttons_{};
};
