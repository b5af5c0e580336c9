// The world screen's autosave: on a count of real play time, and on the way out.

#include "engine/Engine.h"
#include "screens/Main.h"
#include "ui/Notice.h"
#include "ui/SceneManager.h"
#include "world/SaveManager.h"
#include "world/Services.h"

QString Main::autosave_failed() {
    return tr("⚠ 自动存档失败,上一个自动存档保持不变");
}

void Main::start_autosaves() {
    services_.save_manager().restart_play_count();
    autosave_frame_ = services_.engine().on_frame(Clock::Real, [this](double dt) { tick_autosave(dt); });
    connect(&scenes_, &SceneManager::leaving, this, [this] { autosave_on_leave(); });
}

void Main::tick_autosave(double real_seconds) {
    SaveManager& saves = services_.save_manager();
    if (const std::optional<bool> done = saves.take_autosave_result())
        notice_->show_text(*done ? tr("💾 已自动存档") : autosave_failed());
    // Only time the world runs is play: a pause, the speed bar's stop and
    // the ending all leave it out.
    const Engine& engine = services_.engine();
    if (engine.paused() || engine.time_scale() <= 0.0) return;
    if (!saves.count_play(real_seconds) || saves.autosave_running()) return;
    if (!saves.start_autosave()) notice_->show_text(autosave_failed());
}

void Main::autosave_on_leave() {
    if (left_) return;
    left_ = true;
    SaveManager& saves = services_.save_manager();
    // A load on its way has already put its own land in place of this world.
    if (saves.pending_load_slot() >= 0) return;
    saves.autosave_now();
}
