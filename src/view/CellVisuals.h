#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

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
// floating texts and explosions. Everything is keyed by the cell and goes
// with it when it dies; effects age on game time, so they freeze with the
// world when it is paused.
//
// The lasting parts (picture, vein, population) change rarely for any one
// cell, so the view keeps them in a cached picture and repaints only the
// squares reported here as changed. The short-lived parts are drawn fresh
// every frame on top.
class CellVisuals : public CellFeedback {
public:
    static constexpr const char* TNT_TEXTURE = "assets/factions/tnt.png";
    static constexpr const char* VEIN_TEXTURE = "assets/effects/sculk_vein.png";
    static constexpr double EXPLOSION_GROW = 0.35;
    static constexpr double EXPLOSION_FADE_AT = 0.15;
    static constexpr double EXPLOSION_FADE = 0.4;

    struct Visual {
        CellHandle cell;
        int dim = 0;
        GridPos pos;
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

    const Visual* visual(const Country* cell) const;
    const std::vector<Effect>& effects() const { return effects_; }
    std::size_t visual_count() const { return visuals_.size(); }

    // Squares of a dimension whose lasting parts changed since the last call.
    std::vector<GridPos> take_dirty(int dim);
    // The same without taking them.
    const std::unordered_set<GridPos, GridPosHash>& dirty_squares(int dim) const;
    // Forgets changes already covered by a full repaint.
    void clear_dirty();

    // Ages the effects by dt seconds and drops those that have run out.
    void step(double dt);

    // The lasting parts of one cell into the device rectangle of its square
    // of a premultiplied ARGB32 picture.
    // Where the tile lets anything through, `under` (same size as target)
    // is copied back into the square first.
    void paint_base(QImage& target, const Visual& v, const QRect& device_rect, TextSprites& texts, double zoom,
                    const QImage* under = nullptr);
    // Effects, explosions, floating texts and enchant labels of the cells of
    // `dim`, in that order from bottom to top.
    void paint_overlays(QPainter& p, const Camera& camera, int dim, TextSprites& texts);

    // Where paint_overlays draws, in device pixels, with a number for what
    // each thing looks like there; two lists that differ tell the view what
    // to draw again. Appended to `out`.
    void overlay_marks(const Camera& camera, int dim, TextSprites& texts, std::vector<DrawMark>& out);

    // Drops the pictures scaled for a zoom that is no longer in use.
    void clear_scaled() {
        scaled_.clear();
        tiles_.clear();
    }

private:
    Visual& visual_for(const Country& cell);
    void mark_dirty(const Visual& v);
    const QImage& texture(const QString& path);
    const QImage& scaled(const QImage& img, int w, int h);
    void compose(QPainter& p, const Visual& v, const QRect& r, TextSprites& texts, double zoom);
    // The enchant badge of a cell: a small picture in its square's top
    // corner, placed in device pixels. `picture` is null when nothing shows.
    struct Badge {
        QPoint at;
        const QImage* picture = nullptr;
    };
    Badge enchant_badge(const Visual& v, const Camera& camera);
    const QImage& badge_picture(const QString& text, const QColor& color, int pixels);

    Engine& engine_;
    TextureCache& textures_;
    std::unique_ptr<FrameHandle> frame_;
    QHash<const Country*, Visual> visuals_;
    QSet<const Country*> enchanted_;
    std::vector<Effect> effects_;
    std::array<std::unordered_set<GridPos, GridPosHash>, 3> dirty_;
    QHash<QString, QImage> textures_premul_;
    struct ScaledKey {
        qint64 image = 0;
        int w = 0, h = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    friend size_t qHash(const ScaledKey& k, size_t seed) { return qHashMulti(seed, k.image, k.w, k.h); }
    QHash<ScaledKey, QImage> scaled_;
    struct TileKey {
        qint64 image = 0;
        QString label;
        bool vein = false;
        int w = 0, h = 0;
        bool operator==(const TileKey&) const = default;
    };
    friend size_t qHash(const TileKey& k, size_t seed) { return qHashMulti(seed, k.image, k.label, k.vein, k.w, k.h); }
    struct Tile {
        QImage image;
        bool opaque = false;  // covers its whole square
    };
    QHash<TileKey, Tile> tiles_;
    struct BadgeKey {
        QString text;
        QRgb color = 0;
        int pixels = 0;
        bool operator==(const BadgeKey&) const = default;
    };
    friend size_t qHash(const BadgeKey& k, size_t seed) { return qHashMulti(seed, k.text, k.color, k.pixels); }
    QHash<BadgeKey, QImage> badges_;
    double since_prune_ = 0.0;
};
