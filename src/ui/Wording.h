#pragma once

#include <functional>
#include <vector>

class QEvent;

// The fixed texts of a panel that is built once and lives as long as its
// screen (a card, a list, a dialog shown again and again): each is set by a
// small function, run once now and again after every switch of language, so
// the panel's headings and buttons follow the language chosen in the pause
// menu without the panel being built anew. Texts a panel sets each time it
// fills itself need nothing of this.
class Wording {
public:
    // Sets the text now and after every switch. The function may only touch
    // widgets that live as long as the panel.
    void add(std::function<void()> set);
    // Sets every text again; true when `event` is a switch of language (for
    // a panel's changeEvent, which then refreshes what it fills itself).
    bool reword_on(const QEvent* event) const;
    void reword() const;

private:
    std::vector<std::function<void()>> sets_;
};
