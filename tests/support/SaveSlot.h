#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/WorldFixture.h"
#include "world/HistoryRecorder.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"

// A world with a save slot: saves it, reads the file back as bytes or JSON,
// puts an edited file in its place and loads it.
struct SaveSlot {
    explicit SaveSlot(int size = 10) : w(size), structures(w.game()) {
        w.game().cells().set_structures_root(&structures);
    }
    SaveManager& saves() { return w.services().save_manager(); }
    HistoryRecorder& history() { return w.services().history(); }
    ReplayRecorder& replay() { return w.services().replay(); }
    QByteArray bytes() {
        return w.services()
            .user_data()
            .read(SaveManager::slot_path(1), SaveManager::MAX_FILE_BYTES)
            .value_or(QByteArray());
    }
    QJsonObject json() { return QJsonDocument::fromJson(bytes()).object(); }
    void put(const QByteArray& b) { ASSERT_TRUE(w.services().user_data().write(SaveManager::slot_path(1), b)); }
    void put(const QJsonObject& o) { put(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
    void load() {
        w.log().clear();
        ASSERT_TRUE(saves().begin_load(1));
        ASSERT_TRUE(saves().load_pending());
    }
    WorldFixture w;
    StructuresRoot structures;
};
