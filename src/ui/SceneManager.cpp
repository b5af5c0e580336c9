#include "ui/SceneManager.h"

#include <QApplication>
#include <QStackedLayout>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void SceneManager::release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

SceneManager::SceneManager(QWidget* host, Factory factory, QObject* parent)
    : QObject(parent), host_(host), layout_(new QStackedLayout(host)), factory_(std::move(factory)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

void SceneManager::change_to(SceneId id) {
    emit leaving(current_id_);
    if (current_) {
        QWidget* old = current_;
        layout_->removeWidget(old);
        old->hide();
        emit left(current_id_);
        // The heap keeps what was freed for the next allocation; what the
        // screen let go of (a large world's cells) goes back to the system,
        // so the next screen starts from its own needs.
        release_free_memory();
        // Deleted once control returns to the event loop: the old screen may be
        // the caller (a button handler inside it).
        old->deleteLater();
    }
    current_id_ = id;
    current_ = factory_ ? factory_(id, *this) : nullptr;
    if (current_) {
        layout_->addWidget(current_);
        layout_->setCurrentWidget(current_);
        current_->show();
        current_->setFocus();
    }
    emit scene_changed(id);
}

void SceneManager::quit() {
    QApplication::quit();
}
