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
TextSprites::Style floating_style(const QColor& c) { return {13.0, c, true, false, true}; }

// The enchant badge's text: this many units high, but never fewer pixels on
// screen than the least that still reads.
constexpr double BADGE_TEXT = 7.0;
constexpr int BADGE_MIN_PIXELS = 9;
constexpr int BADGE_SYMBOL_MIN_PIXELS = 7;
// Badge pictures in use at once: two kinds, 45 seconds, a zoom or two.
constexpr int BADGE_CACHE_LIMIT = 512;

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

QPointF centre_of(GridPos g) { return {g.x * S + S / 2, g.y * S + S / 2}; }
}  // namespace

CellVisuals::CellVisuals(Engine& engine, TextureCache& textures) : engine_(engine), textures_(textures) {
    frame_ = engine_.on_frame(Clock::Game, [this](double dt) { step(dt); });
}

CellVisuals::~CellVisuals() = default;

const QImage& CellVisuals::texture(const QString& path) {
    auto it = textures_premul_.find(path);
    if (it != textures_premul_.end()) return *it;
    const QImage& raw = textures_.image(path);
    return *textures_premul_.insert(path, raw.isNull() ? QImage() : raw.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

CellVisuals::Visual& CellVisuals::visual_for(const Country& cell) {
    auto it = visuals_.find(&cell);
    if (it == visuals_.end() || it->cell.raw() != &cell) {
        Visual v;
        v.cell = CellHandle(const_cast<Country*>(&cell));
        it = visuals_.insert(&cell, v);
    }
    it->dim = cell.dimension;
    it->pos = cell.grid_pos;
    return *it;
}

void CellVisuals::mark_dirty(const Visual& v) {
    if (v.dim >= 0 && v.dim < 3) dirty_[static_cast<std::size_t>(v.dim)].insert(v.pos);
}

const CellVisuals::Visual* CellVisuals::visual(const Country* cell) const {
    auto it = visuals_.find(cell);
    return it == visuals_.end() ? nullptr : &*it;
}

void CellVisuals::load_texture(const Country& cell, const QString& path) {
    const QImage& img = texture(path);
    if (img.isNull()) return;  // keeps whatever it showed before
    Visual& v = visual_for(cell);
    v.image = img;
    mark_dirty(v);
}

void CellVisuals::update_label(const Country& cell, const QString& text, bool visible) {
    Visual& v = visual_for(cell);
    if (v.label == text && v.label_visible == visible) return;
    v.label = text;
    v.label_visible = visible;
    mark_dirty(v);
}

void CellVisuals::update_enchant_label(const Country& cell, bool visible, const QString& text, Rgb color) {
    Visual& v = visual_for(cell);
    v.enchant_visible = visible;
    v.enchant_text = text;
    v.enchant_color = to_qcolor(color);
    if (visible)
        enchanted_.insert(&cell);
    else
        enchanted_.remove(&cell);
}

void CellVisuals::set_vein_overlay(const Country& cell, bool visible) {
    Visual& v = visual_for(cell);
    if (v.vein == visible) return;
    v.vein = visible;
    mark_dirty(v);
}

void CellVisuals::spawn_effect(const Country& cell, const QString& texture_path, double life) {
    if (texture_path.isEmpty()) return;
    const QImage& img = texture(texture_path);
    if (img.isNull()) return;
    Effect e;
    e.kind = Effect::Image;
    e.cell = CellHandle(const_cast<Country*>(&cell));
    e.key = &cell;
    e.dim = cell.dimension;
    e.pos = cell.grid_pos;
    e.image = img;
    e.life = life > 0.0 ? life : 1.0;
    effects_.push_back(std::move(e));
}

void CellVisuals::spawn_floating_text(const Country& cell, const QString& text, Rgb color, double life) {
    Effect e;
    e.kind = Effect::Text;
    e.cell = CellHandle(const_cast<Country*>(&cell));
    e.key = &cell;
    e.dim = cell.dimension;
    e.pos = cell.grid_pos;
    e.text = text;
    e.color = to_qcolor(color);
    e.life = life > 0.0 ? life : 1.4;
    effects_.push_back(std::move(e));
}

void CellVisuals::spawn_explosion(const Country& cell) {
    const QImage& img = texture(QString::fromLatin1(TNT_TEXTURE));
    if (img.isNull()) return;
    Effect e;
    e.kind = Effect::Explosion;
    e.cell = CellHandle(const_cast<Country*>(&cell));
    e.key = &cell;
    e.dim = cell.dimension;
    e.pos = cell.grid_pos;
    e.image = img;
    e.life = EXPLOSION_FADE_AT + EXPLOSION_FADE;
    effects_.push_back(std::move(e));
}

void CellVisuals::cell_gone(const Country& cell) {
    auto it = visuals_.find(&cell);
    if (it != visuals_.end()) {
        mark_dirty(*it);
        visuals_.erase(it);
    }
    enchanted_.remove(&cell);
    std::erase_if(effects_, [&](const Effect& e) { return e.key == &cell; });
}

std::vector<GridPos> CellVisuals::take_dirty(int dim) {
    std::vector<GridPos> out;
    if (dim < 0 || dim >= 3) return out;
    auto& set = dirty_[static_cast<std::size_t>(dim)];
    out.assign(set.begin(), set.end());
    set.clear();
    return out;
}

const std::unordered_set<GridPos, GridPosHash>& CellVisuals::dirty_squares(int dim) const {
    static const std::unordered_set<GridPos, GridPosHash> none;
    return dim >= 0 && dim < 3 ? dirty_[static_cast<std::size_t>(dim)] : none;
}

void CellVisuals::clear_dirty() {
    for (auto& d : dirty_) d.clear();
}

void CellVisuals::step(double dt) {
    for (Effect& e : effects_) e.age += dt;
    // A cell whose departure went unannounced still takes its effects along.
    std::erase_if(effects_, [](const Effect& e) { return e.age >= e.life || !e.cell; });
    since_prune_ += dt;
    if (since_prune_ >= 1.0) {
        since_prune_ = 0.0;
        for (auto it = visuals_.begin(); it != visuals_.end();) {
            if (!it->cell) {
                mark_dirty(*it);
                enchanted_.remove(it.key());
                it = visuals_.erase(it);
            } else {
                ++it;
            }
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
    auto it = scaled_.find(key);
    if (it != scaled_.end()) return *it;
    if (scaled_.size() > 2048) scaled_.clear();
    return *scaled_.insert(key, img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

namespace {
// x * a / 255 on all four premultiplied channels at once, rounded.
inline QRgb byte_mul(QRgb x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// The tile over the picture, pixel by pixel: a full world paints ten
// thousand small tiles, and the painter's setup per call would cost more
// than the blending itself. Both are premultiplied ARGB32.
void blend_over(QImage& dst, QPoint at, const QImage& src) {
    const QRect area = QRect(at, src.size()) & dst.rect();
    if (area.isEmpty()) return;
    const int sx = area.left() - at.x(), sy = area.top() - at.y();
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

void CellVisuals::paint_base(QImage& target, const Visual& v, const QRect& r, TextSprites& texts, double zoom,
                             const QImage* under) {
    if (r.width() <= 0 || r.height() <= 0) return;
    // Picture, vein and label come together as one tile per combination:
    // a full world repaints with one blit per cell, and the few hundred
    // combinations in play are made once per zoom.
    const QString label = v.label_visible ? v.label : QString();
    const TileKey key{v.image.cacheKey(), label, v.vein, r.width(), r.height()};
    auto it = tiles_.find(key);
    if (it == tiles_.end()) {
        if (tiles_.size() > 8192) tiles_.clear();
        Tile tile{QImage(r.size(), QImage::Format_ARGB32_Premultiplied), true};
        tile.image.fill(Qt::transparent);
        QPainter tp(&tile.image);
        compose(tp, v, QRect(QPoint(0, 0), r.size()), texts, zoom);
        tp.end();
        for (int y = 0; y < tile.image.height() && tile.opaque; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(tile.image.constScanLine(y));
            tile.opaque = std::all_of(line, line + tile.image.width(), [](QRgb px) { return qAlpha(px) == 255; });
        }
        it = tiles_.insert(key, tile);
    }
    const QRect area = QRect(r.topLeft(), it->image.size()) & target.rect();
    if (it->opaque && area == r) {
        // Nothing of the square shows through: the rows are copied as they are.
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(area.top() + y)) + area.left(),
                        it->image.constScanLine(y), static_cast<std::size_t>(area.width()) * sizeof(QRgb));
        return;
    }
    if (under) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(y)) + area.left(),
                        reinterpret_cast<const QRgb*>(under->constScanLine(y)) + area.left(),
                        static_cast<std::size_t>(area.width()) * sizeof(QRgb));
    }
    blend_over(target, r.topLeft(), it->image);
}

void CellVisuals::compose(QPainter& p, const Visual& v, const QRect& r, TextSprites& texts, double zoom) {
    if (!v.image.isNull()) {
        // Width fills the square; a picture that is not square keeps its
        // proportions about the centre.
        const int h = v.image.width() == v.image.height()
                          ? r.height()
                          : std::max(1, static_cast<int>(std::lround(r.width() * double(v.image.height()) / v.image.width())));
        const int y = r.top() + (r.height() - h) / 2;
        p.drawImage(QPoint(r.left(), y), scaled(v.image, r.width(), h));
    }
    if (v.vein) {
        const QImage& vein = texture(QString::fromLatin1(VEIN_TEXTURE));
        if (!vein.isNull()) {
            p.setOpacity(0.85);
            p.drawImage(r.topLeft(), scaled(vein, r.width(), r.height()));
            p.setOpacity(1.0);
        }
    }
    if (v.label_visible && !v.label.isEmpty()) {
        const QImage& t = texts.get(v.label, label_style(), zoom);
        const QPointF c = QRectF(r).center();
        // Kept inside the square so repainting one square never leaves a
        // stray piece of a label on its neighbour.
        const QRect lr(QPoint(static_cast<int>(std::round(c.x() - t.width() / 2.0)),
                              static_cast<int>(std::round(c.y() - t.height() / 2.0))),
                       t.size());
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
    for (const Country* key : enchanted_) {
        auto it = visuals_.find(key);
        if (it == visuals_.end() || !it->cell || it->dim != dim || !it->enchant_visible) continue;
        if (!view.contains(centre_of(it->pos))) continue;
        const Badge b = enchant_badge(*it, camera);
        if (b.picture) p.drawImage(b.at, *b.picture);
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
    for (const Country* key : enchanted_) {
        auto it = visuals_.find(key);
        if (it == visuals_.end() || !it->cell || it->dim != dim || !it->enchant_visible) continue;
        if (!view.contains(centre_of(it->pos))) continue;
        const Badge b = enchant_badge(*it, camera);
        if (b.picture)
            mark(QRectF(QPointF(b.at), QSizeF(b.picture->size())), static_cast<double>(b.picture->cacheKey()));
    }
}

CellVisuals::Badge CellVisuals::enchant_badge(const Visual& v, const Camera& camera) {
    // Inside the cell's own square, so it never covers a neighbour's
    // population; the whole text where it fits, else the kind's symbol,
    // else a dot of the kind's colour.
    const QRect square =
        camera.transform().mapRect(QRectF(v.pos.x * S, v.pos.y * S, S, S)).toAlignedRect().adjusted(1, 1, -1, -1);
    const int pixels = std::max(BADGE_MIN_PIXELS, static_cast<int>(std::lround(BADGE_TEXT * camera.zoom())));
    const QString& text = v.enchant_text;
    const QImage* picture = &badge_picture(text, v.enchant_color, pixels);
    if (picture->width() > square.width() || picture->height() > square.height() / 2) {
        int digits = 0;
        while (digits < text.size() && !text.at(digits).isDigit()) ++digits;
        // Kept to the square's upper part, over as little of its own
        // population as the symbol allows.
        const int small = std::clamp(square.height() * 2 / 5, BADGE_SYMBOL_MIN_PIXELS, pixels);
        picture = &badge_picture(text.left(digits), v.enchant_color, small);
        if (picture->width() > square.width() * 2 / 3 || picture->height() > square.height() / 2 + 1)
            picture = &badge_picture(QString(), v.enchant_color, std::max(3, square.width() / 4));
    }
    if (picture->isNull() || picture->width() > square.width() || picture->height() > square.height()) return {};
    return {QPoint(square.right() + 1 - picture->width(), square.top()), picture};
}

const QImage& CellVisuals::badge_picture(const QString& text, const QColor& color, int pixels) {
    const BadgeKey key{text, color.rgba(), pixels};
    auto it = badges_.find(key);
    if (it != badges_.end()) return *it;
    if (badges_.size() >= BADGE_CACHE_LIMIT) badges_.clear();

    QImage img;
    if (text.isEmpty()) {
        // The dot: the kind's colour on a dark ring.
        img = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
        p.setBrush(color);
        p.drawEllipse(QRectF(0.5, 0.5, pixels - 1.0, pixels - 1.0));
        return *badges_.insert(key, img);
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
    return *badges_.insert(key, img);
}
