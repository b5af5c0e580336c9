#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "view/CacheBudget.h"
#include "view/DrawMark.h"
#include "world/CellFeedback.h"
#include "world/CellHandle.h"
#include "world/GridPos.h"

class Camera;
class Engine;
class FrameHandle;
class QPainter;
class TextSprites;
class TextureCache;

// What every cell shows, as the world announces it: its picture, population
// label, enchant label, vein overlay, and the short-lived effect images,
// floating texts and explosions. Effects age on game time, so they freeze
// with the world when it is paused.
//
// The lasting parts (picture, vein, population) are kept per square in a
// plain array for each dimension, so the announcement a cell makes on every
// tick is a store and a changed mark: nothing is hashed or allocated, and no
// text is made. The view draws the marked squares it can see and makes a
// label's text only when it draws that square. The short-lived parts are
// drawn fresh every frame on top.
class CellVisuals : public CellFeedback {
public:
    static constexpr const char* TNT_TEXTURE = "assets/factions/tnt.png";
    static constexpr const char* VEIN_TEXTURE = "assets/effects/sculk_vein.png";
    static constexpr double EXPLOSION_GROW = 0.35;
    static constexpr double EXPLOSION_FADE_AT = 0.15;
    static constexpr double EXPLOSION_FADE = 0.4;

    // Below this zoom a population's digits would be under four pixels high
    // and a square under twelve: the labels are left out, and a change of
    // population alone repaints nothing.
    static constexpr double LABEL_MIN_ZOOM = 0.35;

    // What a cell shows, read back for tests and tools.
    struct Visual {
        QImage image;  // null: no picture
        QString label;
        bool label_visible = false;
        bool enchant_visible = false;
        QString enchant_text;
        QColor enchant_color;
        bool vein = false;
    };

    struct Effect {
        enum Kind { Image, Explosion, Text } kind = Image;
        CellHandle cell;
        const Country* key = nullptr;
        int dim = 0;
        GridPos pos;
        QImage image;
        QString text;
        QColor color;
        double age = 0.0;
        double life = 1.0;
    };

    // Where an effect stands at its age, relative to its cell's centre in
    // world units, and how opaque it is.
    struct Pose {
        QRectF rect;
        double opacity = 1.0;
    };
    static Pose pose(const Effect& e);

    CellVisuals(Engine& engine, TextureCache& textures);
    ~CellVisuals() override;

    // --- CellFeedback ---
    void load_texture(const Country& cell, const QString& path) override;
    void update_label(const Country& cell, const QString& text, bool visible) override;
    void update_enchant_label(const Country& cell, bool visible, const QString& text, Rgb color) override;
    void spawn_effect(const Country& cell, const QString& texture_path, double life) override;
    void spawn_floating_text(const Country& cell, const QString& text, Rgb color, double life) override;
    void spawn_explosion(const Country& cell) override;
    void set_vein_overlay(const Country& cell, bool visible) override;
    void cell_gone(const Country& cell) override;

    void update_population_label(const Country& cell, long long population) override;

    // The cell square `pos` of `dim` was last announced for (not to be read
    // before the grid confirms it), or null.
    const Country* visual_of(int dim, GridPos pos) const {
        const Square* q = find_square(dim, pos);
        return q ? q->cell : nullptr;
    }
    // What the cell shows; nothing for a cell the view does not know.
    std::optional<Visual> visual(const Country* cell) const;
    const std::vector<Effect>& effects() const { return effects_; }
    // Squares of all dimensions that show a cell.
    std::size_t visual_count() const;

    // Whether the population labels are drawn (the view's zoom decides),
    // and the squares of the dimension the view's picture covers. A cell's
    // refresh of its population outside them touches nothing: the number is
    // read from the cell when its square comes into the picture. Until the
    // view first says what it covers, every square is watched.
    void set_labels_shown(bool shown) { labels_shown_ = shown; }
    bool labels_shown() const { return labels_shown_; }
    void watch(int dim, QRect squares) {
        watched_dim_ = dim;
        watched_ = squares;
    }
    // The population of the live cell on its square, as the picture that
    // now takes the square in must show it.
    void refresh_population(const Country& live);

    // Squares of a dimension whose lasting parts changed since the last
    // take_dirty or clear_dirty, each once.
    std::vector<GridPos> take_dirty(int dim);
    template <typename F>
    void for_each_dirty(int dim, F&& f) const {
        if (dim < 0 || dim >= 3) return;
        const Layer& l = layers_[static_cast<std::size_t>(dim)];
        for (std::uint32_t i : l.dirty) f(l.pos_of(i));
    }
    std::size_t dirty_count(int dim) const {
        return dim >= 0 && dim < 3 ? layers_[static_cast<std::size_t>(dim)].dirty.size() : 0;
    }
    // Forgets changes already covered by a full repaint.
    void clear_dirty();

    // Calls f(pos, cell) for every square of `dim` within the rectangle of
    // squares (inclusive) that shows a cell; `cell` is the one it was
    // announced for, not to be read before the grid confirms it.
    template <typename F>
    void for_each_shown(int dim, QRect squares, F&& f) const {
        if (dim < 0 || dim >= 3) return;
        const Layer& l = layers_[static_cast<std::size_t>(dim)];
        const QRect box = squares & QRect(l.x0, l.y0, l.w, l.h);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const Square* row = l.squares.data() + static_cast<std::size_t>(y - l.y0) * l.w;
            for (int x = box.left(); x <= box.right(); ++x) {
                // The caller reads each cell, and the cells lie all over
                // memory: those a few squares on are asked for now.
                if (x + kAhead <= box.right()) __builtin_prefetch(row[x + kAhead - l.x0].cell);
                const Square& q = row[x - l.x0];
                if (q.cell) f(GridPos(x, y), q.cell);
            }
        }
    }

    static constexpr int kAhead = 8;

    // The lasting parts of every square of `dim` within `squares` (inclusive)
    // that shows a cell `live(pos, cell)` confirms (it gives the live cell or
    // null), as paint_base draws one. Square (x, y) covers the device pixels
    // from xs[x - squares.left()] up to, not with, xs[x + 1 - squares.left()],
    // and likewise down from ys. Where the labels are drawn each square's
    // population is read from its live cell first. What no opaque tile
    // covers, runs of squares along a row, is handed to `under(rect)` first,
    // to lay what lies beneath.
    //
    // A rebuild of a large land zoomed out draws a quarter of a million
    // squares of a few pixels, so the edges are worked out once and the last
    // few tiles are kept at hand.
    template <typename Live, typename Under>
    void paint_bases(QImage& target, int dim, QRect squares, const std::vector<int>& xs, const std::vector<int>& ys,
                     TextSprites& texts, double zoom, Live&& live, Under&& under) {
        const Layer* l = dim >= 0 && dim < 3 ? &layers_[static_cast<std::size_t>(dim)] : nullptr;
        const QRect box = l ? squares & QRect(l->x0, l->y0, l->w, l->h) : QRect();
        const QRect bounds = target.rect();
        TileMemo memo;
        constexpr int none = std::numeric_limits<int>::min();
        for (int y = squares.top(); y <= squares.bottom(); ++y) {
            const int y0 = ys[static_cast<std::size_t>(y - squares.top())];
            const int y1 = ys[static_cast<std::size_t>(y + 1 - squares.top())];
            if (y1 <= y0 || y1 <= bounds.top() || y0 > bounds.bottom()) continue;
            const Square* row = box.isEmpty() || y < box.top() || y > box.bottom()
                                    ? nullptr
                                    : l->squares.data() + static_cast<std::size_t>(y - l->y0) * l->w;
            int run = none;
            pending_.clear();
            for (int x = squares.left(); x <= squares.right(); ++x) {
                const int x0 = xs[static_cast<std::size_t>(x - squares.left())];
                const int x1 = xs[static_cast<std::size_t>(x + 1 - squares.left())];
                if (x1 <= x0) continue;
                const QRect r(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
                const Square* q = row && x >= box.left() && x <= box.right() ? &row[x - l->x0] : nullptr;
                // The caller reads each cell, and the cells lie all over
                // memory: those a few squares on are asked for now.
                if (q && x + kAhead <= box.right()) __builtin_prefetch(row[x + kAhead - l->x0].cell);
                if (q && q->cell) {
                    if (const Country* c = live(GridPos(x, y), q->cell); c && r.intersects(bounds)) {
                        Square& shown = const_cast<Square&>(*q);
                        if (labels_shown_) refresh_population(shown, *c);
                        const Tile& t = tile_at_hand(shown, r.size(), texts, zoom, memo, target);
                        if (t.opaque && bounds.contains(r)) {
                            if (run != none) under(QRect(QPoint(run, y0), QPoint(x0 - 1, y1 - 1)));
                            run = none;
                            copy_rows(memo, r, t.image);
                            continue;
                        }
                        pending_.push_back({&shown, r});
                    }
                }
                if (run == none) run = x0;
            }
            if (run != none) under(QRect(QPoint(run, y0), QPoint(xs.back() - 1, y1 - 1)));
            for (const auto& [q, r] : pending_) paint_square(target, *q, r, texts, zoom, nullptr, memo);
        }
    }

    // Ages the effects by dt seconds and drops those that have run out.
    void step(double dt);

    // The lasting parts of the cell shown on square `pos` of `dim` into the
    // device rectangle of that square of a premultiplied ARGB32 picture.
    // Where the tile lets anything through, `under` (same size as target)
    // is copied back into the square first.
    void paint_base(QImage& target, int dim, GridPos pos, const QRect& device_rect, TextSprites& texts, double zoom,
                    const QImage* under = nullptr);
    // Effects, explosions, floating texts and enchant labels of the cells of
    // `dim`, in that order from bottom to top.
    void paint_overlays(QPainter& p, const Camera& camera, int dim, TextSprites& texts);

    // Where paint_overlays draws, in device pixels, with a number for what
    // each thing looks like there; two lists that differ tell the view what
    // to draw again. Appended to `out`.
    void overlay_marks(const Camera& camera, int dim, TextSprites& texts, std::vector<DrawMark>& out);

    // Makes room for the squares of `dim` at once (the land, when the view
    // learns it): a filling world's box then never grows past it.
    void cover(int dim, QRect squares);
    // The world is closing: what every square showed and every picture made
    // for it go at once.
    void let_go();
    // Drops every picture made for drawing (tiles, scaled pictures, badges).
    void clear_pictures() {
        clear_scaled();
        badges_.clear();
    }
    // Drops the pictures scaled for a zoom that is no longer in use.
    void clear_scaled() {
        scaled_.clear();
        tiles_.clear();
    }
    // The lasting parts of a square as one picture of `size`: the picture,
    // the vein at 0.85 and the label centred. `by_painter` draws it all
    // with QPainter, as the quick path must match.
    QImage tile_picture(const QImage& image, bool vein, const QString& label, QSize size, TextSprites& texts,
                        double zoom, bool by_painter = false);
    // The world's time now: pictures not drawn within the last
    // view_budget::KEEP_UNUSED seconds of it go.
    void age(double now);
    // Bytes the caches hold now, for tests and benchmarks.
    qsizetype cached_bytes() const { return scaled_.bytes() + tiles_.bytes() + badges_.bytes(); }

private:
    enum : std::uint8_t { LABEL = 1, VEIN = 2, ENCHANT = 4, DIRTY = 8, EFFECTS = 16 };
    // One square of a dimension: the cell it shows and its lasting parts.
    struct Square {
        const Country* cell = nullptr;
        long long population = 0;   // as last refreshed
        std::uint16_t texture = 0;  // 0: none, else an index into textures_
        std::uint8_t flags = 0;
    };
    // The squares of one dimension over a box that grows to take in every
    // square a cell was announced on.
    struct Layer {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<Square> squares;
        std::vector<std::uint32_t> dirty;
        GridPos pos_of(std::uint32_t i) const {
            return GridPos(x0 + static_cast<int>(i % static_cast<std::uint32_t>(w)),
                           y0 + static_cast<int>(i / static_cast<std::uint32_t>(w)));
        }
    };
    struct Enchant {
        CellHandle cell;
        int dim = 0;
        GridPos pos;
        QString text;
        QColor color;
    };
    struct Tile {
        QImage image;
        bool opaque = false;  // covers its whole square
    };
    // What a run of paint_square calls into one picture keeps at hand: the
    // picture's rows, and the tiles last found while no tile was made since.
    struct TileMemo {
        struct Slot {
            const Tile* tile = nullptr;
            int texture = -1;
            long long label = -2;
            bool vein = false;
            QSize size;
        };
        std::array<Slot, 4> kept;
        std::size_t next = 0;
        std::uint64_t made = 0;
        uchar* bits = nullptr;
        qsizetype stride = 0;
        QRect bounds;
    };
    void refresh_population(Square& q, const Country& live);
    // The square's tile for `size`, through those at hand.
    const Tile& tile_at_hand(const Square& q, QSize size, TextSprites& texts, double zoom, TileMemo& memo,
                             QImage& target);
    // An opaque tile's rows into the picture at hand, wholly inside it.
    static void copy_rows(const TileMemo& memo, const QRect& r, const QImage& tile);
    void paint_square(QImage& target, const Square& q, const QRect& r, TextSprites& texts, double zoom,
                      const QImage* under, TileMemo& memo);
    std::vector<std::pair<Square*, QRect>> pending_;  // a row's squares that blend over what lies beneath

    // The square a cell stands on, made room for; null outside the three
    // dimensions. `claim` makes the cell its owner.
    Square* square_of(const Country& cell);
    void grow(Layer& l, QRect want);
    const Square* find_square(int dim, GridPos pos) const;
    Square* claim(const Country& cell);
    void add_effect(const Country& cell, Effect e);
    void mark_dirty(int dim, const Square& q);
    std::uint16_t texture_id(const QString& path);
    const QImage& texture(const QString& path);
    const QImage& scaled(const QImage& img, int w, int h);
    const Tile& tile(const Square& q, QSize size, TextSprites& texts, double zoom);
    void compose(QPainter& p, const QImage& image, bool vein, const QString& label, const QRect& r, TextSprites& texts,
                 double zoom);
    // The enchant badge of a cell: a small picture in its square's top
    // corner, placed in device pixels. `picture` is null when nothing shows.
    struct Badge {
        QPoint at;
        const QImage* picture = nullptr;
    };
    Badge enchant_badge(const Enchant& e, const Camera& camera);
    static bool badges_can_show(const Camera& camera);
    const QImage& badge_picture(const QString& text, const QColor& color, int pixels);

    Engine& engine_;
    TextureCache& textures_;
    std::unique_ptr<FrameHandle> frame_;
    std::array<Layer, 3> layers_;
    bool labels_shown_ = true;
    int watched_dim_ = -1;
    QRect watched_;
    QHash<const Country*, Enchant> enchanted_;
    std::vector<Effect> effects_;
    QHash<QString, QImage> textures_premul_;
    QHash<QString, std::uint16_t> texture_ids_;
    std::vector<QImage> textures_by_id_{QImage()};
    struct ScaledKey {
        qint64 image = 0;
        int w = 0, h = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    friend size_t qHash(const ScaledKey& k, size_t seed) { return qHashMulti(seed, k.image, k.w, k.h); }
    ImageCache<ScaledKey> scaled_{view_budget::SCALED};
    struct TileKey {
        int texture = 0;
        long long label = -1;  // -1: none
        bool vein = false;
        int w = 0, h = 0;
        bool operator==(const TileKey&) const = default;
    };
    friend size_t qHash(const TileKey& k, size_t seed) {
        return qHashMulti(seed, k.texture, k.label, k.vein, k.w, k.h);
    }
    ByteCache<TileKey, Tile> tiles_{view_budget::TILES};
    std::uint64_t tiles_made_ = 0;
    struct BadgeKey {
        QString text;
        QRgb color = 0;
        int pixels = 0;
        bool operator==(const BadgeKey&) const = default;
    };
    friend size_t qHash(const BadgeKey& k, size_t seed) { return qHashMulti(seed, k.text, k.color, k.pixels); }
    ImageCache<BadgeKey> badges_{view_budget::BADGES};
    double since_prune_ = 0.0;
};
