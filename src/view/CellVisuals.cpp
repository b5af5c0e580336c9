#include "view/CellVisuals.h"

#include <QEasingCurve>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "ui/TextureCache.h"
#include "view/Camera.h"
#include "view/PixelBlend.h"
#include "view/TextSprites.h"
#include "world/Country.h"
#include "world/GridManager.h"

namespace {
constexpr double S = GridManager::CELL_SIZE;

QColor to_qcolor(Rgb c) {
    auto ch = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(ch(c.r), ch(c.g), ch(c.b));
}

const TextSprites::Style& label_style() {
    static const TextSprites::Style s{11.0, Qt::white, true, true, false};
    return s;
}
TextSprites::Style floating_style(const QColor& c) {
    return {13.0, c, true, false, true};
}

// The enchant badge's text: this many units high, but never fewer pixels on
// screen than the least that still reads.
constexpr double BADGE_TEXT = 7.0;
constexpr int BADGE_MIN_PIXELS = 9;
constexpr int BADGE_SYMBOL_MIN_PIXELS = 7;
// The least a badge's picture measures either way (the smallest dot).
constexpr int BADGE_LEAST = 3;

double sine_in_out(double t) {
    static const QEasingCurve curve(QEasingCurve::InOutSine);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
double back_out(double t) {
    static const QEasingCurve curve(QEasingCurve::OutBack);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
double fade_after(double t, double from) {
    if (t <= from) return 1.0;
    return std::clamp(1.0 - (t - from) / (1.0 - from), 0.0, 1.0);
}

QPointF centre_of(GridPos g) {
    return {g.x * S + S / 2, g.y * S + S / 2};
}
}  // namespace

CellVisuals::CellVisuals(Engine& engine, TextureCache& textures) : engine_(engine), textures_(textures) {
    frame_ = engine_.on_frame(Clock::Game, [this](double dt) { step(dt); });
}

CellVisuals::~CellVisuals() = default;

const QImage& CellVisuals::texture(const QString& path) {
    auto it = textures_premul_.find(path);
    if (it != textures_premul_.end()) return *it;
    const QImage& raw = textures_.image(path);
    return *textures_premul_.insert(path,
                                    raw.isNull() ? QImage() : raw.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

std::uint16_t CellVisuals::texture_id(const QString& path) {
    auto it = texture_ids_.find(path);
    if (it != texture_ids_.end()) return *it;
    const QImage& img = texture(path);
    // The game has a few dozen cell pictures; a missing one is never shown.
    if (img.isNull() || textures_by_id_.size() > 0xfffe) return 0;
    const auto id = static_cast<std::uint16_t>(textures_by_id_.size());
    textures_by_id_.push_back(img);
    texture_ids_.insert(path, id);
    return id;
}

CellVisuals::Square* CellVisuals::square_of(const Country& cell) {
    if (cell.dimension() < 0 || cell.dimension() >= 3) return nullptr;
    Layer& l = layers_[static_cast<std::size_t>(cell.dimension())];
    const GridPos p = cell.grid_pos();
    if (p.x < l.x0 || p.y < l.y0 || p.x >= l.x0 + l.w || p.y >= l.y0 + l.h) {
        // Grown by half again on every side that needs it, so a world
        // filling up makes room a few times only.
        const QRect old(l.x0, l.y0, l.w, l.h);
        QRect want = l.w == 0 ? QRect(p.x - 16, p.y - 16, 64, 64) : old.united(QRect(p.x, p.y, 1, 1));
        if (l.w != 0) {
            const int gx = std::max(16, want.width() / 2), gy = std::max(16, want.height() / 2);
            want.adjust(p.x < old.left() ? -gx : 0, p.y < old.top() ? -gy : 0, p.x > old.right() ? gx : 0,
                        p.y > old.bottom() ? gy : 0);
        }
        grow(l, want);
    }
    return &l.squares[static_cast<std::size_t>(p.y - l.y0) * l.w + (p.x - l.x0)];
}

void CellVisuals::cover(int dim, QRect squares) {
    if (dim < 0 || dim >= 3 || squares.isEmpty()) return;
    Layer& l = layers_[static_cast<std::size_t>(dim)];
    const QRect old(l.x0, l.y0, l.w, l.h);
    if (l.w != 0 && old.contains(squares)) return;
    grow(l, l.w == 0 ? squares : old.united(squares));
}

void CellVisuals::grow(Layer& l, QRect want) {
    std::vector<Square> grown(static_cast<std::size_t>(want.width()) * static_cast<std::size_t>(want.height()));
    for (int y = 0; y < l.h; ++y)
        std::copy_n(
            l.squares.begin() + static_cast<std::ptrdiff_t>(y) * l.w, l.w,
            grown.begin() + static_cast<std::ptrdiff_t>(y + l.y0 - want.top()) * want.width() + (l.x0 - want.left()));
    l.squares = std::move(grown);
    l.x0 = want.left();
    l.y0 = want.top();
    l.w = want.width();
    l.h = want.height();
    l.dirty.clear();
    for (std::size_t i = 0; i < l.squares.size(); ++i)
        if (l.squares[i].flags & DIRTY) l.dirty.push_back(static_cast<std::uint32_t>(i));
}

const CellVisuals::Square* CellVisuals::find_square(int dim, GridPos p) const {
    if (dim < 0 || dim >= 3) return nullptr;
    const Layer& l = layers_[static_cast<std::size_t>(dim)];
    if (p.x < l.x0 || p.y < l.y0 || p.x >= l.x0 + l.w || p.y >= l.y0 + l.h) return nullptr;
    return &l.squares[static_cast<std::size_t>(p.y - l.y0) * l.w + (p.x - l.x0)];
}

CellVisuals::Square* CellVisuals::claim(const Country& cell) {
    Square* q = square_of(cell);
    if (q && q->cell != &cell) {
        // A cell new to the square starts from nothing the last one showed.
        const std::uint8_t dirty = q->flags & DIRTY;
        if (q->flags & ENCHANT) enchanted_.remove(q->cell);
        // A nation's cell shows its population; a tile says it does not.
        *q = Square{};
        q->cell = &cell;
        q->flags = dirty | LABEL;
        q->population = static_cast<long long>(cell.population());
    }
    return q;
}

void CellVisuals::mark_dirty(int dim, const Square& q) {
    if (q.flags & DIRTY) return;
    Layer& l = layers_[static_cast<std::size_t>(dim)];
    const auto i = static_cast<std::uint32_t>(&q - l.squares.data());
    l.squares[i].flags |= DIRTY;
    l.dirty.push_back(i);
}

std::size_t CellVisuals::visual_count() const {
    std::size_t n = 0;
    for (const Layer& l : layers_)
        for (const Square& q : l.squares) n += q.cell ? 1 : 0;
    return n;
}

std::optional<CellVisuals::Visual> CellVisuals::visual(const Country* cell) const {
    if (!cell) return std::nullopt;
    const Square* q = find_square(cell->dimension(), cell->grid_pos());
    if (!q || q->cell != cell) return std::nullopt;
    Visual v;
    v.image = textures_by_id_[q->texture];
    v.label_visible = (q->flags & LABEL) != 0;
    if (v.label_visible) v.label = QString::number(q->population);
    v.vein = (q->flags & VEIN) != 0;
    if (auto it = enchanted_.find(cell); it != enchanted_.end()) {
        v.enchant_visible = true;
        v.enchant_text = it->text;
        v.enchant_color = it->color;
    }
    return v;
}

void CellVisuals::load_texture(const Country& cell, const QString& path) {
    const std::uint16_t id = texture_id(path);
    if (id == 0) return;  // keeps whatever it showed before
    Square* q = claim(cell);
    if (!q || q->texture == id) return;
    q->texture = id;
    mark_dirty(cell.dimension(), *q);
}

void CellVisuals::update_label(const Country& cell, const QString& text, bool visible) {
    // The world labels a cell with its population or with nothing.
    bool ok = false;
    const long long n = text.toLongLong(&ok);
    if (visible && ok) {
        update_population_label(cell, n);
        return;
    }
    Square* q = claim(cell);
    if (!q || !(q->flags & LABEL)) return;
    q->flags &= ~LABEL;
    mark_dirty(cell.dimension(), *q);
}

void CellVisuals::update_population_label(const Country& cell, long long population) {
    // Every cell refreshes its number at every tick; only those the
    // picture shows are worth a look at their square.
    if (!labels_shown_ || (watched_dim_ >= 0 && (cell.dimension() != watched_dim_ ||
                                                 !watched_.contains(cell.grid_pos().x, cell.grid_pos().y))))
        return;
    Square* q = claim(cell);
    if (!q || (q->population == population && (q->flags & LABEL))) return;
    q->population = population;
    q->flags |= LABEL;
    if (labels_shown_) mark_dirty(cell.dimension(), *q);
}

void CellVisuals::refresh_population(const Country& live) {
    Square* q = claim(live);
    if (q && (q->flags & LABEL)) q->population = static_cast<long long>(live.population());
}

void CellVisuals::update_enchant_label(const Country& cell, bool visible, const QString& text, Rgb color) {
    Square* q = claim(cell);
    if (!q) return;
    if (!visible) {
        if (!(q->flags & ENCHANT)) return;
        q->flags &= ~ENCHANT;
        enchanted_.remove(&cell);
        return;
    }
    const QColor shown = to_qcolor(color);
    if (q->flags & ENCHANT) {
        // Refreshed at every tick: the same entry, its text changed in place.
        if (auto it = enchanted_.find(&cell); it != enchanted_.end()) {
            if (it->text != text) it->text = text;
            it->color = shown;
            return;
        }
    }
    q->flags |= ENCHANT;
    enchanted_.insert(&cell,
                      Enchant{CellHandle(const_cast<Country*>(&cell)), cell.dimension(), cell.grid_pos(), text, shown});
}

void CellVisuals::set_vein_overlay(const Country& cell, bool visible) {
    Square* q = claim(cell);
    if (!q || ((q->flags & VEIN) != 0) == visible) return;
    q->flags = visible ? (q->flags | VEIN) : (q->flags & ~VEIN);
    mark_dirty(cell.dimension(), *q);
}

void CellVisuals::add_effect(const Country& cell, Effect e) {
    // The square remembers that its cell has effects, so the death of a cell
    // without any looks through none of them.
    // A cell the square does not know yet is looked for at its death anyway.
    if (auto* q = const_cast<Square*>(find_square(cell.dimension(), cell.grid_pos())); q && q->cell == &cell)
        q->flags |= EFFECTS;
    effects_.push_back(std::move(e));
}

void CellVisuals::spawn_effect(const Country& cell, const QString& texture_path, double life) {
    if (texture_path.isEmpty()) return;
    const QImage& img = texture(texture_path);
    if (img.isNull()) return;
    Effect e;
    e.kind = Effect::Image;
    e.cell = CellHandle(const_cast<Country*>(&cell));
    e.key = &cell;
    e.dim = cell.dimension();
    e.pos = cell.grid_pos();
    e.image = img;
    e.life = life > 0.0 ? life : 1.0;
    add_effect(cell, std::move(e));
}

void CellVisuals::spawn_floating_text(const Country& cell, const QString& text, Rgb color, double life) {
    Effect e;
    e.kind = Effect::Text;
    e.cell = CellHandle(const_cast<Country*>(&cell));
    e.key = &cell;
    e.dim = cell.dimension();
    e.pos = cell.grid_pos();
    e.text = text;
    e.color = to_qcolor(color);
    e.life = life > 0.0 ? life : 1.4;
    add_effect(cell, std::move(e));
}

void CellVisuals::spawn_explosion(const Country& cell) {
    const QImage& img = texture(QString::fromLatin1(TNT_TEXTURE));
    if (img.isNull()) return;
    Effect e;
    e.kind = Effect::Explosion;
    e.cell = CellHandle(const_cast<Country*>(&cell));
    e.key = &cell;
    e.dim = cell.dimension();
    e.pos = cell.grid_pos();
    e.image = img;
    e.life = EXPLOSION_FADE_AT + EXPLOSION_FADE;
    add_effect(cell, std::move(e));
}

void CellVisuals::cell_gone(const Country& cell) {
    if (cell.dimension() >= 0 && cell.dimension() < 3) {
        auto* q = const_cast<Square*>(find_square(cell.dimension(), cell.grid_pos()));
        if (q && q->cell == &cell) {
            mark_dirty(cell.dimension(), *q);
            const std::uint8_t flags = q->flags;
            *q = Square{nullptr, 0, 0, DIRTY};
            if (flags & ENCHANT) enchanted_.remove(&cell);
            if (flags & EFFECTS) std::erase_if(effects_, [&](const Effect& e) { return e.key == &cell; });
            return;
        }
    }
    enchanted_.remove(&cell);
    std::erase_if(effects_, [&](const Effect& e) { return e.key == &cell; });
}

std::vector<GridPos> CellVisuals::take_dirty(int dim) {
    std::vector<GridPos> out;
    if (dim < 0 || dim >= 3) return out;
    Layer& l = layers_[static_cast<std::size_t>(dim)];
    out.reserve(l.dirty.size());
    for (std::uint32_t i : l.dirty) {
        l.squares[i].flags &= ~DIRTY;
        out.push_back(l.pos_of(i));
    }
    l.dirty.clear();
    return out;
}

void CellVisuals::clear_dirty() {
    for (Layer& l : layers_) {
        for (std::uint32_t i : l.dirty) l.squares[i].flags &= ~DIRTY;
        l.dirty.clear();
    }
}

void CellVisuals::age(double now) {
    const double before = now - view_budget::KEEP_UNUSED;
    scaled_.set_now(now);
    tiles_.set_now(now);
    badges_.set_now(now);
    scaled_.drop_unused_before(before);
    tiles_.drop_unused_before(before);
    badges_.drop_unused_before(before);
}

void CellVisuals::let_go() {
    frame_.reset();
    layers_ = {};
    enchanted_.clear();
    effects_ = {};
    clear_pictures();
}

void CellVisuals::step(double dt) {
    for (Effect& e : effects_) e.age += dt;
    std::erase_if(effects_, [](const Effect& e) { return e.age >= e.life; });
    since_prune_ += dt;
    if (since_prune_ >= 1.0) {
        since_prune_ = 0.0;
        // A cell whose departure went unannounced still takes its effects
        // along, within a second.
        std::erase_if(effects_, [](const Effect& e) { return !e.cell; });
        for (auto it = enchanted_.begin(); it != enchanted_.end();) {
            if (!it->cell)
                it = enchanted_.erase(it);
            else
                ++it;
        }
    }
}

CellVisuals::Pose CellVisuals::pose(const Effect& e) {
    Pose out;
    const double t = e.life > 0 ? e.age / e.life : 1.0;
    switch (e.kind) {
        case Effect::Image: {
            const double w = 1.3 * S;
            const double h = e.image.isNull() ? w : w * e.image.height() / std::max(1, e.image.width());
            const double cy = -0.75 * S - 12.0 * sine_in_out(t);
            out.rect = QRectF(-w / 2, cy - h / 2, w, h);
            out.opacity = fade_after(t, 0.3);
            break;
        }
        case Effect::Explosion: {
            const double grow = back_out(e.age / EXPLOSION_GROW);
            const double w = 0.2 * S + (1.6 * S - 0.2 * S) * grow;
            const double h = e.image.isNull() ? w : w * e.image.height() / std::max(1, e.image.width());
            out.rect = QRectF(-w / 2, -h / 2, w, h);
            out.opacity = e.age <= EXPLOSION_FADE_AT
                              ? 1.0
                              : std::clamp(1.0 - (e.age - EXPLOSION_FADE_AT) / EXPLOSION_FADE, 0.0, 1.0);
            break;
        }
        case Effect::Text: {
            // The 120 x 16 box, centred text, starting 1.3 squares up.
            const double top = -1.3 * S - 16.0 * sine_in_out(t);
            out.rect = QRectF(-60.0, top, 120.0, 16.0);
            out.opacity = fade_after(t, 0.4);
            break;
        }
    }
    return out;
}

const QImage& CellVisuals::scaled(const QImage& img, int w, int h) {
    const ScaledKey key{img.cacheKey(), w, h};
    if (const QImage* found = scaled_.find(key)) return *found;
    return scaled_.put(key, img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

namespace {
using PixelBlend::byte_mul;

// The tile over the picture, pixel by pixel: a full world paints ten
// thousand small tiles, and the painter's setup per call would cost more
// than the blending itself. Both are premultiplied ARGB32.
void blend_over(QImage& dst, QPoint at, const QImage& src, QPoint from = QPoint(0, 0), QSize part = QSize()) {
    if (!part.isValid()) part = src.size();
    const QRect area = QRect(at, part) & dst.rect();
    if (area.isEmpty()) return;
    const int sx = area.left() - at.x() + from.x(), sy = area.top() - at.y() + from.y();
    for (int y = 0; y < area.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy + y)) + sx;
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            const QRgb px = s[x];
            const uint a = qAlpha(px);
            if (a == 255)
                d[x] = px;
            else if (a != 0)
                d[x] = px + byte_mul(d[x], 255 - a);
        }
    }
}
}  // namespace

const CellVisuals::Tile& CellVisuals::tile(const Square& q, QSize size, TextSprites& texts, double zoom) {
    // Picture, vein and label come together as one tile per combination:
    // a full world repaints with one blit per cell, and the combinations in
    // view are made once per zoom.
    const bool label = labels_shown_ && (q.flags & LABEL);
    const TileKey key{q.texture, label ? q.population : -1, (q.flags & VEIN) != 0, size.width(), size.height()};
    if (const Tile* found = tiles_.find(key)) return *found;
    Tile made{tile_picture(textures_by_id_[q.texture], (q.flags & VEIN) != 0,
                           label ? QString::number(q.population) : QString(), size, texts, zoom),
              true};
    for (int y = 0; y < made.image.height() && made.opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(made.image.constScanLine(y));
        made.opaque = std::all_of(line, line + made.image.width(), [](QRgb px) { return qAlpha(px) == 255; });
    }
    const qsizetype bytes = made.image.sizeInBytes();
    ++tiles_made_;
    return tiles_.put(key, std::move(made), bytes);
}

void CellVisuals::refresh_population(Square& q, const Country& live) {
    if (q.flags & LABEL) q.population = static_cast<long long>(live.population());
}

void CellVisuals::paint_base(QImage& target, int dim, GridPos pos, const QRect& r, TextSprites& texts, double zoom,
                             const QImage* under) {
    const Square* q = find_square(dim, pos);
    if (!q || !q->cell) return;
    TileMemo memo;
    paint_square(target, *q, r, texts, zoom, under, memo);
}

const CellVisuals::Tile& CellVisuals::tile_at_hand(const Square& q, QSize size, TextSprites& texts, double zoom,
                                                   TileMemo& memo, QImage& target) {
    if (memo.made != tiles_made_ || !memo.bits) {
        memo = TileMemo{};
        memo.made = tiles_made_;
        // The rows are found from one pointer and stride, not asked for one
        // by one.
        memo.bits = target.bits();
        memo.stride = target.bytesPerLine();
        memo.bounds = target.rect();
    }
    const bool label = labels_shown_ && (q.flags & LABEL);
    const long long shown_label = label ? q.population : -1;
    const bool vein = (q.flags & VEIN) != 0;
    // Squares of a zoomed-out land are two or three pixels each way in turn:
    // a few tiles of the same picture are kept at hand.
    for (const TileMemo::Slot& slot : memo.kept)
        if (slot.tile && slot.texture == q.texture && slot.label == shown_label && slot.vein == vein &&
            slot.size == size)
            return *slot.tile;
    const Tile& found = tile(q, size, texts, zoom);
    if (memo.made != tiles_made_) {
        // A tile was made: those at hand may have gone from the cache.
        memo.kept = {};
        memo.made = tiles_made_;
    }
    memo.kept[memo.next] = TileMemo::Slot{&found, q.texture, shown_label, vein, size};
    memo.next = (memo.next + 1) % memo.kept.size();
    return found;
}

void CellVisuals::copy_rows(const TileMemo& memo, const QRect& r, const QImage& tile) {
    uchar* dst = memo.bits + r.top() * memo.stride + r.left() * qsizetype(sizeof(QRgb));
    const uchar* src = tile.constBits();
    const qsizetype src_stride = tile.bytesPerLine();
    const auto row_bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
    for (int y = 0; y < r.height(); ++y, dst += memo.stride, src += src_stride) std::memcpy(dst, src, row_bytes);
}

void CellVisuals::paint_square(QImage& target, const Square& q, const QRect& r, TextSprites& texts, double zoom,
                               const QImage* under, TileMemo& memo) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const Tile& t = tile_at_hand(q, r.size(), texts, zoom, memo, target);
    const QRect area = QRect(r.topLeft(), t.image.size()) & memo.bounds;
    if (t.opaque && area == r) {
        // Nothing of the square shows through: the rows are copied as they are.
        copy_rows(memo, r, t.image);
        return;
    }
    if (under) {
        uchar* dst = memo.bits + area.top() * memo.stride + area.left() * qsizetype(sizeof(QRgb));
        const uchar* src =
            under->constBits() + area.top() * under->bytesPerLine() + area.left() * qsizetype(sizeof(QRgb));
        const auto row_bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
        for (int y = 0; y < area.height(); ++y, dst += memo.stride, src += under->bytesPerLine())
            std::memcpy(dst, src, row_bytes);
    }
    blend_over(target, r.topLeft(), t.image);
}

namespace {
// Where a label's picture goes in its square: centred, on whole pixels.
QRect label_rect(const QImage& t, const QRect& square) {
    const QPointF c = QRectF(square).center();
    return QRect(QPoint(static_cast<int>(std::round(c.x() - t.width() / 2.0)),
                        static_cast<int>(std::round(c.y() - t.height() / 2.0))),
                 t.size());
}
}  // namespace

QImage CellVisuals::tile_picture(const QImage& image, bool vein, const QString& label, QSize size, TextSprites& texts,
                                 double zoom, bool by_painter) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QRect r(QPoint(0, 0), size);
    const auto premul = QImage::Format_ARGB32_Premultiplied;
    // The vein's opacity is the painter's to apply; the rest is copied and
    // blended by hand, pixel for pixel as the painter would (a zoom step
    // makes some thousands of these at once).
    if (by_painter || vein || (!image.isNull() && image.format() != premul)) {
        {
            QPainter p(&out);
            compose(p, image, vein, label, r, texts, zoom);
        }
        return pixels_only(out);
    }
    if (!image.isNull()) {
        const int h =
            image.width() == image.height()
                ? r.height()
                : std::max(1, static_cast<int>(std::lround(r.width() * double(image.height()) / image.width())));
        const int y = (r.height() - h) / 2;
        const QImage& s = scaled(image, r.width(), h);
        // Over a transparent picture the painter's blend is a copy.
        for (int row = std::max(0, -y); row < h && y + row < r.height(); ++row)
            std::memcpy(out.scanLine(y + row), s.constScanLine(row),
                        static_cast<std::size_t>(r.width()) * sizeof(QRgb));
    }
    if (!label.isEmpty()) {
        const QImage& t = texts.get(label, label_style(), zoom);
        const QRect lr = label_rect(t, r);
        const QRect shown = lr & r;
        if (!shown.isEmpty()) blend_over(out, shown.topLeft(), t, shown.topLeft() - lr.topLeft(), shown.size());
    }
    return out;
}

void CellVisuals::compose(QPainter& p, const QImage& image, bool vein_shown, const QString& label, const QRect& r,
                          TextSprites& texts, double zoom) {
    if (!image.isNull()) {
        // Width fills the square; a picture that is not square keeps its
        // proportions about the centre.
        const int h =
            image.width() == image.height()
                ? r.height()
                : std::max(1, static_cast<int>(std::lround(r.width() * double(image.height()) / image.width())));
        const int y = r.top() + (r.height() - h) / 2;
        p.drawImage(QPoint(r.left(), y), scaled(image, r.width(), h));
    }
    if (vein_shown) {
        const QImage& vein = texture(QString::fromLatin1(VEIN_TEXTURE));
        if (!vein.isNull()) {
            p.setOpacity(0.85);
            p.drawImage(r.topLeft(), scaled(vein, r.width(), r.height()));
            p.setOpacity(1.0);
        }
    }
    if (!label.isEmpty()) {
        const QImage& t = texts.get(label, label_style(), zoom);
        // Kept inside the square so repainting one square never leaves a
        // stray piece of a label on its neighbour.
        const QRect lr = label_rect(t, r);
        const QRect shown = lr & r;
        if (!shown.isEmpty()) p.drawImage(shown.topLeft(), t, shown.translated(-lr.topLeft()));
    }
}

void CellVisuals::paint_overlays(QPainter& p, const Camera& camera, int dim, TextSprites& texts) {
    const double zoom = camera.zoom();
    const QRectF view = camera.visible_world_rect().adjusted(-80, -80, 80, 80);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Pictures first (effects and explosions), texts above them.
    p.setTransform(camera.transform());
    for (const Effect& e : effects_) {
        if (e.kind == Effect::Text || e.dim != dim) continue;
        const QPointF c = centre_of(e.pos);
        if (!view.contains(c)) continue;
        const Pose ps = pose(e);
        if (ps.opacity <= 0.0) continue;
        p.setOpacity(ps.opacity);
        p.drawImage(ps.rect.translated(c), e.image);
    }
    p.resetTransform();
    auto draw_text = [&](const QString& text, const TextSprites::Style& style, QPointF world_centre, double opacity) {
        const QImage& img = texts.get(text, style, zoom);
        const QPointF s = camera.world_to_screen(world_centre);
        p.setOpacity(opacity);
        p.drawImage(QPointF(std::round(s.x() - img.width() / 2.0), std::round(s.y() - img.height() / 2.0)), img);
    };
    for (const Effect& e : effects_) {
        if (e.kind != Effect::Text || e.dim != dim) continue;
        const QPointF c = centre_of(e.pos);
        if (!view.contains(c)) continue;
        const Pose ps = pose(e);
        if (ps.opacity <= 0.0) continue;
        draw_text(e.text, floating_style(e.color), ps.rect.center() + c, ps.opacity);
    }
    p.setOpacity(1.0);
    if (badges_can_show(camera))
        for (const Enchant& e : enchanted_) {
            // The handle last: asking it is a miss in memory for every badge.
            if (e.dim != dim || !view.contains(centre_of(e.pos))) continue;
            const Badge b = enchant_badge(e, camera);
            if (b.picture && e.cell) p.drawImage(b.at, *b.picture);
        }
    p.restore();
}

void CellVisuals::overlay_marks(const Camera& camera, int dim, TextSprites& texts, std::vector<DrawMark>& out) {
    // The same walk as paint_overlays, with a pixel more on every side for
    // pictures that land between pixels.
    const double zoom = camera.zoom();
    const QRectF view = camera.visible_world_rect().adjusted(-80, -80, 80, 80);
    const QTransform t = camera.transform();
    auto mark = [&](const QRectF& device, double look) {
        out.push_back({device.toAlignedRect().adjusted(-1, -1, 1, 1), look});
    };
    for (const Effect& e : effects_) {
        if (e.dim != dim) continue;
        const QPointF c = centre_of(e.pos);
        if (!view.contains(c)) continue;
        const Pose ps = pose(e);
        if (ps.opacity <= 0.0) continue;
        if (e.kind != Effect::Text) {
            mark(t.mapRect(ps.rect.translated(c)), e.age);
            continue;
        }
        const QImage& img = texts.get(e.text, floating_style(e.color), zoom);
        const QPointF s = camera.world_to_screen(ps.rect.center() + c);
        mark(QRectF(s - QPointF(img.width() / 2.0, img.height() / 2.0), QSizeF(img.size())), e.age);
    }
    if (!badges_can_show(camera)) return;
    for (const Enchant& e : enchanted_) {
        if (e.dim != dim || !view.contains(centre_of(e.pos))) continue;
        const Badge b = enchant_badge(e, camera);
        if (b.picture && e.cell)
            mark(QRectF(QPointF(b.at), QSizeF(b.picture->size())), static_cast<double>(b.picture->cacheKey()));
    }
}

bool CellVisuals::badges_can_show(const Camera& camera) {
    // A badge's square is its cell's pixels less one on every side, under
    // S * zoom pixels wide; below the smallest picture no badge shows, and
    // the walk over thousands of enchanted cells of a zoomed-out land is
    // left out whole.
    return S * camera.zoom() >= BADGE_LEAST - 0.01;
}

CellVisuals::Badge CellVisuals::enchant_badge(const Enchant& v, const Camera& camera) {
    // Inside the cell's own square, so it never covers a neighbour's
    // population; the whole text where it fits, else the kind's symbol,
    // else a dot of the kind's colour.
    const QRect square =
        camera.transform().mapRect(QRectF(v.pos.x * S, v.pos.y * S, S, S)).toAlignedRect().adjusted(1, 1, -1, -1);
    // Every picture below is at least three pixels each way: a square that
    // small (a large land zoomed out, thousands of badges) shows none, and
    // asking for the pictures every frame cost more than the rest of it.
    if (square.width() < BADGE_LEAST || square.height() < BADGE_LEAST) return {};
    const int pixels = std::max(BADGE_MIN_PIXELS, static_cast<int>(std::lround(BADGE_TEXT * camera.zoom())));
    const QString& text = v.text;
    const QImage* picture = &badge_picture(text, v.color, pixels);
    if (picture->width() > square.width() || picture->height() > square.height() / 2) {
        int digits = 0;
        while (digits < text.size() && !text.at(digits).isDigit()) ++digits;
        // Kept to the square's upper part, over as little of its own
        // population as the symbol allows.
        const int small = std::clamp(square.height() * 2 / 5, BADGE_SYMBOL_MIN_PIXELS, pixels);
        picture = &badge_picture(text.left(digits), v.color, small);
        if (picture->width() > square.width() * 2 / 3 || picture->height() > square.height() / 2 + 1)
            picture = &badge_picture(QString(), v.color, std::max(BADGE_LEAST, square.width() / 4));
    }
    if (picture->isNull() || picture->width() > square.width() || picture->height() > square.height()) return {};
    return {QPoint(square.right() + 1 - picture->width(), square.top()), picture};
}

const QImage& CellVisuals::badge_picture(const QString& text, const QColor& color, int pixels) {
    const BadgeKey key{text, color.rgba(), pixels};
    if (const QImage* found = badges_.find(key)) return *found;

    QImage img;
    if (text.isEmpty()) {
        // The dot: the kind's colour on a dark ring.
        img = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
            p.setBrush(color);
            p.drawEllipse(QRectF(0.5, 0.5, pixels - 1.0, pixels - 1.0));
        }
        return badges_.put(key, pixels_only(img));
    }
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setBold(true);
    const QFontMetrics fm(font);
    const QRect ink = fm.tightBoundingRect(text);
    const int pad_x = std::max(2, pixels / 4), pad_y = std::max(1, pixels / 6);
    const int w = std::max(ink.width(), fm.horizontalAdvance(text)) + 2 * pad_x;
    const int h = std::max(ink.height(), fm.capHeight()) + 2 * pad_y;
    img = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(12, 14, 20, 190));
        p.drawRoundedRect(QRectF(0, 0, w, h), h / 3.0, h / 3.0);
        p.setFont(font);
        p.setPen(color);
        // The ink's own box centred in the pill: emoji and digits sit level.
        p.drawText(QPointF((w - ink.width()) / 2.0 - ink.left(), (h - ink.height()) / 2.0 - ink.top()), text);
    }
    return badges_.put(key, pixels_only(img));
}
