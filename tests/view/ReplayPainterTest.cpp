/*
 * Draws small hand-made replay rasters and checks the picture by pixel, by square and by name
 * label. A palette gives each nation id its colour and name, the painter turns raster, palette and
 * options into an image, and map_rect() and square_at() convert between squares and pixels in both
 * directions. The helpers build rasters and sample the middle of a square through the same
 * map_rect(), so the tests hold wherever a layout places its maps. One test builds its palettes
 * from a live world instead.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "view/ReplayPainter.h"
#include "world/Chronicle.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/ReplayRecorder.h"
#include "world/Services.h"

namespace {

// A raster of w x h squares in each dimension, every square nobody's.
ReplayRaster blank(int w, int h, int min_x = 0, int min_y = 0) {
    ReplayRaster r;
    r.min_x = min_x;
    r.min_y = min_y;
    r.width = w;
    r.height = h;
    // One flat list: three dimensions one after another, each stored row by row, with -1 for
    // nobody.
    r.owners.assign(std::size_t(w) * std::size_t(h) * 3, -1);
    return r;
}

// Coordinates are world squares and must lie inside the raster's box, as nothing here checks them.
// In a 6 x 4 box starting at (-2, 5), square (3, 8) of dimension 0 is 3 * 6 + 5 = 23, the last of
// its 24.
void set(ReplayRaster& r, int dim, int x, int y, int owner) {
    r.owners[std::size_t(dim) * r.squares_per_dim() + std::size_t(y - r.min_y) * std::size_t(r.width) +
             std::size_t(x - r.min_x)] = owner;
}

QRgb at_square(const QImage& img, const ReplayRaster& r, ReplayLayout layout, int dim, int x, int y) {
    const QRect m = ReplayPainter::map_rect(r, img.size(), layout, dim);
    const double sx = double(m.width()) / r.width, sy = double(m.height()) / r.height;
    // The half steps to the middle of the square, away from edges where rounding could pick a
    // neighbour: at 8 pixels a square, column 5 is read 44 pixels from the left. Alpha is forced
    // to opaque so the result compares with plain colours.
    return img.pixel(m.left() + int((x - r.min_x + 0.5) * sx), m.top() + int((y - r.min_y + 0.5) * sy)) | 0xff000000u;
}

}  // namespace

TEST(ReplayPalette, NationsOfOneFactionTellApartAndTheShadesFollowTheIds) {
    ReplayPalette p;
    p.add(0, Faction::Gold, QStringLiteral("甲"));
    p.add(1, Faction::Coal, QStringLiteral("乙"));
    p.add(2, Faction::Gold, QStringLiteral("丙"));
    p.add(3, Faction::Gold, QStringLiteral("丁"));
    EXPECT_NE(p.colour(0), p.colour(2));
    EXPECT_NE(p.colour(2), p.colour(3));
    EXPECT_NE(p.colour(0), p.colour(1));
    EXPECT_EQ(p.name(2), QStringLiteral("丙"));
    // Unknown and negative ids read as the grey of a nation nobody named.
    EXPECT_EQ(p.colour(9), ReplayPainter::UNKNOWN_NATION);
    EXPECT_EQ(p.colour(-1), ReplayPainter::UNKNOWN_NATION);
    EXPECT_TRUE(p.name(9).isEmpty());
    // A renamed nation keeps its shade.
    const QRgb before = p.colour(2);
    // Adding an id again replaces its name without counting it as one more nation of its faction.
    p.add(2, Faction::Gold, QStringLiteral("新丙"));
    EXPECT_EQ(p.colour(2), before);
}

TEST(ReplayPalette, TheFallenKeepTheirFactionFromTheWorldsMemory) {
    WorldFixture w(20);
    Country* gold = w.place({3, 3}, Faction::Gold);
    Country* coal = w.place({10, 10}, Faction::Coal);
    ASSERT_TRUE(gold && coal);
    // Ids are copied while both nations live; after the removal only the id is used, not the
    // pointer.
    const int gold_id = gold->nation_id(), coal_id = coal->nation_id();
    ReplayPalette living = ReplayPalette::of_world(w.game(), w.services().history(), w.services().chronicle());
    const QRgb gold_colour = living.colour(gold_id);
    w.game().remove_nation(gold_id);
    // Built anew, with nothing taken over from living, so the fallen nation's colour has to be
    // worked out again from the world's records.
    ReplayPalette after = ReplayPalette::of_world(w.game(), w.services().history(), w.services().chronicle());
    EXPECT_EQ(after.colour(gold_id), gold_colour);
    EXPECT_NE(after.colour(gold_id), ReplayPainter::UNKNOWN_NATION);
    EXPECT_FALSE(after.name(gold_id).isEmpty());
    EXPECT_EQ(after.colour(coal_id), living.colour(coal_id));
}

TEST(ReplayPainter, EachSquareShowsItsOwnerEmptyLandOrTheVoid) {
    // The box starts away from (0, 0), so code that forgets to subtract min_x or min_y reads the
    // wrong square.
    ReplayRaster r = blank(6, 4, -2, 5);
    set(r, 0, -2, 5, 0);
    set(r, 0, 3, 8, 1);
    set(r, 1, 0, 6, 1);
    set(r, 2, 1, 7, 7);  // no colour of its own
    ReplayLand land;
    land.min_x = -2;
    land.min_y = 5;
    land.width = 6;
    land.height = 4;
    land.land.assign(6 * 4 * 3, 1);
    // Each dimension has 6 * 4 = 24 squares, so index 24 is the nether's square (-2, 5).
    land.land[std::size_t(1 * 24 + 0)] = 0;  // the nether's first square is void
    ReplayPalette p;
    p.add(0, Faction::Diamond, QString());
    p.add(1, Faction::Redstone, QString());
    ReplayPainter painter(p);

    struct Case {
        ReplayLayout layout;
        int dim, x, y;
        QRgb want;
    };
    // Square (0, 6) is nobody's in the overworld but nation 1's in the nether, so a mix-up of
    // dimensions would show.
    const Case cases[] = {
        {ReplayLayout::Overworld, 0, -2, 5, p.colour(0)},
        {ReplayLayout::Overworld, 0, 3, 8, p.colour(1)},
        {ReplayLayout::Overworld, 0, 0, 6, ReplayPainter::LAND_COLOURS[0]},
        {ReplayLayout::Nether, 1, 0, 6, p.colour(1)},
        {ReplayLayout::Nether, 1, -2, 5, ReplayPainter::VOID_COLOUR},
        {ReplayLayout::Nether, 1, 1, 5, ReplayPainter::LAND_COLOURS[1]},
        {ReplayLayout::AllThree, 2, 1, 7, ReplayPainter::UNKNOWN_NATION},
        {ReplayLayout::AllThree, 2, 2, 7, ReplayPainter::LAND_COLOURS[2]},
        {ReplayLayout::AllThree, 0, 3, 8, p.colour(1)},
    };
    for (const Case& c : cases) {
        ReplayPaintOptions o;
        o.layout = c.layout;
        o.land = &land;
        // Names are painted over the map and could cover a sampled pixel.
        o.names = false;
        const QImage img = painter.render(r, QSize(320, 180), o);
        EXPECT_EQ(at_square(img, r, c.layout, c.dim, c.x, c.y), c.want)
            << "layout " << int(c.layout) << " dim " << c.dim << " (" << c.x << ", " << c.y << ")";
    }
    // Without a land, every square of the box is land.
    ReplayPaintOptions o;
    o.layout = ReplayLayout::Nether;
    o.names = false;
    // The same square that was void above now counts as land.
    EXPECT_EQ(at_square(painter.render(r, QSize(320, 180), o), r, o.layout, 1, -2, 5), ReplayPainter::LAND_COLOURS[1]);
}

TEST(ReplayPainter, LayoutsFitThePictureAndPointsFindTheirSquares) {
    const ReplayRaster r = blank(50, 30, -10, 4);
    // The last two sizes are too tight for whole pixels: 37 pixels can't hold 50 columns, and 100
    // x 50 has no room for three maps of 50 x 30.
    for (QSize size : {QSize(1280, 720), QSize(640, 360), QSize(100, 50), QSize(37, 500)}) {
        for (ReplayLayout layout : {ReplayLayout::Overworld, ReplayLayout::End, ReplayLayout::AllThree}) {
            QRect prev;
            for (int d = 0; d < 3; ++d) {
                const QRect m = ReplayPainter::map_rect(r, size, layout, d);
                // A layout with one map has the number of its dimension; the other two dimensions
                // get an empty rectangle.
                if (layout != ReplayLayout::AllThree && d != int(layout)) {
                    EXPECT_TRUE(m.isEmpty());
                    continue;
                }
                ASSERT_FALSE(m.isEmpty());
                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(m)) << size.width() << "x" << size.height();
                // Squares keep their shape, whole pixels each where there is room.
                EXPECT_NEAR(m.height(), m.width() * 30.0 / 50.0, 1.0);
                if (m.width() >= 50) {
                    EXPECT_EQ(m.width() % 50, 0);
                }
                if (!prev.isNull()) {
                    // With all three shown, each map is compared with the one before it: same
                    // size, no overlap.
                    EXPECT_FALSE(prev.intersects(m));
                    EXPECT_EQ(prev.size(), m.size());
                }
                prev = m;
                int dim = -1;
                QPoint sq;
                ASSERT_TRUE(ReplayPainter::square_at(r, size, layout, m.topLeft(), dim, sq));
                EXPECT_EQ(dim, d);
                EXPECT_EQ(sq, QPoint(-10, 4));
                // bottomRight() of a QRect is the last pixel inside it, so it must still find a
                // square. With at least a pixel per square that is the last one, -10 + 49 = 39 and
                // 4 + 29 = 33; in smaller maps an earlier square may own the pixel.
                ASSERT_TRUE(ReplayPainter::square_at(r, size, layout, m.bottomRight(), dim, sq));
                if (m.width() >= 50) {
                    EXPECT_EQ(sq, QPoint(39, 33));
                }
            }
        }
    }
    int dim = -1;
    QPoint sq;
    // At most 720 / 30 = 24 whole pixels fit a square, so the map is no wider than 1200 of the
    // 1280 pixels and this corner lies beside it.
    EXPECT_FALSE(ReplayPainter::square_at(r, QSize(1280, 720), ReplayLayout::Overworld, QPoint(0, 0), dim, sq));
}

TEST(ReplayPainter, NamesSitOnTheirNationsLandAndSmallNationsGoUnnamed) {
    // A ring whose centre is another nation's, and a nation of one square.
    ReplayRaster r = blank(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) set(r, 0, x, y, 0);
    // Nation 1 takes the middle 10 x 10 squares, where the average position of nation 0's ring
    // falls. A label put there would sit on foreign land.
    for (int y = 15; y < 25; ++y)
        for (int x = 15; x < 25; ++x) set(r, 0, x, y, 1);
    set(r, 0, 2, 2, 2);
    ReplayPalette p;
    p.add(0, Faction::Gold, QStringLiteral("金之国"));
    p.add(1, Faction::Coal, QStringLiteral("煤之国"));
    p.add(2, Faction::Iron, QStringLiteral("铁之国"));
    ReplayPainter painter(p);
    ReplayPaintOptions o;
    const QImage img = painter.render(r, QSize(800, 800), o);
    const QRect m = ReplayPainter::map_rect(r, img.size(), o.layout, 0);
    // Nations 0 and 1 are named; nation 2 has a single square, too small for a label.
    ASSERT_EQ(painter.last_names().size(), 2u);
    for (const ReplayPainter::NameLabel& label : painter.last_names()) {
        int dim = -1;
        QPoint sq;
        // Turns the label's pixel back into a square, so the owner is read from the raster and not
        // from the colour.
        ASSERT_TRUE(ReplayPainter::square_at(r, img.size(), o.layout, label.centre, dim, sq));
        EXPECT_EQ(r.owner(0, sq.x(), sq.y()), label.nation) << label.nation;
        EXPECT_TRUE(m.contains(label.centre));
    }
    // The same moment draws the same picture; names change pixels.
    EXPECT_EQ(painter.render(r, QSize(800, 800), o), img);
    o.names = false;
    EXPECT_NE(painter.render(r, QSize(800, 800), o), img);
    // last_names() describes the latest render, so drawing without names must empty it.
    EXPECT_TRUE(painter.last_names().empty());
}

TEST(ReplayPainter, MalformedRastersDrawOnlyTheBackground) {
    ReplayPalette p;
    ReplayPainter painter(p);
    ReplayRaster r = blank(4, 4);
    // A 4 x 4 raster needs 16 * 3 = 48 owners. With only 5 the painter must refuse it, or it would
    // read past the end of the list.
    r.owners.resize(5);
    ReplayPaintOptions o;
    const QImage img = painter.render(r, QSize(64, 64), o);
    EXPECT_EQ(img.pixel(32, 32), o.background);
    // A raster of no size has to be turned away before its width or height is used to scale
    // anything.
    EXPECT_TRUE(painter.render(ReplayRaster{}, QSize(64, 64), o).pixel(0, 0) == o.background);
}
