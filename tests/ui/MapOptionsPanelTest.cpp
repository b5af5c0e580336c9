/*
 * Drives the map options panel and checks what it writes into the NewWorld it was given. Choices
 * go in through the panel's methods or buttons and are read back from the world's choice and quick
 * start, and from the panel's widgets. The preview is redrawn later, from the event loop, so a
 * test either calls refresh_preview() or processes events before looking at it.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/MapOptionsPanel.h"
#include "world/LandGenerator.h"
#include "world/NewWorld.h"

namespace {

// The panel works on the world, the services and the dice by reference, so it is declared last and
// destroyed first. The dice have a fixed seed, which makes the rolled seeds the same in each run.
struct PanelRig {
    PanelRig() : ui(w.engine(), w.services().resources(), sounds.factory()) {
        panel = std::make_unique<MapOptionsPanel>(world, w.factions(), ui, dice);
    }
    WorldFixture w;
    SoundLog sounds;
    UiServices ui;
    NewWorld world;
    Random dice{77};
    std::unique_ptr<MapOptionsPanel> panel;
};

// Counts the pixels that differ from the one colour taken as water, so any other shade counts as
// land.
int land_pixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != QColor(28, 52, 88).rgb();
    return n;
}

}  // namespace

TEST(MapOptionsPanel, EveryChoiceReachesTheNewWorldAndThePreviewShowsIt) {
    PanelRig r;
    MapOptionsPanel& p = *r.panel;
    EXPECT_TRUE(r.world.choice_seeded) << "a first panel rolls a seed";
    EXPECT_EQ(p.seed_edit()->text(), QString::number(r.world.choice.seed));
    EXPECT_EQ(p.preview_image().size(), QSize(50, 50));
    EXPECT_EQ(land_pixels(p.preview_image()), 2500) << "the plain rectangle";
    // A plain rectangle has no share of land to set, and neither has a picture; islands enable the
    // slider.
    EXPECT_FALSE(p.share_slider()->isEnabled());

    p.choose_kind(LandKind::Islands);
    // 33 goes to the nearest step, 35, and is stored as the fraction 0.35.
    p.set_share_percent(33);  // steps of five
    p.refresh_preview();
    EXPECT_EQ(r.world.choice.kind, LandKind::Islands);
    EXPECT_DOUBLE_EQ(r.world.choice.share, 0.35);
    EXPECT_TRUE(p.share_slider()->isEnabled());
    EXPECT_TRUE(p.kind_button(LandKind::Islands)->isChecked());
    EXPECT_FALSE(p.kind_button(LandKind::Plain)->isChecked());
    // The preview is the generator's own land at the previewed size.
    const LandRecipe shown{LandKind::Islands, 50, 50, 0.35, r.world.choice.seed};
    EXPECT_EQ(p.preview_image(), MapOptionsPanel::render(LandGenerator::overworld(shown)));

    ASSERT_TRUE(p.set_seed_text("123"));
    EXPECT_EQ(r.world.choice.seed, 123u);
    // The first text is 2 to the power of 64, one more than an unsigned 64-bit number can hold. A
    // refused text leaves the seed at 123 and says why.
    for (const QString& bad : {QString("18446744073709551616"), QString("")}) {
        EXPECT_FALSE(p.set_seed_text(bad));
        EXPECT_EQ(r.world.choice.seed, 123u);
        EXPECT_FALSE(p.message()->text().isEmpty());
    }
    p.refresh_preview();
    const QImage before = p.preview_image();
    p.roll_seed();
    p.refresh_preview();
    EXPECT_NE(r.world.choice.seed, 123u);
    EXPECT_EQ(p.seed_edit()->text(), QString::number(r.world.choice.seed));
    EXPECT_NE(p.preview_image(), before);

    // Changes within one pass of the event loop draw the preview once, then.
    p.set_preview_size(512, 512);
    p.set_share_percent(70);
    // Both changes are already made, yet the old 50 x 50 preview stands until the event loop runs.
    EXPECT_EQ(p.preview_image().size(), QSize(50, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(p.preview_image().size(), QSize(512, 512));
    // The share is met only roughly by generated land, so 3 points either way are allowed.
    EXPECT_NEAR(land_pixels(p.preview_image()) / (512.0 * 512.0), 0.70, 0.03);
}

TEST(MapOptionsPanel, APictureBecomesTheLandOrIsRefusedLeavingTheChoice) {
    PanelRig r;
    MapOptionsPanel& p = *r.panel;
    // Choosing the picture kind before one is loaded is turned down, and the earlier kind stays.
    p.choose_kind(LandKind::Picture);
    EXPECT_EQ(r.world.choice.kind, LandKind::Plain) << "no picture yet";
    EXPECT_EQ(p.message()->text(), "请先选择一张图片");

    QTemporaryDir dir;
    QImage drawn(100, 100, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    for (int y = 20; y < 60; ++y)
        for (int x = 10; x < 90; ++x) drawn.setPixelColor(x, y, Qt::darkGreen);
    const QString good = dir.filePath("isle.png");
    ASSERT_TRUE(drawn.save(good));
    // Tried before any picture has been loaded, so the failure must leave the plain kind in place.
    EXPECT_FALSE(p.use_picture(dir.filePath("nothing.png")));
    EXPECT_EQ(p.message()->text(), "⚠ 找不到这个图片文件");
    EXPECT_EQ(r.world.choice.kind, LandKind::Plain);

    ASSERT_TRUE(p.use_picture(good));
    EXPECT_EQ(r.world.choice.kind, LandKind::Picture);
    EXPECT_EQ(p.message()->text(), "🖼 已载入:isle.png");
    p.refresh_preview();
    // 80 x 40 of the 100 x 100 picture at 50 x 50.
    EXPECT_EQ(land_pixels(p.preview_image()), 40 * 20);
    EXPECT_FALSE(p.share_slider()->isEnabled());
}

TEST(MapOptionsPanel, QuickStartChoices) {
    PanelRig r;
    MapOptionsPanel& p = *r.panel;
    // The button is found by its object name, so renaming it in the panel makes this null.
    QAbstractButton* war = p.findChild<QAbstractButton*>("quick_war");
    ASSERT_NE(war, nullptr);
    EXPECT_FALSE(war->isEnabled()) << "nothing to set at war without nations";
    // Choosing two factions asks for a nation of each.
    p.toggle_faction(Faction::Lapis, true);
    // A single faction does not raise the number of nations; the second one brings it to 2.
    EXPECT_EQ(r.world.quick_start.nations, 0);
    p.toggle_faction(Faction::Iron, true);
    EXPECT_EQ(r.world.quick_start.nations, 2);
    // Lapis was ticked first but is listed second: the list does not follow the order of the
    // clicks.
    EXPECT_EQ(r.world.quick_start.factions, (std::vector<Faction>{Faction::Iron, Faction::Lapis}));
    EXPECT_EQ(p.nations_chooser()->currentText(), "2 个国家");
    EXPECT_TRUE(war->isEnabled());
    war->click();
    EXPECT_TRUE(r.world.quick_start.war);
    p.set_nations(1);
    EXPECT_EQ(r.world.quick_start.nations, 2) << "one nation is no quick start";
    p.set_nations(40);
    // Asking for more than 17 nations gives 17.
    EXPECT_EQ(r.world.quick_start.nations, 17);
    p.toggle_faction(Faction::Lapis, false);
    EXPECT_EQ(r.world.quick_start.factions, (std::vector<Faction>{Faction::Iron}));
    p.set_nations(0);
    // With no nations left the war choice is disabled again, as it was at the start.
    EXPECT_FALSE(war->isEnabled());
}
