#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/OverviewMap.h"
#include "ui/RightPanel.h"
#include "view/WorldView.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"

namespace {

class MainScreen : public ::testing::Test, public WorldScreen {
protected:
    Camera& camera() { return screen->world_view()->camera(); }
    // The screen point over the centre of a cell.
    QPointF at(GridPos c) { return camera().world_to_screen(QPointF(c.x * 32 + 16, c.y * 32 + 16)); }
    void press(QPointF p, Qt::MouseButton b = Qt::LeftButton) {
        send_mouse(screen.get(), QEvent::MouseButtonPress, p, b, b);
    }
    void move(QPointF p, Qt::MouseButtons held = Qt::LeftButton) {
        send_mouse(screen.get(), QEvent::MouseMove, p, Qt::NoButton, held);
    }
    void release(QPointF p, Qt::MouseButton b = Qt::LeftButton) {
        send_mouse(screen.get(), QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
    void click(GridPos c) {
        press(at(c));
        release(at(c));
    }
    // A click of a tool, well after any earlier one (no double click).
    void tool_click(QPointF world) {
        w.engine().advance(1.0);
        screen->_handle_click(world);
    }
    bool occupied(GridPos c) { return grid().get_cell(c) != nullptr; }
    QStringList nation_lines() { return w.services().log().lines_starting(QStringLiteral("点击了国家")); }
};

}  // namespace

TEST_F(MainScreen, StartsCentredOnTheLandWithTheFirstFactionPressed) {
    EXPECT_EQ(camera().position(), QPointF(640, 640));
    EXPECT_EQ(camera().zoom(), 1.0);
    // The world made the containers for this screen's world.
    ASSERT_NE(screen->countries_root(), nullptr);
    EXPECT_EQ(game().cells().countries_root(), screen->countries_root());
    ASSERT_NE(screen->structures_root(), nullptr);
    EXPECT_EQ(game().cells().structures_root(), screen->structures_root());
    EXPECT_TRUE(screen->right_panel()->faction_buttons()[0]->isChecked());
    EXPECT_EQ(screen->current_mode, ToolMode::Place);
    // Limits: the ring's bounds padded by 0.65 of the view plus 240.
    const QRectF lim = camera().limits();
    EXPECT_EQ(lim.left(), std::trunc(-32 - (0.65 * 1280 + 240)));
    EXPECT_EQ(lim.top(), std::trunc(-32 - (0.65 * 800 + 240)));
    EXPECT_EQ(lim.right(), std::trunc(41 * 32 + 0.65 * 1280 + 240));
}

TEST_F(MainScreen, ClosingTheScreenClosesTheWorldsContainers) {
    w.spawn({3, 3}, Faction::Coal);
    ASSERT_EQ(game().cells().nation_cell_count(0), 1);
    screen.reset();
    EXPECT_EQ(game().cells().countries_root(), nullptr);
    EXPECT_EQ(game().cells().structures_root(), nullptr);
    EXPECT_EQ(game().cells().nation_cell_count(0), 0);
    EXPECT_TRUE(game().nations().is_registered(0));  // the registry waits for the next reset

    // The next world's screen opens before the one it replaces goes.
    screen = std::make_unique<Main>(w.services(), *ui, *scenes);
    auto next = std::make_unique<Main>(w.services(), *ui, *scenes);
    screen.reset();
    EXPECT_EQ(game().cells().countries_root(), next->countries_root());
    ASSERT_NE(next->structures_root(), nullptr);
    EXPECT_EQ(game().cells().structures_root(), next->structures_root());
}

TEST_F(MainScreen, SixteenPixelsIsAClickSeventeenIsAPan) {
    const GridPos c{10, 12};
    const QPointF p = at(c);
    press(p);
    move(p + QPointF(16, 0));
    EXPECT_EQ(camera().position(), QPointF(640, 640));
    release(p + QPointF(16, 0));
    // The click lands where the pointer was let go.
    EXPECT_TRUE(occupied(GridManager::world_to_grid(camera().screen_to_world(p + QPointF(16, 0)))));

    const int cells = static_cast<int>(screen->countries_root()->size());
    const QPointF q = at({20, 20});
    press(q);
    move(q + QPointF(17, 0));
    // The pan takes in the whole way from the press, so the world stays under the pointer.
    EXPECT_EQ(camera().position(), QPointF(640 - 17, 640));
    move(q + QPointF(40, 10));
    EXPECT_EQ(camera().position(), QPointF(640 - 40, 640 - 10));
    release(q + QPointF(40, 10));
    EXPECT_EQ(static_cast<int>(screen->countries_root()->size()), cells);
    EXPECT_FALSE(screen->_left_is_panning);
}

TEST_F(MainScreen, RightDragPansByThePointerOverTheZoom) {
    camera().set_zoom(2.0);
    const QPointF p(600, 400);
    press(p, Qt::RightButton);
    EXPECT_TRUE(screen->dragging);
    move(p + QPointF(50, -30), Qt::RightButton);
    EXPECT_EQ(camera().position(), QPointF(640 - 25, 640 + 15));
    release(p + QPointF(50, -30), Qt::RightButton);
    EXPECT_FALSE(screen->dragging);
    EXPECT_TRUE(screen->countries_root()->size() == 0);
}

TEST_F(MainScreen, DoubleClickNeedsTheSameCellWithinItsTime) {
    const GridPos c{8, 8};
    click(c);  // places
    ASSERT_TRUE(occupied(c));
    w.engine().advance(0.32);
    click(c);  // a double click on the new cell: nothing else happens
    EXPECT_TRUE(nation_lines().isEmpty());
    w.engine().advance(0.33);
    click(c);  // too late for a double click: a single click on an occupied cell
    ASSERT_EQ(nation_lines().size(), 1);
    EXPECT_EQ(nation_lines()[0], QStringLiteral("点击了国家 | 阵营:钻石块 国家编号:0 人口:10"));

    // Quick clicks on neighbouring cells are two single clicks.
    w.engine().advance(0.05);
    click({20, 8});
    w.engine().advance(0.05);
    click({21, 8});
    EXPECT_TRUE(occupied({20, 8}));
    EXPECT_TRUE(occupied({21, 8}));
}

TEST_F(MainScreen, BrushSquaresInBrushOrder) {
    struct Case {
        int size;
        std::vector<GridPos> cells;
    };
    const Case cases[] = {
        {1, {{5, 5}}},
        {2, {{4, 4}, {4, 5}, {5, 4}, {5, 5}}},
        {3, {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}},
    };
    for (const Case& c : cases) {
        screen->brush_size = c.size;
        EXPECT_EQ(screen->_brush_cells_raw({5, 5}), c.cells) << "size " << c.size;
    }
    // Off the land only the raw square keeps its cells.
    screen->brush_size = 2;
    EXPECT_EQ(screen->_brush_cells({0, 0}), (std::vector<GridPos>{{0, 0}}));
    EXPECT_EQ(screen->_brush_cells_raw({0, 0}).size(), 4u);
}

TEST_F(MainScreen, PlaceOnAnOccupiedCellLogsTheNationUnlessTheBrushFillsAround) {
    screen->right_panel()->faction_buttons()[faction_id(Faction::Coal)]->click();
    EXPECT_EQ(screen->selected_faction, Faction::Coal);
    tool_click(QPointF(10 * 32 + 5, 10 * 32 + 5));
    ASSERT_TRUE(occupied({10, 10}));
    tool_click(QPointF(10 * 32 + 5, 10 * 32 + 5));
    ASSERT_EQ(nation_lines().size(), 1);
    EXPECT_EQ(nation_lines()[0], QStringLiteral("点击了国家 | 阵营:煤炭块 国家编号:0 人口:10"));
    EXPECT_EQ(screen->countries_root()->size(), 1u);

    screen->brush_size = 3;
    tool_click(QPointF(10 * 32 + 5, 10 * 32 + 5));
    EXPECT_EQ(screen->countries_root()->size(), 9u);
    EXPECT_EQ(nation_lines().size(), 1);  // nothing more logged
}

TEST_F(MainScreen, EraseAndGrassTools) {
    screen->brush_size = 3;
    tool_click(QPointF(5 * 32, 5 * 32));
    ASSERT_EQ(screen->countries_root()->size(), 9u);
    screen->right_panel()->tool_button("erase_button")->click();
    EXPECT_EQ(screen->current_mode, ToolMode::Erase);
    screen->brush_size = 2;
    tool_click(QPointF(5 * 32, 5 * 32));
    EXPECT_EQ(screen->countries_root()->size(), 5u);

    // Grass clears what stands in the raw square and adds the missing land.
    screen->right_panel()->tool_button("grass_button")->click();
    EXPECT_EQ(screen->current_mode, ToolMode::Grass);
    screen->brush_size = 3;
    tool_click(QPointF(6 * 32 + 1, 6 * 32 + 1));  // covers (5..7, 5..7)
    EXPECT_EQ(screen->countries_root()->size(), 2u);
    const QRectF before = camera().limits();
    tool_click(QPointF(-10, -10));  // (-1, -1): eight new squares around (0, 0)
    EXPECT_TRUE(grid().is_valid_cell(-2, -2));
    EXPECT_TRUE(grid().is_valid_cell(0, 0));
    EXPECT_EQ(grid().valid_cells().size(), 1600u + 8u);
    EXPECT_EQ(camera().limits().left(), before.left() - 64);  // the limits follow the land
    EXPECT_TRUE(w.services().log().lines().isEmpty());
}

TEST_F(MainScreen, GrassRemovalLogsABlockedSquareOnce) {
    tool_click(QPointF(10 * 32 + 3, 10 * 32 + 3));
    tool_click(QPointF(11 * 32 + 3, 10 * 32 + 3));
    screen->right_panel()->tool_button("grass_remove_button")->click();
    EXPECT_EQ(screen->current_mode, ToolMode::GrassRemove);
    screen->brush_size = 3;
    tool_click(QPointF(10 * 32 + 3, 10 * 32 + 3));
    EXPECT_EQ(grid().valid_cells().size(), 1600u - 7u);
    EXPECT_TRUE(grid().is_valid_cell(10, 10));
    EXPECT_TRUE(grid().is_valid_cell(11, 10));
    EXPECT_FALSE(grid().is_valid_cell(9, 9));
    EXPECT_EQ(w.services().log().lines(),
              QStringList{QStringLiteral("[消除草方块] 有格子上还有国家占着,先用草方块工具把它清空再消除")});
    // Outside the land the click does nothing at all.
    tool_click(QPointF(-100, -100));
    EXPECT_EQ(w.services().log().lines().size(), 1);
}

TEST_F(MainScreen, ZoomStaysWithinItsRangeAboutTheCentreOrThePointer) {
    auto* plus = screen->findChild<QPushButton*>("zoom_in_button");
    auto* minus = screen->findChild<QPushButton*>("zoom_out_button");
    ASSERT_TRUE(plus && minus);
    camera().set_zoom(2.9);
    plus->click();
    EXPECT_DOUBLE_EQ(camera().zoom(), 3.0);
    camera().set_zoom(0.36);
    QWheelEvent down(QPointF(100, 100), screen->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(screen.get(), &down);
    EXPECT_DOUBLE_EQ(camera().zoom(), 0.35);
    camera().set_position(QPointF(640, 640));
    minus->click();
    EXPECT_DOUBLE_EQ(camera().zoom(), 0.35);
    EXPECT_EQ(camera().position(), QPointF(640, 640));

    // The trackpad's pinch zooms by its factor, about the centre as well.
    camera().set_zoom(1.0);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(300, 300),
                              QPointF(300, 300), screen->mapToGlobal(QPointF(300, 300)), 0.5, QPointF(), 1);
    QCoreApplication::sendEvent(screen.get(), &pinch);
    EXPECT_DOUBLE_EQ(camera().zoom(), 1.5);
    EXPECT_EQ(camera().position(), QPointF(640, 640));

    // A pan step is 160 screen pixels at any zoom.
    camera().set_zoom(2.0);
    screen->findChild<QPushButton*>("pan_right_button")->click();
    EXPECT_EQ(camera().position(), QPointF(720, 640));
    EXPECT_EQ(sounds.count("click.wav"), 3);  // the wheel makes no sound
}

TEST_F(MainScreen, ZoomedOutAsFarAsItGoesTheWholeLandFitsTheWindow) {
    const auto zoom_out_fully = [&] {
        for (int i = 0; i < 40; ++i) screen->findChild<QPushButton*>("zoom_out_button")->click();
    };
    // Each world opens a world screen of its own.
    const auto open_world = [&](QSize land) {
        screen.reset();
        grid().configure(land.width(), land.height());
        screen = std::make_unique<Main>(w.services(), *ui, *scenes);
        screen->resize(1280, 800);
        screen->show();
        QCoreApplication::processEvents();
    };
    for (QSize land : {QSize(300, 200), QSize(1000, 1000), QSize(120, 30)}) {
        SCOPED_TRACE(land.width());
        open_world(land);
        zoom_out_fully();
        const QRectF whole = screen->world_view()->bedrock().get_outer_bounds();
        EXPECT_LT(camera().zoom(), Main::CAMERA_ZOOM_MIN);
        EXPECT_TRUE(camera().visible_world_rect().contains(whole));
        EXPECT_DOUBLE_EQ(camera().zoom(), camera().zoom_min());
    }
    // A smaller window needs a smaller zoom for the same land.
    const double before = camera().zoom_min();
    screen->resize(1024, 640);
    EXPECT_LT(camera().zoom_min(), before);
    zoom_out_fully();
    EXPECT_TRUE(camera().visible_world_rect().contains(screen->world_view()->bedrock().get_outer_bounds()));
    // A land that fits at the usual limit keeps it.
    open_world(QSize(20, 20));
    zoom_out_fully();
    EXPECT_DOUBLE_EQ(camera().zoom(), Main::CAMERA_ZOOM_MIN);
}

TEST_F(MainScreen, TheOverviewLooksAtTheSquareClickedInItsDimension) {
    OverviewMap* map = screen->overview();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    emit map->look_at(GridManager::DIM_OVERWORLD, QPointF(400, 500));
    EXPECT_EQ(camera().position(), QPointF(400, 500));
    EXPECT_EQ(grid().current_dimension(), GridManager::DIM_OVERWORLD);
    emit map->look_at(GridManager::DIM_END, QPointF(900, 300));
    w.engine().run_for(1.0);  // through the tint
    EXPECT_EQ(grid().current_dimension(), GridManager::DIM_END);
    EXPECT_EQ(camera().position(), QPointF(900, 300));
}

TEST_F(MainScreen, NoSliderOrChooserOnTheScreenTakesTheWheelWithoutFocus) {
    screen->activateWindow();
    QApplication::setActiveWindow(screen.get());
    screen->setFocus();
    int sliders = 0, choosers = 0;
    for (QAbstractSlider* s : screen->findChildren<QAbstractSlider*>()) {
        if (qobject_cast<QScrollBar*>(s)) continue;
        SCOPED_TRACE(s->objectName().toStdString());
        ++sliders;
        const int mid = (s->minimum() + s->maximum()) / 2;
        s->setValue(mid);
        send_wheel(s, QPointF(s->rect().center()));
        EXPECT_EQ(s->value(), mid);
    }
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        SCOPED_TRACE(c->objectName().toStdString());
        ++choosers;
        if (c->count() < 3) c->addItems({"a", "b", "c"});
        c->setCurrentIndex(1);
        send_wheel(c, QPointF(c->rect().center()));
        EXPECT_EQ(c->currentIndex(), 1);
    }
    // The palette's brush and the music's, the pickers of the diplomacy
    // editor, the event's picture and the play-mode allies at least.
    EXPECT_GE(sliders, 4);
    EXPECT_GE(choosers, 5);
}

TEST_F(MainScreen, TheWheelKeepsThePointUnderThePointerInPlace) {
    const QPointF pointers[] = {{200, 150}, {1000, 600}, {640, 400}};
    for (QPointF p : pointers)
        for (int notch : {120, 120, -120, 240, -360}) {
            const QPointF under = camera().screen_to_world(p);
            QWheelEvent wheel(p, screen->mapToGlobal(p), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(screen.get(), &wheel);
            // Within the pixel the camera snaps to, before and after.
            const QPointF moved = camera().world_to_screen(under) - p;
            EXPECT_LE(std::max(std::abs(moved.x()), std::abs(moved.y())), 1.0)
                << p.x() << "," << p.y() << " notch " << notch;
        }
}

TEST_F(MainScreen, TheHoleAlwaysAsksForItsColourPicture) {
    // Without the selector the hole falls back to a thin text glyph.
    const QString hole = QStringLiteral("🕳");
    int holes = 0;
    auto check = [&](const QString& text) {
        for (qsizetype i = text.indexOf(hole); i >= 0; i = text.indexOf(hole, i + 1)) {
            ++holes;
            EXPECT_EQ(text.mid(i + hole.size(), 1), QStringLiteral("\uFE0F")) << text.toStdString();
        }
    };
    for (QLabel* l : screen->findChildren<QLabel*>()) check(l->text());
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) check(b->text());
    EXPECT_GE(holes, 2);  // the palette's deep-dark title and the sculk card's
}
