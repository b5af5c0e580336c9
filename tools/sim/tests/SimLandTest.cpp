/*
 * Checks the shape of the land from the options to the grid. Arguments are parsed as on the
 * command line, a SimRunner is set up from them, and the valid cells of its grid are compared with
 * what the generator or the picture should give. Bad options must be stopped by the parser, while
 * a file that is no picture is found out only in setup().
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "SimRunner.h"
#include "world/GridManager.h"
#include "world/Services.h"

namespace {

ParsedArguments parse(const QStringList& args) {
    return parse_sim_arguments(QStringList{QStringLiteral("ostrevane-sim")} + args);
}

// The result keeps the grid's own order, and the comparisons below are between vectors, so both
// the squares and their order have to match.
std::vector<GridPos> land_of(SimRunner& runner, int dim) {
    return runner.services().grid().get_valid_cells_for_dim(dim).to_vector();
}

}  // namespace

TEST(SimLand, ReadsTheLandOptionsAndRefusesWhatCannotBe) {
    const ParsedArguments ok = parse({"--land", "Islands", "--land-share", "35"});
    ASSERT_TRUE(ok.options) << ok.error.toStdString();
    // The name was given as "Islands" and the share as a percentage: case does not matter, and 35
    // is stored as 0.35.
    EXPECT_EQ(ok.options->land, LandKind::Islands);
    EXPECT_DOUBLE_EQ(ok.options->land_share, 0.35);
    const ParsedArguments image = parse({"--land-image", "map.png"});
    ASSERT_TRUE(image.options);
    EXPECT_EQ(image.options->land, LandKind::Picture);
    EXPECT_FALSE(parse({}).options->land.has_value()) << "the plain rectangle of old";

    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--land", "mountains"}, "bad --land \"mountains\""},
        {{"--land", "picture"}, "bad --land"},
        {{"--land", "ring", "--land-share", "9"}, "bad --land-share"},
        {{"--land", "ring", "--land-share", "96"}, "bad --land-share"},
        {{"--land", "ring", "--land-share", "half"}, "bad --land-share"},
        {{"--land-share", "40"}, "--land-share needs a generated --land"},
        {{"--land", "plain", "--land-share", "40"}, "--land-share needs a generated --land"},
        {{"--land-image", "a.png", "--land-share", "40"}, "--land-share needs a generated --land"},
        {{"--land", "ring", "--land-image", "a.png"}, "cannot be used together"},
        {{"--land", "ring", "--load", "a.json"}, "cannot be used with --load"},
        {{"--land-image", ""}, "--land-image needs a file"},
    };
    // "picture" is refused as a --land name although LandKind has such a value: it is reached
    // through --land-image alone. A share needs a land that is generated, so neither the plain
    // rectangle nor a picture takes one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ParsedArguments p = parse(c.args);
        EXPECT_FALSE(p.options.has_value());
        EXPECT_TRUE(p.error.contains(QLatin1String(c.says))) << p.error.toStdString();
    }
}

TEST(SimLand, AGeneratedWorldIsTheGeneratorsLandAndRunsTheSameTwice) {
    const QStringList args{"--land", "continents", "--land-share", "45", "--size", "60x40", "--seed", "9", "-t", "30"};
    SimRunner a(*parse(args).options), b(*parse(args).options);
    QString error;
    ASSERT_TRUE(a.setup(&error)) << error.toStdString();
    ASSERT_TRUE(b.setup(&error));
    // The same kind, size, share and seed as in the arguments, with 45 percent as 0.45. The
    // generator is called directly and gives one mask for each of the three dimensions.
    const std::array<LandMask, 3> made = LandGenerator::world({LandKind::Continents, 60, 40, 0.45, 9});
    for (int dim : {0, 1, 2}) EXPECT_EQ(land_of(a, dim), made[static_cast<std::size_t>(dim)].positions());
    a.run();
    b.run();
    SimSummary sa = a.summary(), sb = b.summary();
    // Clock and processor time differ from run to run, so they are cleared before the summaries
    // are compared as text.
    sa.wall_seconds = sb.wall_seconds = sa.cpu_seconds = sb.cpu_seconds = 0;
    EXPECT_EQ(format_summary(sa), format_summary(sb));
    // Each of the 17 nations is either still alive or recorded as eliminated.
    EXPECT_EQ(sa.nations.size() + sa.eliminations.size(), 17u);
    EXPECT_EQ(sa.land_squares, static_cast<int>(made[0].count()));
}

TEST(SimLand, APictureBecomesTheOverworldOrIsRefused) {
    QTemporaryDir dir;
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 40, 40), QColor(20, 90, 20));
    p.end();
    const QString path = dir.filePath("half.png");
    ASSERT_TRUE(image.save(path));
    // The coal square (3, 9) has to lie on the picture's land, or setup() would refuse it: x is
    // below 10 and y is between 5 and 14.
    SimRunner runner(*parse({"--land-image", path, "--size", "20", "-f", "coal@3,9", "-t", "1"}).options);
    QString error;
    ASSERT_TRUE(runner.setup(&error)) << error.toStdString();
    // The 2:1 picture fits the 20 x 20 map as a 20 x 10 band, left half land.
    std::vector<GridPos> expected;
    // 80 x 40 shrinks by four to 20 x 10. The 10 spare rows are split evenly, so the band starts
    // at y = 5, and the 40 dark columns become x = 0 to 9.
    for (int x = 0; x < 10; ++x)
        for (int y = 5; y < 15; ++y) expected.push_back({x, y});
    EXPECT_EQ(land_of(runner, 0), expected);

    // Named .png but holding text, so the refusal has to come from the contents and not from the
    // name.
    const QString text = dir.filePath("notes.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain words");
    f.close();
    SimRunner refused(*parse({"--land-image", text}).options);
    EXPECT_FALSE(refused.setup(&error));
    EXPECT_TRUE(error.contains("not a picture that can be read")) << error.toStdString();
}
