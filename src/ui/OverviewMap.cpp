/*
 * Draws the three dimensions side by side as small maps, one image pixel per grid square, and
 * turns a click on a map into a world position. A repeating timer walks the squares a share at a
 * time, writes the colours that differ into the images and asks for a repaint only when something
 * changed. Painting just stretches those images and outlines the current view. The images, the
 * walk's place and the layout all hang on the box of grid bounds, so a change of bounds resets
 * them together.
 */
#include "ui/OverviewMap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "engine/Timer.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/TextCache.h"
#include "ui/TextureCache.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"

namespace {
// The header strip lies above the maps, the caption strip below them and the gap between
// neighbours; scale, map_rect and sizeHint must all count the same ones.
constexpr int HEADER = 24;
constexpr int CAPTION = 18;
constexpr int GAP = 8;
constexpr double S = GridManager::CELL_SIZE;
// Empty land of each dimension, and squares that are no land at all.
constexpr std::array<QRgb, 3> LAND = {0xff5a9e4b, 0xff7a2f2a, 0xffd8d3a0};
const std::array<const char*, 3> NAMES = {QT_TRANSLATE_NOOP("OverviewMap", "🌍 主世界"),
                                          QT_TRANSLATE_NOOP("OverviewMap", "🔥 地狱"),
                                          QT_TRANSLATE_NOOP("OverviewMap", "🌌 末地")};

// At full alpha a premultiplied colour equals the plain one. It is also never 0, which the colour
// caches rely on to mean "not worked out yet".
QRgb premultiplied(int r, int g, int b) {
    return qRgba(r, g, b, 255);
}
}  // namespace

OverviewMap::OverviewMap(GridManager& grid, GameManager& game, const FactionData& factions, TextureCache& textures,
                         Engine& engine, QWidget* parent)
    : QFrame(parent), grid_(grid), game_(game), factions_(factions), textures_(textures) {
    setObjectName("overview_map");
    GlassUI::apply_panel(this, 0.55, 14);
    // Clicks on the card stay on it.
    setAttribute(Qt::WA_NoMousePropagation);
    toggle_ = new QPushButton(QStringLiteral("⤢"), this);
    toggle_->setObjectName("overview_toggle");
    toggle_->setFixedSize(24, 20);
    toggle_->setFocusPolicy(Qt::NoFocus);
    auto tip = [this] { toggle_->setToolTip(tr("放大或缩小三界地图")); };
    tip();
    LiveText::follow(toggle_, tip);
    toggle_->setStyleSheet(
        "QPushButton { background: rgba(255,255,255,22); color: white; border: none; border-radius: 6px; }"
        "QPushButton:hover { background: rgba(255,255,255,50); }");
    connect(toggle_, &QPushButton::clicked, this, [this] { set_expanded(!expanded_); });
    // Needs the toggle button, which the layout moves. The full refresh then fills the maps before
    // the first beat.
    fit_pictures();
    refresh_all();
    beat_ = std::make_unique<Timer>(engine, Clock::Real, [this] { refresh_step(); });
    beat_->set_one_shot(false);
    beat_->start(BEAT);
}

OverviewMap::~OverviewMap() = default;

// The room only limits the expanded card; the compact scale does not read it.
void OverviewMap::set_room(QSize room) {
    room_ = room;
    relayout();
}

void OverviewMap::set_expanded(bool on) {
    expanded_ = on;
    toggle_->setText(on ? QStringLiteral("⤡") : QStringLiteral("⤢"));
    relayout();
}

double OverviewMap::scale() const {
    const double w = std::max(1, box_.width()), h = std::max(1, box_.height());
    double s = 0;
    if (expanded_) {
        const QMargins m = contentsMargins();
        // Three maps and the two gaps between them have to fit across.
        const double room_w = room_.width() - m.left() - m.right() - 2 * GAP;
        const double room_h = room_.height() - m.top() - m.bottom() - HEADER - CAPTION;
        s = std::min(room_w / (3 * w), room_h / h);
    } else {
        s = std::min(COMPACT_SIDE / w, COMPACT_SIDE / h);
    }
    // Whole pixels per square where a square gets one or more.
    return s >= 1.0 ? std::floor(s) : std::max(s, 0.05);
}

QRect OverviewMap::map_rect(int dim) const {
    const double s = scale();
    const QSize size(std::max(1, static_cast<int>(std::lround(box_.width() * s))),
                     std::max(1, static_cast<int>(std::lround(box_.height() * s))));
    const QMargins m = contentsMargins();
    // With maps 100 pixels wide the three start 0, 108 and 216 pixels right of the margin.
    return QRect(QPoint(m.left() + dim * (size.width() + GAP), m.top() + HEADER), size);
}

QSize OverviewMap::sizeHint() const {
    // The third map is the rightmost, so its edges give the card's size. QRect's right and bottom
    // are the last pixel inside, hence the added 1.
    const QRect last = map_rect(2);
    const QMargins m = contentsMargins();
    return QSize(std::max(last.right() + 1 + m.right(), 200), last.bottom() + 1 + CAPTION + m.bottom());
}

void OverviewMap::relayout() {
    const QSize before = size();
    setFixedSize(sizeHint());
    const QMargins m = contentsMargins();
    // Placed after the resize, because the position is taken from the new width.
    toggle_->move(width() - m.right() - toggle_->width(), m.top());
    update();
    if (size() != before) emit size_changed();
}

void OverviewMap::fit_pictures() {
    const GridManager::Bounds& b = grid_.bounds();
    box_ = QRect(b.min_x, b.min_y, std::max(1, b.width), std::max(1, b.height));
    for (QImage& img : pictures_) {
        img = QImage(box_.size(), QImage::Format_ARGB32_Premultiplied);
        // Transparent is 0, the same value the walk gives squares that are not valid cells.
        img.fill(Qt::transparent);
    }
    // The old row may lie outside the new images, so the walk starts over.
    walk_dim_ = 0;
    walk_row_ = 0;
    relayout();
}

// Works out a nation's colour on first use and keeps it by nation number: the faction's average
// colour, or grey without a usable faction, times the nation's shade.
QRgb OverviewMap::colour_of_nation(int nation) {
    if (nation < 0) return 0;
    if (static_cast<std::size_t>(nation) >= nation_colours_.size())
        nation_colours_.resize(static_cast<std::size_t>(nation) + 16, 0);
    QRgb& c = nation_colours_[static_cast<std::size_t>(nation)];
    if (c) return c;
    const Faction f = game_.nations().faction_of(nation);
    const int id = faction_id(f);
    QRgb base = 0xff9a9a9a;
    if (f != Faction::None && id >= 0 && id < static_cast<int>(faction_colours_.size())) {
        QRgb& fc = faction_colours_[static_cast<std::size_t>(id)];
        if (!fc) {
            // The faction's own picture, averaged: each ore keeps its colour.
            const QImage img =
                textures_.image(factions_.get_faction(id).texture).convertToFormat(QImage::Format_ARGB32);
            long long r = 0, g = 0, bl = 0, n = 0;
            for (int y = 0; y < img.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    // Pixels less than about half opaque are left out, so a picture's see-through
                    // border does not tint the average.
                    if (qAlpha(line[x]) < 128) continue;
                    r += qRed(line[x]), g += qGreen(line[x]), bl += qBlue(line[x]), ++n;
                }
            }
            // A picture with no counted pixel falls back to grey, which also avoids dividing by
            // zero.
            fc = n ? premultiplied(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(bl / n)) : base;
        }
        base = fc;
    }
    // Nations of one faction tell apart by a shade of their own.
    const double shade = 0.75 + 0.5 * ((nation * 37) % 8) / 7.0;
    const auto ch = [&](int v) { return std::clamp(static_cast<int>(v * shade), 0, 255); };
    c = premultiplied(ch(qRed(base)), ch(qGreen(base)), ch(qBlue(base)));
    return c;
}

void OverviewMap::refresh_all() {
    const long long squares = static_cast<long long>(box_.width()) * box_.height() * 3;
    // Each step covers at least its share or the whole world, so this many steps reach every
    // square. With a share of 1000, 2500 squares take three steps.
    for (long long done = 0; done <= squares; done += SQUARES_PER_BEAT) refresh_step();
}

void OverviewMap::refresh_step() {
    const GridManager::Bounds& b = grid_.bounds();
    // Checked before any row is touched, since the images and the walk are only valid for the
    // bounds they were made for.
    if (b.min_x != box_.left() || b.min_y != box_.top() || b.width != box_.width() || b.height != box_.height()) {
        fit_pictures();
        changed_ = true;
    }
    // The squares of whole rows, up to the beat's share; a small world is
    // walked whole at every beat.
    int budget = SQUARES_PER_BEAT;
    while (budget > 0) {
        QImage& img = pictures_[static_cast<std::size_t>(walk_dim_)];
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(walk_row_));
        const int y = box_.top() + walk_row_;
        for (int i = 0; i < box_.width(); ++i) {
            const int x = box_.left() + i;
            QRgb c = 0;
            if (grid_.is_valid_cell_in_dim(walk_dim_, x, y)) {
                // The known nation comes first; only without one is the cell itself asked, and a
                // resource cell counts as empty land.
                int nation = grid_.known_nation_in_dim(walk_dim_, GridPos(x, y));
                if (nation < 0) {
                    const Country* cell = grid_.get_cell_in_dim(walk_dim_, x, y);
                    nation = cell && !cell->is_resource() ? cell->nation_id() : -1;
                }
                c = nation >= 0 ? colour_of_nation(nation) : LAND[static_cast<std::size_t>(walk_dim_)];
            }
            if (line[i] != c) line[i] = c, changed_ = true;
        }
        // Charged after the row, so the last row may overrun the share but is never left half
        // done.
        budget -= box_.width();
        if (++walk_row_ >= box_.height()) {
            walk_row_ = 0;
            walk_dim_ = (walk_dim_ + 1) % 3;
            // Without this stop a small world would be walked again and again until the share ran
            // out.
            if (walk_dim_ == 0 && box_.width() * box_.height() * 3 <= SQUARES_PER_BEAT) break;
        }
    }
    const QRectF view = view_rect_ ? view_rect_() : QRectF();
    const int dim = grid_.current_dimension();
    // A moved view or another dimension needs a repaint even when no square changed colour.
    if (view != shown_view_ || dim != shown_dim_) {
        shown_view_ = view;
        shown_dim_ = dim;
        changed_ = true;
    }
    if (changed_) update();
    changed_ = false;
}

// Finds the map under a point and the square there; on a miss it returns false and leaves both
// outputs untouched.
bool OverviewMap::square_at(QPoint at, int& dim, QPoint& square) const {
    for (int d = 0; d < 3; ++d) {
        const QRect r = map_rect(d);
        if (!r.contains(at)) continue;
        dim = d;
        // On a map 200 pixels wide showing 100 squares, pixel 51 gives 51 * 100 / 200 = 25. Since
        // the point is inside the map, the result stays inside the box.
        square = QPoint(box_.left() + (at.x() - r.left()) * box_.width() / r.width(),
                        box_.top() + (at.y() - r.top()) * box_.height() / r.height());
        return true;
    }
    return false;
}

void OverviewMap::mousePressEvent(QMouseEvent* e) {
    int dim = 0;
    QPoint square;
    if (e->button() != Qt::LeftButton || !square_at(e->position().toPoint(), dim, square)) {
        QFrame::mousePressEvent(e);
        return;
    }
    // Sends the middle of the square in world units, not its corner.
    emit look_at(dim, QPointF(square.x() * S + S / 2, square.y() * S + S / 2));
}

void OverviewMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QMargins m = contentsMargins();
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 230));
    CachedTextStyle::draw_text(&p, QRect(m.left(), m.top(), width() - m.left() - m.right(), HEADER - 4),
                               Qt::AlignLeft | Qt::AlignVCenter, tr("🗺 三界地图"));
    f.setBold(false);
    f.setPixelSize(11);
    p.setFont(f);
    const int current = grid_.current_dimension();
    for (int d = 0; d < 3; ++d) {
        const QRect r = map_rect(d);
        // The dark ground shows through wherever the image is transparent.
        p.fillRect(r, QColor(0, 0, 0, 90));
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(r, pictures_[static_cast<std::size_t>(d)]);
        p.setPen(d == current ? QColor(255, 255, 255, 235) : QColor(255, 255, 255, 140));
        CachedTextStyle::draw_text(&p, QRect(r.left(), r.bottom() + 1, r.width(), CAPTION), Qt::AlignCenter,
                                   tr(NAMES[static_cast<std::size_t>(d)]));
        if (d != current || shown_view_.isEmpty()) continue;
        // The view's rectangle, kept inside the map where it reaches past it.
        const double sx = r.width() / (box_.width() * S), sy = r.height() / (box_.height() * S);
        QRectF v((shown_view_.left() - box_.left() * S) * sx + r.left(),
                 (shown_view_.top() - box_.top() * S) * sy + r.top(), shown_view_.width() * sx,
                 shown_view_.height() * sy);
        v = v.intersected(QRectF(r).adjusted(0, 0, -1, -1));
        if (v.isEmpty()) continue;
        p.setPen(QPen(QColor(255, 255, 255, 240), 1.0));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past its rectangle's width and height, so both are
        // cut by one.
        p.drawRect(v.toAlignedRect().adjusted(0, 0, -1, -1));
        // A second, dark line just inside the white one keeps the frame visible on pale squares.
        p.setPen(QPen(QColor(0, 0, 0, 140), 1.0));
        p.drawRect(v.toAlignedRect().adjusted(1, 1, -2, -2));
    }
}
