#pragma once

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

// Texts of a panel that stays on screen through a switch of language (the
// HUD, the tool palette, the diplomacy editor): each follows the switch by
// itself, so the panel needs no list of what to set again.
namespace LiveText {

// Runs `again` whenever the language of the running game changes, for as
// long as `w` lives.
void follow(QWidget* w, std::function<void()> again);

// Sets the widget's text to `source` translated in `context`, now and after
// every switch. Both are string literals (the table's or QT_TR_NOOP's).
void set(QLabel* label, const char* context, const char* source);
void set(QAbstractButton* button, const char* context, const char* source);

}  // namespace LiveText
