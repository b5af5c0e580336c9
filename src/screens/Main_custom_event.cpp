#include <QImage>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "screens/Main.h"
#include "ui/CustomEventForm.h"
#include "ui/CustomEventPopup.h"
#include "ui/RightPanel.h"
#include "world/Services.h"

void Main::connect_custom_events() {
    palette_->custom_event_form()->set_user_data(&services_.user_data());
    connect(palette_, &RightPanel::custom_event_requested, this, &Main::_on_custom_event_requested);
}

void Main::_on_custom_event_requested(const QString& title, const QString& caption, const QImage& image,
                                      const QString& video, double delay) {
    // Every event waits on its own. The wait follows the speed bar (it stands
    // still at speed 0) and goes on while the game is paused; the timers go
    // with the screen, so leaving it drops what is still pending.
    const int id = next_custom_event_++;
    auto timer =
        std::make_unique<Timer>(services_.engine(), Clock::GameUnpaused, [this, id, title, caption, image, video] {
            // Taken out first; the timer ends with this call.
            auto node = custom_event_timers_.extract(id);
            _show_custom_event(title, caption, image, video);
        });
    timer->set_one_shot(true);
    timer->start(std::max(0.0, delay));
    custom_event_timers_.emplace(id, std::move(timer));
}

CustomEventPopup* Main::_show_custom_event(const QString& title, const QString& caption, const QImage& image,
                                           const QString& video) {
    auto* popup = new CustomEventPopup(ui_, title, caption, image, video, this, custom_event_videos);
    popup->open();
    return popup;
}

std::vector<CustomEventPopup*> Main::custom_event_popups() const {
    std::vector<CustomEventPopup*> out;
    for (QObject* child : children())
        if (auto* popup = qobject_cast<CustomEventPopup*>(child); popup && !popup->closing()) out.push_back(popup);
    return out;
}
