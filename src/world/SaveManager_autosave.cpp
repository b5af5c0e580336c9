// SaveManager: the autosave, built on the game's thread and written on another.

#include <QCoreApplication>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/JsonReader.h"
#include "world/SaveManager.h"
#include "world/Services.h"

namespace {

const QString SETTINGS_FILE = QStringLiteral("autosave.ini");
const QString MINUTES_KEY = QStringLiteral("minutes");

}  // namespace

SaveManager::~SaveManager() {
    // A write in flight finishes: cut off, it would only leave a temporary.
    wait_autosave();
}

int SaveManager::autosave_minutes() const {
    if (!autosave_minutes_) {
        // Outside input like any file of ours: what is not a number in range is the default.
        int minutes = AUTOSAVE_DEFAULT_MINUTES;
        const QString path = services_.user_data().path(SETTINGS_FILE);
        if (!path.isEmpty()) {
            bool ok = false;
            const int read = QSettings(path, QSettings::IniFormat).value(MINUTES_KEY).toInt(&ok);
            if (ok && read >= 0 && read <= AUTOSAVE_MAX_MINUTES) minutes = read;
        }
        autosave_minutes_ = minutes;
    }
    return *autosave_minutes_;
}

void SaveManager::set_autosave_minutes(int minutes) {
    autosave_minutes_ = std::clamp(minutes, 0, AUTOSAVE_MAX_MINUTES);
    const QString path = services_.user_data().path(SETTINGS_FILE);
    if (path.isEmpty()) return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(MINUTES_KEY, *autosave_minutes_);
}

bool SaveManager::count_play(double real_seconds) {
    const int minutes = autosave_minutes();
    if (minutes <= 0) {
        played_ = 0.0;
        return false;
    }
    played_ += std::max(0.0, real_seconds);
    if (played_ < minutes * 60.0) return false;
    played_ = 0.0;
    return true;
}

bool SaveManager::autosave_running() const {
    return autosave_.valid() && autosave_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void SaveManager::wait_autosave() {
    if (autosave_.valid()) autosave_.wait();
}

std::optional<bool> SaveManager::take_autosave_result() {
    if (!autosave_.valid() || autosave_running()) return std::nullopt;
    const WriteOutcome out = autosave_.get();
    Log& log = services_.log();
    for (const QString& w : out.warnings) log.warn(w);
    if (out.ok) log.info(QCoreApplication::translate("SaveManager", "[存档] 已自动保存"));
    return out.ok;
}

bool SaveManager::start_autosave() {
    if (autosave_running()) return false;
    // A finished write nobody asked about is told now, before the next.
    take_autosave_result();
    make_saves_folder();
    const auto refused = [](const QString& why) {
        return QCoreApplication::translate("SaveManager",
                                           "自动存档失败,世界超出了存档能读回的大小(%1),上一个自动存档保持不变")
            .arg(why);
    };
    if (const QString why = world_refusal(); !why.isEmpty()) {
        services_.log().warn(refused(why));
        return false;
    }
    // The text is the world's copy: from here on the world may change
    // freely. Counting through it is left to the writing thread.
    autosave_ = std::async(std::launch::async, [this, refused, bytes = build_save_bytes()] {
        WriteOutcome out;
        if (const QString why = text_refusal(bytes); !why.isEmpty()) {
            out.warnings << refused(why);
            return out;
        }
        out.ok = write_slot(AUTOSAVE_SLOT, bytes, out.warnings);
        return out;
    });
    return true;
}

bool SaveManager::autosave_now() {
    wait_autosave();
    take_autosave_result();
    if (!start_autosave()) return false;
    wait_autosave();
    return take_autosave_result().value_or(false);
}
