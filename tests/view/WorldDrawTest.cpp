#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "support/WorldFixture.h"
#include "ui/TextureCache.h"
#include "view/BedrockBorder.h"
#include "view/CellVisuals.h"
#include "view/GridDraw.h"
#include "view/Ground.h"
#include "view/TextSprites.h"
#include "view/WorldView.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"

namespace {

// A resource root holding only the named assets, copied from the game's.
class PartialAssets {
public:
    explicit PartialAssets(const QStringList& names) {
        for (const QString& n : names) {
            QDir(dir_.path()).mkpath(QFileInfo(n).path());
            QFile::copy(QStringLiteral(OSTREVANE_SOURCE_DIR "/") + n, dir_.filePath(n));
        }
    }
    Resources resources() const { return Resources(dir_.path()); }

private:
    QTemporaryDir dir_;
};

int ring_size_after(const std::function<void(GridManager&)>& shape) {
    GridManager grid;
    shape(grid);
    return static_cast<int>(BedrockBorder::collect_ring(grid.valid_cells()).size());
}

}  // namespace

TEST(BedrockRing, CountsFollowTheLand) {
    EXPECT_EQ(ring_size_after([](GridManager& g) { g.configure(40, 40); }), 164);
    EXPECT_EQ(ring_size_after([](GridManager& g) { g.configure(1, 1); }), 8);
    // A hole in the middle becomes exactly one more ring cell.
    GridManager grid;
    grid.configure(40, 40);
    ASSERT_TRUE(grid.remove_single_cell(20, 20));
    const auto ring = BedrockBorder::collect_ring(grid.valid_cells());
    EXPECT_EQ(ring.size(), 165u);
    EXPECT_NE(std::find(ring.begin(), ring.end(), GridPos(20, 20)), ring.end());
}

TEST(BedrockRing, OuterBoundsAndGridLinesFollowGrownLand) {
    WorldFixture w;
    TextureCache textures(w.services().resources());
    GridManager& grid = w.services().grid();
    grid.configure(40, 40);
    BedrockBorder ring(grid, textures);
    GridDraw lines(grid);
    EXPECT_EQ(ring.get_outer_bounds(), QRectF(-32, -32, 42 * 32, 42 * 32));
    grid.expand_single_cell(-1, 5);
    lines.regenerate();
    EXPECT_EQ(ring.get_outer_bounds().left(), -64.0);
    EXPECT_EQ(lines.bounds().min_x, -1);
}

TEST(BedrockRing, ProceduralSpeckleIsStableAndFollowsTheRanges) {
    const auto a = BedrockBorder::specks_for(-3, 7);
    EXPECT_EQ(a, BedrockBorder::specks_for(-3, 7));
    EXPECT_NE(a, BedrockBorder::specks_for(-2, 7));
    EXPECT_EQ(BedrockBorder::cell_seed(-3, 7), -3 * 928371 + 7 * 6113 + 100000);
    for (int gx = -5; gx < 5; ++gx)
        for (const auto& s : BedrockBorder::specks_for(gx, 3)) {
            EXPECT_GE(s.x, 2);
            EXPECT_LE(s.x, 26);
            EXPECT_GE(s.y, 2);
            EXPECT_LE(s.y, 26);
            EXPECT_GE(s.w, 3);
            EXPECT_LE(s.w, 8);
            EXPECT_GE(s.h, 3);
            EXPECT_LE(s.h, 8);
        }

    // Without its texture the ring is drawn from the seeds: two redraws by
    // two separate layers give the same picture.
    WorldFixture w;
    PartialAssets none({});
    Resources res = none.resources();
    TextureCache textures(res);
    GridManager& grid = w.services().grid();
    grid.configure(3, 3);
    auto draw = [&] {
        BedrockBorder ring(grid, textures);
        EXPECT_FALSE(ring.has_texture());
        ring.regenerate();
        QImage img(5 * 32, 5 * 32, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.translate(32, 32);
        ring.paint(p);
        return img;
    };
    const QImage first = draw();
    EXPECT_EQ(first, draw());
    // The ring cell at (-1, -1) is bedrock-coloured, the land inside is not drawn.
    EXPECT_NE(first.pixel(1, 1), 0u);
    EXPECT_EQ(qAlpha(first.pixel(2 * 32 + 16, 2 * 32 + 16)), 0);
}

TEST(Ground, OneTextureAcrossTheLandAndNoneWhenMissing) {
    WorldFixture w;
    PartialAssets assets({Ground::OVERWORLD_TEXTURE, BedrockBorder::TEXTURE});
    Resources res = assets.resources();
    TextureCache textures(res);
    GridManager& grid = w.services().grid();
    grid.configure(40, 40);
    Ground ground(grid, textures);
    ground.regenerate();
    ASSERT_FALSE(ground.texture().isNull());
    ASSERT_EQ(ground.land_rects().size(), 1u);
    EXPECT_EQ(ground.land_rects()[0], QRect(0, 0, 40, 40));

    // A hole splits the fill but the squares covered stay exactly the land.
    grid.remove_single_cell(5, 7);
    ground.regenerate();
    int covered = 0;
    for (const QRect& r : ground.land_rects()) {
        covered += r.width() * r.height();
        EXPECT_FALSE(r.contains(5, 7));
    }
    EXPECT_EQ(covered, 1599);

    // The nether has no texture here: no ground, while ring and lines remain.
    grid.switch_dimension(GridManager::DIM_NETHER);
    ground.regenerate();
    EXPECT_TRUE(ground.texture().isNull());
    EXPECT_TRUE(ground.land_rects().empty());
    BedrockBorder ring(grid, textures);
    ring.regenerate();
    EXPECT_EQ(ring.ring().size(), 164u);
}

TEST(Ground, TextureCoordinatesAreWorldCoordinates) {
    WorldFixture w;
    TextureCache textures(w.services().resources());
    GridManager& grid = w.services().grid();
    grid.configure(24, 24);
    Ground ground(grid, textures);
    ground.regenerate();
    const QImage& tex = ground.texture();
    ASSERT_FALSE(tex.isNull());
    ASSERT_LE(tex.width(), 24 * 32 - 128);
    QImage img(24 * 32, 24 * 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    ground.paint(img, 1.0, QPointF(0, 0));
    // One texel per world unit, repeating: the same texel a texture width
    // apart, across cell borders.
    for (QPoint at : {QPoint(3, 5), QPoint(40, 70), QPoint(100, 33)}) {
        EXPECT_EQ(img.pixel(at), tex.pixel(at.x() % tex.width(), at.y() % tex.height()));
        EXPECT_EQ(img.pixel(at), img.pixel(at + QPoint(tex.width(), 0)));
    }
}

namespace {
// The ground and the lines as the painter's fills lay them: the land's
// rectangles filled with the texture as a brush anchored at the world's
// origin, the vertical lines as one row of pixels repeated down their
// rectangle, the horizontal ones as strips.
QImage static_by_painter(const Ground& ground, const GridManager::Bounds& b, QSize size, double zoom, QPointF origin) {
    constexpr double S = GridManager::CELL_SIZE;
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setTransform(QTransform(zoom, 0, 0, zoom, origin.x(), origin.y()));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setBrushOrigin(0, 0);
    const QBrush brush(ground.texture());
    for (const QRect& r : ground.land_rects())
        p.fillRect(QRectF(r.x() * S, r.y() * S, r.width() * S, r.height() * S), brush);
    const QTransform t = p.transform();
    const QColor colour = QColor::fromRgbF(1, 1, 1, 0.12f);
    const int w = std::max(1, static_cast<int>(std::lround(zoom)));
    auto dev = [&](double wx, double wy) { return t.map(QPointF(wx, wy)); };
    const QPointF tl = dev(b.min_x * S, b.min_y * S), br = dev((b.max_x + 1) * S, (b.max_y + 1) * S);
    const int left = static_cast<int>(std::floor(tl.x())), top = static_cast<int>(std::floor(tl.y()));
    const int right = static_cast<int>(std::floor(br.x())) + w, bottom = static_cast<int>(std::floor(br.y())) + w;
    p.resetTransform();
    QImage row(right - left, 1, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    auto* line = reinterpret_cast<QRgb*>(row.scanLine(0));
    for (int x = b.min_x; x <= b.max_x + 1; ++x) {
        const int dx = static_cast<int>(std::floor(dev(x * S, 0).x() - (w - 1) / 2.0)) - left;
        for (int i = 0; i < w; ++i)
            if (dx + i >= 0 && dx + i < row.width()) line[dx + i] = qPremultiply(colour.rgba());
    }
    p.setBrushOrigin(left, 0);
    p.fillRect(QRect(left, top, right - left, bottom - top), QBrush(row));
    for (int y = b.min_y; y <= b.max_y + 1; ++y) {
        const int dy = static_cast<int>(std::floor(dev(0, y * S).y() - (w - 1) / 2.0));
        p.fillRect(QRect(left, dy, right - left, w), colour);
    }
    return img;
}
}  // namespace

// A zoom step repaints ground and lines by hand; at every zoom the camera
// reaches, and with the land partly out of the picture, they must come out
// as the painter's fills did.
TEST(Ground, GroundAndLinesByHandMatchThePainterPixelForPixel) {
    WorldFixture w;
    TextureCache textures(w.services().resources());
    GridManager& grid = w.services().grid();
    // Large enough that a picture far from the world's origin takes the
    // painter's floating-point steps.
    grid.configure(400, 300);
    grid.remove_single_cell(5, 7);
    grid.remove_single_cell(6, 7);
    Ground ground(grid, textures);
    ground.regenerate();
    GridDraw lines(grid);
    lines.regenerate();
    ASSERT_FALSE(ground.texture().isNull());
    ASSERT_GT(ground.land_rects().size(), 1u);
    struct Case {
        double zoom;
        QPointF origin;
    };
    const Case cases[] = {{0.066, {40, 30}},     {0.22, {17, -3}},       {0.35, {0, 0}},          {0.5, {-211, -140}},
                          {0.55, {63, 21}},      {1.0, {-517, -301}},    {1.1, {-90, 12}},        {2.5, {-1234, -777}},
                          {3.0, {-2001, -1500}}, {1.0, {-12100, -9300}}, {3.0, {-37000, -28000}}, {0.066, {-20, -500}}};
    const QSize size(420, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        QImage by_hand(size, QImage::Format_ARGB32_Premultiplied);
        by_hand.fill(Qt::transparent);
        ground.paint(by_hand, c.zoom, c.origin);
        lines.paint(by_hand, c.zoom, c.origin);
        const QImage expected = static_by_painter(ground, lines.bounds(), size, c.zoom, c.origin);
        // Painted a block at a time, as the view paints what first shows
        // through, the picture is the same.
        QImage by_blocks(size, QImage::Format_ARGB32_Premultiplied);
        by_blocks.fill(Qt::transparent);
        for (int y = 0; y < size.height(); y += 37)
            for (int x = 0; x < size.width(); x += 50) {
                ground.paint(by_blocks, c.zoom, c.origin, QRect(x, y, 50, 37));
                lines.paint(by_blocks, c.zoom, c.origin, QRect(x, y, 50, 37));
            }
        int differing = 0, differing_by_blocks = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                differing += by_hand.pixel(x, y) != expected.pixel(x, y);
                differing_by_blocks += by_blocks.pixel(x, y) != expected.pixel(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(differing_by_blocks, 0);
    }
}

TEST(EffectPose, RisesAndFadesOnSchedule) {
    QImage square(16, 16, QImage::Format_ARGB32_Premultiplied);
    struct Case {
        CellVisuals::Effect::Kind kind;
        double life, age;
        double centre_y, width, opacity;
    };
    const Case cases[] = {
        // effect image: 1.3 squares wide, 0.75 squares up, rising 12
        {CellVisuals::Effect::Image, 1.0, 0.0, -24.0, 41.6, 1.0},
        {CellVisuals::Effect::Image, 1.0, 0.3, -24.0 - 12.0 * 0.5 * (1 - std::cos(M_PI * 0.3)), 41.6, 1.0},
        {CellVisuals::Effect::Image, 2.0, 1.3, -24.0 - 12.0 * 0.5 * (1 - std::cos(M_PI * 0.65)), 41.6, 0.5},
        {CellVisuals::Effect::Image, 1.0, 1.0, -36.0, 41.6, 0.0},
        // floating text: the 120 x 16 box starting 1.3 squares up, rising 16
        {CellVisuals::Effect::Text, 1.4, 0.0, -41.6 + 8.0, 120.0, 1.0},
        {CellVisuals::Effect::Text, 1.4, 0.98, -41.6 + 8.0 - 16.0 * 0.5 * (1 - std::cos(M_PI * 0.7)), 120.0, 0.5},
        {CellVisuals::Effect::Text, 1.4, 1.4, -57.6 + 8.0, 120.0, 0.0},
        // explosion: 0.2 to 1.6 squares in 0.35 s, fading from 0.15 s over 0.4 s
        {CellVisuals::Effect::Explosion, 0.55, 0.0, 0.0, 6.4, 1.0},
        {CellVisuals::Effect::Explosion, 0.55, 0.15, 0.0, -1.0, 1.0},
        {CellVisuals::Effect::Explosion, 0.55, 0.35, 0.0, 51.2, 0.5},
        {CellVisuals::Effect::Explosion, 0.55, 0.55, 0.0, 51.2, 0.0},
    };
    for (const Case& c : cases) {
        CellVisuals::Effect e;
        e.kind = c.kind;
        e.image = square;
        e.life = c.life;
        e.age = c.age;
        const auto pose = CellVisuals::pose(e);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " age " << c.age);
        EXPECT_NEAR(pose.rect.center().y(), c.centre_y, 1e-6);
        EXPECT_NEAR(pose.rect.center().x(), 0.0, 1e-9);
        if (c.width > 0) {
            EXPECT_NEAR(pose.rect.width(), c.width, 1e-6);
        }
        EXPECT_NEAR(pose.opacity, c.opacity, 1e-6);
    }
    // The explosion overshoots on its way to full size.
    CellVisuals::Effect boom;
    boom.kind = CellVisuals::Effect::Explosion;
    boom.image = square;
    boom.age = 0.2;
    EXPECT_GT(CellVisuals::pose(boom).rect.width(), 51.2);
}

// A 40 x 40 world with its cells drawn into a view of its own.
class ViewWorld : public ::testing::Test {
protected:
    ViewWorld() {
        grid().configure(40, 40);
        game().reset_game_state();
        view = std::make_unique<WorldView>(w.services());
        w.services().set_feedback(&view->cells());
        root = std::make_unique<CountriesRoot>();
        game().cells().set_countries_root(root.get());
        view->resize(400, 300);
        view->camera().set_position(QPointF(200, 150));
    }
    ~ViewWorld() override {
        w.services().set_feedback(nullptr);
        root.reset();
    }
    GridManager& grid() { return w.services().grid(); }
    GameManager& game() { return w.services().game(); }
    // Draws the picture anew from scratch (a zoom there and back).
    QImage fresh_picture() {
        const double z = view->camera().zoom();
        view->camera().set_zoom(z * 1.1);
        view->render_image();
        view->camera().set_zoom(z);
        return view->render_image();
    }

    WorldFixture w;
    std::unique_ptr<WorldView> view;
    std::unique_ptr<CountriesRoot> root;
};

TEST_F(ViewWorld, ChangedSquaresRepaintExactlyAsAFullRedraw) {
    const QImage empty = view->render_image();
    Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
    Country* b = game().place_new_country_at(GridPos(4, 3), Faction::Coal);
    ASSERT_TRUE(a && b);
    const int rebuilds = view->full_rebuilds();
    const QImage partial = view->render_image();
    EXPECT_EQ(view->full_rebuilds(), rebuilds);  // only the two squares were repainted
    EXPECT_NE(partial, empty);
    EXPECT_EQ(partial, fresh_picture());

    // The cell's picture, under the camera: square (3, 3) is at device (96, 96)..(127, 127).
    EXPECT_NE(partial.pixel(100, 100), empty.pixel(100, 100));

    // A population change and a death repaint too; the dead cell leaves the ground behind.
    a->set_population(23);
    a->update_label();
    b->die();
    const QImage after = view->render_image();
    EXPECT_EQ(after, fresh_picture());
    for (QPoint at : {QPoint(130, 100), QPoint(150, 110), QPoint(159, 127)})
        EXPECT_EQ(after.pixel(at), empty.pixel(at));
    EXPECT_NE(after.copy(96, 96, 32, 32), partial.copy(96, 96, 32, 32));
}

// Under a land full of cells the ground, ring and lines are painted only
// where a square lets them show: when cells go, here and there and at last
// all of them, what shows must be what a picture of the land without them
// shows, at the land's edge and across the picture's blocks.
TEST_F(ViewWorld, SquaresLeftByTheirCellsShowWhatAnEmptyLandShows) {
    for (double zoom : {0.5, 1.0, 2.5}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        const QPointF at(4 * 32, 3 * 32);
        view->camera().set_zoom(zoom);
        view->camera().set_position(at);
        const QImage empty = fresh_picture();
        // The empty land at another zoom first, so nothing left in the
        // kept pictures passes for what this zoom shows.
        view->camera().set_zoom(zoom * 1.7);
        view->render_image();
        std::vector<Country*> cells;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) cells.push_back(game().place_new_country_at(GridPos(x, y), Faction::Diamond));
        view->camera().set_zoom(zoom);
        view->camera().set_position(at);
        view->render_image();
        for (std::size_t i = 0; i < cells.size(); i += 7) cells[i]->die();
        const QImage some_gone = view->render_image();
        EXPECT_EQ(some_gone, fresh_picture());
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (i % 7 != 0) cells[i]->die();
        EXPECT_EQ(view->render_image(), empty);
        EXPECT_EQ(fresh_picture(), empty);
    }
}

TEST_F(ViewWorld, EffectsLiveOnGameTimeAndGoWithTheirCell) {
    Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
    Country* b = game().place_new_country_at(GridPos(5, 3), Faction::Diamond);
    CellVisuals& cells = view->cells();
    a->spawn_effect(QStringLiteral("assets/effects/fire.png"), 1.0);
    a->spawn_effect(QStringLiteral("assets/effects/no_such_picture.png"), 1.0);
    a->spawn_floating_text(QStringLiteral("突破!"), Rgb{1, 0.4, 0.2});
    a->spawn_explosion();
    b->spawn_floating_text(QStringLiteral("+3"), Rgb{0.4, 1, 0.4});
    EXPECT_EQ(cells.effects().size(), 4u);  // the missing picture shows nothing

    w.engine().set_paused(true);
    w.engine().run_for(2.0);
    EXPECT_EQ(cells.effects().size(), 4u);  // frozen with the world
    w.engine().set_paused(false);

    w.engine().run_for(0.6);  // the explosion is over
    EXPECT_EQ(cells.effects().size(), 3u);
    a->die();  // its effects and texts go with it at once
    ASSERT_EQ(cells.effects().size(), 1u);
    EXPECT_EQ(cells.effects()[0].text, QStringLiteral("+3"));
    EXPECT_FALSE(cells.visual(a));
    w.engine().run_for(1.0);
    EXPECT_TRUE(cells.effects().empty());
}

TEST_F(ViewWorld, PictureLabelsAndEnchantFollowTheCell) {
    Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
    CellVisuals& cells = view->cells();
    const std::optional<CellVisuals::Visual> v = cells.visual(a);
    ASSERT_TRUE(v);
    const QImage diamond = v->image;
    EXPECT_FALSE(diamond.isNull());
    a->load_texture(QStringLiteral("assets/factions/nothing_here.png"));
    EXPECT_EQ(cells.visual(a)->image, diamond);  // a missing file changes nothing

    a->set_population(16.9);
    a->update_label();
    EXPECT_EQ(cells.visual(a)->label, QStringLiteral("16"));
    EXPECT_TRUE(cells.visual(a)->label_visible);

    a->set_enchant(Enchant::Sharp);
    a->set_enchant_timer(45.0);
    a->update_enchant_label();
    EXPECT_TRUE(cells.visual(a)->enchant_visible);
    EXPECT_EQ(cells.visual(a)->enchant_text, QStringLiteral("⚔45s"));
    // Drawn above the cell without disturbing the cached picture.
    const QImage with_label = view->render_image();
    a->set_enchant_timer(0.0);
    a->update_enchant_label();
    EXPECT_FALSE(cells.visual(a)->enchant_visible);
    EXPECT_NE(view->render_image(), with_label);
}

TEST_F(ViewWorld, BelowTheLabelZoomAPopulationAloneRepaintsNothing) {
    Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
    ASSERT_NE(a, nullptr);
    view->camera().set_zoom_min(0.2);
    view->camera().set_zoom(0.2);
    view->render_image();
    a->set_population(57);
    a->update_label();
    EXPECT_EQ(view->cells().dirty_count(0), 0u);
    // The number is kept all the same and shows once the labels do.
    view->camera().set_zoom(1.0);
    const QImage shown = view->render_image();
    EXPECT_EQ(view->cells().visual(a)->label, QStringLiteral("57"));
    EXPECT_EQ(shown, fresh_picture());
    // A new picture still repaints its square at the small zoom.
    view->camera().set_zoom(0.2);
    view->render_image();
    a->load_texture(QStringLiteral("assets/factions/coal.png"));
    EXPECT_EQ(view->cells().dirty_count(0), 1u);
}

TEST_F(ViewWorld, TheCachedPicturesStayWithinTheirBudgetInALongGame) {
    Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
    ASSERT_NE(a, nullptr);
    view->camera().set_zoom(3.0);
    view->camera().set_position(QPointF(3 * 32 + 16, 3 * 32 + 16));
    // Every population is a tile of its own, 36 KB at this zoom.
    const qsizetype budget = view_budget::TILES + view_budget::SCALED + view_budget::BADGES;
    for (int n = 0; n < 800; ++n) {
        a->set_population(n);
        a->update_label();
        view->render_image();
    }
    EXPECT_GT(view->cells().cached_bytes(), budget / 2);
    EXPECT_LE(view->cells().cached_bytes(), budget);
    EXPECT_EQ(view->render_image(), fresh_picture());
}

TEST_F(ViewWorld, PicturesNotDrawnForAWhileOfGameTimeGo) {
    // One square of land, so the cell has nowhere to grow.
    grid().configure(1, 1);
    Country* a = game().place_new_country_at(GridPos(0, 0), Faction::Diamond);
    ASSERT_NE(a, nullptr);
    view->camera().set_zoom(3.0);
    view->camera().set_position(QPointF(16, 16));
    view->render_image();
    const qsizetype tile = 96 * 96 * 4 + view_budget::ENTRY;
    // A new population every second for four minutes: the numbers passed by
    // are let go, where the budget alone would have kept two hundred tiles.
    for (int n = 0; n < 240; ++n) {
        a->set_population(1000 + n);
        a->update_label();
        view->render_image();
        w.step(1.0);
    }
    EXPECT_LT(view->cells().cached_bytes(), static_cast<qsizetype>(view_budget::KEEP_UNUSED + 8) * tile);
    EXPECT_GT(view->cells().cached_bytes(), 0);
    // A paused world keeps what it has.
    const qsizetype kept = view->cells().cached_bytes();
    w.services().engine().set_paused(true);
    w.step(2 * view_budget::KEEP_UNUSED);
    EXPECT_EQ(view->cells().cached_bytes(), kept);
    w.services().engine().set_paused(false);
    // A square left alone long enough is drawn again from nothing, the same.
    w.step(2 * view_budget::KEEP_UNUSED);
    EXPECT_EQ(view->render_image(), fresh_picture());
}

TEST_F(ViewWorld, ATileMadeByHandMatchesThePainterPixelForPixel) {
    QStringList pictures;
    for (int f = 0; f < w.factions().get_faction_count(); ++f) pictures << w.factions().get_faction(f).texture;
    pictures << QStringLiteral("assets/effects/water_tile.png") << QStringLiteral("assets/effects/lava_tile.png")
             << QStringLiteral("assets/factions/copper_3.png");
    TextSprites texts;
    CellVisuals& cells = view->cells();
    int compared = 0;
    for (const QString& path : pictures) {
        const QImage image = view->textures().image(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        // Square sizes of the zooms in use, a square a pixel taller than wide
        // where the edges round apart, and labels of every length.
        for (QSize size : {QSize(11, 11), QSize(12, 11), QSize(16, 16), QSize(32, 32), QSize(45, 44), QSize(96, 96)}) {
            for (const char* label : {"", "7", "123", "99999"}) {
                SCOPED_TRACE(path.toStdString() + " " + std::to_string(size.width()) + " " + label);
                const double zoom = size.width() / 32.0;
                const QString text = QString::fromLatin1(label);
                EXPECT_EQ(cells.tile_picture(image, false, text, size, texts, zoom),
                          cells.tile_picture(image, false, text, size, texts, zoom, true));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 400);
}

TEST_F(ViewWorld, TheEnchantBadgeStaysInItsOwnSquareAtEveryZoom) {
    Country* a = game().place_new_country_at(GridPos(5, 5), Faction::Lapis);
    ASSERT_NE(a, nullptr);
    // Neighbours on every side, with their populations showing.
    for (GridPos n : {GridPos(5, 4), GridPos(4, 5), GridPos(6, 5), GridPos(5, 6), GridPos(4, 4), GridPos(6, 4)})
        ASSERT_NE(game().place_new_country_at(n, Faction::Iron), nullptr);
    auto enchant = [&](double seconds) {
        a->set_enchant(seconds > 0.0 ? Enchant::Sharp : Enchant::None);
        a->set_enchant_timer(seconds);
        a->update_enchant_label();
    };
    for (double zoom : {0.35, 0.6, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        view->camera().set_zoom(zoom);
        view->camera().set_position(QPointF(5.5 * 32, 5.5 * 32));
        enchant(0.0);
        const QImage plain = view->render_image();
        enchant(23.0);
        const QImage badged = view->render_image();
        // Where the picture changed, in device pixels.
        QRect changed;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != badged.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        const QRect square = view->camera().transform().mapRect(QRectF(5 * 32, 5 * 32, 32, 32)).toAlignedRect();
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_TRUE(square.contains(changed))
            << "badge " << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
        // Big enough to read wherever the square has room for it.
        if (square.width() >= 28) {
            EXPECT_GE(changed.height(), 9);
        }
    }
    // A square of a few pixels (a large land zoomed out) has room for no
    // badge, and no picture is made for one.
    view->camera().set_zoom_min(0.05);
    for (double zoom : {0.066, 0.08}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        view->camera().set_zoom(zoom);
        view->camera().set_position(QPointF(5.5 * 32, 5.5 * 32));
        enchant(0.0);
        const QImage plain = view->render_image();
        const qsizetype bytes = view->cells().cached_bytes();
        enchant(23.0);
        EXPECT_EQ(view->render_image(), plain);
        EXPECT_EQ(view->cells().cached_bytes(), bytes);
    }
    enchant(0.0);
}

TEST_F(ViewWorld, OtherDimensionsStayOutOfSight) {
    const QImage empty = view->render_image();
    game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, GridPos(3, 3), Faction::Quartz, 0);
    EXPECT_EQ(view->render_image(), empty);
    grid().switch_dimension(GridManager::DIM_NETHER);
    view->grid_draw().request_redraw();
    view->bedrock().request_redraw();
    const QImage nether = view->render_image();
    EXPECT_NE(nether.pixel(100, 100), empty.pixel(100, 100));
    EXPECT_NE(nether.pixel(200, 200), empty.pixel(200, 200));  // another ground
}

TEST_F(ViewWorld, BrightnessMultipliesTheWorld) {
    const QImage normal = view->render_image();
    view->set_brightness(0.5);
    const QImage dim = view->render_image();
    view->set_brightness(1.6);
    const QImage bright = view->render_image();
    const QRgb n = normal.pixel(200, 150), d = dim.pixel(200, 150), b = bright.pixel(200, 150);
    EXPECT_NEAR(qGreen(d), qGreen(n) * 0.5, 1.5);
    EXPECT_NEAR(qGreen(b), std::min(255.0, qGreen(n) * 1.6), 1.5);
}

TEST_F(ViewWorld, LayersRegenerateOnlyOnTheirTriggers) {
    view->render_image();
    const int g = view->ground().generation(), l = view->grid_draw().generation(), r = view->bedrock().generation();
    view->render_image();
    view->camera().set_position(QPointF(210, 160));
    view->render_image();
    EXPECT_EQ(view->ground().generation(), g);
    EXPECT_EQ(view->grid_draw().generation(), l);
    EXPECT_EQ(view->bedrock().generation(), r);

    // Several changes of land within one frame: one regeneration each.
    grid().expand_single_cell(-1, 5);
    grid().expand_single_cell(-2, 5);
    view->render_image();
    EXPECT_EQ(view->ground().generation(), g + 1);
    EXPECT_EQ(view->grid_draw().generation(), l + 1);
    EXPECT_EQ(view->bedrock().generation(), r + 1);

    // A switch there and back within one step: the ground regenerates, the
    // ring and lines wait for the screen to ask.
    grid().switch_dimension(GridManager::DIM_NETHER);
    grid().switch_dimension(GridManager::DIM_OVERWORLD);
    view->render_image();
    EXPECT_EQ(view->ground().generation(), g + 2);
    EXPECT_EQ(view->grid_draw().generation(), l + 1);
    EXPECT_EQ(view->bedrock().generation(), r + 1);
}

// The view on screen, painted whole, as the window shows it after a frame.
class ViewOnScreen : public ViewWorld {
protected:
    ViewOnScreen() {
        view->show();
        QCoreApplication::processEvents();  // the window is exposed
        view->repaint();
    }
    void frame() { w.engine().advance(1.0 / 60.0); }
};

TEST_F(ViewOnScreen, AsksToRepaintOnlyWhatChanged) {
    ASSERT_TRUE(view->pending_repaint().isEmpty());
    w.engine().run_for(1.0);  // an empty world at speed shows nothing new
    EXPECT_TRUE(view->pending_repaint().isEmpty());

    Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
    frame();
    EXPECT_EQ(view->pending_repaint(), QRegion(96, 96, 32, 32));  // its square alone
    view->repaint();
    EXPECT_TRUE(view->pending_repaint().isEmpty());

    // Paused, a new text shows once and then holds still.
    w.engine().set_paused(true);
    a->spawn_floating_text(QStringLiteral("+3"), Rgb{0.4, 1, 0.4});
    frame();
    const QRect text = view->pending_repaint().boundingRect();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(QRect(40, 20, 150, 110).contains(text)) << text.x() << "," << text.y() << " " << text.width();
    view->repaint();
    w.engine().run_for(2.0);
    EXPECT_TRUE(view->pending_repaint().isEmpty());

    // Running, it rises: its old and new places, nothing else.
    w.engine().set_paused(false);
    frame();
    EXPECT_FALSE(view->pending_repaint().isEmpty());
    EXPECT_TRUE(QRect(40, 20, 150, 110).contains(view->pending_repaint().boundingRect()));
    view->repaint();

    // The camera, the size and the brightness change the whole picture.
    const QRegion whole(view->rect());
    view->camera().set_position(QPointF(210, 150));
    frame();
    EXPECT_EQ(view->pending_repaint(), whole);
    view->repaint();
    view->set_brightness(0.8);
    EXPECT_EQ(view->pending_repaint(), whole);
}

TEST_F(ViewOnScreen, PartialRepaintsAddUpToTheFullFrame) {
    for (double brightness : {1.0, 0.6, 1.4}) {
        SCOPED_TRACE(testing::Message() << "brightness " << brightness);
        view->set_brightness(brightness);
        view->repaint();
        QImage screen = view->render_image();
        Country* a = game().place_new_country_at(GridPos(3, 3), Faction::Diamond);
        Country* b = game().place_new_country_at(GridPos(6, 4), Faction::Coal);
        a->spawn_effect(QStringLiteral("assets/effects/fire.png"), 1.0);
        a->spawn_explosion();
        b->spawn_floating_text(QStringLiteral("突破!"), Rgb{1, 0.4, 0.2});
        b->set_enchant(Enchant::Sharp);
        b->set_enchant_timer(45.0);
        b->update_enchant_label();
        for (int i = 0; i < 40; ++i) {
            if (i == 20) b->die();
            w.engine().run_for(3.0 / 60.0);
            const QRegion asked = view->pending_repaint();
            {
                QPainter p(&screen);
                p.setClipRegion(asked);
                view->render_frame(p, asked);
            }
            view->repaint();
            const QImage full = view->render_image();
            ASSERT_EQ(screen, full) << "frame " << i;
        }
        a->die();
        w.engine().run_for(0.1);
    }
}

TEST_F(ViewOnScreen, ABurstOfMarksRepaintsTheBoxAroundThemAndStillAddsUp) {
    view->repaint();
    QImage screen = view->render_image();
    // Forty rising texts, their old and new places: past what is worth a
    // region of each.
    for (int i = 0; i < 40; ++i) {
        Country* c = game().place_new_country_at(GridPos(i % 8, i / 8), Faction::Gold);
        c->spawn_floating_text(QStringLiteral("+%1").arg(i), Rgb{0.4, 1, 0.4});
    }
    for (int i = 0; i < 12; ++i) {
        w.engine().run_for(3.0 / 60.0);
        const QRegion asked = view->pending_repaint();
        if (i > 0) {
            EXPECT_EQ(asked.rectCount(), 1) << "frame " << i;
        }
        {
            QPainter p(&screen);
            p.setClipRegion(asked);
            view->render_frame(p, asked);
        }
        view->repaint();
        ASSERT_EQ(screen, view->render_image()) << "frame " << i;
    }
}
