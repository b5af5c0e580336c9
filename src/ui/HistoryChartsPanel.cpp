/*
 * Shows the recorded history of nations as a chart, in an overlay that stretches over its parent
 * and, while closed, leaves only a small button on screen. open() starts a repeating timer whose
 * refresh() compares the recorder's revision with the one last drawn and picks the cheapest update
 * that fits: series for new nations, points for new frames, or rebuild_chart() for the rest. Those
 * paths share the record of what is drawn (frame indices, stride, nation ids, mode, highest
 * value), so a change to one must keep that record true for the others. Mode buttons and nation
 * boxes change mode_ and hidden_ and then rebuild the chart. Hovering reads the history itself,
 * not the thinned points, and exports write through a temporary file.
 */
#include "ui/HistoryChartsPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/Timer.h"
#include "ui/EventBanner.h"
#include "ui/FactionColours.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "world/FactionData.h"
#include "world/HistoryCsv.h"
#include "world/HistoryRecorder.h"

namespace {

// place() uses these from the right edge: in a window 1280 wide the button's left edge is at 1280
// - 390 - 40 = 850.
constexpr int BUTTON_SIZE = 40;
// Left of the event history's button, which sits beside the pause button.
constexpr int BUTTON_RIGHT = 390;
constexpr int BUTTON_TOP = 15;
constexpr int LIST_WIDTH = 210;

QColor white(double alpha) {
    return GlassUI::white(alpha);
}

QString css(const QColor& c) {
    return GlassUI::css_rgba(c);
}

QLabel* text_label(const QString& text, int px, const QColor& colour, QWidget* parent) {
    return GlassUI::plain_label(text, px, colour, parent);
}

// History times are in seconds, while the banner's formatter is given milliseconds.
QString time_text(double seconds) {
    return EventBanner::format_time_stamp(seconds * 1000.0);
}

// The number a mode plots for one sample. Share is a percentage of total_cells, which callers pass
// as the sum over the frame: 30 cells of 120 give 25. A frame with no cells gives 0 rather than a
// division by zero. The other modes ignore total_cells.
double value_of(HistoryChartsPanel::Mode mode, const HistorySample& s, double total_cells) {
    switch (mode) {
        case HistoryChartsPanel::Mode::Share:
            return total_cells > 0.0 ? 100.0 * double(s.total_cells()) / total_cells : 0.0;
        case HistoryChartsPanel::Mode::Population:
            return s.population;
        case HistoryChartsPanel::Mode::Cells:
            return double(s.total_cells());
    }
    return 0.0;
}

// Sums every nation in the frame, the hidden ones too, so unticking a nation does not raise the
// share of the others.
double frame_cells(std::span<const HistorySample> samples) {
    double total = 0.0;
    for (const HistorySample& s : samples) total += double(s.total_cells());
    return total;
}

// The dimmed backdrop: it takes every click, and one outside the panel asks to close.
class Backdrop : public QWidget {
public:
    // The panel is a child of the backdrop and so can only be made after it; build_panel fills in
    // the pointer below once it exists.
    Backdrop(std::function<void()> on_outside, QWidget* parent) : QWidget(parent), on_outside_(std::move(on_outside)) {}
    // Not owned through this pointer. While it is null, clicks are swallowed but none asks to
    // close.
    QWidget* panel = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgbF(0.02f, 0.02f, 0.03f, 0.55f));
    }
    // geometry() of a child is in its parent's coordinates, and the panel is a child of this
    // widget, so the event's position compares with it directly.
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (panel && !panel->geometry().contains(e->position().toPoint())) on_outside_();
    }
    // An ignored release or wheel event would go on to the parent widget; accepting it ends it
    // here.
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }

private:
    std::function<void()> on_outside_;
};

const char* LIST_SHEET =
    "QScrollArea { background: transparent; border: none; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

}  // namespace

// The references are kept, so the recorder, the faction data and the services must outlive the
// panel. build_panel comes before place(), which moves the button, the backdrop and the panel.
HistoryChartsPanel::HistoryChartsPanel(const HistoryRecorder& history, const FactionData& factions, UiServices& ui,
                                       QWidget* parent)
    : QWidget(parent), history_(history), factions_(factions), ui_(ui) {
    setObjectName("HistoryChartsPanel");
    // Runs only between open() and close_panel(), so a closed panel does no chart work. Real time
    // keeps it going while the game is paused.
    refresh_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] { refresh(); });
    refresh_timer_->set_one_shot(false);

    button_ = new QPushButton(QStringLiteral("📈"), this);
    button_->setObjectName("charts_button");
    button_->setFixedSize(BUTTON_SIZE, BUTTON_SIZE);
    // Without focus of its own, a click on the button leaves the keyboard where it was.
    button_->setFocusPolicy(Qt::NoFocus);
    QFont bf = button_->font();
    bf.setPixelSize(18);
    button_->setFont(bf);
    ui_.glass().style_button(button_, 12);
    connect(button_, &QPushButton::clicked, this, [this] { open(); });

    build_panel();
    LiveText::after(this, [this] {
        if (!open_) return;
        // The axes, the marks and the list are worded again with the chart.
        rebuild_nation_list();
        rebuild_chart();
    });
    // The overlay takes the parent's size now, and the filter lets eventFilter follow each later
    // resize.
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    // Called by hand because a widget that is not shown yet gets its resize event only when it is.
    place();
}

// Defaulted here, where Timer is a complete type, as the unique_ptr needs to delete it.
HistoryChartsPanel::~HistoryChartsPanel() = default;

QChart* HistoryChartsPanel::chart() const {
    return view_->chart();
}

// Mode values serve as indices into the three buttons, so they must stay 0 to 2, as the loop in
// set_mode also expects.
QAbstractButton* HistoryChartsPanel::mode_button(Mode mode) const {
    return mode_buttons_[int(mode)];
}

// Builds the widgets once, from the constructor. Everything visible hangs below the backdrop, so
// hiding the backdrop hides the panel with it. The chart gets no axes or series here; build_series
// makes those when the chart is first rebuilt.
void HistoryChartsPanel::build_panel() {
    auto* backdrop = new Backdrop([this] { close_panel(); }, this);
    backdrop_ = backdrop;
    backdrop_->setObjectName("charts_backdrop");
    backdrop_->hide();

    panel_ = new QFrame(backdrop_);
    panel_->setObjectName("charts_panel");
    backdrop->panel = panel_;
    // A click on a bare part of the panel would otherwise climb to the backdrop as its parent.
    panel_->setAttribute(Qt::WA_NoMousePropagation);
    GlassUI::apply_panel(panel_, 0.82, 24);
    // apply_panel turned the glass box's inner margin into contents margins; they are cleared so
    // that only the layout's margins below count.
    panel_->setContentsMargins(0, 0, 0, 0);
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(20, 16, 16, 14);
    col->setSpacing(10);

    GlassUI& glass = ui_.glass();
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    QLabel* title = text_label(QString(), 18, white(0.95), panel_);
    LiveText::keep(this, [title] { title->setText(tr("📈 世界历史")); });
    title->setObjectName("charts_title");
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    header->addWidget(title);
    header->addSpacing(12);
    // The texts are only marked for translation here and looked up by tr() each time the setter
    // runs. They are string literals, so the lambdas may keep the bare pointer after this array is
    // gone.
    struct ModeButton {
        Mode mode;
        const char* name;
        const char* text;
    };
    const std::array<ModeButton, 3> modes = {
        ModeButton{Mode::Share, "charts_share", QT_TR_NOOP("🗺 领土占比")},
        ModeButton{Mode::Population, "charts_population", QT_TR_NOOP("👥 人口")},
        ModeButton{Mode::Cells, "charts_cells", QT_TR_NOOP("▦ 领土格数")},
    };
    for (const auto& [mode, name, text] : modes) {
        auto* b = new QPushButton(panel_);
        LiveText::keep(this, [b, text = text] { b->setText(tr(text)); });
        b->setObjectName(name);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(32);
        glass.style_button(b, 10, mode == mode_);
        connect(b, &QPushButton::clicked, this, [this, mode = mode] {
            ui_.sound().play_click();
            // A checkable button flips its own check on a click, so clicking the current mode
            // would leave it unchecked; set_mode sets the check of all three again.
            set_mode(mode);
        });
        mode_buttons_[int(mode)] = b;
        header->addWidget(b);
    }
    mode_buttons_[int(mode_)]->setChecked(true);
    header->addStretch(1);
    auto* png = new QPushButton(panel_);
    png->setObjectName("charts_export_png");
    auto* csv = new QPushButton(panel_);
    csv->setObjectName("charts_export_csv");
    LiveText::keep(this, [png, csv] {
        png->setText(tr("🖼 导出图片"));
        csv->setText(tr("📄 导出数据"));
    });
    for (QPushButton* b : {png, csv}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(32);
        glass.style_button(b, 10);
        header->addWidget(b);
    }
    connect(png, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        export_png();
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        export_csv();
    });
    auto* close = new QPushButton(QStringLiteral("×"), panel_);
    close->setObjectName("charts_close");
    close->setFixedSize(34, 34);
    close->setFocusPolicy(Qt::NoFocus);
    QFont cf = close->font();
    cf.setPixelSize(18);
    close->setFont(cf);
    // A radius of half the 34 pixel side makes the button round.
    glass.style_button(close, 17);
    connect(close, &QPushButton::clicked, this, [this] { close_panel(); });
    header->addWidget(close);
    col->addLayout(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The boxes of the nation list carry the colours, so they do a legend's work.
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    view_ = new QChartView(chart, panel_);
    view_->setObjectName("charts_view");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    view_->setMouseTracking(true);
    body->addWidget(view_, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    auto* picks = new QHBoxLayout;
    auto* all = new QPushButton(panel_);
    all->setObjectName("charts_all");
    auto* none = new QPushButton(panel_);
    none->setObjectName("charts_none");
    LiveText::keep(this, [all, none] {
        all->setText(tr("全部"));
        none->setText(tr("清空"));
    });
    for (QPushButton* b : {all, none}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(28);
        glass.style_button(b, 8);
        picks->addWidget(b);
    }
    // An empty hidden_ shows every nation. The list is rebuilt with the boxes' signals blocked, so
    // the chart is rebuilt once and not once for each box.
    connect(all, &QPushButton::clicked, this, [this] {
        hidden_.clear();
        rebuild_nation_list();
        rebuild_chart();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        // Hides the nations listed at this moment. One that is founded later is not in hidden_, so
        // it appears ticked and drawn.
        hidden_ = listed_;
        rebuild_nation_list();
        rebuild_chart();
    });
    side->addLayout(picks);
    auto* scroll = new QScrollArea(panel_);
    scroll->setObjectName("charts_nations");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QString::fromLatin1(LIST_SHEET));
    list_ = new QWidget;
    // Holds either the nation boxes in the order of listed_ or one label saying there are no
    // records; nation_boxes and rebuild_nation_list rely on nothing else being added.
    list_layout_ = new QVBoxLayout(list_);
    list_layout_->setContentsMargins(0, 0, 6, 0);
    list_layout_->setSpacing(4);
    list_layout_->setAlignment(Qt::AlignTop);
    // The scroll area takes ownership of list_, which was made without a parent.
    scroll->setWidget(list_);
    side->addWidget(scroll, 1);
    auto* side_box = new QWidget(panel_);
    side_box->setFixedWidth(LIST_WIDTH);
    side_box->setLayout(side);
    body->addWidget(side_box);
    col->addLayout(body, 1);

    auto* footer = new QHBoxLayout;
    // Starts with a hint on how to use the chart; hover_for then replaces it with readouts.
    hover_ = text_label(QString(), 12, white(0.6), panel_);
    LiveText::keep(this, [hover = hover_] { hover->setText(tr("把指针移到曲线上查看国家、时间和数值")); });
    hover_->setObjectName("charts_hover");
    status_ = text_label(QString(), 12, white(0.75), panel_);
    status_->setObjectName("charts_status");
    footer->addWidget(hover_, 1);
    footer->addWidget(status_);
    col->addLayout(footer);
}

// Shows the panel over the world and starts the refreshing. The chart is brought up to date before
// the backdrop appears, so old curves are not seen first.
void HistoryChartsPanel::open() {
    ui_.sound().play_click();
    open_ = true;
    status_->clear();
    // Stands for "nothing shown yet": refresh() cannot return early and goes through the nation
    // list whatever the recorder's nation count says.
    shown_revision_ = ~std::uint64_t(0);
    place();
    refresh();
    backdrop_->show();
    backdrop_->raise();
    raise();
    // After show(), because the mask covers the whole overlay only while the backdrop is showing.
    update_mask();
    setFocus(Qt::OtherFocusReason);
    // Ahead of the pause menu's filter while open, so Esc closes the charts
    // and does not open the menu over them.
    qApp->installEventFilter(this);
    refresh_timer_->start(REFRESH_SECONDS);
    ui_.glass().animate_in(panel_);
}

// Closing twice is harmless: a click on the backdrop during the fade finds open_ false and
// returns. open_ is cleared first because the callback below reads it.
void HistoryChartsPanel::close_panel() {
    if (!open_) return;
    open_ = false;
    // Esc goes back to the other filters at once, although the panel is still fading.
    qApp->removeEventFilter(this);
    refresh_timer_->stop();
    // open() may come again within the 0.16 seconds of the fade. The callback then finds open_
    // true and leaves the backdrop of the reopened panel alone.
    ui_.glass().animate_out(panel_, 0.16, [this] {
        if (open_) return;
        backdrop_->hide();
        update_mask();
    });
    // Off screen the animation never ends: hide at once.
    if (!isVisible()) {
        backdrop_->hide();
        update_mask();
    }
}

// Restyles all three buttons so that only the chosen one has the accent. A changed mode no longer
// matches layout_mode_, so rebuild_chart makes new series and axes; choosing the same mode again
// only refreshes the points.
void HistoryChartsPanel::set_mode(Mode mode) {
    mode_ = mode;
    for (int i = 0; i < 3; ++i) {
        mode_buttons_[i]->setChecked(i == int(mode));
        ui_.glass().style_button(mode_buttons_[i], 10, i == int(mode));
    }
    rebuild_chart();
}

// hidden_ lists the exceptions, so an id it has never seen counts as shown.
bool HistoryChartsPanel::nation_shown(int nation_id) const {
    return std::find(hidden_.begin(), hidden_.end(), nation_id) == hidden_.end();
}

// Adds or removes the id only when that changes something, so hidden_ holds no duplicates and a
// repeated call is harmless. It is called by a box's toggled signal, when the box already agrees,
// and can be called directly, when the box has to be brought into line.
void HistoryChartsPanel::set_nation_shown(int nation_id, bool shown) {
    const auto it = std::find(hidden_.begin(), hidden_.end(), nation_id);
    if (shown && it != hidden_.end()) hidden_.erase(it);
    if (!shown && it == hidden_.end()) hidden_.push_back(nation_id);
    for (auto& [id, box] : nation_boxes())
        if (id == nation_id && box->isChecked() != shown) {
            // Without the blocker, setChecked would emit toggled and call this method again from
            // inside itself.
            const QSignalBlocker quiet(box);
            box->setChecked(shown);
        }
    rebuild_chart();
}

// Pairs each box with the id kept in its "nation" property, in list order. The label of an empty
// list is not a button, so the cast gives null and it is skipped.
std::vector<std::pair<int, QAbstractButton*>> HistoryChartsPanel::nation_boxes() const {
    std::vector<std::pair<int, QAbstractButton*>> out;
    for (int i = 0; i < list_layout_->count(); ++i)
        if (auto* box = qobject_cast<QAbstractButton*>(list_layout_->itemAt(i)->widget()))
            out.emplace_back(box->property("nation").toInt(), box);
    return out;
}

QColor HistoryChartsPanel::faction_colour(int faction_id) {
    return faction_colours::of_faction(faction_id);
}

// The shade depends on how many nations of the same faction come earlier in listed_. With ids 1, 4
// and 7 listed and 1 and 7 in one faction, 7 gets k = 1. Hidden nations are counted too, so
// ticking boxes does not change colours. An id the recorder does not know is treated as
// Faction::None.
QColor HistoryChartsPanel::nation_colour(int nation_id) const {
    const HistoryNation* n = history_.nation(nation_id);
    const Faction f = n ? n->faction : Faction::None;
    // The k-th nation of a faction: lighter, darker, lighter still, ...
    int k = 0;
    for (int id : listed_) {
        if (id == nation_id) break;
        const HistoryNation* o = history_.nation(id);
        if (o && o->faction == f) ++k;
    }
    return faction_colours::of_kth_nation(faction_id(f), k);
}

void HistoryChartsPanel::rebuild_nation_list() {
    // The history's nations that have samples.
    const std::vector<int> before = listed_;
    // Collects the ids again from the samples. A nation the recorder knows but has no sample of is
    // left out, as it would have no curve.
    listed_.clear();
    std::unordered_map<int, bool> sampled;
    for (const HistorySample& s : history_.all_samples()) sampled[s.nation_id] = true;
    for (const auto& [id, n] : history_.nations())
        if (sampled.contains(id)) listed_.push_back(id);
    // By id: the order nations were founded in, whatever order a file kept.
    std::sort(listed_.begin(), listed_.end());

    // Nations founded since come last: the boxes there stay (each is a
    // style sheet to parse) and only theirs are added.
    const auto boxes = nation_boxes();
    // The boxes stay only if the old list is the start of the new one: {1, 3} to {1, 3, 6} adds
    // one box, while {1, 2, 3} rebuilds all, since an id in the middle can also shift the shades
    // after it. The size check fails when the layout does not hold one box for each old id.
    if (!before.empty() && boxes.size() == before.size() && listed_.size() >= before.size() &&
        std::equal(before.begin(), before.end(), listed_.begin())) {
        for (const auto& [id, box] : boxes) {
            // Each setChecked would otherwise run set_nation_shown and rebuild the chart.
            const QSignalBlocker quiet(box);
            box->setChecked(nation_shown(id));
        }
        for (std::size_t i = before.size(); i < listed_.size(); ++i) list_layout_->addWidget(nation_box(listed_[i]));
        return;
    }
    // takeAt hands over the layout item, and deleting that does not delete its widget, so both go.
    // set_nation_shown does not come here, so a box is not deleted from inside its own toggled
    // signal.
    while (QLayoutItem* item = list_layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (listed_.empty()) {
        list_layout_->addWidget(text_label(tr("还没有记录"), 12, white(0.5), list_));
        return;
    }
    for (int id : listed_) list_layout_->addWidget(nation_box(id));
}

// Makes one ticked or unticked row in the nation's colour. listed_ must be complete already,
// because nation_colour counts through it.
QCheckBox* HistoryChartsPanel::nation_box(int id) {
    const HistoryNation* n = history_.nation(id);
    auto* box = new QCheckBox(n ? n->name : tr("国家%1").arg(id), list_);
    box->setObjectName("charts_nation");
    // Read back by nation_boxes to tell which nation the box stands for.
    box->setProperty("nation", id);
    box->setFocusPolicy(Qt::NoFocus);
    // Set before toggled is connected below, so the first state does not count as the player's
    // choice and rebuild the chart.
    box->setChecked(nation_shown(id));
    const QColor c = nation_colour(id);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: rgba(255,255,255,230); font-size: 13px; spacing: 8px; }"
                                      "QCheckBox::indicator { width: 14px; height: 14px; border-radius: 4px;"
                                      " border: 2px solid %1; }"
                                      "QCheckBox::indicator:checked { background: %1; }"
                                      "QCheckBox::indicator:unchecked { background: transparent; }")
                           .arg(css(c)));
    connect(box, &QCheckBox::toggled, this, [this, id](bool on) { set_nation_shown(id, on); });
    return box;
}

// Finds the smallest power of two that leaves at most MAX_POINTS - 1 frames on the stride; the
// spare point is for a newest frame that falls off it. With a limit of 5, 10 frames try 1 (10
// points), 2 (5 points) and settle on 4 (3 points). No frames give 1. MAX_POINTS must be at least
// 2, or the loop would not end.
std::size_t HistoryChartsPanel::stride_for(std::size_t frames) {
    // A power of two, so the frames on it stay on it as the history grows
    // and a doubling keeps every other one.
    std::size_t stride = 1;
    while ((frames + stride - 1) / stride > std::size_t(MAX_POINTS - 1)) stride *= 2;
    return stride;
}

// Returns rising indices into the recorder's frames, not the frames themselves. For 10 frames and
// a stride of 4 they are 0, 4, 8 and the newest, 9.
std::vector<std::size_t> HistoryChartsPanel::drawn_frames() const {
    const std::size_t n = history_.frames().size();
    const std::size_t stride = stride_for(n);
    std::vector<std::size_t> out;
    // Room for the rounded-up count and the extra newest frame: 10 / 4 + 2 = 4, just what the
    // example above needs.
    out.reserve(n / stride + 2);
    for (std::size_t i = 0; i < n; i += stride) out.push_back(i);
    // The newest frame always: the chart reaches the present.
    if (n > 0 && out.back() != n - 1) out.push_back(n - 1);
    return out;
}

// Runs on every tick of the timer and from open(). An unchanged revision ends it at once, so an
// idle or paused history costs one comparison.
void HistoryChartsPanel::refresh() {
    if (history_.revision() == shown_revision_) return;
    // A nation that gets samples is remembered by the recorder at once, so
    // the list changes only when the recorder's nations do.
    if (history_.nations().size() != listed_nations_ || shown_revision_ == ~std::uint64_t(0)) {
        // The number of listed nations before the change. Rebuilding is skipped when the new
        // nation has no samples yet, as the count of sampled ids is then the same.
        const std::size_t before = listed_.size();
        listed_nations_ = history_.nations().size();
        std::unordered_map<int, bool> sampled;
        for (const HistorySample& s : history_.all_samples()) sampled[s.nation_id] = true;
        if (sampled.size() != before || shown_revision_ == ~std::uint64_t(0)) rebuild_nation_list();
    }
    // New nations go first, because append_new_frames insists that the drawn ids equal the shown
    // ones. If neither the nations nor the frames can be added to what is drawn, rebuild_chart
    // does the whole job.
    if (!(add_new_nations() || layout_ids_ == shown_ids()) || !append_new_frames()) rebuild_chart();
}

// Keeps the order of listed_, which is also the order of drawn_series_ and of the stack in Share
// mode.
std::vector<int> HistoryChartsPanel::shown_ids() const {
    std::vector<int> shown;
    for (int id : listed_)
        if (nation_shown(id)) shown.push_back(id);
    return shown;
}

// Computes one point list for each id in shown, at the same index, for the frames in drawn. It
// raises top to the largest value met and never lowers it: pass 0 to measure afresh or the old top
// to extend it. Share leaves top alone, as its axis is fixed at 100.
std::vector<QList<QPointF>> HistoryChartsPanel::points_at(const std::vector<int>& shown,
                                                          const std::vector<std::size_t>& drawn, double& top) const {
    const auto frames = history_.frames();
    // From nation id to its row in values; samples of nations not shown find no row and are
    // skipped.
    std::unordered_map<int, std::size_t> column;
    for (std::size_t i = 0; i < shown.size(); ++i) column[shown[i]] = i;
    // values[nation][k]: the nation's value at the k-th drawn frame; NaN
    // while the nation does not exist.
    std::vector<std::vector<double>> values(shown.size(), std::vector<double>(drawn.size(), std::nan("")));
    std::vector<double> minutes(drawn.size());
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const HistoryFrame& f = frames[drawn[k]];
        minutes[k] = f.time / 60.0;
        const auto samples = history_.samples(f);
        // Taken over the whole frame before the hidden nations are skipped, so shares are of all
        // held land.
        const double total = frame_cells(samples);
        for (const HistorySample& s : samples)
            if (auto it = column.find(s.nation_id); it != column.end())
                values[it->second][k] = value_of(mode_, s, total);
    }
    // Land share stacks the nations' areas; the other modes draw each
    // nation's line where it exists.
    std::vector<QList<QPointF>> points(shown.size());
    // The height reached so far at each drawn frame, carried from one nation to the next.
    std::vector<double> stack(drawn.size(), 0.0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        points[i].reserve(qsizetype(drawn.size()));
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const double v = values[i][k];
            if (mode_ == Mode::Share) {
                // A nation missing from a frame adds nothing but still gets a point: shares of 30,
                // none and 20 give edges at 30, 30 and 50. Every share curve therefore has the
                // same moments, and the absent nation's area has no thickness there.
                stack[k] += std::isnan(v) ? 0.0 : v;
                points[i].append(QPointF(minutes[k], stack[k]));
            } else if (!std::isnan(v)) {
                points[i].append(QPointF(minutes[k], v));
                top = std::max(top, v);
            }
        }
    }
    return points;
}

bool HistoryChartsPanel::append_new_frames() {
    // Only new frames at the end of a history whose drawn frames stay: the
    // series take the new points and lose their old tail, a few points in
    // place of building every series again.
    const auto frames = history_.frames();
    const std::size_t n = frames.size();
    // Every check that can refuse comes before the first change, so a false leaves the record
    // intact for rebuild_chart. A new stride would need old points thinned out. The tick of the
    // last frame seen and the time of the first one tell whether this is still the same history,
    // merely longer.
    if (!layout_valid_ || layout_mode_ != mode_ || layout_ids_ != shown_ids() || drawn_.empty() ||
        drawn_frames_seen_ == 0 || n < drawn_frames_seen_ || stride_for(n) != drawn_stride_ ||
        frames[drawn_frames_seen_ - 1].tick != drawn_last_tick_ || frames[0].time != drawn_first_time_)
        return false;
    shown_revision_ = history_.revision();
    // The revision moved without a new frame, so at most the marks need drawing.
    if (n == drawn_frames_seen_) {
        update_marks(0.0, y_axis_->max());
        return true;
    }
    // The tail (the newest frame, off the stride) goes; the frames on the
    // stride from there and the new tail come.
    const bool had_tail = drawn_.back() % drawn_stride_ != 0;
    if (had_tail) drawn_.pop_back();
    std::vector<std::size_t> added;
    for (std::size_t i = drawn_.empty() ? 0 : drawn_.back() + drawn_stride_; i < n; i += drawn_stride_)
        added.push_back(i);
    if (added.empty() || added.back() != n - 1) added.push_back(n - 1);
    // Starts from the old top, so the value axis only grows here; rebuild_chart is what lets it
    // shrink again.
    double top = top_;
    const std::vector<QList<QPointF>> points = points_at(layout_ids_, added, top);
    for (std::size_t i = 0; i < drawn_series_.size(); ++i) {
        // The exact comparison of doubles below works because the point and tail_minutes_ come
        // from the same frame time divided by 60.
        QLineSeries* s = drawn_series_[i];
        // A line of a nation that ended has no tail point of the last look.
        const bool drop_tail = had_tail && s->count() > 0 && s->at(s->count() - 1).x() == tail_minutes_;
        // A nation that has ended since the last look has no new points but may still have to lose
        // its tail, so an empty list alone is no reason to skip it.
        if (points[i].isEmpty() && !drop_tail) continue;
        // One change per series: each makes the chart lay the whole series
        // out again (and QXYSeries::append of a list tells each point apart).
        if (drop_tail && points[i].size() == 1) {
            s->replace(s->count() - 1, points[i].front());
        } else if (!drop_tail && points[i].size() == 1) {
            s->append(points[i].front());
        } else {
            // The tail and the new points are exchanged in a copy and handed over in one replace.
            QList<QPointF> all = s->points();
            if (drop_tail) all.removeLast();
            all.append(points[i]);
            s->replace(all);
        }
    }
    // Brings the record up to date for the next call. The stride and the first time need no
    // change, since the checks above found them equal.
    drawn_.insert(drawn_.end(), added.begin(), added.end());
    drawn_frames_seen_ = n;
    drawn_last_tick_ = frames[n - 1].tick;
    tail_minutes_ = frames[n - 1].time / 60.0;
    top_ = top;
    // Reads top_, so it must follow the assignment above.
    set_axes(frames[drawn_.front()].time / 60.0, tail_minutes_);
    update_marks(0.0, y_axis_->max());
    return true;
}

// Fits both axes to the time range given in minutes and to top_. The axes must exist, so
// build_series has to have run.
void HistoryChartsPanel::set_axes(double first, double last) {
    // Other modes leave 8 percent above the highest value. The floor of 1 keeps the range from
    // being empty, which would put a zero into the logarithm below.
    const double top = mode_ == Mode::Share ? 100.0 : std::max(1.0, top_ * 1.08);
    const auto nice = [](double lo, double hi, int ticks) {
        // Round ends at a step of 1, 2 or 5 times a power of ten.
        const double raw = (hi - lo) / std::max(1, ticks - 1);
        const double power = std::pow(10.0, std::floor(std::log10(raw)));
        double step = power;
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (raw <= m * power) {
                step = m * power;
                break;
            }
        const double a = std::floor(lo / step) * step, b = std::ceil(hi / step) * step;
        // A tick at every step, so the labels are round numbers.
        return std::tuple{a, b, int(std::lround((b - a) / step)) + 1};
    };
    // Share has ticks at every 25 percent. A time range under 2 minutes keeps its true ends, but
    // is at least a sixth of a minute wide, so a history of one frame still has a range.
    const auto [y_lo, y_hi, y_ticks] = mode_ == Mode::Share ? std::tuple{0.0, 100.0, 5} : nice(0.0, top, 5);
    const auto [x_lo, x_hi, x_ticks] =
        last - first >= 2.0 ? nice(first, last, 7) : std::tuple{first, std::max(last, first + 1.0 / 6.0), 5};
    // Only when their ends move: every change of an axis lays out every
    // series again.
    if (y_axis_->min() != y_lo || y_axis_->max() != y_hi) {
        y_axis_->setRange(y_lo, y_hi);
        y_axis_->setTickCount(y_ticks);
        y_axis_->setLabelFormat(QStringLiteral("%.0f"));
    }
    if (x_axis_->min() != x_lo || x_axis_->max() != x_hi) {
        x_axis_->setRange(x_lo, x_hi);
        x_axis_->setTickCount(x_ticks);
        // Short ranges can step by fractions: 0 to 2.4 minutes gets a step of 0.5, which whole
        // numbers could not label.
        x_axis_->setLabelFormat(x_hi - x_lo >= 10.0 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    }
}

// The full path: thins the frames again, measures the top from zero and sets all the values that
// append_new_frames later checks. It reads listed_ through shown_ids, so the nation list has to be
// current first.
void HistoryChartsPanel::rebuild_chart() {
    shown_revision_ = history_.revision();
    const auto frames = history_.frames();
    drawn_ = drawn_frames();
    drawn_stride_ = stride_for(frames.size());
    drawn_frames_seen_ = frames.size();
    drawn_last_tick_ = frames.empty() ? 0 : frames.back().tick;
    drawn_first_time_ = frames.empty() ? 0.0 : frames.front().time;
    tail_minutes_ = frames.empty() ? 0.0 : frames.back().time / 60.0;
    const std::vector<int> shown = shown_ids();
    top_ = 0.0;
    const std::vector<QList<QPointF>> points = points_at(shown, drawn_, top_);

    // The same nations in the same mode: the series stay and take their
    // new points, which costs a fraction of building them again.
    const bool same_layout = layout_valid_ && layout_mode_ == mode_ && layout_ids_ == shown;
    // Also makes the axes, so it has to come before set_axes.
    if (!same_layout) build_series(shown, points);
    // The axes first: a series replaced under the old range lays out twice.
    set_axes(drawn_.empty() ? 0.0 : frames[drawn_.front()].time / 60.0, drawn_.empty() ? 1.0 : tail_minutes_);
    if (same_layout)
        for (std::size_t i = 0; i < shown.size(); ++i) drawn_series_[i]->replace(points[i]);
    // Ticking a nation changes which marks are due without changing their number, last time or
    // height, and fresh mark series are empty; forgetting what was seen forces them to be filled.
    marks_seen_ = {};
    update_marks(0.0, y_axis_->max());
}

// Makes the hover handler of one series; an id of -1 stands for the marks. The mode is read at the
// time of hovering. When the pointer leaves, the text is empty and the last readout stays.
std::function<void(const QPointF&, bool)> HistoryChartsPanel::hover_for(int nation_id) {
    return [this, nation_id](const QPointF& p, bool state) {
        const QString text = state ? describe(nation_id, p) : QString();
        // The readout under the chart: a tooltip would cover the curve.
        if (!text.isEmpty()) hover_->setText(text);
    };
}

// Adds one nation on top of those present. It has to be called in the order of shown_ids, because
// each share area rests on the series added just before it and drawn_series_ must match
// layout_ids_ index for index.
void HistoryChartsPanel::add_series(int id, const QList<QPointF>& points) {
    QChart* c = view_->chart();
    auto* line = new QLineSeries;
    line->replace(points);
    // A land share's area lies on the one below it.
    QLineSeries* lower = drawn_series_.empty() ? nullptr : drawn_series_.back();
    // Only after lower was read, or the line would be its own lower edge. The first area has none
    // and fills down to the axis.
    drawn_series_.push_back(line);
    QAbstractSeries* added = line;
    // In Share mode the chart holds the area and the line is just its upper edge. Later updates
    // still go to the line, and the area follows it.
    if (mode_ == Mode::Share) {
        auto* area = new QAreaSeries(line, lower);
        QColor fill = nation_colour(id);
        // Made before the fill becomes see-through, so the outline stays opaque.
        const QPen pen(fill.lighter(125), 1.0);
        fill.setAlphaF(0.82f);
        area->setBrush(fill);
        area->setPen(pen);
        connect(area, &QAreaSeries::hovered, this, hover_for(id));
        added = area;
    } else {
        QPen pen(nation_colour(id), 2.0);
        // Nations of one faction share a hue: the later ones dashed too.
        const HistoryNation* n = history_.nation(id);
        // A nation drawn in its faction's own colour keeps a solid line.
        if (n && nation_colour(id) != faction_colour(faction_id(n->faction))) pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        connect(line, &QLineSeries::hovered, this, hover_for(id));
    }
    // A series has to be in the chart before an axis can be attached to it.
    c->addSeries(added);
    added->attachAxis(x_axis_);
    added->attachAxis(y_axis_);
}

bool HistoryChartsPanel::add_new_nations() {
    // A nation founded since the last look comes last in the list (ids grow
    // with the world), so its series go on top of the others, which stay:
    // a few milliseconds where building every series again took tens.
    const std::vector<int> shown = shown_ids();
    // The drawn ids must be the start of the shown ones and fewer: {2, 5} to {2, 5, 9} fits, {2,
    // 3, 5} does not, because a share curve in the middle would lift those above it.
    if (!layout_valid_ || layout_mode_ != mode_ || shown.size() <= layout_ids_.size() ||
        !std::equal(layout_ids_.begin(), layout_ids_.end(), shown.begin()))
        return false;
    // Computed for all shown nations, although only the new ones are added, since a new share
    // curve stands on the sum of those below. The points cover the frames already drawn;
    // append_new_frames brings the later ones.
    double top = top_;
    const std::vector<QList<QPointF>> points = points_at(shown, drawn_, top);
    // Drawn after the marks: at the top of the stack, clear of them at the
    // foot of the chart (taking the marks off and on again would lay the
    // chart out twice more).
    for (std::size_t i = layout_ids_.size(); i < shown.size(); ++i) add_series(shown[i], points[i]);
    layout_ids_ = shown;
    top_ = top;
    return true;
}

// Throws away all series and axes and makes them again for the current mode. The axes go into the
// chart before the series, which attach to them; the marks come last and so lie over the curves.
void HistoryChartsPanel::build_series(const std::vector<int>& shown, const std::vector<QList<QPointF>>& points) {
    QChart* c = view_->chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        // removeAxis hands the axis back to the caller, hence the delete.
        c->removeAxis(a);
        delete a;
    }
    // removeAllSeries has deleted what the chart held, so the pointers kept here and in
    // mark_series_ must not be used again.
    drawn_series_.clear();
    for (QScatterSeries*& m : mark_series_) m = nullptr;
    x_axis_ = new QValueAxis;
    y_axis_ = new QValueAxis;
    for (QValueAxis* a : {x_axis_, y_axis_}) {
        a->setLabelsColor(white(0.7));
        a->setGridLineColor(white(0.08));
        a->setLinePenColor(white(0.25));
        QFont f = a->labelsFont();
        f.setPixelSize(11);
        a->setLabelsFont(f);
        a->setTitleBrush(white(0.6));
    }
    x_axis_->setTitleText(tr("时间(分钟)"));
    y_axis_->setTitleText(mode_ == Mode::Share        ? tr("领土占比(%)")
                          : mode_ == Mode::Population ? tr("人口")
                                                      : tr("领土(格)"));
    c->addAxis(x_axis_, Qt::AlignBottom);
    c->addAxis(y_axis_, Qt::AlignLeft);

    for (std::size_t i = 0; i < shown.size(); ++i) add_series(shown[i], points[i]);
    struct Kind {
        QString name;
        QColor colour;
        QScatterSeries::MarkerShape shape;
    };
    // The order is the kind index that update_marks uses: 0 for war, 1 for alliance, 2 for the end
    // of either.
    const std::array<Kind, 3> kinds = {
        Kind{tr("开战"), QColor(0xf05a4f), QScatterSeries::MarkerShapeTriangle},
        Kind{tr("结盟"), QColor(0x66d97f), QScatterSeries::MarkerShapeCircle},
        Kind{tr("和平"), QColor(0x80b3f2), QScatterSeries::MarkerShapeRectangle},
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto* s = new QScatterSeries;
        s->setName(kinds[i].name);
        s->setMarkerShape(kinds[i].shape);
        s->setMarkerSize(9.0);
        s->setColor(kinds[i].colour);
        s->setBorderColor(kinds[i].colour.darker(140));
        c->addSeries(s);
        s->attachAxis(x_axis_);
        s->attachAxis(y_axis_);
        connect(s, &QScatterSeries::hovered, this, hover_for(-1));
        mark_series_[i] = s;
    }
    // From here on refresh() and rebuild_chart may reuse these series while mode and ids stay the
    // same.
    layout_valid_ = true;
    layout_mode_ = mode_;
    layout_ids_ = shown;
}

// Fills the three mark series. It assumes marks in order of time: the first and last give the
// span, and only neighbours of a kind are compared when thinning.
void HistoryChartsPanel::update_marks(double y_low, double y_high) {
    const auto marks = history_.marks();
    // The height is part of the comparison because the marks are placed as a fraction of it and
    // must move when the axis grows.
    const MarksSeen seen{marks.size(), marks.empty() ? 0.0 : marks.back().time, y_high};
    if (seen == marks_seen_) return;
    marks_seen_ = seen;
    // Wars along the foot of the chart, alliances a little above, ends of
    // either a little above that, so marks at one moment stay apart.
    const double lift = (y_high - y_low) * 0.025;
    // One mark of a kind for each slot of the time axis as wide as a
    // drawn frame: the hover reads every mark, the chart need not draw
    // thousands on top of each other.
    const double span = marks.empty() ? 1.0 : std::max(1e-9, marks.back().time - marks.front().time);
    const double slot = span / double(MAX_POINTS);
    std::array<QList<QPointF>, 3> points;
    // Slots count from 0, so -1 matches none and the first mark of each kind is kept.
    std::array<double, 3> last_slot = {-1.0, -1.0, -1.0};
    for (const HistoryMark& m : marks) {
        int kind = 2;
        if (m.now == Relation::War)
            kind = 0;
        else if (m.now == Relation::Ally)
            kind = 1;
        // A mark stays while either of its nations is shown. Tested before the slot is claimed, so
        // a hidden mark cannot push out a visible one.
        if (!nation_shown(m.a) && !nation_shown(m.b)) continue;
        const double at = std::floor((m.time - marks.front().time) / slot);
        if (at == last_slot[std::size_t(kind)]) continue;
        last_slot[std::size_t(kind)] = at;
        // On an axis from 0 to 100 the lift is 2.5, which puts wars at 2.5, alliances at 7.5 and
        // endings at 12.5.
        points[std::size_t(kind)].append(QPointF(m.time / 60.0, y_low + lift * (1 + 2 * kind)));
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        if (mark_series_[i]) mark_series_[i]->replace(points[i]);
}

// Words the readout for a point of the chart, whose x is in minutes. A negative id asks for the
// marks, another for that nation's value.
QString HistoryChartsPanel::describe(int nation_id, QPointF point) const {
    const double seconds = point.x() * 60.0;
    // Marks count as near within 8 seconds or a 150th of the recorded time, whichever is more: an
    // hour of history gives 24 seconds, so the reach grows as the axis gets denser.
    if (nation_id < 0) {
        // The marks nearest the pointer's moment, up to three.
        const double span =
            std::max(8.0, (history_.now() - (history_.frames().empty() ? 0.0 : history_.frames()[0].time)) / 150.0);
        QStringList lines;
        for (const HistoryMark& m : history_.marks()) {
            if (std::abs(m.time - seconds) > span || lines.size() >= 3) continue;
            const HistoryNation* a = history_.nation(m.a);
            const HistoryNation* b = history_.nation(m.b);
            const QString na = a ? a->name : tr("国家%1").arg(m.a);
            const QString nb = b ? b->name : tr("国家%1").arg(m.b);
            QString what;
            // The new relation decides first. Only when it is neither war nor alliance does the
            // old one tell a truce from a broken alliance.
            if (m.now == Relation::War)
                what = tr("⚔ %1 与 %2 开战").arg(na, nb);
            else if (m.now == Relation::Ally)
                what = tr("🤝 %1 与 %2 结盟").arg(na, nb);
            else if (m.was == Relation::War)
                what = tr("🕊 %1 与 %2 停战").arg(na, nb);
            else
                what = tr("💔 %1 与 %2 的同盟破裂").arg(na, nb);
            lines << QStringLiteral("%1  %2").arg(time_text(m.time), what);
        }
        return lines.join(QLatin1Char('\n'));
    }
    const auto frames = history_.frames();
    if (frames.empty()) return QString();
    // The frame nearest the pointer's moment.
    const auto after = std::lower_bound(frames.begin(), frames.end(), seconds,
                                        [](const HistoryFrame& f, double t) { return f.time < t; });
    // lower_bound gives the first frame at or after the moment. With frames at 0, 10 and 20
    // seconds, 14 finds 20 and steps back to 10, being 4 away and not 6; 15 is a tie and stays at
    // 20. Past the end it steps back to the last frame.
    std::size_t i = std::size_t(after - frames.begin());
    if (i == frames.size() || (i > 0 && seconds - frames[i - 1].time < frames[i].time - seconds))
        i = i == 0 ? 0 : i - 1;
    const HistoryFrame& f = frames[i];
    const auto samples = history_.samples(f);
    const HistoryNation* n = history_.nation(nation_id);
    const QString name = n ? n->name : tr("国家%1").arg(nation_id);
    for (const HistorySample& s : samples) {
        if (s.nation_id != nation_id) continue;
        // The nation's own value in that frame, not the height of the pointer, which in Share mode
        // includes the areas below.
        const double v = value_of(mode_, s, frame_cells(samples));
        QString value;
        switch (mode_) {
            case Mode::Share:
                value = tr("领土占比 %1% (%n 格)", nullptr, int(s.total_cells())).arg(v, 0, 'f', 1);
                break;
            case Mode::Population:
                value = tr("人口 %1").arg(v, 0, 'f', 0);
                break;
            case Mode::Cells:
                value = tr("领土 %n 格", nullptr, int(s.total_cells()));
                break;
        }
        // All three go in with one call, so a percent sign and digit in a nation's name are not
        // taken for a place to fill.
        return QStringLiteral("%1 · %2 · %3").arg(name, time_text(f.time), value);
    }
    // The nation has no sample in that frame, as before its founding or after its end.
    return tr("%1 · %2 · 不存在").arg(name, time_text(f.time));
}

// A choose_file that is set replaces the system's save dialog. Either way an empty answer means no
// file was chosen.
QString HistoryChartsPanel::choose(const QString& caption, const QString& suggested, const QString& filters) {
    if (choose_file) return choose_file(caption, suggested, filters);
    return QFileDialog::getSaveFileName(this, caption, suggested, filters);
}

// The line stays until the next export or until open() clears it.
void HistoryChartsPanel::set_status(const QString& text, bool failed) {
    status_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(css(failed ? QColor(0xff8a80) : QColor(0xa5e8b4))));
    status_->setText(text);
}

// A cancelled choice returns false and leaves the status line as it was. The ending is added only
// when there is none: "map" becomes "map.png", while "map.jpg" keeps its name and still gets PNG
// data.
bool HistoryChartsPanel::export_png() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString path = choose(tr("导出图表"), QDir(folder).filePath(QStringLiteral("ostrevane-history.png")),
                          tr("PNG 图片 (*.png);;所有文件 (*)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    return export_png_to(path);
}

// Follows the same rules as export_png for cancelling and for a missing ending.
bool HistoryChartsPanel::export_csv() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = choose(tr("导出数据"), QDir(folder).filePath(QStringLiteral("ostrevane-history.csv")),
                          tr("CSV 表格 (*.csv);;所有文件 (*)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    return export_csv_to(path);
}

bool HistoryChartsPanel::export_png_to(const QString& path) {
    // The glass behind the chart is see-through: the picture gets a dark
    // ground of its own so it reads anywhere.
    const qreal dpr = view_->devicePixelRatioF();
    // Sized in device pixels: a view of 800 by 500 at a ratio of 1.5 gives 1200 by 750. Setting
    // the ratio on the image next lets the view paint in its usual coordinates and fill it.
    QImage image((QSizeF(view_->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0x1a1b20));
    {
        // The inner scope ends the painter before the image is saved.
        QPainter p(&image);
        view_->render(&p);
    }
    QSaveFile file(path);
    // QSaveFile writes beside the target and puts the result in place only at commit(). If an
    // earlier step fails, the chain stops and a file already at that path is left as it was.
    const bool ok = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    if (!ok) {
        set_status(tr("⚠ 导出失败,无法写入 %1").arg(QDir::toNativeSeparators(path)), true);
        return false;
    }
    set_status(tr("✅ 已导出 %1").arg(QFileInfo(path).fileName()), false);
    return true;
}

// Passes on the whole history; neither the mode nor the hidden nations affect the data.
bool HistoryChartsPanel::export_csv_to(const QString& path) {
    const QByteArray bytes = HistoryCsv::samples(history_, factions_);
    QSaveFile file(path);
    // A short write counts as a failure, so a cut-off table is not committed.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok) {
        set_status(tr("⚠ 导出失败,无法写入 %1").arg(QDir::toNativeSeparators(path)), true);
        return false;
    }
    set_status(tr("✅ 已导出 %1").arg(QFileInfo(path).fileName()), false);
    return true;
}

void HistoryChartsPanel::place() {
    button_->move(width() - BUTTON_RIGHT - BUTTON_SIZE, BUTTON_TOP);
    backdrop_->setGeometry(rect());
    // Leaves 40 pixels on each side, between fixed limits: a width of 1000 gives 920, 1920 gives
    // 1080, and 500 still gives 480. In a window smaller than the minimum the panel stays centred
    // and reaches over the edges.
    const int w = std::max(480, std::min(width() - 80, 1080));
    const int h = std::max(360, std::min(height() - 80, 640));
    panel_->setFixedSize(w, h);
    panel_->move((width() - w) / 2, (height() - h) / 2);
    update_mask();
}

// Has to run after the button moves and after the backdrop is shown or hidden, since the mask
// depends on both.
void HistoryChartsPanel::update_mask() {
    GlassUI::mask_to_button(this, button_, backdrop_);
}

void HistoryChartsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Takes Esc when it arrives through the focus that open() set; other keys, and Esc while closed,
// go the normal way.
void HistoryChartsPanel::keyPressEvent(QKeyEvent* event) {
    if (open_ && event->key() == Qt::Key_Escape) {
        close_panel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Serves two filters: the one on the parent, for its size, and the one on the application while
// open, for Esc.
bool HistoryChartsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Does not return, so the parent still handles its own resize. While open the event can come
    // through both filters; the second call sets the same geometry and changes nothing.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (const QKeyEvent* key = open_ ? GlassUI::window_key(this, watched, event) : nullptr) {
        if (key->key() == Qt::Key_Escape) {
            // Claimed as an override so no shortcut fires, then taken as a press.
            event->accept();
            // The override and the repeats of a held key are swallowed without closing; only a
            // first press closes.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) close_panel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
