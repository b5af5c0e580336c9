#include "world/LandGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/LandFlood.h"
#include "world/LandNoise.h"

namespace {

constexpr int A = LandNoise::AMPLITUDE;
// Radial distances are in 1/1024ths of the half side: 1024 at the middle of
// an edge, about 1448 in a corner.
constexpr int R_ONE = 1024;

// The shapes' tunables.
struct Shape {
    // Continents: a few landmasses with rough coasts (the coast noise's
    // wavelength in percent of a landmass's radius).
    static constexpr int CONTINENTS_MIN = 2;
    static constexpr int CONTINENTS_MAX = 4;
    static constexpr int CONTINENT_COAST_WAVES = 150;
    static constexpr int CONTINENT_OCTAVES = 6;
    // Archipelago: one island for so many squares of the map, within a range.
    static constexpr int ISLAND_AREA_EACH = 900;
    static constexpr int ISLANDS_MIN = 3;
    static constexpr int ISLANDS_MAX = 32;
    static constexpr int ISLAND_OCTAVES = 4;
    // Each island's size varies by its weight, in percent.
    static constexpr int ISLAND_WEIGHT_MIN = 55;
    static constexpr int ISLAND_WEIGHT_MAX = 150;
    // One large island: how fast the land falls toward the edge.
    static constexpr int ISLAND_FALL = 3;  // in halves of AMPLITUDE per half side
    static constexpr int BIG_ISLAND_WAVE_DIVISOR = 3;
    // Ring: the middle of the ring and how much it wanders.
    static constexpr int RING_RADIUS = 560;
    static constexpr int RING_WANDER = 220;
    static constexpr int RING_SLOPE = 3;  // AMPLITUDEs per half side away from the ring
    // The sea along the map's edge, as a share of the shorter side.
    static constexpr int EDGE_MARGIN_DIVISOR = 8;
    // The nether: caverns on half of the rectangle.
    static constexpr int NETHER_SHARE_PERCENT = 42;
    static constexpr int NETHER_ROOM_WAVE_DIVISOR = 5;
    static constexpr int NETHER_PASSAGE_WAVE_DIVISOR = 3;
    // The end: a main island and a ring of islets around it.
    static constexpr int END_MAIN_SHARE_PERCENT = 24;
    static constexpr int END_ISLETS_SHARE_PERCENT = 8;
    static constexpr int END_ISLET_AREA_EACH = 800;
    static constexpr int END_ISLETS_MIN = 2;
    static constexpr int END_ISLETS_MAX = 24;
    static constexpr int END_ISLET_INNER = 800;  // radial range of the islets' seeds
    static constexpr int END_ISLET_OUTER = 960;
};

// Seeds of the separate layers of one recipe.
enum class Layer : std::uint64_t {
    Overworld = 0x6F76657277ull,
    OverworldDetail = 0x64657461696Cull,
    Wander = 0x77616E646572ull,
    Seeds = 0x7365656473ull,
    NetherRooms = 0x726F6F6D73ull,
    NetherPassages = 0x7061737361ull,
    End = 0x656E64ull,
    EndIslets = 0x69736C657473ull,
};

std::uint64_t layer_seed(const LandRecipe& r, Layer layer) {
    LandRandom mix(r.seed ^ (static_cast<std::uint64_t>(layer) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::uint64_t>(r.kind) << 56));
    return mix.next();
}

std::int64_t isqrt(std::int64_t n) {
    if (n <= 0) return 0;
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

int target_of(double share, std::size_t area) {
    const auto n = static_cast<long long>(std::llround(share * static_cast<double>(area)));
    return static_cast<int>(std::clamp<long long>(n, 1, static_cast<long long>(area)));
}

int percent_of(std::size_t area, int percent) {
    return std::max(1, static_cast<int>(static_cast<long long>(area) * percent / 100));
}

// A field over the rectangle, row after row.
class Field {
public:
    Field(int width, int height) : w(width), h(height) {}
    int w, h;
    std::size_t area() const { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

    // Distance from the rectangle's centre, elliptic so each edge is R_ONE.
    int radial(int x, int y) const {
        const std::int64_t dx = (2LL * x - (w - 1)) * R_ONE / std::max(1, w);
        const std::int64_t dy = (2LL * y - (h - 1)) * R_ONE / std::max(1, h);
        return static_cast<int>(isqrt(dx * dx + dy * dy));
    }
    // How much sea the border asks for: nothing past the margin, up to two
    // AMPLITUDEs on the edge itself.
    int edge_penalty(int x, int y) const {
        const int margin = std::max(1, std::min(w, h) / Shape::EDGE_MARGIN_DIVISOR);
        const int d = std::min({x, y, w - 1 - x, h - 1 - y});
        return d >= margin ? 0 : (margin - d) * 2 * A / margin;
    }
    int argmax(const std::vector<std::int32_t>& p) const {
        return static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());
    }
};

int wave(int side, int divisor) {
    return std::max(4, side / divisor);
}

// Pieces of land a strait apart, each grown from a centre on a jittered
// grid: round by the pull of its centre, its coast drawn by the noise.
// Continents are a few such pieces with rough coasts, the archipelago many.
struct PieceStyle {
    int count;        // pieces wanted
    int coast_waves;  // the coast noise's wavelength, in percent of a piece's radius
    int octaves;
    int weight_min;  // sizes vary by weight, in percent
    int weight_max;
    int strait;  // the sea where two pieces would meet, in percent of a radius
    int margin;  // how far from its grid cell's sides a centre stays, in percent
};

LandMask separate_pieces(const LandRecipe& r, const PieceStyle& style, LandRandom& draws) {
    const Field f(r.width, r.height);
    const int wanted = std::max(1, style.count);
    const int cols = std::clamp(
        static_cast<int>(std::lround(std::sqrt(static_cast<double>(wanted) * r.width / std::max(1, r.height)))), 1,
        r.width);
    const int rows = std::clamp((wanted + cols - 1) / cols, 1, r.height);
    const int target = target_of(r.share, f.area());
    // The radius a piece of average size would have.
    const int radius = std::max(1, static_cast<int>(isqrt(target / (cols * rows) / 3)));

    std::vector<std::int32_t> coast =
        LandNoise::fractal(r.width, r.height, std::max(3, radius * style.coast_waves / 100), style.octaves,
                           layer_seed(r, Layer::Overworld));
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) coast[static_cast<std::size_t>(y * r.width + x)] -= f.edge_penalty(x, y);

    struct Centre {
        int x, y, weight;
    };
    std::vector<Centre> centres;
    LandFlood flood(r.width, r.height);
    std::vector<std::pair<int, int>> seeds;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int x0 = col * r.width / cols, cw = std::max(1, (col + 1) * r.width / cols - x0);
            const int y0 = row * r.height / rows, ch = std::max(1, (row + 1) * r.height / rows - y0);
            const int mx = cw * style.margin / 100, my = ch * style.margin / 100;
            const int x = std::min(r.width - 1, x0 + mx + draws.below(cw - 2 * mx + 1));
            const int y = std::min(r.height - 1, y0 + my + draws.below(ch - 2 * my + 1));
            centres.push_back({x, y, draws.between(style.weight_min, style.weight_max)});
            seeds.emplace_back(y * r.width + x, flood.add_piece());
        }
    }
    // Distances to a centre are weighted (a heavy piece reaches farther)
    // and kept in 1/256ths of a square; compared squared, rooted only once
    // chosen.
    const auto distance2 = [&](int x, int y, int label) -> std::int64_t {
        const Centre& c = centres[static_cast<std::size_t>(label)];
        const std::int64_t dx = x - c.x, dy = y - c.y;
        return (dx * dx + dy * dy) * 65536 * 10000 / (static_cast<std::int64_t>(c.weight) * c.weight);
    };
    const auto distance = [&](int x, int y, int label) { return isqrt(distance2(x, y, label)); };
    // Where two pieces would meet the sea widens: each square knows its
    // nearest centre and how far the next one is. Centres sit on a jittered
    // grid, so the nearest two are among the grid cells around.
    std::vector<std::int16_t> nearest(f.area());
    std::vector<std::int64_t> first(f.area()), second(f.area());
    for (int y = 0; y < r.height; ++y) {
        const int row = std::min(rows - 1, y * rows / r.height);
        for (int x = 0; x < r.width; ++x) {
            const int col = std::min(cols - 1, x * cols / r.width);
            std::int64_t d1 = INT64_MAX, d2 = INT64_MAX;
            int l1 = 0;
            for (int gy = std::max(0, row - 1); gy <= std::min(rows - 1, row + 1); ++gy)
                for (int gx = std::max(0, col - 1); gx <= std::min(cols - 1, col + 1); ++gx) {
                    const int l = gy * cols + gx;
                    const std::int64_t d = distance2(x, y, l);
                    if (d < d1) {
                        d2 = d1, d1 = d, l1 = l;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            const auto i = static_cast<std::size_t>(y * r.width + x);
            nearest[i] = static_cast<std::int16_t>(l1);
            first[i] = isqrt(d1);
            // A lone piece has no neighbour to keep a strait from.
            second[i] = d2 == INT64_MAX ? INT64_MAX / 4 : isqrt(d2);
        }
    }
    const std::int64_t reach = static_cast<std::int64_t>(radius) * 256;
    const std::int64_t strait = std::max<std::int64_t>(256, reach * style.strait / 100);
    const auto priority = [&](int i, int label) {
        const auto k = static_cast<std::size_t>(i);
        const bool own = nearest[k] == label;
        const std::int64_t d = own ? first[k] : distance(i % r.width, i / r.width, label);
        const std::int64_t other = own ? second[k] : first[k];
        const std::int64_t gap = other - d;
        const std::int64_t narrow = gap >= strait ? 0 : (strait - gap) * 2 * A / strait;
        return static_cast<int>(coast[k] - d * A / reach - narrow);
    };
    flood.grow(seeds, target, true, priority);
    // Straits the share has no room for close up; the land then grows from
    // every coast at once.
    if (flood.land() < target) flood.grow_all(target, priority);
    flood.close_corner_gaps(coast);
    return flood.mask();
}

LandMask continents(const LandRecipe& r) {
    LandRandom draws(layer_seed(r, Layer::Seeds));
    const int count = draws.between(Shape::CONTINENTS_MIN, Shape::CONTINENTS_MAX);
    return separate_pieces(r, {count, Shape::CONTINENT_COAST_WAVES, Shape::CONTINENT_OCTAVES, 60, 150, 40, 8}, draws);
}

LandMask archipelago(const LandRecipe& r) {
    LandRandom draws(layer_seed(r, Layer::Seeds));
    const int area = r.width * r.height;
    int count = std::clamp(area / Shape::ISLAND_AREA_EACH, Shape::ISLANDS_MIN, Shape::ISLANDS_MAX);
    count += draws.between(0, count / 4);
    return separate_pieces(
        r, {count, 100, Shape::ISLAND_OCTAVES, Shape::ISLAND_WEIGHT_MIN, Shape::ISLAND_WEIGHT_MAX, 45, 20}, draws);
}

LandMask big_island(const LandRecipe& r) {
    const Field f(r.width, r.height);
    std::vector<std::int32_t> p =
        LandNoise::fractal(r.width, r.height, wave(std::max(r.width, r.height), Shape::BIG_ISLAND_WAVE_DIVISOR), 5,
                           layer_seed(r, Layer::Overworld));
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            std::int32_t& v = p[static_cast<std::size_t>(y * r.width + x)];
            v = v - f.radial(x, y) * A * Shape::ISLAND_FALL / (2 * R_ONE) - f.edge_penalty(x, y) / 2;
        }
    LandFlood flood(r.width, r.height);
    flood.grow({{f.argmax(p), flood.add_piece()}}, target_of(r.share, f.area()), false,
               [&](int i, int) { return p[static_cast<std::size_t>(i)]; });
    return flood.mask();
}

LandMask ring(const LandRecipe& r) {
    const Field f(r.width, r.height);
    const int longer = std::max(r.width, r.height);
    const std::vector<std::int32_t> wander =
        LandNoise::fractal(r.width, r.height, wave(longer, 2), 3, layer_seed(r, Layer::Wander));
    const std::vector<std::int32_t> detail =
        LandNoise::fractal(r.width, r.height, wave(longer, 6), 4, layer_seed(r, Layer::OverworldDetail));
    const int target = target_of(r.share, f.area());
    // Half the ring's width, in radial units, had it no wobble: the coast's
    // wobble stays within half of it, so the ring closes at any share.
    const int half_width =
        static_cast<int>(std::max<long long>(8, static_cast<long long>(target) * R_ONE * R_ONE * 10000 /
                                                    (static_cast<long long>(f.area()) * 31416 * Shape::RING_RADIUS)));
    const int slope = Shape::RING_SLOPE * A;  // per R_ONE
    std::vector<std::int32_t> p(f.area());
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const auto i = static_cast<std::size_t>(y * r.width + x);
            const int centre_line = Shape::RING_RADIUS + wander[i] * Shape::RING_WANDER / A;
            // Inward the land falls steeper than outward: at a high share
            // the corners fill before the inland sea does.
            const int rad = f.radial(x, y);
            const long long off = rad < centre_line ? 3LL * (centre_line - rad) : rad - centre_line;
            const long long wobble = static_cast<long long>(detail[i]) * half_width * slope / (4LL * A * R_ONE);
            p[i] = static_cast<std::int32_t>(-off * slope / R_ONE + wobble - f.edge_penalty(x, y));
        }
    LandFlood flood(r.width, r.height);
    flood.grow({{f.argmax(p), flood.add_piece()}}, target, false,
               [&](int i, int) { return p[static_cast<std::size_t>(i)]; });
    return flood.mask();
}

}  // namespace

LandRecipe LandGenerator::clamped(LandRecipe r) {
    r.width = std::clamp(r.width, 1, MAX_SIDE);
    r.height = std::clamp(r.height, 1, MAX_SIDE);
    if (!std::isfinite(r.share)) r.share = 0.6;
    r.share = std::clamp(r.share, MIN_SHARE, MAX_SHARE);
    return r;
}

LandMask LandGenerator::overworld(const LandRecipe& recipe) {
    const LandRecipe r = clamped(recipe);
    switch (r.kind) {
        case LandKind::Continents:
            return continents(r);
        case LandKind::Islands:
            return archipelago(r);
        case LandKind::Island:
            return big_island(r);
        case LandKind::Ring:
            return ring(r);
        case LandKind::Plain:
        case LandKind::Picture:
            break;
    }
    return LandMask(r.width, r.height, true);
}

LandMask LandGenerator::nether(const LandRecipe& recipe) {
    const LandRecipe r = clamped(recipe);
    if (r.kind == LandKind::Plain) return LandMask(r.width, r.height, true);
    const Field f(r.width, r.height);
    const int longer = std::max(r.width, r.height);
    std::vector<std::int32_t> rooms = LandNoise::fractal(
        r.width, r.height, wave(longer, Shape::NETHER_ROOM_WAVE_DIVISOR), 4, layer_seed(r, Layer::NetherRooms));
    const std::vector<std::int32_t> passages = LandNoise::fractal(
        r.width, r.height, wave(longer, Shape::NETHER_PASSAGE_WAVE_DIVISOR), 3, layer_seed(r, Layer::NetherPassages));
    // Rooms where one noise is high, passages where the other crosses zero.
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const auto i = static_cast<std::size_t>(y * r.width + x);
            rooms[i] = std::max(rooms[i] - A / 2, A - 6 * std::abs(passages[i])) - f.edge_penalty(x, y);
        }
    LandFlood flood(r.width, r.height);
    flood.grow({{f.argmax(rooms), flood.add_piece()}}, percent_of(f.area(), Shape::NETHER_SHARE_PERCENT), false,
               [&](int i, int) { return rooms[static_cast<std::size_t>(i)]; });
    return flood.mask();
}

LandMask LandGenerator::end(const LandRecipe& recipe) {
    const LandRecipe r = clamped(recipe);
    if (r.kind == LandKind::Plain) return LandMask(r.width, r.height, true);
    const Field f(r.width, r.height);
    const int longer = std::max(r.width, r.height);
    std::vector<std::int32_t> noise =
        LandNoise::fractal(r.width, r.height, wave(longer, 4), 4, layer_seed(r, Layer::End));
    std::vector<std::int32_t> main(f.area());
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const auto i = static_cast<std::size_t>(y * r.width + x);
            main[i] = noise[i] / 2 - f.radial(x, y) * 2 * A / R_ONE;
        }
    LandFlood flood(r.width, r.height);
    const int main_size = percent_of(f.area(), Shape::END_MAIN_SHARE_PERCENT);
    flood.grow({{f.argmax(main), flood.add_piece()}}, main_size, false,
               [&](int i, int) { return main[static_cast<std::size_t>(i)]; });

    // Islets out on a ring, each with its own small budget, kept apart from
    // the main island and from each other.
    LandRandom draws(layer_seed(r, Layer::EndIslets));
    const int area = static_cast<int>(f.area());
    const int count = std::clamp(area / Shape::END_ISLET_AREA_EACH, Shape::END_ISLETS_MIN, Shape::END_ISLETS_MAX);
    const int budget = std::max(1, percent_of(f.area(), Shape::END_ISLETS_SHARE_PERCENT) / count);
    const int spacing = std::max(2, static_cast<int>(isqrt(area / count)) / 2);
    struct Centre {
        int x, y;
    };
    std::vector<Centre> centres(1, Centre{-1, -1});  // the main island's label is 0
    std::vector<std::pair<int, int>> seeds;
    for (int k = 0; k < count; ++k) {
        for (int attempt = 0; attempt < 64; ++attempt) {
            const int x = draws.below(r.width), y = draws.below(r.height);
            const int rad = f.radial(x, y);
            if (rad < Shape::END_ISLET_INNER || rad > Shape::END_ISLET_OUTER) continue;
            const bool crowded = std::any_of(centres.begin() + 1, centres.end(), [&](const Centre& c) {
                return (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y) < spacing * spacing;
            });
            if (crowded) continue;
            centres.push_back({x, y});
            seeds.emplace_back(y * r.width + x, flood.add_piece(budget));
            break;
        }
    }
    const std::int64_t reach = std::max<std::int64_t>(1, isqrt(budget / 3)) * 256;
    flood.grow(seeds, flood.land() + budget * static_cast<int>(seeds.size()), true, [&](int i, int label) {
        const Centre& c = centres[static_cast<std::size_t>(label)];
        const std::int64_t dx = i % r.width - c.x, dy = i / r.width - c.y;
        const std::int64_t d256 = isqrt((dx * dx + dy * dy) * 65536);
        return static_cast<int>(noise[static_cast<std::size_t>(i)] / 2 - d256 * A / reach);
    });
    return flood.mask();
}

std::array<LandMask, 3> LandGenerator::world(const LandRecipe& recipe, const LandMask* picture) {
    const LandRecipe r = clamped(recipe);
    LandMask over;
    if (r.kind == LandKind::Picture && picture && !picture->empty())
        over = picture->width() == r.width && picture->height() == r.height ? *picture
                                                                            : fit_picture(*picture, r.width, r.height);
    else
        over = overworld(r);
    return {std::move(over), nether(r), end(r)};
}

LandMask LandGenerator::fit_picture(const LandMask& picture, int width, int height) {
    LandMask out(width, height);
    const int pw = picture.width(), ph = picture.height();
    if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0) return out;
    // The picture scaled whole into the rectangle, aspect kept.
    int tw = width, th = height;
    if (static_cast<long long>(pw) * height > static_cast<long long>(ph) * width)
        th = std::max(1, static_cast<int>(static_cast<long long>(ph) * width / pw));
    else
        tw = std::max(1, static_cast<int>(static_cast<long long>(pw) * height / ph));
    const int ox = (width - tw) / 2, oy = (height - th) / 2;
    // Summed counts of land pixels, so any box is four look-ups.
    std::vector<std::int64_t> sums(static_cast<std::size_t>(pw + 1) * static_cast<std::size_t>(ph + 1), 0);
    const auto at = [&](int x, int y) -> std::int64_t& {
        return sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw + 1) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + picture.at(x, y);
    for (int ty = 0; ty < th; ++ty) {
        const int y0 = static_cast<int>(static_cast<long long>(ty) * ph / th);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(ty + 1) * ph / th));
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = static_cast<int>(static_cast<long long>(tx) * pw / tw);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(tx + 1) * pw / tw));
            const std::int64_t land = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
            const std::int64_t box = static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
            out.set(ox + tx, oy + ty, 2 * land >= box);
        }
    }
    return out;
}

QString LandGenerator::kind_name(LandKind kind) {
    switch (kind) {
        case LandKind::Plain:
            return QStringLiteral("plain");
        case LandKind::Continents:
            return QStringLiteral("continents");
        case LandKind::Islands:
            return QStringLiteral("islands");
        case LandKind::Island:
            return QStringLiteral("island");
        case LandKind::Ring:
            return QStringLiteral("ring");
        case LandKind::Picture:
            return QStringLiteral("picture");
    }
    return QStringLiteral("plain");
}

std::optional<LandKind> LandGenerator::kind_from_name(const QString& name) {
    for (LandKind k : {LandKind::Plain, LandKind::Continents, LandKind::Islands, LandKind::Island, LandKind::Ring,
                       LandKind::Picture})
        if (kind_name(k) == name) return k;
    return std::nullopt;
}

const std::array<LandKind, 5>& LandGenerator::kinds() {
    static const std::array<LandKind, 5> all = {LandKind::Plain, LandKind::Continents, LandKind::Islands,
                                                LandKind::Island, LandKind::Ring};
    return all;
}
