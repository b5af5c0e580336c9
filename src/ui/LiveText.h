#pragma once

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

// Texts of a panel that stays on screen through a switch of language (the
// HUD, the tool palette, a card, a list, a dialog shown again and again):
// each follows the switch by itself, so the panel needs no list of what to
// set again and no changeEvent.
namespace LiveText {

// Runs `again` whenever the language of the running game changes, for as
// long as `w` lives.
void follow(QWidget* w, std::function<void()> again);

// Runs `word` now and after every switch, for as long as `w` lives. `word`
// may only touch widgets that live as long as `w`.
void keep(QWidget* w, std::function<void()> word);

// Sets the widget's text to `source` translated in `context`, now and after
// every switch. Both are string literals (the table's or QT_TR_NOOP's).
void set(QLabel* label, const char* context, const char* source);
void set(QAbstractButton* button, const char* context, const char* source);

// Runs `refill` after a switch has reached every child `panel` has by now,
// so what a panel fills itself (an open card's numbers, a list's rows) is
// worded after its fixed texts and wins over them. Call it last when the
// panel is built.
void after(QWidget* panel, std::function<void()> refill);

}  // namespace LiveText
