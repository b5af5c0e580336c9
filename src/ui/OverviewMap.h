#pragma once

#include <QFrame>
#include <QImage>
#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Engine;
class FactionData;
class GameManager;
class GridManager;
class QPushButton;
class TextureCache;
class Timer;

// The three dimensions side by side, each square one pixel or more and
// coloured by the nation holding it, with the view's rectangle on the
// dimension in view. A click asks to look at that square, in that dimension.
//
// The pictures are kept up to date by a walk of the squares on a timer of
// its own, a fixed number of squares per beat, so the cost is the same at any
// frame rate and spread evenly however large the world is. Compact, each
// dimension is at most COMPACT_SIDE pixels; expanded, the three fill the room
// they are given, a whole number of pixels per square where they fit.
class OverviewMap : public QFrame {
    Q_OBJECT
public:
    static constexpr int COMPACT_SIDE = 104;
    static constexpr double BEAT = 0.1;  // real seconds between two walks
    static constexpr int SQUARES_PER_BEAT = 1 << 17;

    OverviewMap(GridManager& grid, GameManager& game, const FactionData& factions, TextureCache& textures,
                Engine& engine, QWidget* parent = nullptr);
    ~OverviewMap() override;

    // What the view shows: its dimension and its world rectangle, asked for
    // at each beat.
    void set_view_source(std::function<QRectF()> view_rect) { view_rect_ = std::move(view_rect); }
    // The room the expanded map may fill (the window less its margins).
    void set_room(QSize room);
    bool expanded() const { return expanded_; }
    void set_expanded(bool on);

    // Walks every square now (tests; a new world).
    void refresh_all();
    // One beat's walk.
    void refresh_step();
    // The view's rectangle as the map shows it.
    QRectF shown_view() const { return shown_view_; }
    const QImage& picture(int dim) const { return pictures_[static_cast<std::size_t>(dim)]; }
    // Where each dimension's picture is drawn, in widget pixels.
    QRect map_rect(int dim) const;
    // The square and dimension under a widget point; false off the maps.
    bool square_at(QPoint at, int& dim, QPoint& square) const;

    QSize sizeHint() const override;

signals:
    // The player clicked a square of a dimension.
    void look_at(int dim, QPointF world);
    // Its size changed (expanded, folded, a new world): place it again.
    void size_changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void relayout();
    void fit_pictures();
    QRgb colour_of_nation(int nation);
    double scale() const;

    GridManager& grid_;
    GameManager& game_;
    const FactionData& factions_;
    TextureCache& textures_;
    std::unique_ptr<Timer> beat_;
    std::function<QRectF()> view_rect_;
    QRectF shown_view_;
    int shown_dim_ = -1;
    std::array<QImage, 3> pictures_;
    QRect box_;  // the land's squares, the same for the three dimensions
    std::array<QRgb, 64> faction_colours_{};
    std::vector<QRgb> nation_colours_;
    // Where the walk goes on at the next beat.
    int walk_dim_ = 0;
    int walk_row_ = 0;
    bool changed_ = false;
    bool expanded_ = false;
    QSize room_{1200, 640};
    QPushButton* toggle_ = nullptr;
};
