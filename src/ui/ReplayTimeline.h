#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

// The replay's timeline: the span of the recording as a track, the part
// played filled in, a handle at the moment shown, and the wars, peaces and
// eliminations as ticks above the track. Pressing or dragging anywhere on
// it asks for that moment; hovering a tick names what happened.
class ReplayTimeline : public QWidget {
    Q_OBJECT
public:
    enum class MarkKind : std::uint8_t { War, Peace, Elimination };
    struct Mark {
        double time = 0.0;
        MarkKind kind = MarkKind::War;
        QString text;
    };
    static constexpr int HEIGHT = 40;
    static constexpr int SIDE = 10;  // room left and right for the handle

    explicit ReplayTimeline(QWidget* parent = nullptr);

    void set_range(double start, double end);
    double start() const { return start_; }
    double end() const { return end_; }
    // Moves the handle; says nothing back.
    void set_time(double time);
    double time() const { return time_; }
    // In time order or not; kept as given.
    void set_marks(std::vector<Mark> marks);
    const std::vector<Mark>& marks() const { return marks_; }

    // Between widget x and the recording's time.
    double time_at(double x) const;
    double x_of(double time) const;
    // The mark drawn nearest `x`, within a few pixels; null for none.
    const Mark* mark_near(double x) const;
    bool dragging() const { return dragging_; }

    QSize sizeHint() const override { return QSize(400, HEIGHT); }

signals:
    // The player pressed or dragged to a moment.
    void scrubbed(double time);
    void drag_started();
    void drag_finished();

protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void bin_marks();
    QRectF track() const;

    double start_ = 0.0;
    double end_ = 0.0;
    double time_ = 0.0;
    std::vector<Mark> marks_;
    // Per pixel column of the track: which kinds of mark fall there (a bit
    // each) and one mark of it, so thousands of marks draw as one pass.
    std::vector<std::uint8_t> bins_;
    std::vector<int> bin_mark_;
    bool dragging_ = false;
};
