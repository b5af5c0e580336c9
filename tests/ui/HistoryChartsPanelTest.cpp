/*
 * Drives the history charts panel over a world whose clock is set by hand, and checks what it
 * draws, says, exports and lets through to the pointer. The fixture builds the world, the UI
 * services, a shown screen and the panel on it. Each test first calls three_nations(), which
 * spawns cells and takes three samples, because the panel draws what the recorder holds. Tests
 * then open the panel, change its mode, nations or history, and read the result back from the
 * chart through series() or drawn_points(). Live behaviour needs a new sample first and then a
 * refresh, either by running the engine or by calling refresh().
 */
#include <QAbstractButton>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "screens/ScreenFixture.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/UiServices.h"
#include "world/Cells.h"
#include "world/CountriesRoot.h"
#include "world/HistoryRecorder.h"

namespace {

using Mode = HistoryChartsPanel::Mode;

// A history scripted frame by frame: two coal nations and one of iron,
// sampled with the clock set by hand, on a shown 1280 x 800 screen.
class Charts : public ::testing::Test {
protected:
    Charts() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        screen.resize(1280, 800);
        panel = new HistoryChartsPanel(w.services().history(), w.services().factions(), *ui, &screen);
        screen.show();
        // With its timer stopped, diplomacy adds no timed changes of its own while a test runs the
        // engine, so the marks on the chart come from the relations the test sets.
        w.game().diplomacy().timer().stop();
    }
    HistoryRecorder& history() { return w.services().history(); }
    // The clock must be set before the sample is taken, since the frame carries the clock's time.
    // It counts in milliseconds: 8.0 s is set as 8000.
    void sample_at(double seconds) {
        w.game().clock().set_ms(seconds * 1000.0);
        history().sample();
    }
    // coal 0 holds 3 squares, coal 1 one, iron 2 four: shares 37.5, 12.5, 50.
    void three_nations() {
        for (int x = 0; x < 3; ++x) w.spawn({x, 0}, Faction::Coal, 0);
        w.spawn({0, 5}, Faction::Coal, 1);
        for (int x = 0; x < 4; ++x) w.spawn({x, 9}, Faction::Iron, 2);
        sample_at(8.0);
        // Set after the first sample and before the clock moves on, so the war bears the time 8 s,
        // not 16 s.
        w.game().diplomacy().set_relation(0, 2, Relation::War);
        sample_at(16.0);
        sample_at(24.0);
    }
    // Picks the chart's series of one Qt class, in the chart's order. Lines and scatter marks both
    // derive from QXYSeries but not from each other, so asking for one does not return the other.
    template <typename S>
    std::vector<S*> series() {
        std::vector<S*> out;
        for (QAbstractSeries* s : panel->chart()->series())
            if (auto* t = qobject_cast<S*>(s)) out.push_back(t);
        return out;
    }

    // The order of these members matters. The screen owns the panel as its child and is declared
    // after the services and the world, so it is destroyed first and the panel goes while what it
    // refers to still exists.
    WorldFixture w{10};
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget screen;
    HistoryChartsPanel* panel = nullptr;
};

TEST_F(Charts, EachModeDrawsOneSeriesPerShownNationAndTheMarks) {
    three_nations();
    panel->open();
    EXPECT_TRUE(panel->is_open());
    EXPECT_TRUE(panel->panel()->isVisible());

    // Land share: stacked areas whose tops add up to 100 %.
    const auto areas = series<QAreaSeries>();
    ASSERT_EQ(areas.size(), 3u);
    // Eight squares in all: coal 0 reaches 3/8 = 37.5, coal 1 adds 12.5 to reach 50, and iron's 50
    // closes the stack at 100.
    EXPECT_DOUBLE_EQ(areas[0]->upperSeries()->at(0).y(), 37.5);
    EXPECT_DOUBLE_EQ(areas[1]->upperSeries()->at(0).y(), 50.0);
    EXPECT_DOUBLE_EQ(areas[2]->upperSeries()->at(2).y(), 100.0);
    // Neighbouring areas share one line object as their common edge, so a change to the lower
    // nation moves both.
    EXPECT_EQ(areas[1]->lowerSeries(), areas[0]->upperSeries());
    // The time axis is in minutes, hence 16 s at 16/60.
    EXPECT_NEAR(areas[0]->upperSeries()->at(1).x(), 16.0 / 60.0, 1e-9);
    // The war declared at 8 s is a mark on the time axis.
    const auto marks = series<QScatterSeries>();
    ASSERT_EQ(marks.size(), 3u);  // wars, alliances, ends
    EXPECT_EQ(marks[0]->name(), QStringLiteral("开战"));
    ASSERT_EQ(marks[0]->count(), 1);
    EXPECT_NEAR(marks[0]->at(0).x(), 8.0 / 60.0, 1e-9);
    EXPECT_EQ(marks[1]->count() + marks[2]->count(), 0);

    // The other two modes draw plain lines, and the areas of the share mode must be gone from the
    // chart, not just hidden behind them.
    for (Mode mode : {Mode::Population, Mode::Cells}) {
        panel->mode_button(mode)->click();
        EXPECT_EQ(panel->mode(), mode);
        EXPECT_TRUE(series<QAreaSeries>().empty());
        const auto lines = series<QLineSeries>();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2]->count(), 3);
        // Iron's four squares read 4.0 as cells and 40.0 as population, ten to a square here.
        // Lines are not stacked, so this is the nation's own value.
        EXPECT_DOUBLE_EQ(lines[2]->at(0).y(), mode == Mode::Cells ? 4.0 : 40.0);
    }
    // Two nations of one faction: one hue, told apart by its shade.
    EXPECT_EQ(panel->nation_colour(0), HistoryChartsPanel::faction_colour(faction_id(Faction::Coal)));
    EXPECT_NE(panel->nation_colour(1), panel->nation_colour(0));
}

TEST_F(Charts, UntickedNationsLeaveTheChartAndTheListChoosesAgain) {
    three_nations();
    panel->open();
    // Each entry pairs a nation's id with its tick box.
    const auto boxes = panel->nation_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].first, 1);
    boxes[1].second->click();
    EXPECT_FALSE(panel->nation_shown(1));
    // Shares stay measured against all the land: without coal 1 the top is 37.5 + 50 = 87.5, not
    // rescaled to 100.
    ASSERT_EQ(series<QAreaSeries>().size(), 2u);
    // The stack holds the shown nations' shares only.
    EXPECT_DOUBLE_EQ(series<QAreaSeries>()[1]->upperSeries()->at(0).y(), 87.5);
    panel->panel()->findChild<QAbstractButton*>("charts_none")->click();
    EXPECT_TRUE(series<QAreaSeries>().empty());
    // The mark series stay in the chart when no nation is shown; only their points go.
    for (QScatterSeries* marks : series<QScatterSeries>()) EXPECT_EQ(marks->count(), 0);
    panel->panel()->findChild<QAbstractButton*>("charts_all")->click();
    EXPECT_EQ(series<QAreaSeries>().size(), 3u);
}

TEST_F(Charts, HoverNamesTheNationTheTimeAndTheValue) {
    three_nations();
    w.game().nations().set_name(2, QStringLiteral("铁之国"));
    panel->open();
    const QString name0 = history().nation(0)->name;
    // The pointer at 16.5 s takes the frame at 16 s. Its height of 60 lies in iron's band from 50
    // to 100, yet the text gives the nation's own share, 50.0%, not the height. The name is read
    // from the recorder so that the text is compared with what the history holds.
    EXPECT_EQ(panel->describe(2, QPointF(16.5 / 60.0, 60.0)),
              QStringLiteral("%1 · 00:16 · 领土占比 50.0% (4 格)").arg(history().nation(2)->name));
    panel->set_mode(Mode::Cells);
    // A pointer left of the first frame takes that frame, at 8 s.
    EXPECT_EQ(panel->describe(0, QPointF(0.0, 1.0)), QStringLiteral("%1 · 00:08 · 领土 3 格").arg(name0));
    // With -1 no nation is under the pointer, and at 9 s the war mark at 8 s is near enough to be
    // named.
    EXPECT_TRUE(panel->describe(-1, QPointF(9.0 / 60.0, 0.0)).contains(QStringLiteral("开战")));
}

TEST_F(Charts, FollowsTheRecorderLiveWhileOpenAndPaused) {
    three_nations();
    w.engine().set_paused(true);
    panel->open();
    ASSERT_EQ(series<QAreaSeries>()[0]->upperSeries()->count(), 3);
    QAreaSeries* before = series<QAreaSeries>()[0];
    sample_at(32.0);
    // The extra 0.05 s carries the run past the refresh interval, so at least one refresh falls
    // inside it although the engine is paused.
    w.engine().run_for(HistoryChartsPanel::REFRESH_SECONDS + 0.05);
    EXPECT_EQ(series<QAreaSeries>()[0]->upperSeries()->count(), 4);
    EXPECT_EQ(series<QAreaSeries>()[0], before);  // the same series, new points
    EXPECT_EQ(panel->shown_revision(), history().revision());
    // A nation founded meanwhile joins the list.
    w.spawn({9, 5}, Faction::Gold, 3);
    sample_at(40.0);
    w.engine().run_for(HistoryChartsPanel::REFRESH_SECONDS + 0.05);
    EXPECT_EQ(panel->nation_boxes().size(), 4u);
    EXPECT_EQ(series<QAreaSeries>().size(), 4u);

    panel->close_panel();
    EXPECT_FALSE(panel->is_open());
}

// Every series' points, marks included, in the chart's order.
std::vector<QList<QPointF>> drawn_points(HistoryChartsPanel& p) {
    std::vector<QList<QPointF>> out;
    // For an area the upper line is enough, as an area above takes that same line for its lower
    // edge. The chart's order is kept so that two panels can be compared series by series.
    for (QAbstractSeries* s : p.chart()->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(s))
            out.push_back(area->upperSeries()->points());
        else if (auto* xy = qobject_cast<QXYSeries*>(s))
            out.push_back(xy->points());
    }
    return out;
}

TEST_F(Charts, LiveUpdatesDrawWhatAChartBuiltAfreshDraws) {
    three_nations();
    // A small budget: over the game the recorder thins its older frames,
    // the stride of the frames drawn doubles, and a nation ends and
    // another begins, each a change the live update must follow.
    history().set_budget_bytes(std::size_t(48) << 10);
    for (Mode mode : {Mode::Share, Mode::Population, Mode::Cells}) {
        panel->open();
        panel->set_mode(mode);
        // A second panel over the same history serves as the reference. It lives for one mode and
        // is gone before the next begins.
        HistoryChartsPanel fresh(history(), w.services().factions(), *ui, &screen);
        int x = 4;
        for (int tick = 0; tick < 1400; ++tick) {
            // Coal 1 grows by one square at ticks 0, 37, 74, 111, 148 and 185, filling x = 4 to 9.
            if (tick % 37 == 0 && x < 10) w.spawn({x++, 5}, Faction::Coal, 1);
            // Relations flip between war and neutral every five ticks, so marks keep arriving
            // while older frames are thinned.
            if (tick % 5 == 0)
                w.game().diplomacy().set_relation(0, 1, tick % 10 == 0 ? Relation::War : Relation::Neutral);
            if (tick == 700)
                for (Country* c : w.game().cells().countries_root()->nation_cells(1))
                    w.game().cells().remove_cell_silently(c);
            if (tick == 900) w.spawn({6, 6}, Faction::Gold, 3);
            // The time follows the newest frame's tick, not the loop counter, so the history must
            // not be empty here; three_nations() sees to that before each mode. A newest tick of 2
            // gives 32 + 24 = 56 s, or 56.5 s in the cells mode.
            sample_at(32.0 + 8.0 * (history().frames().back().tick + 1) + 0.5 * (mode == Mode::Cells));
            panel->refresh();
            // Compares at every 233rd tick and at the last one. Tick 699 comes just before nation
            // 1 ends, and 932 soon after the gold nation begins.
            if (tick % 233 != 0 && tick != 1399) continue;
            // Closing and opening again makes the reference draw from the whole history, while the
            // live panel has stayed open and only refreshed.
            fresh.close_panel();
            fresh.open();
            fresh.set_mode(mode);
            const std::vector<QList<QPointF>> live = drawn_points(*panel), built = drawn_points(fresh);
            ASSERT_EQ(live.size(), built.size()) << int(mode) << " tick " << tick;
            for (std::size_t i = 0; i < live.size(); ++i) {
                EXPECT_EQ(live[i], built[i]) << int(mode) << " tick " << tick << " series " << i;
                EXPECT_LE(live[i].size(), HistoryChartsPanel::MAX_POINTS);
            }
        }
        // Proves that the run was long enough for the stride to grow; otherwise the comparison
        // would not have covered it.
        EXPECT_GT(history().stride(), 1u);
        panel->close_panel();
        // The next mode starts from an emptied history and the three nations again. The gold
        // squares are taken away only after three_nations() has sampled.
        history().clear();
        three_nations();
        for (Country* c : w.game().cells().countries_root()->nation_cells(3)) w.game().cells().remove_cell_silently(c);
    }
}

TEST_F(Charts, ExportsAPictureAndTheSamplesAndSaysWhenAWriteFails) {
    three_nations();
    panel->open();
    QTemporaryDir dir;
    QStringList asked;
    // Stands in for the file dialog: it notes the caption, suggested name and filters, and answers
    // the picture request with a name lacking its suffix. The export has to add it, as chart.png
    // is what gets read below.
    panel->choose_file = [&](const QString& caption, const QString& suggested, const QString& filters) {
        asked << caption + QLatin1Char('|') + QFileInfo(suggested).fileName() + QLatin1Char('|') + filters;
        return dir.filePath(filters.startsWith(QStringLiteral("PNG")) ? QStringLiteral("chart")
                                                                      : QStringLiteral("data.csv"));
    };
    ASSERT_TRUE(panel->export_png());
    ASSERT_TRUE(panel->export_csv());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("导出图表|ostrevane-history.png|PNG 图片 (*.png);;所有文件 (*)"),
                                  QStringLiteral("导出数据|ostrevane-history.csv|CSV 表格 (*.csv);;所有文件 (*)")}));
    const QImage picture(dir.filePath("chart.png"));
    EXPECT_FALSE(picture.isNull());
    // The picture has the view's size in device pixels, so a screen scaled by 2 gives twice the
    // width and height.
    EXPECT_EQ(picture.size(), panel->chart_view()->size() * panel->chart_view()->devicePixelRatioF());
    QFile csv(dir.filePath("data.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 1 + 9 + 1);  // header, three nations in three frames, the last line's end
    EXPECT_EQ(lines[0], "time_s,nation_id,nation,faction,cells,overworld,nether,end,population,wars,allies");
    EXPECT_TRUE(lines[9].startsWith("24.0,2,")) << lines[9].toStdString();
    EXPECT_TRUE(lines[9].endsWith(",iron,4,4,0,0,40.0,1,0")) << lines[9].toStdString();
    EXPECT_TRUE(panel->status_label()->text().contains(QStringLiteral("已导出")));

    // A folder that is not there: nothing written, and the status says so.
    const QString nowhere = dir.filePath("missing/chart.png");
    EXPECT_FALSE(panel->export_png_to(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(panel->status_label()->text().startsWith(QStringLiteral("⚠ 导出失败")));
    EXPECT_FALSE(panel->export_csv_to(dir.filePath("missing/data.csv")));
    // A cancelled dialog writes nothing and says nothing.
    panel->choose_file = [](const QString&, const QString&, const QString&) { return QString(); };
    EXPECT_FALSE(panel->export_csv());
}

TEST_F(Charts, ThePanelLetsTheWorldHaveThePointerUntilItOpens) {
    three_nations();
    EXPECT_FALSE(panel->mask().isEmpty());
    EXPECT_TRUE(panel->mask().contains(panel->charts_button()->geometry().center()));
    // The middle of the 1280 x 800 screen. A point outside the mask goes to the widgets beneath,
    // while an empty mask, as after opening, means the panel takes the pointer over its whole
    // area.
    EXPECT_FALSE(panel->mask().contains(QPoint(640, 400)));
    panel->charts_button()->click();
    EXPECT_TRUE(panel->is_open());
    EXPECT_TRUE(panel->mask().isEmpty());
}

}  // namespace
