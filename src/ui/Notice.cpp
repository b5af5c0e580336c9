/*
 * Shows a short line of text centred near the top of its parent and hides it again through a
 * one-shot timer on the real clock.
 */
#include "ui/Notice.h"

#include <algorithm>
#include "engine/Timer.h"

Notice::Notice(Engine& engine, QWidget* parent) : QLabel(parent) {
    setObjectName("notice");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        "QLabel { color: white; background: rgba(20,22,28,210); border: 1px solid rgba(255,255,255,50);"
        " border-radius: 12px; padding: 8px 16px; font-size: 14px; }");
    hide();
    hide_timer_ = std::make_unique<Timer>(engine, Clock::Real, [this] { hide(); });
    hide_timer_->set_one_shot(true);
}

Notice::~Notice() = default;

void Notice::show_text(const QString& text) {
    setText(text);
    // The text must be set first, since the box is sized to it.
    place();
    show();
    raise();
    hide_timer_->start(SHOW_TIME);
}

void Notice::place() {
    if (!parentWidget()) return;
    adjustSize();
    // Narrower than the window, and under the banners' row at the top.
    const int w = std::min(width(), parentWidget()->width() - 40);
    // In a window 300 wide the label gets at most 260, which leaves 20 on either side.
    resize(w, height());
    move((parentWidget()->width() - w) / 2, 72);
}
