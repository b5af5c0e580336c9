/*
 * Changes a SceneManager from title to world and back through a factory that counts its calls, and
 * checks that each change builds a new screen and the old ones are destroyed.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/SceneManager.h"

TEST(SceneManager, BuildsEachScreenAnewAndDestroysTheOldOne) {
    QWidget host;
    int built = 0;
    SceneManager scenes(&host, [&](SceneId id, SceneManager&) -> QWidget* {
        ++built;
        auto* w = new QLabel(id == SceneId::World ? "world" : "title");
        return w;
    });
    scenes.change_to(SceneId::Title);
    // QPointer turns null once its widget dies.
    QPointer<QWidget> first = scenes.current();
    scenes.change_to(SceneId::World);
    QPointer<QWidget> second = scenes.current();
    scenes.change_to(SceneId::Title);
    // No event loop runs here, so deferred deletions must be flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(built, 3);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    ASSERT_NE(scenes.current(), nullptr);
    EXPECT_EQ(scenes.current_id(), SceneId::Title);
    EXPECT_EQ(qobject_cast<QLabel*>(scenes.current())->text(), "title");
    EXPECT_EQ(scenes.current()->parentWidget(), &host);
}
