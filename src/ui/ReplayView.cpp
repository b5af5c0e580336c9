/*
 * Plays the recorded history of the world in a panel over the paused game. Each real-time frame
 * calls advance, which moves time_ on and hands it to seek; seek clamps it, moves the timeline's
 * handle and lets show_moment find the recorded moment and redraw if the picture would differ.
 * open pauses the world and takes one reading of it (palette, land, range, marks) before anything
 * is drawn, and close_view gives back the pause, the key filter and the frame callback. Times here
 * are seconds on the recording's axis, while chronicle entries carry milliseconds, hence the
 * factors of 1000.
 */
#include "ui/ReplayView.h"
#include "ui/LiveText.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "ui/ChronicleText.h"
#include "ui/GlassUI.h"
#include "ui/ReplayTimeline.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "world/Chronicle.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

namespace {

constexpr int BUTTON_SIZE = 40;
// Left of the charts' button, which sits left of the event history's.
constexpr int BUTTON_RIGHT = 438;
constexpr int BUTTON_TOP = 15;
constexpr double STEP_GAME_SECONDS = 32.0;  // the arrow keys' step back or on

QColor white(double alpha) {
    return GlassUI::white(alpha);
}

// The dimmed backdrop under the panel: it takes every click and wheel turn,
// so nothing of the paused world beneath can be touched.
class ReplayBackdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The fill is 62 % opaque, so what lies behind the panel still shows through darkly.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgbF(0.02f, 0.02f, 0.03f, 0.62f));
    }
    // An ignored mouse event would travel on to the parent widget; accepting it, here and in the
    // three handlers below, ends it at the backdrop.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

}  // namespace

// The map: the picture of the moment, redrawn to its size when that changes.
class ReplayMap : public QWidget {
public:
    ReplayMap(ReplayView* view, QWidget* parent) : QWidget(parent), view_(view) {
        setObjectName("replay_map");
        setMinimumSize(240, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Without tracking, Qt reports moves only while a button is held, and the hover text would
        // not follow a free pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Drawn unscaled at the corner, so a widget pixel is a picture pixel and the pointer's
        // position can be used on the picture as it is. The picture is null until the first
        // opening and again after close_view.
        if (!view_->picture_.isNull()) p.drawImage(0, 0, view_->picture_);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        view_->point_at(e->position().toPoint());
    }
    // A negative x marks the pointer as away; redraw checks for it before it asks for the hover
    // text again.
    void leaveEvent(QEvent*) override { view_->point_at(QPoint(-1, -1)); }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Closed, there is no picture to keep up to date; the next opening draws one at the size
        // of that time.
        if (view_->open_) view_->show_moment(true);
        view_->place();
    }

private:
    // Borrowed, not owned. ReplayView names this class a friend, which is how it reaches the
    // picture and the private methods.
    ReplayView* view_;
};

// Builds every widget hidden behind the one button; nothing is read from the recording yet.
// painter_ is made from palette_, so palette_ must stay declared before it in the class.
ReplayView::ReplayView(Services& services, UiServices& ui, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui), cursor_(services.replay()), painter_(palette_) {
    setObjectName("ReplayView");
    button_ = new QPushButton(QStringLiteral("🎬"), this);
    button_->setObjectName("replay_button");
    button_->setFixedSize(BUTTON_SIZE, BUTTON_SIZE);
    // As with the other buttons of this view, a click leaves the keyboard focus where it was.
    button_->setFocusPolicy(Qt::NoFocus);
    QFont bf = button_->font();
    bf.setPixelSize(18);
    button_->setFont(bf);
    ui_.glass().style_button(button_, 12);
    connect(button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        open();
    });
    build_panel();
    LiveText::after(this, [this] {
        if (!open_) return;
        // The captions and the dimensions' names on the picture too.
        captions_.clear();
        // update_captions returns early when the lines equal captions_, so the list has to be
        // emptied first for the label to be set again.
        update_captions();
        // Called directly: show_moment(false) would find the same moment, size and layout and skip
        // the drawing.
        redraw();
    });
    if (parent) {
        setGeometry(parent->rect());
        // The filter lets the view follow its parent's size; a child widget is not resized along
        // with its parent by itself.
        parent->installEventFilter(this);
    }
    place();
}

ReplayView::~ReplayView() {
    // Destroyed while open, the view still hands back the pause it found, without the sound, the
    // animation or the closed signal of close_view.
    if (open_) services_.engine().set_paused(was_paused_);
}

void ReplayView::build_panel() {
    GlassUI& glass = ui_.glass();
    backdrop_ = new ReplayBackdrop(this);
    backdrop_->setObjectName("replay_backdrop");
    backdrop_->hide();

    // The panel is a child of the backdrop, so showing or hiding the backdrop does the same for
    // all that build_panel makes.
    panel_ = new QFrame(backdrop_);
    panel_->setObjectName("replay_panel");
    panel_->setAttribute(Qt::WA_NoMousePropagation);
    GlassUI::apply_panel(panel_, 0.93, 24);
    panel_->setContentsMargins(0, 0, 0, 0);
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(20, 16, 16, 14);
    col->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    QLabel* title = GlassUI::plain_label(QString(), 18, white(0.95), panel_);
    LiveText::keep(this, [title] { title->setText(tr("🎬 世界回放")); });
    title->setObjectName("replay_title");
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    header->addWidget(title);
    header->addSpacing(12);
    // The order must match the values of ReplayLayout: the index is cast to the layout on a click,
    // and layout_button casts the layout back to an index.
    const std::array<const char*, 4> layouts = {QT_TR_NOOP("🌍 主世界"), QT_TR_NOOP("🔥 地狱"), QT_TR_NOOP("🌌 末地"),
                                                QT_TR_NOOP("🗺 三界并排")};
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        auto* b = new QPushButton(panel_);
        LiveText::keep(this, [b, text = layouts[i]] { b->setText(tr(text)); });
        b->setObjectName(QStringLiteral("replay_layout_%1").arg(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(32);
        // A click toggles a checkable button by itself, so pressing the chosen layout again would
        // uncheck it. set_layout ends that by letting style_choices set the checks from layout_.
        connect(b, &QPushButton::clicked, this, [this, i] {
            ui_.sound().play_click();
            set_layout(ReplayLayout(i));
        });
        layout_buttons_[i] = b;
        header->addWidget(b);
    }
    header->addStretch(1);
    export_ = new QPushButton(panel_);
    LiveText::keep(this, [b = export_] { b->setText(tr("🎞 导出视频")); });
    export_->setObjectName("replay_export");
    export_->setFocusPolicy(Qt::NoFocus);
    export_->setFixedHeight(32);
    glass.style_button(export_, 10);
    connect(export_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        // Paused first, so the moment stands still while whoever listens deals with the request.
        pause();
        emit export_requested();
    });
    header->addWidget(export_);
    close_ = new QPushButton(QStringLiteral("×"), panel_);
    close_->setObjectName("replay_close");
    close_->setFixedSize(34, 34);
    close_->setFocusPolicy(Qt::NoFocus);
    QFont cf = close_->font();
    cf.setPixelSize(18);
    close_->setFont(cf);
    glass.style_button(close_, 17);
    // No click sound here, since close_view plays its own.
    connect(close_, &QPushButton::clicked, this, [this] { close_view(); });
    header->addWidget(close_);
    col->addLayout(header);

    map_ = new ReplayMap(this, panel_);
    // The stretch of 1 gives the map the height that header, controls and timeline leave over.
    col->addWidget(map_, 1);
    empty_label_ = GlassUI::plain_label(QString(), 14, white(0.6), map_);
    LiveText::keep(this, [l = empty_label_] { l->setText(tr("还没有录下的画面:让世界运行一会儿再来")); });
    empty_label_->setObjectName("replay_empty");
    empty_label_->setAlignment(Qt::AlignCenter);
    empty_label_->hide();
    caption_card_ = new QFrame(map_);
    caption_card_->setObjectName("replay_captions");
    caption_card_->setStyleSheet(
        QStringLiteral("QFrame#replay_captions { background: rgba(12,13,16,170);"
                       " border-radius: 12px; }"));
    // The card lies over the map; letting the mouse through keeps the hover text working beneath
    // it.
    caption_card_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption_col = new QVBoxLayout(caption_card_);
    caption_col->setContentsMargins(12, 8, 12, 8);
    caption_label_ = GlassUI::plain_label(QString(), 13, white(0.92), caption_card_);
    caption_label_->setObjectName("replay_caption_text");
    caption_label_->setWordWrap(true);
    caption_col->addWidget(caption_label_);
    caption_card_->hide();

    auto* controls = new QHBoxLayout;
    controls->setSpacing(6);
    play_ = new QPushButton(QStringLiteral("▶"), panel_);
    play_->setObjectName("replay_play");
    play_->setFixedSize(46, 34);
    play_->setFocusPolicy(Qt::NoFocus);
    QFont pf = play_->font();
    pf.setPixelSize(16);
    play_->setFont(pf);
    connect(play_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        playing_ ? pause() : play();
    });
    controls->addWidget(play_);
    controls->addSpacing(6);
    for (std::size_t i = 0; i < SPEEDS.size(); ++i) {
        auto* b = new QPushButton(QStringLiteral("%1×").arg(SPEEDS[i]), panel_);
        // Named by the speed itself, such as replay_speed_16, while the layout buttons are named
        // by their index.
        b->setObjectName(QStringLiteral("replay_speed_%1").arg(SPEEDS[i]));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(30);
        b->setMinimumWidth(44);
        connect(b, &QPushButton::clicked, this, [this, i] {
            ui_.sound().play_click();
            set_speed(SPEEDS[i]);
        });
        speed_buttons_[i] = b;
        controls->addWidget(b);
    }
    controls->addStretch(1);
    hover_label_ = GlassUI::plain_label(QString(), 13, white(0.7), panel_);
    hover_label_->setObjectName("replay_hover");
    controls->addWidget(hover_label_);
    controls->addSpacing(16);
    time_label_ = GlassUI::plain_label(QString(), 14, white(0.85), panel_);
    time_label_->setObjectName("replay_time");
    controls->addWidget(time_label_);
    col->addLayout(controls);

    timeline_ = new ReplayTimeline(panel_);
    col->addWidget(timeline_);
    // The playback rests while the handle is held, or each frame would pull it on from under the
    // hand. playing_ is cleared directly, not through pause, which leaves the play button's look
    // for drag_finished to settle.
    connect(timeline_, &ReplayTimeline::drag_started, this, [this] {
        resume_after_drag_ = playing_;
        playing_ = false;
    });
    connect(timeline_, &ReplayTimeline::scrubbed, this, [this](double t) { seek(t); });
    connect(timeline_, &ReplayTimeline::drag_finished, this, [this] {
        // A drag that ended on the last moment stays there: play would take that as a wish to
        // start over and jump to the beginning.
        if (resume_after_drag_ && time_ < end_) play();
        resume_after_drag_ = false;
        style_choices();
    });
    style_choices();
}

// Gives null for a number that is not in SPEEDS, such as 3.
QPushButton* ReplayView::speed_button(int speed) const {
    for (std::size_t i = 0; i < SPEEDS.size(); ++i)
        if (SPEEDS[i] == speed) return speed_buttons_[i];
    return nullptr;
}

// Sets the checks, the highlights and the play sign from layout_, speed_ and playing_. The buttons
// hold no state of their own that counts, so this has to run after a change to one of the three.
// The play button shows what a press would do: the pause sign while playing.
void ReplayView::style_choices() {
    GlassUI& glass = ui_.glass();
    for (std::size_t i = 0; i < layout_buttons_.size(); ++i) {
        const bool on = ReplayLayout(i) == layout_;
        layout_buttons_[i]->setChecked(on);
        glass.style_button(layout_buttons_[i], 10, on);
    }
    for (std::size_t i = 0; i < SPEEDS.size(); ++i) {
        const bool on = SPEEDS[i] == speed_;
        speed_buttons_[i]->setChecked(on);
        glass.style_button(speed_buttons_[i], 9, on);
    }
    play_->setText(playing_ ? QStringLiteral("⏸") : QStringLiteral("▶"));
    glass.style_button(play_, 10, true);
}

// Takes the reading that the replay works from while it is open. open calls it after pausing the
// world and before the first drawing, which needs the palette, the land and the range.
void ReplayView::read_world() {
    ReplayRecorder& replay = services_.replay();
    palette_ = ReplayPalette::of_world(services_.game(), services_.history(), services_.chronicle());
    painter_.set_palette(palette_);
    land_ = ReplayLand::capture(services_.grid());
    const std::span<const ReplayFrame> frames = replay.frames();
    start_ = frames.empty() ? 0.0 : frames.front().time;
    // An empty recording gives the range 0 to 0, which play treats as nothing to play. The max
    // keeps end_ from lying before start_, as the clamp in seek requires.
    end_ = frames.empty() ? 0.0 : std::max(frames.back().time, start_);
    timeline_->set_range(start_, end_);

    // The wars, peaces and eliminations, from the chronicle (which never
    // lets one of them go).
    const Chronicle& chronicle = services_.chronicle();
    std::vector<ReplayTimeline::Mark> marks;
    for (const WorldEvent& e : chronicle.entries()) {
        // War is tested first and peace is a change away from war, whatever the new relation is.
        // Changes between two other relations, and other kinds of entry, leave no mark.
        ReplayTimeline::MarkKind kind;
        if (e.kind == WorldEventKind::RelationChanged && e.relation == Relation::War)
            kind = ReplayTimeline::MarkKind::War;
        else if (e.kind == WorldEventKind::RelationChanged && e.old_relation == Relation::War)
            kind = ReplayTimeline::MarkKind::Peace;
        else if (e.kind == WorldEventKind::NationEliminated)
            kind = ReplayTimeline::MarkKind::Elimination;
        else
            continue;
        // The mark sits on the timeline's axis in seconds: an entry at 90500 ms goes to 90.5.
        marks.push_back({e.time_ms / 1000.0, kind,
                         chronicle_text::time_stamp(e.time_ms) + QStringLiteral("  ") +
                             chronicle_text::entry(e, chronicle, services_.game())});
    }
    timeline_->set_marks(std::move(marks));
}

// Opening an open replay does nothing; a second run would note the replay's own pause as the one
// to give back.
void ReplayView::open() {
    if (open_) return;
    Engine& engine = services_.engine();
    // Noted before the world is paused on the next line, or the old state would be lost.
    was_paused_ = engine.paused();
    engine.set_paused(true);
    open_ = true;
    ui_.sound().play_open();
    read_world();
    cursor_.reset();
    drawn_time_ = -1.0;
    // The export's button, once the export listens.
    export_->setVisible(isSignalConnected(QMetaMethod::fromSignal(&ReplayView::export_requested)));

    // Without a parent the view keeps the geometry it has.
    setGeometry(parentWidget() ? parentWidget()->rect() : geometry());
    backdrop_->show();
    backdrop_->raise();
    raise();
    place();
    update_mask();
    setFocus(Qt::OtherFocusReason);
    // In front of the pause menu's filter: the cancel key is ours while we show.
    qApp->installEventFilter(this);
    // Runs on the real clock, because the engine has just been paused. The handle is kept in
    // frame_ until close_view lets it go.
    frame_ = engine.on_frame(Clock::Real, [this](double dt) { advance(dt); });
    // Set directly rather than by seek, because the first picture must be forced: the cursor and
    // the picture start afresh.
    time_ = start_;
    timeline_->set_time(start_);
    show_moment(true);
    update_time_label();
    update_captions();
    playing_ = false;
    // With one recorded moment, or none, start and end are equal and the replay stays stopped.
    // style_choices below covers that case, as play is what restyles the buttons otherwise.
    if (end_ > start_) play();
    style_choices();
    ui_.glass().animate_in(panel_, 0.26);
    emit opened();
}

// open_ is cleared first, so that advance, play and the resize of the map do nothing more while
// the panel fades.
void ReplayView::close_view() {
    if (!open_) return;
    open_ = false;
    playing_ = false;
    frame_.reset();
    qApp->removeEventFilter(this);
    // A world that was already paused at the opening stays paused; one that ran goes on.
    services_.engine().set_paused(was_paused_);
    ui_.sound().play_close();
    // What the replay held is let go: on a large land it is megabytes.
    cursor_.reset();
    picture_ = QImage();
    land_ = ReplayLand();
    // The cursor was just reset, so point_at must not look for owners in its raster.
    has_moment_ = false;
    ui_.glass().animate_out(panel_, 0.16, [this] {
        // The replay may have been opened again within the 0.16 seconds of the fade; the old fade
        // must not hide the new showing.
        if (open_) return;
        backdrop_->hide();
        update_mask();
    });
    // Off screen the animation never ends: hide at once.
    if (!isVisible()) {
        backdrop_->hide();
        update_mask();
    }
    emit closed();
}

// Works while closed too: the choice is kept and takes effect at the next opening.
void ReplayView::set_layout(ReplayLayout layout) {
    layout_ = layout;
    style_choices();
    if (open_) show_moment(true);
}

void ReplayView::play() {
    if (!open_) return;
    // At the end, playing starts over.
    if (time_ >= end_) seek(start_);
    // Stays false for a recording without length, so that advance has nothing to do.
    playing_ = end_ > start_;
    style_choices();
}

void ReplayView::pause() {
    playing_ = false;
    style_choices();
}

bool ReplayView::set_speed(int speed) {
    // Refusing other values keeps one speed button lit, as style_choices compares speed_ with
    // SPEEDS.
    if (std::find(SPEEDS.begin(), SPEEDS.end(), speed) == SPEEDS.end()) return false;
    speed_ = speed;
    style_choices();
    // The captions' window grows with the speed, so the lines can change although the time stands
    // still.
    update_captions();
    return true;
}

void ReplayView::seek(double time) {
    // A NaN would pass the clamp, as it compares false with both ends, and then stay in time_.
    if (!std::isfinite(time)) return;
    time_ = std::clamp(time, start_, end_);
    timeline_->set_time(time_);
    // Closed, the time and the handle are still moved, but nothing is drawn.
    if (!open_) return;
    show_moment(false);
    update_time_label();
    update_captions();
}

// At 16× a frame of 0.05 real seconds moves the replay on by 0.8 seconds. A step past the end is
// cut to the end and stops the playback, so the last moment is shown exactly.
void ReplayView::advance(double real_seconds) {
    if (!open_ || !playing_ || real_seconds <= 0.0) return;
    double t = time_ + real_seconds * speed_;
    if (t >= end_) {
        t = end_;
        playing_ = false;
        style_choices();
    }
    seek(t);
}

// The cursor answers with the time of the recorded moment it shows, which can stay the same over
// many values of time_. The picture is then kept, unless the map's size or the layout differs from
// the last drawing or the caller forces it.
void ReplayView::show_moment(bool force) {
    has_moment_ = cursor_.seek(time_);
    const double shown = has_moment_ ? cursor_.time() : -1.0;
    if (force || shown != drawn_time_ || map_->size() != drawn_size_ || layout_ != drawn_layout_) redraw();
}

void ReplayView::redraw() {
    const QSize size = map_->size();
    // The image is used again from moment to moment and made anew when the map's size has changed.
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (has_moment_ && !size.isEmpty()) {
        ReplayPaintOptions o;
        o.layout = layout_;
        o.land = &land_;
        // A fully transparent background lets the panel show around the maps.
        o.background = 0x00000000;
        painter_.paint(cursor_.raster(), picture_, o);
    } else if (!picture_.isNull()) {
        // With no moment to paint, the image must be cleared, for it holds either the last picture
        // or, when new, undefined pixels.
        picture_.fill(Qt::transparent);
    }
    drawn_time_ = has_moment_ ? cursor_.time() : -1.0;
    drawn_size_ = size;
    drawn_layout_ = layout_;
    empty_label_->setVisible(!has_moment_);
    map_->update();
    // The maps' rectangles depend on the moment and the layout, and the caption card is placed by
    // them.
    place();
    // The pointer may rest while the land under it changes hands, so the hover text is worked out
    // again.
    if (pointer_.x() >= 0) point_at(pointer_);
}

// Remembers the point for redraw, then turns it into a square of one dimension. Off the maps, or
// with nothing recorded, the text is cleared.
void ReplayView::point_at(QPoint at) {
    pointer_ = at;
    int dim = 0;
    QPoint sq;
    if (!has_moment_ || !ReplayPainter::square_at(cursor_.raster(), picture_.size(), layout_, at, dim, sq)) {
        hover_label_->clear();
        return;
    }
    // A negative owner means that nobody holds the square. A nation without a name is shown by its
    // number; an unheld square is told apart as free land or void by land_, which is the land as
    // read at the opening, not at the moment shown.
    const int owner = cursor_.raster().owner(dim, sq.x(), sq.y());
    const QString named = owner >= 0 ? palette_.name(owner) : QString();
    const QString who = owner >= 0                           ? (named.isEmpty() ? tr("国家 %1").arg(owner) : named)
                        : land_.is_land(dim, sq.x(), sq.y()) ? tr("无主之地")
                                                             : tr("虚空");
    hover_label_->setText(QStringLiteral("📍 (%1, %2) %3").arg(sq.x()).arg(sq.y()).arg(who));
}

void ReplayView::update_time_label() {
    time_label_->setText(chronicle_text::time_stamp(time_ * 1000.0) + QStringLiteral(" / ") +
                         chronicle_text::time_stamp(end_ * 1000.0));
}

QStringList ReplayView::captions() const {
    return captions_;
}

void ReplayView::update_captions() {
    // What happened in the last moments of playback: the lasting news first
    // (a war, a peace, a fall), then the fighting, in time order.
    const Chronicle& chronicle = services_.chronicle();
    const std::vector<WorldEvent>& entries = chronicle.entries();
    // At 16× the window is 16 × 2.5 = 40 game seconds; at 1× it would be 2.5, so the minimum of 16
    // holds.
    const double window = std::max(CAPTION_MIN_GAME_SECONDS, speed_ * CAPTION_REAL_SECONDS);
    const double to_ms = time_ * 1000.0, from_ms = (time_ - window) * 1000.0;
    // The binary search relies on the entries being in time order. It finds the first entry after
    // the moment, so one at exactly that time still counts.
    auto end = std::upper_bound(entries.begin(), entries.end(), to_ms,
                                [](double t, const WorldEvent& e) { return t < e.time_ms; });
    std::vector<const WorldEvent*> lasting, other;
    // Walks back from the newest entry, so both lists run from new to old and the newest are the
    // ones kept.
    for (auto it = end; it != entries.begin();) {
        --it;
        if (it->time_ms <= from_ms) break;
        // Four lasting entries fill every place, and older ones could not show any more.
        if (lasting.size() >= std::size_t(MAX_CAPTIONS)) break;
        (Chronicle::is_lasting(it->kind) ? lasting : other).push_back(&*it);
    }
    std::vector<const WorldEvent*> shown = lasting;
    // The fights take the places left: two lasting entries and five fights give both lasting ones
    // and the two newest fights.
    for (const WorldEvent* e : other) {
        if (shown.size() >= std::size_t(MAX_CAPTIONS)) break;
        shown.push_back(e);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const WorldEvent* a, const WorldEvent* b) { return a->time_ms < b->time_ms; });
    QStringList lines;
    for (const WorldEvent* e : shown) {
        const QString text = chronicle_text::entry(*e, chronicle, services_.game());
        if (!text.isEmpty()) lines << chronicle_text::time_stamp(e->time_ms) + QStringLiteral("  ") + text;
    }
    // Runs with every seek, so unchanged lines end here without setting the text or laying out the
    // card again.
    if (lines == captions_) return;
    captions_ = lines;
    caption_label_->setText(lines.join(QLatin1Char('\n')));
    caption_card_->setVisible(!lines.isEmpty() && open_);
    // The card's height follows from its text, so it is placed again.
    place();
}

void ReplayView::place() {
    button_->move(width() - BUTTON_RIGHT - BUTTON_SIZE, BUTTON_TOP);
    backdrop_->setGeometry(rect());
    // The panel leaves 32 pixels on each side, is kept from going below 560 by 400, and is never
    // larger than the view: a width of 1280 gives 1216, 600 gives 560, and 500 gives 500.
    const int w = std::max(560, width() - 64);
    const int h = std::max(400, height() - 64);
    panel_->setFixedSize(std::min(w, std::max(0, width())), std::min(h, std::max(0, height())));
    panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
    if (map_) {
        empty_label_->setGeometry(map_->rect());
        // In the room left of the maps where there is enough of it, else
        // over the maps' lower left corner.
        int left = map_->width();
        int bottom = map_->height() - 12;
        if (has_moment_) {
            // Finds the left edge of the leftmost map. Dimensions that the layout does not show
            // give an empty rectangle and are passed over. For a single map its lower edge is
            // noted too, so the card can end level with it.
            for (int d = 0; d < GridManager::DIM_COUNT; ++d) {
                const QRect r = ReplayPainter::map_rect(cursor_.raster(), map_->size(), layout_, d);
                if (r.isEmpty()) continue;
                left = std::min(left, r.left());
                if (layout_ != ReplayLayout::AllThree) bottom = r.bottom();
            }
        }
        // Beside the maps the card keeps 12 pixels on both sides and needs 240 of its own. With
        // the maps starting at 300 it gets 276; starting at 200 it would get 176, so it goes over
        // the map instead.
        const bool beside = left - 24 >= 240;
        const int cw = beside ? std::min(left - 24, 560) : std::min(map_->width() - 24, 560);
        caption_card_->setFixedWidth(std::max(120, cw));
        // A wrapped label tells its height only for a width.
        const int text_h =
            std::max(caption_label_->heightForWidth(caption_card_->width() - 24), caption_label_->sizeHint().height());
        // The 16 are the layout's margins of 8 above and below the text, as the 24 above are its
        // 12 left and right.
        caption_card_->setFixedHeight(text_h + 16);
        // QRect::bottom is the last row inside, hence the + 1: with the bottom at 499 and a card
        // 80 high, y is 420 and the card ends on row 499.
        const int y = beside ? bottom - caption_card_->height() + 1 : map_->height() - caption_card_->height() - 12;
        caption_card_->move(12, std::max(0, y));
    }
    update_mask();
}

// Worked out from the button and the backdrop, so it has to run again when either moves, shows or
// hides.
void ReplayView::update_mask() {
    GlassUI::mask_to_button(this, button_, backdrop_);
}

void ReplayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Serves two filters: the one on the parent, there from the start, follows its size; the one on
// the application, there while the replay is open, takes the keys.
bool ReplayView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // Not consumed, since the parent still has to handle its own resize.
        return false;
    }
    const QKeyEvent* key = open_ ? GlassUI::window_key(this, watched, event) : nullptr;
    if (!key) return false;
    const int k = key->key();
    // Combinations with Ctrl, Alt or Meta belong to others and pass by.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (k != Qt::Key_Escape && k != Qt::Key_Space && k != Qt::Key_Left && k != Qt::Key_Right) return false;
    // A panel opened over the replay as a child of it (the export dialog)
    // has the keys while it shows: its typing goes on as usual, and the
    // cancel key straight to it, past the pause menu.
    for (QObject* o : children()) {
        auto* over = qobject_cast<QWidget*>(o);
        if (!over || over == backdrop_ || over == button_ || !over->isVisible()) continue;
        if (k != Qt::Key_Escape) return false;
        event->accept();
        // event is protected in QWidget but public in QObject, so the call goes through the base;
        // being virtual, it still reaches the widget's own handling.
        if (event->type() == QEvent::KeyPress) static_cast<QObject*>(over)->event(event);
        return true;
    }
    // Claimed before any shortcut or the pause menu sees it.
    event->accept();
    // Other events for these keys are claimed as well but do nothing, so one press acts once.
    if (event->type() != QEvent::KeyPress) return true;
    if (k == Qt::Key_Escape) {
        if (!key->isAutoRepeat()) close_view();
    } else if (k == Qt::Key_Space) {
        // A held key repeats; without this check it would flicker between play and pause. The
        // arrows do repeat, which lets them run through the recording.
        if (!key->isAutoRepeat()) playing_ ? pause() : play();
    } else {
        // The step grows with the speed above 16×: up to 16× it is 32 seconds, at 64× it is 4 × 32
        // = 128, and at 256× it is 512. seek clamps what goes past the ends.
        seek(time_ + (k == Qt::Key_Left ? -1.0 : 1.0) * STEP_GAME_SECONDS * std::max(1, speed_ / 16));
    }
    return true;
}
