#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FactionData;
class HistoryRecorder;
class QAbstractButton;
class QChart;
class QCheckBox;
class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QPushButton;
class QVBoxLayout;
class Timer;
class UiServices;

// The world's history as charts: land share over time (stacked areas, each
// nation in its faction's colour), population and cells per nation (lines),
// and wars and alliances as marks on the time axis. Hovering a point names
// the nation, the time and the value; the list at the side chooses which
// nations show; the chart exports as a PNG picture and its data as CSV.
//
// Like the event history it covers its parent but takes the pointer only on
// its button until it opens. It reads the recorder and never changes the
// world. Its animations and its refresh run on real time, so it opens and
// follows the world while the game is paused or running at any speed.
class HistoryChartsPanel : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Share, Population, Cells };
    // Per series, about one for each pixel and a half of the chart; more
    // frames are drawn on a stride (the hover still reads every frame).
    static constexpr int MAX_POINTS = 500;
    static constexpr double REFRESH_SECONDS = 0.5;  // real time between looks at the recorder

    HistoryChartsPanel(const HistoryRecorder& history, const FactionData& factions, UiServices& ui, QWidget* parent);
    ~HistoryChartsPanel() override;

    void open();
    void close_panel();
    bool is_open() const { return open_; }
    void set_mode(Mode mode);
    Mode mode() const { return mode_; }
    // Whether a nation's series are drawn; every nation is, until unticked.
    void set_nation_shown(int nation_id, bool shown);
    bool nation_shown(int nation_id) const;
    // Brings the chart up to the recorder now, as the refresh timer does.
    void refresh();

    // The colour a nation's series are drawn in: its faction's, lighter or
    // darker for the second and later nations of one faction.
    static QColor faction_colour(int faction_id);
    QColor nation_colour(int nation_id) const;

    // What the pointer over (minutes, value) of a series of `nation_id` reads;
    // the marks' series pass -1.
    QString describe(int nation_id, QPointF point) const;

    // Export through a file chosen by `choose_file` (caption, suggested
    // path, filters; empty for none chosen). True when written; a failure
    // says so in the status line.
    bool export_png();
    bool export_csv();
    bool export_png_to(const QString& path);
    bool export_csv_to(const QString& path);
    // The save dialog; empty means QFileDialog (tests answer it themselves).
    std::function<QString(const QString& caption, const QString& suggested, const QString& filters)> choose_file;

    QPushButton* charts_button() const { return button_; }
    QWidget* panel() const { return panel_; }
    QChartView* chart_view() const { return view_; }
    QChart* chart() const;
    QLabel* status_label() const { return status_; }
    QLabel* hover_label() const { return hover_; }
    QAbstractButton* mode_button(Mode mode) const;
    // The nation list's tick boxes, by nation, in list order.
    std::vector<std::pair<int, QAbstractButton*>> nation_boxes() const;
    std::uint64_t shown_revision() const { return shown_revision_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build_panel();
    void rebuild_nation_list();
    QCheckBox* nation_box(int nation_id);
    void rebuild_chart();
    // Takes only the frames added since the last look; false when more
    // than that changed (the recorder thinned, the stride doubled, other
    // nations or mode), and rebuild_chart() must.
    bool append_new_frames();
    void build_series(const std::vector<int>& shown, const std::vector<QList<QPointF>>& points);
    // One nation's series, on top of those there.
    void add_series(int nation_id, const QList<QPointF>& points);
    std::function<void(const QPointF&, bool)> hover_for(int nation_id);
    // Adds the series of nations listed since the chart was built; false
    // when the list changed otherwise.
    bool add_new_nations();
    std::vector<QList<QPointF>> points_at(const std::vector<int>& shown, const std::vector<std::size_t>& drawn,
                                          double& top) const;
    std::vector<int> shown_ids() const;
    void set_axes(double first_minutes, double last_minutes);
    void update_marks(double y_low, double y_high);
    void place();
    void update_mask();
    void set_status(const QString& text, bool failed);
    QString choose(const QString& caption, const QString& suggested, const QString& filters);
    // The frames drawn: those on the stride, and the newest.
    std::vector<std::size_t> drawn_frames() const;
    // The stride of frames drawn for a history of `frames`: the smallest
    // power of two that keeps a series within MAX_POINTS.
    static std::size_t stride_for(std::size_t frames);

    const HistoryRecorder& history_;
    const FactionData& factions_;
    UiServices& ui_;
    Mode mode_ = Mode::Share;
    bool open_ = false;
    std::uint64_t shown_revision_ = ~std::uint64_t(0);
    std::vector<int> hidden_;  // nations the list has unticked
    std::vector<int> listed_;  // nations in the list, in the history's order
    std::unique_ptr<Timer> refresh_timer_;

    QPushButton* button_ = nullptr;
    QWidget* backdrop_ = nullptr;
    QWidget* panel_ = nullptr;
    QChartView* view_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* list_layout_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* hover_ = nullptr;
    QAbstractButton* mode_buttons_[3] = {nullptr, nullptr, nullptr};
    // What the chart holds now: the series of each shown nation (an area's
    // upper line in land share), the marks, the axes, and for which mode
    // and nations they were built.
    std::vector<QLineSeries*> drawn_series_;
    QScatterSeries* mark_series_[3] = {nullptr, nullptr, nullptr};
    QValueAxis* x_axis_ = nullptr;
    QValueAxis* y_axis_ = nullptr;
    bool layout_valid_ = false;
    Mode layout_mode_ = Mode::Share;
    std::vector<int> layout_ids_;
    // What the series hold: the frames drawn, on which stride, how many
    // frames the history had and the newest one's tick and time then, and
    // the highest value drawn.
    std::vector<std::size_t> drawn_;
    std::size_t drawn_stride_ = 1;
    std::size_t drawn_frames_seen_ = 0;
    std::uint32_t drawn_last_tick_ = 0;
    double drawn_first_time_ = 0.0;
    double tail_minutes_ = 0.0;
    double top_ = 0.0;
    std::size_t listed_nations_ = 0;
    // The marks drawn: their count, the newest one's time and the axis's top.
    struct MarksSeen {
        std::size_t count = ~std::size_t(0);
        double last = 0.0;
        double top = 0.0;
        bool operator==(const MarksSeen&) const = default;
    };
    MarksSeen marks_seen_;
};
