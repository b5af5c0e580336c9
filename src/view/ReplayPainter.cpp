/*
 * Turns a raster of nation ids per square into a picture of one or all three dimensions, with
 * optional names and captions. map_rect alone decides where a dimension lies; painting, captions
 * and the pixel-to-square lookup all ask it, so they agree. paint fills the background, copies the
 * palette into lookup_, then paints squares and collects name candidates per dimension, and draws
 * the names last, over everything else. The scratch vectors, names_ and the laid-out texts are
 * members reused from one paint to the next, so one painter must not paint on two threads at once.
 */
#include "view/ReplayPainter.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "ui/FactionColours.h"
#include "world/Chronicle.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/Nations.h"
#include "world/ReplayRecorder.h"

namespace {

constexpr int DIMS = GridManager::DIM_COUNT;
// Only marked for translation here; draw_captions looks the translation up at drawing time, so a
// change of language takes effect at the next paint.
const std::array<const char*, DIMS> DIM_NAMES = {QT_TRANSLATE_NOOP("ReplayPainter", "🌍 主世界"),
                                                 QT_TRANSLATE_NOOP("ReplayPainter", "🔥 地狱"),
                                                 QT_TRANSLATE_NOOP("ReplayPainter", "🌌 末地")};

int gap_of(QSize size) {
    return std::max(4, size.width() / 100);
}

int caption_of(QSize size) {
    return std::clamp(size.height() / 28, 12, 26);
}

// Whole pixels per square where one or more fit: no square is drawn wider
// than its neighbour.
double fit_scale(double room_w, double room_h, int w, int h) {
    // The max with 1 guards the division against an empty raster. In a room of 1000 by 600, a 300
    // by 200 raster gets min(3.33, 3.0) = 3 pixels per square; a raster larger than the room keeps
    // its fractional scale and squares share pixels.
    const double s = std::min(room_w / std::max(1, w), room_h / std::max(1, h));
    return s >= 1.0 ? std::floor(s) : std::max(s, 1e-3);
}

}  // namespace

// Takes world coordinates, and whatever lies outside the captured box or the known dimensions
// counts as no land. The array is ordered by dimension, then row, then column.
bool ReplayLand::is_land(int dim, int x, int y) const {
    const int lx = x - min_x, ly = y - min_y;
    if (dim < 0 || dim >= DIMS || lx < 0 || ly < 0 || lx >= width || ly >= height) return false;
    return land[std::size_t(dim) * std::size_t(width) * std::size_t(height) + std::size_t(ly) * std::size_t(width) +
                std::size_t(lx)] != 0;
}

ReplayLand ReplayLand::capture(const GridManager& grid) {
    // The same box as a recorded moment.
    const ReplayRaster box = ReplayRaster::box_of(grid);
    ReplayLand out;
    out.min_x = box.min_x;
    out.min_y = box.min_y;
    out.width = box.width;
    out.height = box.height;
    out.land.assign(std::size_t(out.width) * std::size_t(out.height) * DIMS, 0);
    // i simply counts up, so the loops must nest as dimension, row, column to match the index
    // is_land computes.
    std::size_t i = 0;
    for (int d = 0; d < DIMS; ++d)
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x, ++i)
                out.land[i] = grid.is_valid_cell_in_dim(d, out.min_x + x, out.min_y + y) ? 1 : 0;
    return out;
}

// The first call for a nation fixes its colour; later calls only replace the name. Within a
// faction the k-th nation added gets the k-th shade, so the order of calls decides the colours.
// Nations without a faction are counted in the extra slot at FACTION_COUNT.
void ReplayPalette::add(int nation, Faction faction, const QString& name) {
    if (nation < 0) return;
    const std::size_t at = std::size_t(nation);
    if (at >= colours_.size()) {
        colours_.resize(at + 1, 0);
        names_.resize(at + 1);
    }
    const int f = faction == Faction::None ? FACTION_COUNT : faction_id(faction);
    if (colours_[at] == 0) {
        const int k = per_faction_[std::size_t(f)]++;
        // Forcing full alpha keeps even black from being 0, which marks an id that has no colour
        // yet.
        colours_[at] = faction_colours::of_kth_nation(faction_id(faction), k).rgb() | 0xff000000u;
    }
    names_[at] = name;
}

ReplayPalette ReplayPalette::of_world(const GameManager& game, const HistoryRecorder& history,
                                      const Chronicle& chronicle) {
    // The faction each nation had, from whoever remembers it: the world for
    // the living, the history and the chronicle for the fallen.
    std::unordered_map<int, Faction> factions;
    // Later sources overwrite earlier ones: the chronicle is read first, then the history, and
    // last the living world, whose word stands for a registered nation.
    for (const WorldEvent& e : chronicle.entries())
        if ((e.kind == WorldEventKind::NationFounded || e.kind == WorldEventKind::NationEliminated) && e.nation >= 0 &&
            e.faction != Faction::None)
            factions[e.nation] = e.faction;
    for (const auto& [id, n] : history.nations())
        if (n.faction != Faction::None) factions[id] = n.faction;
    for (const auto& [id, state] : game.nations().records())
        if (game.nations().is_registered(id)) factions[id] = game.nations().faction_of(id);
    std::vector<int> ids;
    ids.reserve(factions.size());
    for (const auto& [id, f] : factions)
        if (id >= 0) ids.push_back(id);
    // The map's order is unspecified, and add hands out shades in call order; sorting by id gives
    // the same nations the same colours each time.
    std::sort(ids.begin(), ids.end());
    ReplayPalette out;
    for (int id : ids) out.add(id, factions[id], chronicle.nation_name(id));
    return out;
}

// Ids that were skipped when the table grew hold 0 and get the unknown colour, just like ids past
// its end.
QRgb ReplayPalette::colour(int nation) const {
    if (nation < 0 || std::size_t(nation) >= colours_.size() || colours_[std::size_t(nation)] == 0)
        return ReplayPainter::UNKNOWN_NATION;
    return colours_[std::size_t(nation)];
}

QString ReplayPalette::name(int nation) const {
    if (nation < 0 || std::size_t(nation) >= names_.size()) return QString();
    return names_[std::size_t(nation)];
}

// An empty rectangle means that this dimension is not shown. A single-dimension layout has the
// number of its dimension as its enum value. For all three at 1000 by 600 and a 100 by 100 raster,
// the gap is 10 and the caption 21; the scale is min(3.27, 5.79), floored to 3, so the maps are
// 300 wide with left edges at 40, 350 and 660 and top at 139.
QRect ReplayPainter::map_rect(const ReplayRaster& raster, QSize size, ReplayLayout layout, int dim) {
    if (dim < 0 || dim >= DIMS || raster.width <= 0 || raster.height <= 0 || size.isEmpty()) return QRect();
    const int w = raster.width, h = raster.height;
    if (layout != ReplayLayout::AllThree) {
        if (int(layout) != dim) return QRect();
        const double s = fit_scale(size.width(), size.height(), w, h);
        // The 1e-9 makes up for a product that lands a hair below a whole number, which floor
        // would otherwise cut by a full pixel.
        const int mw = std::max(1, int(std::floor(w * s + 1e-9))), mh = std::max(1, int(std::floor(h * s + 1e-9)));
        return QRect((size.width() - mw) / 2, (size.height() - mh) / 2, mw, mh);
    }
    const int gap = gap_of(size), caption = caption_of(size);
    const double s = fit_scale(double(size.width() - 2 * gap) / 3.0, size.height() - caption, w, h);
    const int mw = std::max(1, int(std::floor(w * s + 1e-9))), mh = std::max(1, int(std::floor(h * s + 1e-9)));
    const int x0 = (size.width() - (3 * mw + 2 * gap)) / 2;
    const int y0 = (size.height() - caption - mh) / 2;
    return QRect(x0 + dim * (mw + gap), y0, mw, mh);
}

bool ReplayPainter::square_at(const ReplayRaster& raster, QSize size, ReplayLayout layout, QPoint at, int& dim,
                              QPoint& square) {
    for (int d = 0; d < DIMS; ++d) {
        const QRect r = map_rect(raster, size, layout, d);
        if (r.isEmpty() || !r.contains(at)) continue;
        dim = d;
        // The same truncating division as in paint_squares, so the answer is the square drawn at
        // that pixel: on a map 300 wide with 100 squares, pixel 299 gives 299 * 100 / 300 = 99. On
        // a miss, dim and square keep their old values.
        square = QPoint(raster.min_x + int(std::int64_t(at.x() - r.left()) * raster.width / r.width()),
                        raster.min_y + int(std::int64_t(at.y() - r.top()) * raster.height / r.height()));
        return true;
    }
    return false;
}

QImage ReplayPainter::render(const ReplayRaster& raster, QSize size, const ReplayPaintOptions& options) {
    QImage image(size, QImage::Format_RGB32);
    paint(raster, image, options);
    return image;
}

void ReplayPainter::paint(const ReplayRaster& raster, QImage& image, const ReplayPaintOptions& options) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Comes before the raster is checked, so a raster of the wrong size leaves a plain background
    // and no names from the last paint.
    image.fill(options.background);
    names_.clear();
    name_areas_.clear();
    if (raster.width <= 0 || raster.height <= 0 || raster.owners.size() != raster.squares_per_dim() * DIMS) return;

    // The nations' colours by id, with one slot for "nobody" in front.
    const std::vector<QRgb>& colours = palette_->colours();
    lookup_.assign(colours.size() + 1, 0);
    for (std::size_t i = 0; i < colours.size(); ++i) lookup_[i + 1] = colours[i] ? colours[i] : UNKNOWN_NATION;

    for (int d = 0; d < DIMS; ++d) {
        const QRect r = map_rect(raster, image.size(), options.layout, d);
        if (r.isEmpty()) continue;
        paint_squares(raster, image, d, r, options);
        if (options.names) place_names(raster, d, r);
    }
    if (options.layout == ReplayLayout::AllThree && options.dimension_captions)
        draw_captions(image, raster, image.size());
    if (options.names) draw_names(image, image.rect());
}

void ReplayPainter::paint_squares(const ReplayRaster& raster, QImage& image, int dim, const QRect& r,
                                  const ReplayPaintOptions& options) {
    const int w = raster.width, h = raster.height;
    const QRect clip = r.intersected(image.rect());
    if (clip.isEmpty()) return;
    xs_.resize(std::size_t(clip.width()));
    // The square column behind each pixel column is worked out once and shared by all rows. It
    // counts from the map's left edge rather than the clip's, so clipping does not shift squares.
    for (int i = 0; i < clip.width(); ++i)
        xs_[std::size_t(i)] = int(std::int64_t(clip.left() + i - r.left()) * w / r.width());
    const std::int32_t* owners = raster.owners.data() + std::size_t(dim) * raster.squares_per_dim();
    const ReplayLand* land = options.land;
    const bool land_fits = land && land->width > 0 && land->height > 0 &&
                           land->land.size() == std::size_t(land->width) * std::size_t(land->height) * DIMS;
    const QRgb land_colour = LAND_COLOURS[dim];
    const std::size_t known = lookup_.size();
    int last_sy = -1;
    const QRgb* last_line = nullptr;
    for (int py = clip.top(); py <= clip.bottom(); ++py) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(py)) + clip.left();
        const int sy = int(std::int64_t(py - r.top()) * h / r.height());
        // A square taller than a pixel: the row above already holds it.
        if (sy == last_sy && last_line) {
            // At three pixels per square, rows 0, 1 and 2 all map to square row 0: the first is
            // computed and the other two are copied from it.
            std::memcpy(out, last_line, std::size_t(clip.width()) * sizeof(QRgb));
            continue;
        }
        const std::int32_t* row = owners + std::size_t(sy) * std::size_t(w);
        // The land's row for this square row, when the land's box holds it.
        const std::uint8_t* land_row = nullptr;
        int land_dx = 0;
        bool whole_row_void = false;
        if (land_fits) {
            const int ly = raster.min_y + sy - land->min_y;
            if (ly >= 0 && ly < land->height) {
                land_row = land->land.data() + std::size_t(dim) * std::size_t(land->width) * std::size_t(land->height) +
                           std::size_t(ly) * std::size_t(land->width);
                // Shifts a raster column into the land's box, as the two may start at different
                // places: with raster.min_x -10 and land min_x -12, column 0 is land column 2.
                land_dx = raster.min_x - land->min_x;
            } else {
                whole_row_void = true;
            }
        }
        for (int i = 0; i < clip.width(); ++i) {
            const int sx = xs_[std::size_t(i)];
            const std::int32_t o = row[sx];
            QRgb c;
            // An owner takes precedence over the land data, so an owned square keeps its nation's
            // colour even where the land box has a void. Without usable land data every unowned
            // square is drawn as land.
            if (o >= 0) {
                c = std::size_t(o) + 1 < known ? lookup_[std::size_t(o) + 1] : UNKNOWN_NATION;
            } else if (whole_row_void) {
                c = VOID_COLOUR;
            } else if (land_row) {
                const int lx = sx + land_dx;
                c = lx >= 0 && lx < land->width && land_row[lx] ? land_colour : VOID_COLOUR;
            } else {
                c = land_colour;
            }
            out[i] = c;
        }
        last_sy = sy;
        last_line = out;
    }
}

void ReplayPainter::place_names(const ReplayRaster& raster, int dim, const QRect& r) {
    const int w = raster.width, h = raster.height;
    const std::int32_t* owners = raster.owners.data() + std::size_t(dim) * raster.squares_per_dim();
    const std::size_t squares = raster.squares_per_dim();
    std::int32_t top = -1;
    for (std::size_t i = 0; i < squares; ++i) top = std::max(top, owners[i]);
    if (top < 0) return;
    const std::size_t n = std::size_t(top) + 1;
    count_.assign(n, 0);
    sum_x_.assign(n, 0);
    sum_y_.assign(n, 0);
    for (int y = 0; y < h; ++y) {
        const std::int32_t* row = owners + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const std::int32_t o = row[x];
            if (o < 0) continue;
            ++count_[std::size_t(o)];
            sum_x_[std::size_t(o)] += x;
            sum_y_[std::size_t(o)] += y;
        }
    }
    // Device pixels per square, so the size limit applies to what is seen: at 3 by 3 pixels, 50
    // squares count as 450.
    const double px_per_square = double(r.width()) / w * double(r.height()) / h;
    // The centre of each nation's land; where that square is not its own
    // (a ring of land, a crescent), its own square nearest to that centre.
    best_.assign(n, std::numeric_limits<std::int64_t>::max());
    std::vector<QPoint> at(n);
    bool any_off = false;
    for (std::size_t o = 0; o < n; ++o) {
        if (count_[o] == 0 || double(count_[o]) * px_per_square < NAME_MIN_AREA) {
            // A zero count marks a nation as dropped for the loops below.
            count_[o] = 0;
            continue;
        }
        const int cx = int(sum_x_[o] / count_[o]), cy = int(sum_y_[o] / count_[o]);
        at[o] = QPoint(cx, cy);
        // A best distance of 0 means the centre is settled, so the search below skips that nation.
        if (owners[std::size_t(cy) * std::size_t(w) + std::size_t(cx)] == std::int32_t(o))
            best_[o] = 0;
        else
            any_off = true;
    }
    if (any_off) {
        // Distances are measured from the centres in at, so the candidates need their own copy;
        // overwriting at would move the target during the search. On a tie the first square in row
        // order stays.
        std::vector<QPoint> nearest = at;
        for (int y = 0; y < h; ++y) {
            const std::int32_t* row = owners + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) {
                const std::int32_t o = row[x];
                if (o < 0 || count_[std::size_t(o)] == 0 || best_[std::size_t(o)] == 0) continue;
                const std::int64_t dx = x - at[std::size_t(o)].x(), dy = y - at[std::size_t(o)].y();
                const std::int64_t d2 = dx * dx + dy * dy;
                if (d2 < best_[std::size_t(o)]) {
                    best_[std::size_t(o)] = d2;
                    nearest[std::size_t(o)] = QPoint(x, y);
                }
            }
        }
        at = std::move(nearest);
    }
    for (std::size_t o = 0; o < n; ++o) {
        if (count_[o] == 0) continue;
        const QPoint c(r.left() + int((at[o].x() + 0.5) * r.width() / w),
                       r.top() + int((at[o].y() + 0.5) * r.height() / h));
        const double area = double(count_[o]) * px_per_square;
        // Names grow with the side of the land: 10000 pixels give 100 / 6, cut to 16, and the
        // clamp holds sizes to 11 to 22. name_areas_ gets its entry in step, as draw_names pairs
        // the two by index.
        names_.push_back({int(o), dim, c, std::clamp(int(std::sqrt(area) / 6.0), 11, 22)});
        name_areas_.push_back(area);
    }
}

// Returns a cached layout, laid out anew when the nation's name has changed. The low 8 bits of the
// key hold the size, the bits above them the nation. A later call may clear or replace entries, so
// use the reference before calling again. font_ must have been set up by ensure_font.
const QStaticText& ReplayPainter::text_of(int nation, int pixel_size) {
    const std::uint64_t key = (std::uint64_t(std::uint32_t(nation)) << 8) | std::uint64_t(pixel_size & 0xff);
    auto it = texts_.find(key);
    const QString name = palette_->name(nation);
    if (it != texts_.end() && it->second.text() == name) return it->second;
    // A world of many nations over a long game: the laid-out texts stay few.
    if (texts_.size() > 4096) texts_.clear();
    QStaticText t(name);
    // Keeps a name that contains markup from being interpreted as rich text.
    t.setTextFormat(Qt::PlainText);
    QFont f = font_;
    f.setPixelSize(pixel_size);
    t.prepare(QTransform(), f);
    return texts_.insert_or_assign(key, std::move(t)).first->second;
}

void ReplayPainter::draw_names(QImage& image, const QRect& bounds) {
    if (names_.empty()) return;
    ensure_font();
    // Largest land first, so a small neighbour gives way to a large nation;
    // a name that would cover another is left out.
    std::vector<std::size_t> order(names_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return name_areas_[a] > name_areas_[b]; });
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    std::vector<QRect> taken;
    std::vector<NameLabel> drawn;
    for (std::size_t i : order) {
        const NameLabel& label = names_[i];
        if (palette_->name(label.nation).isEmpty()) continue;
        QFont f = font_;
        f.setPixelSize(label.pixel_size);
        const QStaticText& t = text_of(label.nation, label.pixel_size);
        const QSize ts = t.size().toSize();
        QRect box(label.centre.x() - ts.width() / 2, label.centre.y() - ts.height() / 2, ts.width(), ts.height());
        // The inner max keeps the upper limit from falling below the lower one when a name is
        // wider than the picture, since std::clamp requires them in order; such a name starts at
        // the left edge.
        box.moveLeft(std::clamp(box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - ts.width())));
        box.moveTop(std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - ts.height())));
        const QRect room = box.adjusted(-3, -2, 3, 2);
        if (std::any_of(taken.begin(), taken.end(), [&](const QRect& o) { return o.intersects(room); })) continue;
        taken.push_back(room);
        p.setFont(f);
        // A dark rim keeps the name legible on every ore's colour.
        p.setPen(QColor(0, 0, 0, 190));
        for (const QPoint off : {QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1), QPoint(-1, -1)})
            p.drawStaticText(box.topLeft() + off, t);
        p.setPen(QColor(255, 255, 255, 240));
        p.drawStaticText(box.topLeft(), t);
        drawn.push_back(label);
    }
    // names_ now holds just the names that were drawn, largest land first, and no longer matches
    // name_areas_ by index.
    names_ = std::move(drawn);
}

// Sets families and weight once but no size; callers set the size on their own copy.
void ReplayPainter::ensure_font() {
    if (font_ready_) return;
    font_.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    font_.setBold(true);
    font_ready_ = true;
}

void ReplayPainter::draw_captions(QImage& image, const ReplayRaster& raster, QSize size) {
    ensure_font();
    QPainter p(&image);
    QFont f = font_;
    f.setBold(false);
    const int caption = caption_of(size);
    f.setPixelSize(std::max(10, caption * 2 / 3));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 200));
    for (int d = 0; d < DIMS; ++d) {
        const QRect r = map_rect(raster, size, ReplayLayout::AllThree, d);
        // Fills the strip directly below the map, for which map_rect set aside the same caption
        // height.
        p.drawText(QRect(r.left(), r.bottom() + 1, r.width(), caption), Qt::AlignCenter,
                   QCoreApplication::translate("ReplayPainter", DIM_NAMES[std::size_t(d)]));
    }
}
