/*
 * Draws portals cell by cell and describes the same portals as marks, each a device rectangle plus
 * a number made from the pulse colour. Both go through each_in_view, so they agree on which
 * portals count. Both also measure the pulse as now minus entered_at, so for one value of now the
 * mark's number follows the colour that paint uses.
 */
#include "view/PortalView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/TextureCache.h"
#include "view/Camera.h"
#include "world/GridManager.h"
#include "world/Portal.h"

namespace {
constexpr double S = GridManager::CELL_SIZE;

QRectF cell_rect(const QImage& tex, QPointF corner) {
    // Uniform scale by one cell over the texture's width.
    const double h = tex.width() > 0 ? tex.height() * S / tex.width() : S;
    return QRectF(corner, QSizeF(S, h));
}
}  // namespace

// Works on unpremultiplied ARGB32, so colour can be scaled without touching alpha. Channels round
// to nearest and stop at 255: at factor 1.5, 100 gives 150, while 200 gives 300 and is held at
// 255. Writing through scanLine detaches the copy, so src keeps its pixels even when it already
// had this format.
QImage PortalView::tinted(const QImage& src, Rgb factor) {
    if (src.isNull()) return src;
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    auto scale = [](int c, double f) { return std::clamp(static_cast<int>(c * f + 0.5), 0, 255); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            line[x] =
                qRgba(scale(qRed(px), factor.r), scale(qGreen(px), factor.g), scale(qBlue(px), factor.b), qAlpha(px));
        }
    }
    return out;
}

template <typename Fn>
void PortalView::each_in_view(const Camera& camera, const std::vector<Portal*>& portals, int dim, Fn&& fn) {
    const QRectF view = camera.visible_world_rect();
    for (const Portal* portal : portals) {
        if (!portal || !portal->is_live() || portal->dimension() != dim) continue;
        const QRectF area(portal->position(), QSizeF(portal->width() * S, portal->height() * S));
        if (area.intersects(view)) fn(*portal);
    }
}

void PortalView::marks(const Camera& camera, const std::vector<Portal*>& portals, int dim, double now,
                       std::vector<DrawMark>& out) {
    const QTransform t = camera.transform();
    each_in_view(camera, portals, dim, [&](const Portal& portal) {
        // A texture taller than wide reaches below its cell.
        const QImage& frame = textures_.image(QString::fromLatin1(portal.shape().frame_texture));
        const QImage& inner = textures_.image(QString::fromLatin1(portal.shape().inner_texture));
        // Rows above the last overlap the next one, so height - 1 cells plus this reach are
        // enough: 5 rows with a texture 1.5 cells tall make 5.5 cells.
        const double reach = std::max({S, cell_rect(frame, {}).height(), cell_rect(inner, {}).height()});
        const QRectF area(portal.position(), QSizeF(portal.width() * S, (portal.height() - 1) * S + reach));
        const Rgb c = portal.pulse_color(now - portal.entered_at());
        // Each channel becomes a whole number from 0 to 9000, so factors of 1e4 keep the three
        // apart: (1.2, 0.5, 1.0) gives 1200, 500 and 1000, hence 120005001000. A double holds such
        // values exactly.
        auto q = [](double v) { return std::round(std::clamp(v, 0.0, 9.0) * 1000.0); };
        out.push_back({t.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1), q(c.r) * 1e8 + q(c.g) * 1e4 + q(c.b)});
    });
}

void PortalView::paint(QPainter& p, const Camera& camera, const std::vector<Portal*>& portals, int dim, double now) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setTransform(camera.transform());
    each_in_view(camera, portals, dim, [&](const Portal& portal_ref) {
        const Portal* portal = &portal_ref;
        const QPointF origin = portal->position();
        const QImage& frame = textures_.image(QString::fromLatin1(portal->shape().frame_texture));
        const QImage& inner_raw = textures_.image(QString::fromLatin1(portal->shape().inner_texture));
        // Tinted once per portal and frame: the textures are a few pixels wide.
        const QImage inner = tinted(inner_raw, portal->pulse_color(now - portal->entered_at()));
        for (int gx = 0; gx < portal->width(); ++gx)
            for (int gy = 0; gy < portal->height(); ++gy) {
                if (portal->is_empty_corner(gx, gy)) continue;
                const bool is_inner = portal->is_inner_cell(portal->top_left() + GridPos(gx, gy));
                const QImage& tex = is_inner ? inner : frame;
                if (tex.isNull()) continue;
                p.drawImage(cell_rect(tex, origin + QPointF(gx * S, gy * S)), tex);
            }
    });
    p.restore();
}
