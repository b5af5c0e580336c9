#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/DiplomacyPanel.h"
#include "ui/EventBanner.h"
#include "ui/GlassUI.h"
#include "ui/HudRow.h"
#include "ui/PanelFit.h"
#include "ui/RightPanel.h"
#include "ui/TimeControlBar.h"

namespace {

class WindowLayout : public ::testing::Test, public WorldScreen {
protected:
    // Each panel that stays on screen while the world is edited, by name,
    // where it stands on the screen.
    std::vector<std::pair<const char*, QRect>> panels() {
        Main& m = *screen;
        auto in_screen = [&m](const QWidget* w) { return QRect(w->mapTo(&m, QPoint(0, 0)), w->size()); };
        // The camera card paints its box 8 pixels round its buttons; the rest is shadow.
        const QWidget* card = m.camera_buttons();
        const QRect card_box =
            QRect(card->mapTo(&m, card->childrenRect().topLeft()), card->childrenRect().size()).adjusted(-8, -8, 8, 8);
        return {
            {"palette", in_screen(m.right_panel()->body())},
            {"diplomacy editor", in_screen(m.diplomacy_panel()->body())},
            {"camera buttons", card_box},
            {"pause button", in_screen(m.pause_button())},
            // The row's own rectangle has room for its badges' shadows.
            {"hud row", in_screen(m._top_left_row->cycle_badge()) | in_screen(m._top_left_row->dimension_badge())},
            {"speed bar", in_screen(m.findChild<TimeControlBar*>()->panel())},
            {"history button", in_screen(m.findChild<EventBanner*>()->history_button())},
        };
    }
    void expect_laid_out(QSize size) {
        screen->resize(size);
        QCoreApplication::processEvents();
        // The palette's slide in comes to rest.
        w.engine().run_for(1.0);
        const auto all = panels();
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_TRUE(screen->rect().contains(all[i].second))
                << all[i].first << " leaves the window at " << size.width() << "x" << size.height();
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i].second.intersects(all[j].second))
                    << all[i].first << " covers " << all[j].first << " at " << size.width() << "x" << size.height();
        }
    }
    // Picks a panel up by its grip, carries it by `by` and lets it go.
    void drag(QWidget* grip, QPointF by) {
        const QPointF g = grip->mapToGlobal(QPointF(grip->rect().center()));
        send_grip(grip, QEvent::MouseButtonPress, g);
        w.engine().run_for(0.4);
        send_grip(grip, QEvent::MouseMove, g + by);
        send_grip(grip, QEvent::MouseButtonRelease, g + by);
        w.engine().run_for(0.2);
    }
};

}  // namespace

TEST_F(WindowLayout, EveryPanelFitsWithoutOverlapFromTheSmallestWindowToTheLargest) {
    for (QSize size :
         {QSize(1024, 640), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160), QSize(1024, 640)})
        expect_laid_out(size);
}

TEST_F(WindowLayout, DraggedPanelsStayInsideTheWindowAndEndAboveItsBottom) {
    screen->resize(1280, 720);
    QCoreApplication::processEvents();
    RightPanel* palette = screen->right_panel();
    DiplomacyPanel* editor = screen->diplomacy_panel();

    // Carried down, the palette is no longer as tall as at the top.
    drag(palette->grip(), QPointF(0, 200));
    EXPECT_EQ(palette->body()->y(), 244);
    EXPECT_LE(palette->body()->geometry().bottom(), 720);

    // Carried off the edges, both come back inside when let go.
    drag(palette->grip(), QPointF(600, 900));
    drag(editor->grip(), QPointF(-300, 900));
    for (QWidget* body : {palette->body(), editor->body()}) {
        EXPECT_TRUE(screen->rect().contains(body->geometry())) << body->parentWidget()->objectName().toStdString();
        EXPECT_GE(body->height(), 160);
    }

    // A window that shrinks under a dropped panel takes it along.
    drag(editor->grip(), QPointF(700, -400));
    screen->resize(1024, 640);
    QCoreApplication::processEvents();
    for (QWidget* body : {palette->body(), editor->body()})
        EXPECT_TRUE(screen->rect().contains(body->geometry())) << body->parentWidget()->objectName().toStdString();
}

TEST(PanelFitRules, PopupsMoveUpOrLeftAndAreCutWhenLargerThanTheWindow) {
    const QRect area(100, 50, 800, 600);
    struct Case {
        QRect popup, expected;
    };
    const Case cases[] = {
        {{200, 100, 150, 300}, {200, 100, 150, 300}},  // already inside
        {{200, 500, 150, 300}, {200, 350, 150, 300}},  // past the bottom: moved up
        {{850, 100, 150, 100}, {750, 100, 150, 100}},  // past the right edge
        {{200, 20, 150, 100}, {200, 50, 150, 100}},    // above the top
        {{200, 300, 150, 900}, {200, 50, 150, 600}},   // taller than the window
    };
    for (const Case& c : cases) EXPECT_EQ(PanelFit::fit_popup(c.popup, area), c.expected) << c.popup.y();
}

TEST(PanelFitRules, AChoosersDropDownOpensInsideItsWindow) {
    // A short window over a taller screen: a long list below the chooser
    // would run past the window's bottom onto the screen.
    QWidget window;
    window.setGeometry(QRect(QGuiApplication::primaryScreen()->geometry().topLeft(), QSize(400, 240)));
    auto* chooser = new QComboBox(&window);
    chooser->setGeometry(20, 150, 200, 30);
    GlassUI::style_chooser(chooser);
    for (int i = 0; i < 30; ++i) chooser->addItem(QString::number(i));
    chooser->setMaxVisibleItems(30);
    PanelFit::keep_popup_in_window(chooser);
    window.show();
    QCoreApplication::processEvents();
    chooser->showPopup();
    QCoreApplication::processEvents();
    const QWidget* popup = chooser->view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).contains(popup->geometry()))
        << popup->geometry().y() << "+" << popup->geometry().height();
    chooser->hidePopup();
}
