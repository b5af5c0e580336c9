#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "ui/OverviewMap.h"
#include "ui/TextureCache.h"
#include "world/Country.h"
#include "world/GridManager.h"

namespace {

struct OverviewFixture {
    explicit OverviewFixture(int size = 20) : w(size), textures(w.services().resources()) {}
    std::unique_ptr<OverviewMap> make() {
        return std::make_unique<OverviewMap>(w.grid(), w.game(), w.factions(), textures, w.engine());
    }
    WorldFixture w;
    TextureCache textures;
};

QPoint pixel_of(const OverviewMap& map, int dim, QPoint square) {
    const QRect r = map.map_rect(dim);
    const double s = static_cast<double>(r.width()) / map.picture(dim).width();
    return r.topLeft() + QPoint(static_cast<int>((square.x() + 0.5) * s), static_cast<int>((square.y() + 0.5) * s));
}

}  // namespace

TEST(OverviewMap, NationsLandAndVoidOfEachDimensionKeepUpWithTheWorld) {
    OverviewFixture f;
    Country* coal = f.w.place({3, 4}, Faction::Coal);
    Country* gold = f.w.place({10, 4}, Faction::Gold);
    ASSERT_TRUE(coal && gold);
    f.w.grid().remove_single_cell_in_dim(GridManager::DIM_OVERWORLD, 15, 15);
    auto map = f.make();
    const QImage& over = map->picture(GridManager::DIM_OVERWORLD);
    ASSERT_EQ(over.size(), QSize(20, 20));  // a pixel per square
    const QRgb land = over.pixel(0, 0);
    EXPECT_EQ(qAlpha(land), 255);
    EXPECT_NE(over.pixel(3, 4), land);
    EXPECT_NE(over.pixel(10, 4), land);
    EXPECT_NE(over.pixel(3, 4), over.pixel(10, 4));  // two nations, two colours
    EXPECT_EQ(qAlpha(over.pixel(15, 15)), 0);        // no land there
    // Each dimension shows its own land in its own colour.
    EXPECT_NE(map->picture(GridManager::DIM_NETHER).pixel(0, 0), land);
    EXPECT_NE(map->picture(GridManager::DIM_END).pixel(0, 0), map->picture(GridManager::DIM_NETHER).pixel(0, 0));

    // The running world shows within a beat: a small world is walked whole.
    coal->die();
    f.w.engine().advance(OverviewMap::BEAT + 0.01);
    EXPECT_EQ(over.pixel(3, 4), land);
}

TEST(OverviewMap, ALargeWorldIsWalkedAFixedShareAtEachBeat) {
    OverviewFixture f(600);  // 1,080,000 squares in three dimensions
    auto map = f.make();
    const QImage& over = map->picture(GridManager::DIM_OVERWORLD);
    const QRgb land = over.pixel(599, 599);
    ASSERT_TRUE(f.w.place({599, 599}, Faction::Iron));
    const long long squares = 600LL * 600 * 3;
    const int beats = static_cast<int>((squares + OverviewMap::SQUARES_PER_BEAT - 1) / OverviewMap::SQUARES_PER_BEAT);
    map->refresh_step();
    EXPECT_EQ(over.pixel(599, 599), land) << "one beat walks a share of the squares only";
    for (int i = 0; i < beats; ++i) map->refresh_step();
    EXPECT_NE(over.pixel(599, 599), land);
}

TEST(OverviewMap, SizesClicksAndTheViewsRectangle) {
    OverviewFixture f(40);
    auto map = f.make();
    // Compact: a whole number of pixels per square, within the compact side.
    EXPECT_EQ(map->map_rect(0).size(), QSize(80, 80));
    EXPECT_LE(map->map_rect(0).width(), OverviewMap::COMPACT_SIDE);
    // Expanded: as large as the room allows, still whole pixels per square.
    map->set_room(QSize(1000, 600));
    map->set_expanded(true);
    EXPECT_EQ(map->map_rect(0).width() % 40, 0);
    EXPECT_GT(map->map_rect(0).width(), 200);
    EXPECT_LE(map->map_rect(2).right(), 1000);
    EXPECT_FALSE(map->map_rect(0).intersects(map->map_rect(1)));

    // A click on a square of the nether asks to look there.
    QSignalSpy looks(map.get(), &OverviewMap::look_at);
    const QPoint at = pixel_of(*map, GridManager::DIM_NETHER, QPoint(7, 30));
    QMouseEvent press(QEvent::MouseButtonPress, at, map->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(map.get(), &press);
    ASSERT_EQ(looks.size(), 1);
    EXPECT_EQ(looks[0][0].toInt(), GridManager::DIM_NETHER);
    EXPECT_EQ(looks[0][1].toPointF(), QPointF(7 * 32 + 16, 30 * 32 + 16));
    int dim = -1;
    QPoint square;
    EXPECT_FALSE(map->square_at(QPoint(0, 0), dim, square));

    // The view's rectangle follows the camera at the next beat.
    map->set_view_source([] { return QRectF(640, 640, 320, 320); });
    EXPECT_EQ(map->shown_view(), QRectF());
    f.w.engine().advance(OverviewMap::BEAT + 0.01);
    EXPECT_EQ(map->shown_view(), QRectF(640, 640, 320, 320));
}
