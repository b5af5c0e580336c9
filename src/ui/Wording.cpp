/*
 * Keeps text-setting functions, running each once when added and all again, in order, on a
 * language change.
 */
#include "ui/Wording.h"

#include <QEvent>

void Wording::add(std::function<void()> set) {
    set();
    sets_.push_back(std::move(set));
}

bool Wording::reword_on(const QEvent* event) const {
    if (!event || event->type() != QEvent::LanguageChange) return false;
    reword();
    return true;
}

void Wording::reword() const {
    for (const auto& set : sets_) set();
}
