#include "ui/ReplayTimeline.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "ui/GlassUI.h"

namespace {

constexpr int TRACK_Y = 24;
constexpr int TRACK_H = 6;
constexpr int TICK_TOP = 6;
constexpr double NEAR_PX = 4.0;

QColor colour_of(ReplayTimeline::MarkKind k) {
    switch (k) {
        case ReplayTimeline::MarkKind::War:
            return QColor(0xff, 0x5a, 0x4f);
        case ReplayTimeline::MarkKind::Peace:
            return QColor(0x4c, 0xd0, 0x7d);
        case ReplayTimeline::MarkKind::Elimination:
            return QColor(0xf2, 0xf2, 0xf2);
    }
    return Qt::white;
}

}  // namespace

ReplayTimeline::ReplayTimeline(QWidget* parent) : QWidget(parent) {
    setObjectName("replay_timeline");
    setMinimumHeight(HEIGHT);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void ReplayTimeline::set_range(double start, double end) {
    if (start == start_ && end == end_) return;
    start_ = start;
    end_ = std::max(start, end);
    time_ = std::clamp(time_, start_, end_);
    bin_marks();
    update();
}

void ReplayTimeline::set_time(double time) {
    time = std::clamp(time, start_, end_);
    if (time == time_) return;
    time_ = time;
    update();
}

void ReplayTimeline::set_marks(std::vector<Mark> marks) {
    marks_ = std::move(marks);
    bin_marks();
    update();
}

QRectF ReplayTimeline::track() const {
    return QRectF(SIDE, TRACK_Y, std::max(1, width() - 2 * SIDE), TRACK_H);
}

double ReplayTimeline::time_at(double x) const {
    const QRectF t = track();
    const double f = std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
    return start_ + f * (end_ - start_);
}

double ReplayTimeline::x_of(double time) const {
    const QRectF t = track();
    const double span = end_ - start_;
    const double f = span > 0.0 ? std::clamp((time - start_) / span, 0.0, 1.0) : 0.0;
    return t.left() + f * t.width();
}

void ReplayTimeline::bin_marks() {
    const int columns = std::max(1, int(track().width()) + 1);
    bins_.assign(std::size_t(columns), 0);
    bin_mark_.assign(std::size_t(columns), -1);
    const double left = track().left();
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const Mark& m = marks_[i];
        if (m.time < start_ || m.time > end_) continue;
        const int c = std::clamp(int(std::lround(x_of(m.time) - left)), 0, columns - 1);
        const std::uint8_t bit = std::uint8_t(1u << unsigned(m.kind));
        // An elimination outranks a peace, a peace a war, for the tick's tooltip.
        const int held = bin_mark_[std::size_t(c)];
        if (held < 0 || int(marks_[std::size_t(held)].kind) <= int(m.kind)) bin_mark_[std::size_t(c)] = int(i);
        bins_[std::size_t(c)] |= bit;
    }
}

const ReplayTimeline::Mark* ReplayTimeline::mark_near(double x) const {
    const int left = int(track().left());
    const int c = int(std::lround(x)) - left;
    for (int d = 0; d <= int(NEAR_PX); ++d)
        for (int s : {c - d, c + d})
            if (s >= 0 && s < int(bin_mark_.size()) && bin_mark_[std::size_t(s)] >= 0)
                return &marks_[std::size_t(bin_mark_[std::size_t(s)])];
    return nullptr;
}

bool ReplayTimeline::event(QEvent* e) {
    // Resting over a tick names it; elsewhere the timeline's own tip shows.
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (const Mark* m = mark_near(help->pos().x()); m && !m->text.isEmpty()) {
            QToolTip::showText(help->globalPos(), m->text, this);
            return true;
        }
    }
    return QWidget::event(e);
}

void ReplayTimeline::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    bin_marks();
}

void ReplayTimeline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF t = track();
    QPainterPath rail;
    rail.addRoundedRect(t, TRACK_H / 2.0, TRACK_H / 2.0);
    p.fillPath(rail, GlassUI::white(0.14));
    const double hx = x_of(time_);
    QPainterPath played;
    played.addRoundedRect(QRectF(t.left(), t.top(), std::max(0.0, hx - t.left()), t.height()), TRACK_H / 2.0,
                          TRACK_H / 2.0);
    QColor accent = GlassUI::ACCENT;
    accent.setAlphaF(0.9f);
    p.fillPath(played, accent);

    // The ticks: a war's from the top, a peace's shorter, an elimination's a dot above both.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t c = 0; c < bins_.size(); ++c) {
        const std::uint8_t b = bins_[c];
        if (!b) continue;
        const int x = int(t.left()) + int(c);
        if (b & (1u << unsigned(MarkKind::War)))
            p.fillRect(QRect(x, TICK_TOP + 4, 1, TRACK_Y - TICK_TOP - 6), colour_of(MarkKind::War));
        if (b & (1u << unsigned(MarkKind::Peace)))
            p.fillRect(QRect(x, TICK_TOP + 9, 1, TRACK_Y - TICK_TOP - 11), colour_of(MarkKind::Peace));
        if (b & (1u << unsigned(MarkKind::Elimination)))
            p.fillRect(QRect(x - 1, TICK_TOP, 3, 3), colour_of(MarkKind::Elimination));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.0));
    p.setBrush(QColor(255, 255, 255, 245));
    p.drawEllipse(QPointF(hx, t.center().y()), 7.0, 7.0);
}

void ReplayTimeline::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    e->accept();
    dragging_ = true;
    emit drag_started();
    const double t = time_at(e->position().x());
    set_time(t);
    emit scrubbed(t);
}

void ReplayTimeline::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    if (dragging_) {
        const double t = time_at(e->position().x());
        set_time(t);
        emit scrubbed(t);
        return;
    }
    const Mark* m = mark_near(e->position().x());
    if (m && !m->text.isEmpty())
        QToolTip::showText(e->globalPosition().toPoint(), m->text, this);
    else
        QToolTip::hideText();
}

void ReplayTimeline::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(e);
    e->accept();
    dragging_ = false;
    emit drag_finished();
}
