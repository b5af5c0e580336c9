#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/Faction.h"

class Chronicle;
class GameManager;
class GridManager;
class HistoryRecorder;
struct ReplayRaster;

// Which squares of the three dimensions are land, over a box: what tells
// empty land from the void in a replay, whose moments hold owners only. The
// world screen takes it from the land as it stands; land a brush made or
// removed since an old moment then shows as it is now.
struct ReplayLand {
    int min_x = 0;
    int min_y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> land;  // the overworld's rows, then the nether's, then the end's

    bool is_land(int dim, int x, int y) const;
    static ReplayLand capture(const GridManager& grid);
};

// How each nation of a replay looks: its faction's colour (the second and
// later nations of one faction lighter or darker, as in the charts) and its
// name. Nations are added in id order so the shades are the same on every
// screen and in every export.
class ReplayPalette {
public:
    void add(int nation, Faction faction, const QString& name);
    // Every nation the world, its history or its chronicle knows of: the
    // fallen ones keep their faction and name.
    static ReplayPalette of_world(const GameManager& game, const HistoryRecorder& history, const Chronicle& chronicle);

    // Opaque; a grey for a nation never added.
    QRgb colour(int nation) const;
    QString name(int nation) const;
    // By nation id: the colours, 0 where none was added.
    const std::vector<QRgb>& colours() const { return colours_; }

private:
    std::vector<QRgb> colours_;
    std::vector<QString> names_;
    std::vector<int> per_faction_ = std::vector<int>(FACTION_COUNT + 1, 0);
};

// The three views of a replay: one dimension, or all three side by side.
enum class ReplayLayout { Overworld, Nether, End, AllThree };

struct ReplayPaintOptions {
    ReplayLayout layout = ReplayLayout::Overworld;
    // The nations' names at the centre of their land, where their land is
    // large enough on the picture to carry them.
    bool names = true;
    // The dimensions' names under the maps (all three side by side only).
    bool dimension_captions = true;
    // Empty land told from the void; without it, every square of the
    // raster's box reads as land.
    const ReplayLand* land = nullptr;
    QRgb background = 0xff101114;
};

// Turns a recorded moment into a picture: each square in its nation's
// colour, empty land of each dimension and the void in colours of their own,
// and the nations' names over their land. Squares are written straight into
// the picture's pixels (each pixel from the square under it, no filtering),
// so a 512 x 512 land fills 1280 x 720 in a few milliseconds; the same
// moment, palette and size always give the same picture.
//
// The painter keeps its working space and the names' laid-out texts between
// pictures; it is cheap to keep one per view or export.
class ReplayPainter {
public:
    static constexpr QRgb VOID_COLOUR = 0xff1b1c21;
    static constexpr QRgb LAND_COLOURS[3] = {0xff34452f, 0xff4a2a27, 0xff55533f};
    static constexpr QRgb UNKNOWN_NATION = 0xffa0a0a0;
    // The least room, in picture pixels, a nation's land needs for its name.
    static constexpr double NAME_MIN_AREA = 900.0;

    explicit ReplayPainter(const ReplayPalette& palette) : palette_(&palette) {}
    void set_palette(const ReplayPalette& palette) {
        palette_ = &palette;
        texts_.clear();
    }

    // Draws the moment over the whole of `image` (made Format_RGB32 or
    // Format_ARGB32_Premultiplied if it is neither).
    void paint(const ReplayRaster& raster, QImage& image, const ReplayPaintOptions& options);
    QImage render(const ReplayRaster& raster, QSize size, const ReplayPaintOptions& options);

    // Where a dimension's map lies in a picture of `size`; empty when the
    // layout does not show it. Every square gets the same whole number of
    // pixels where the picture has room for one or more.
    static QRect map_rect(const ReplayRaster& raster, QSize size, ReplayLayout layout, int dim);
    // The square (world coordinates) under a picture point, and its
    // dimension; false off the maps.
    static bool square_at(const ReplayRaster& raster, QSize size, ReplayLayout layout, QPoint at, int& dim,
                          QPoint& square);

    struct NameLabel {
        int nation = -1;
        int dim = 0;
        QPoint centre;        // picture pixels
        int pixel_size = 12;  // of the name's letters
    };
    // The names drawn by the last paint, largest land first.
    const std::vector<NameLabel>& last_names() const { return names_; }

private:
    void paint_squares(const ReplayRaster& raster, QImage& image, int dim, const QRect& r,
                       const ReplayPaintOptions& options);
    void place_names(const ReplayRaster& raster, int dim, const QRect& r);
    void draw_names(QImage& image, const QRect& bounds);
    void draw_captions(QImage& image, const ReplayRaster& raster, QSize size);
    const QStaticText& text_of(int nation, int pixel_size);
    void ensure_font();

    const ReplayPalette* palette_;
    std::vector<int> xs_;
    std::vector<QRgb> lookup_;
    // Per nation of the dimension at hand: squares, sum of x, sum of y.
    std::vector<std::int64_t> count_, sum_x_, sum_y_;
    std::vector<std::int64_t> best_;
    std::vector<NameLabel> names_;
    std::vector<double> name_areas_;  // beside names_: the land's picture pixels
    std::unordered_map<std::uint64_t, QStaticText> texts_;
    QFont font_;
    bool font_ready_ = false;
};
