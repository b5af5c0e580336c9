#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

#include "support/WorldFixture.h"
#include "view/PiglinView.h"
#include "view/PortalView.h"
#include "view/WorldView.h"
#include "world/EndPortal.h"
#include "world/NetherPortal.h"
#include "world/Piglin.h"
#include "world/StructuresRoot.h"

namespace {

QImage texture(const char* name) {
    return QImage(QStringLiteral(OSTREVANE_SOURCE_DIR "/") + QString::fromLatin1(name))
        .convertToFormat(QImage::Format_ARGB32);
}

// A texel of the picture that is fully opaque, so the square shows it and
// nothing underneath.
QPoint opaque_texel(const QImage& img) {
    for (int y = 2; y < img.height(); ++y)
        for (int x = 2; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) == 255) return {x, y};
    return {-1, -1};
}

// A 400 x 300 view with the world origin at the device's top-left corner, at
// zoom 1: square (gx, gy) covers device pixels 32 gx .. 32 gx + 31.
struct DrawWorld : ::testing::Test {
    DrawWorld() : structures(w.game()) {
        w.game().diplomacy().timer().stop();
        w.game().cells().set_structures_root(&structures);
        view = std::make_unique<WorldView>(w.services());
        w.services().set_feedback(&view->cells());
        view->resize(400, 300);
        view->camera().set_position(QPointF(200, 150));
    }
    ~DrawWorld() override { w.services().set_feedback(nullptr); }
    QRgb at(const QImage& img, GridPos square, QPoint texel, int texels = 16) {
        const double s = 32.0 / texels;
        return img.pixel(static_cast<int>(square.x * 32 + (texel.x() + 0.5) * s),
                         static_cast<int>(square.y * 32 + (texel.y() + 0.5) * s));
    }

    WorldFixture w{20};
    StructuresRoot structures;
    std::unique_ptr<WorldView> view;
};

}  // namespace

TEST(PortalLook, TintMultipliesEachChannelAndBrightensAboveOne) {
    QImage src(2, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgba(100, 100, 100, 255));
    src.setPixel(1, 0, qRgba(200, 40, 0, 128));
    const QImage out = PortalView::tinted(src, Rgb{1.25, 0.95, 1.5});
    EXPECT_EQ(out.pixel(0, 0), qRgba(125, 95, 150, 255));
    EXPECT_EQ(out.pixel(1, 0), qRgba(250, 38, 0, 128));
    EXPECT_EQ(PortalView::tinted(src, Rgb{1.5, 1, 1}).pixel(1, 0), qRgba(255, 40, 0, 128));
}

TEST_F(DrawWorld, PortalsAndAPiglinShowOnlyInTheirDimension) {
    const QImage ow_before = view->render_image();
    w.grid().switch_dimension(GridManager::DIM_NETHER);
    const QImage ne_before = view->render_image();
    w.grid().switch_dimension(GridManager::DIM_OVERWORLD);

    ASSERT_EQ(w.grid().spawn_portal_pair({1, 1}, &structures).size(), 2u);
    ASSERT_EQ(w.grid().spawn_end_portal_pair({6, 1}, &structures).size(), 2u);
    ASSERT_NE(w.place({3, 8}, Faction::Diamond), nullptr);
    Piglin* piglin = w.grid().spawn_piglin({3, 8}, &structures);
    ASSERT_NE(piglin, nullptr);
    w.step(0.7);
    const QImage ow = view->render_image();

    const QImage inner = texture(NetherPortal::INNER_TEXTURE);
    const QImage frame = texture(NetherPortal::FRAME_TEXTURE);
    const Portal* nether = w.grid().get_all_portal_nodes().front();
    const QImage pulsed = PortalView::tinted(inner, nether->pulse_color(w.engine().game_time() - nether->entered_at()));
    const QPoint ti = opaque_texel(inner), tf = opaque_texel(frame);
    // The inner block under its pulse, the frame plain.
    EXPECT_EQ(at(ow, {2, 2}, ti), pulsed.pixel(ti) | 0xff000000);
    EXPECT_NE(pulsed.pixel(ti), inner.pixel(ti));
    EXPECT_EQ(at(ow, {1, 1}, tf), frame.pixel(tf) | 0xff000000);
    // An end portal's corners show the ground; its edges show the frame.
    const QImage end_frame = texture(EndPortal::FRAME_TEXTURE);
    const QPoint te = opaque_texel(end_frame);
    EXPECT_EQ(at(ow, {6, 1}, te), at(ow_before, {6, 1}, te));
    EXPECT_EQ(at(ow, {10, 5}, te), at(ow_before, {10, 5}, te));
    EXPECT_EQ(at(ow, {7, 1}, te), end_frame.pixel(te) | 0xff000000);

    // The piglin card over its cell, and the owner's badge in the corner.
    const QImage card = texture(Piglin::CARD_TEXTURE_PATH);
    const QPoint tc = opaque_texel(card);
    ASSERT_LT(tc.x(), 9);  // a texel clear of the badge corner
    EXPECT_EQ(at(ow, {3, 8}, tc), card.pixel(tc) | 0xff000000);
    const QImage badge = texture("assets/factions/diamond.png");
    const QRgb badge_centre = ow.pixel(3 * 32 + 25, 8 * 32 + 25);
    EXPECT_EQ(badge_centre, badge.pixel(8, 8) | 0xff000000);
    // Without an owner the badge hides and the card shows through.
    w.grid().get_cell(3, 8)->die();
    piglin->refresh_badge();
    EXPECT_FALSE(piglin->badge_visible());
    const QImage hidden = view->render_image();
    EXPECT_NE(hidden.pixel(3 * 32 + 25, 8 * 32 + 25), badge_centre);

    // In the nether: the partner of the nether portal, nothing of the end
    // portal and no piglin.
    w.grid().switch_dimension(GridManager::DIM_NETHER);
    const QImage ne = view->render_image();
    EXPECT_EQ(at(ne, {1, 1}, tf), frame.pixel(tf) | 0xff000000);
    EXPECT_EQ(at(ne, {7, 1}, te), at(ne_before, {7, 1}, te));
    EXPECT_EQ(at(ne, {3, 8}, tc), at(ne_before, {3, 8}, tc));
    EXPECT_TRUE(piglin->is_live());
}
