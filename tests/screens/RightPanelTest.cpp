/*
 * Tests the faction and tool palette as a widget on a bare layer, without the world screen around
 * it. Clicks, wheel turns and grip drags are sent to its controls, and the signals, sounds and
 * positions that result are checked. Movement runs on the engine's time, so a test has to run the
 * engine before it can expect a slide, a long press or a scale change to have finished. Several
 * tests first wait half a second for the opening slide, because positions read earlier would still
 * be changing.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screens/ScreenFixture.h"
#include "ui/CustomEventForm.h"
#include "ui/RightPanel.h"
#include "ui/ToggleSwitch.h"
#include "ui/WidgetFx.h"
#include "world/FactionData.h"

namespace {

// A palette of its own on a 1280 x 800 layer.
class Palette : public ::testing::Test {
protected:
    Palette() {
        // Must exist before the panel, which is given a reference to it.
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        layer.resize(1280, 800);
        panel = new RightPanel(w.services().factions(), *ui, w.engine(), &layer);
        layer.show();
        // Lets Qt deal with the pending show and layout events before a test reads positions.
        QCoreApplication::processEvents();
    }
    double body_x() const { return panel->body()->x(); }
    double opacity() const { return WidgetFx::of(panel->body())->opacity(); }
    void grip(QEvent::Type type, QPointF global) { send_grip(panel->grip(), type, global); }
    QPointF grip_centre() const { return panel->grip()->mapToGlobal(QPointF(panel->grip()->rect().center())); }

    // Members are destroyed in reverse order: the layer goes first and takes the panel, its child,
    // with it, while the services, the sound log and the world that the panel refers to are still
    // alive. Moving the layer above them would break that.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget layer;
    RightPanel* panel = nullptr;
};

}  // namespace

TEST_F(Palette, ListsSeventeenFactionsUnderFourTitles) {
    ASSERT_EQ(panel->faction_buttons().size(), 17u);
    ASSERT_EQ(panel->group_titles().size(), 4u);
    // One separator lies between each two neighbouring groups, hence three for four titles.
    EXPECT_EQ(panel->faction_list_separators(), 3);
    QStringList titles;
    for (QLabel* l : panel->group_titles()) titles << l->text();
    EXPECT_EQ(titles, (QStringList{"⛏ 矿石阵营", "🔥 地狱阵营", "🌌 末地阵营", "🕳\uFE0F 深暗阵营"}));
    const FactionData& f = w.services().factions();
    for (int i = 0; i < 17; ++i) {
        QPushButton* b = panel->faction_buttons()[static_cast<std::size_t>(i)];
        EXPECT_EQ(b->text(), QStringLiteral("  ") + f.get_faction(i).name);
        EXPECT_FALSE(b->icon().isNull());
    }
    // The eighth ore faction is the last under the first title.
    EXPECT_EQ(f.get_faction(7).group, QString());
    EXPECT_EQ(f.get_faction(8).group, QStringLiteral("nether"));
}

TEST_F(Palette, OneExclusiveGroupForEveryToolToggle) {
    int selected = -1, erase = 0, portal = 0, clears = 0;
    QObject::connect(panel, &RightPanel::faction_selected, [&](Faction f) { selected = faction_id(f); });
    QObject::connect(panel, &RightPanel::erase_mode_selected, [&] { ++erase; });
    QObject::connect(panel, &RightPanel::portal_mode_selected, [&] { ++portal; });
    QObject::connect(panel, &RightPanel::clear_portals_requested, [&] { ++clears; });
    // Seventeen factions and six tools share the group, which is what makes choosing one release
    // the others. The button that clears portals is an action and stays outside.
    EXPECT_EQ(panel->button_group()->buttons().size(), 17 + 6);
    EXPECT_EQ(panel->button_group()->checkedButton(), nullptr);  // none until the screen says

    panel->select_faction_button(Faction::Iron);
    EXPECT_TRUE(panel->faction_buttons()[2]->isChecked());
    EXPECT_EQ(selected, -1);  // no notification
    // Valid ids run from 0 to 16, so 17 is out of range. Neither it nor None may disturb the
    // current choice.
    panel->select_faction_button(faction_from_id(17));
    panel->select_faction_button(Faction::None);
    EXPECT_TRUE(panel->faction_buttons()[2]->isChecked());

    panel->faction_buttons()[5]->click();
    EXPECT_EQ(selected, 5);
    EXPECT_FALSE(panel->faction_buttons()[2]->isChecked());
    QPushButton* portal_button = panel->tool_button("portal_button");
    portal_button->click();
    portal_button->click();  // pressed again: stays pressed and announces again
    EXPECT_TRUE(portal_button->isChecked());
    EXPECT_EQ(portal, 2);
    panel->tool_button("clear_portals_button")->click();  // outside the group
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(portal_button->isChecked());
    panel->tool_button("erase_button")->click();
    EXPECT_EQ(erase, 1);
    EXPECT_FALSE(portal_button->isChecked());
    // Five real clicks: a faction, the portal tool twice, the clearing button and the eraser.
    // Selecting from code made no sound.
    EXPECT_EQ(sounds.count("click.wav"), 5);
}

TEST_F(Palette, BrushSliderAnnouncesEveryValue) {
    std::vector<int> sizes;
    QObject::connect(panel, &RightPanel::brush_size_changed, [&](int v) { sizes.push_back(v); });
    EXPECT_EQ(panel->brush_label()->text(), QStringLiteral("🖌 笔刷大小: 1×1"));
    for (int v = 2; v <= 12; ++v) panel->brush_slider()->setValue(v);
    // The slider ends at 10, so 11 and 12 change nothing and send no signal. The starting value of
    // 1 is not announced either.
    EXPECT_EQ(sizes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(panel->brush_label()->text(), QStringLiteral("🖌 笔刷大小: 10×10"));
}

TEST_F(Palette, TheWheelScrollsThePaletteAndEditsOnlyAControlGivenTheFocus) {
    layer.activateWindow();
    // Focus needs an active window, and the second half of each case depends on the control really
    // receiving it.
    QApplication::setActiveWindow(&layer);
    w.engine().run_for(0.5);
    panel->custom_event_form()->open_button()->click();
    // The form is opened and its picture switch turned on, so that the picture chooser can be used
    // and the content is tall enough to scroll.
    panel->custom_event_form()->picture_switch()->click();
    QScrollBar* bar = panel->body()->findChild<QScrollArea*>("body_scroll")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QSlider* brush = panel->brush_slider();
    QComboBox* picture = panel->custom_event_form()->chooser();
    ASSERT_GT(picture->count(), 2);
    struct Case {
        QWidget* control;
        std::function<int()> value;
        std::function<void(int)> set;
    };
    const Case cases[] = {
        {brush, [brush] { return brush->value(); }, [brush](int v) { brush->setValue(v); }},
        {picture, [picture] { return picture->currentIndex(); }, [picture](int v) { picture->setCurrentIndex(v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // A middle value leaves room on both sides, so a turn of the wheel in either direction
        // would show.
        c.set(2);
        bar->setValue(0);
        // Takes the focus away from the control, which may have gained it earlier.
        layer.setFocus();
        send_wheel(c.control, QPointF(c.control->rect().center()));
        EXPECT_EQ(c.value(), 2);
        EXPECT_GT(bar->value(), 0);
        // Once clicked, the control has the wheel and the panel stays put.
        c.control->setFocus(Qt::MouseFocusReason);
        const int scrolled = bar->value();
        send_wheel(c.control, QPointF(c.control->rect().center()));
        EXPECT_NE(c.value(), 2);
        EXPECT_EQ(bar->value(), scrolled);
    }
    // Over the faction list the palette itself scrolls: the list has no
    // scrolling of its own.
    bar->setValue(0);
    QPushButton* faction = panel->faction_buttons()[3];
    send_wheel(faction, QPointF(faction->rect().center()));
    EXPECT_GT(bar->value(), 0);
}

TEST_F(Palette, TheCollapsedTabStandsOutOnABusyMap) {
    // A bright, busy map under the tab: noise of light grass and snow.
    QImage map(64, 64, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A fixed seed gives the same noise in each run. The top six bits add 0 to 63, so v
            // lies between 170 and 233, and a middle bit picks grey snow or green grass.
            seed = seed * 1664525u + 1013904223u;
            const int v = 170 + static_cast<int>(seed >> 26);
            map.setPixel(x, y, (seed >> 8) & 1 ? qRgb(v, v, v) : qRgb(v - 60, v + 20 > 255 ? 255 : v + 20, v - 90));
        }
    QPalette pal = layer.palette();
    pal.setBrush(QPalette::Window, QBrush(map));
    layer.setPalette(pal);
    layer.setAutoFillBackground(true);
    panel->apply_collapsed(true);
    // Waits until the body has slid out, so that the picture shows the tab in its collapsed state.
    w.engine().run_for(0.6);
    ASSERT_EQ(panel->collapse_button()->text(), QStringLiteral("▶"));
    const QImage shot = layer.grab(panel->collapse_button()->geometry()).toImage();
    std::vector<double> lum;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Undoes the sRGB curve, because relative luminance is a weighted sum of linear light,
            // not of the stored colour values.
            auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            lum.push_back(0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF()));
        }
    std::sort(lum.begin(), lum.end());
    // The arrow's brightest ink against the tab's middle tone.
    const double ink = lum[lum.size() * 995 / 1000], ground = lum[lum.size() / 2];
    // The WCAG contrast formula, in which 4.5 is the AA minimum for normal text.
    EXPECT_GE((std::max(ink, ground) + 0.05) / (std::min(ink, ground) + 0.05), 4.5);
}

TEST_F(Palette, SlidesInAtStartAndCollapsesFromWhereverTheBodyIs) {
    const double rest = panel->body_rest_x();
    // The body is 260 wide with a margin of 14, so it rests at 1006; hidden, it waits 300 further
    // right at 1306.
    EXPECT_EQ(rest, 1280 - 14 - 260);
    EXPECT_EQ(sounds.count("panel_open.wav"), 1);
    EXPECT_EQ(body_x(), rest + 300);
    EXPECT_EQ(opacity(), 0.0);
    w.engine().run_for(0.1);
    const double midway = body_x();
    EXPECT_LT(midway, rest + 300);
    EXPECT_GT(midway, rest);

    // Collapsing mid-slide stops it and slides out from there.
    std::vector<bool> changes;
    QObject::connect(panel, &RightPanel::panel_collapsed_changed, [&](bool c) { changes.push_back(c); });
    panel->apply_collapsed(true);
    EXPECT_EQ(sounds.count("panel_close.wav"), 1);
    w.engine().advance(1.0 / 60);
    // A slide that first jumped back to the resting place, or went on inwards, would put the body
    // left of midway here.
    EXPECT_GE(body_x(), midway);
    w.engine().run_for(0.35);
    EXPECT_EQ(body_x(), rest + 300);
    EXPECT_FALSE(panel->body()->isVisible());
    EXPECT_EQ(panel->collapse_button()->text(), QStringLiteral("▶"));

    panel->apply_collapsed(false);
    w.engine().run_for(0.4);
    EXPECT_EQ(body_x(), rest);
    EXPECT_DOUBLE_EQ(opacity(), 1.0);
    EXPECT_EQ(panel->collapse_button()->text(), QStringLiteral("◀"));
    // One signal for each change of state, although the first collapse interrupted the opening
    // slide.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Palette, GripDragsOnlyAfterALongPressAndMovesTheRestingSpot) {
    w.engine().run_for(0.5);  // slid in
    const QPointF start = grip_centre();
    const QPoint body_at = panel->body()->pos();

    // Moving 11 pixels before the long press fires cancels this press.
    grip(QEvent::MouseButtonPress, start);
    w.engine().run_for(0.2);
    grip(QEvent::MouseMove, start + QPointF(11, 0));
    // The button has now been down for half a second, longer than the 0.35 a long press takes, so
    // only the early movement can have prevented the drag.
    w.engine().run_for(0.3);
    EXPECT_FALSE(panel->grip_dragging());
    grip(QEvent::MouseMove, start + QPointF(-200, 0));
    EXPECT_EQ(panel->body()->pos(), body_at);
    grip(QEvent::MouseButtonRelease, start + QPointF(-200, 0));

    // A new press held for 0.35 s drags freely.
    const int opens = sounds.count("panel_open.wav");
    // The old start point is still right, since the cancelled press did not move the panel.
    grip(QEvent::MouseButtonPress, start);
    w.engine().run_for(0.34);
    EXPECT_FALSE(panel->grip_dragging());
    // Crosses the threshold: 0.34 seconds was too short, 0.36 is enough.
    w.engine().run_for(0.02);
    ASSERT_TRUE(panel->grip_dragging());
    EXPECT_EQ(sounds.count("panel_open.wav"), opens + 1);
    w.engine().run_for(0.1);
    EXPECT_NEAR(WidgetFx::of(panel->body())->scale_x(), 1.02, 1e-9);
    grip(QEvent::MouseMove, start + QPointF(-300, 120));
    EXPECT_EQ(panel->body()->pos(), body_at + QPoint(-300, 120));
    grip(QEvent::MouseButtonRelease, start + QPointF(-300, 120));
    EXPECT_FALSE(panel->grip_dragging());
    // Letting go makes the dropped position the new resting place, from which later slides are
    // measured.
    EXPECT_EQ(panel->body_rest_x(), body_at.x() - 300);
    w.engine().run_for(0.2);
    EXPECT_NEAR(WidgetFx::of(panel->body())->scale_x(), 1.0, 1e-9);

    // Collapse goes 300 to the right of the new spot, expand comes back to it.
    panel->apply_collapsed(true);
    w.engine().run_for(0.4);
    EXPECT_EQ(body_x(), body_at.x() - 300 + 300);
    panel->apply_collapsed(false);
    w.engine().run_for(0.4);
    EXPECT_EQ(panel->body()->pos(), body_at + QPoint(-300, 120));
}

TEST_F(Palette, OnlyTheBodyAndTheCollapseButtonTakeTheMouse) {
    w.engine().run_for(0.5);
    // The layer is found through childAt(), which gives null where no child takes the mouse, so a
    // click there can reach the map.
    EXPECT_EQ(layer.childAt(200, 400), nullptr);  // beside the body: the world's
    EXPECT_NE(layer.childAt(panel->body()->geometry().center()), nullptr);
    EXPECT_EQ(layer.childAt(1280 - 10, 400), panel->collapse_button());
    // The body spans 1006 to 1266, so x = 1260 lies over both and the button has to be on top.
    EXPECT_EQ(layer.childAt(1280 - 20, 400), panel->collapse_button());  // over the body's edge too
    panel->apply_collapsed(true);
    w.engine().run_for(0.4);
    // This point was inside the body while it was open; once collapsed, the space must belong to
    // the map again.
    EXPECT_EQ(layer.childAt(1280 - 150, 400), nullptr);
}
