/*
 * Draws piglins and reports the device rectangles that drawing them touches. Both paint and marks
 * apply the same filter: a piglin must be live, in the given dimension and have its position
 * inside the visible area grown by one cell. A change to that test has to be made in both, or the
 * marks stop matching the picture.
 */
#include "view/PiglinView.h"

#include <QPainter>

#include <algorithm>

#include "ui/TextureCache.h"
#include "view/Camera.h"
#include "world/GridManager.h"
#include "world/Piglin.h"

namespace {
constexpr double S = GridManager::CELL_SIZE;
}

void PiglinView::paint(QPainter& p, const Camera& camera, const std::vector<Piglin*>& piglins, int dim) {
    // The margin keeps a piglin whose corner lies just left of or above the window while its card
    // still reaches into it.
    const QRectF view = camera.visible_world_rect().adjusted(-S, -S, S, S);
    const QImage& card = textures_.image(QString::fromLatin1(Piglin::CARD_TEXTURE_PATH));
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setTransform(camera.transform());
    for (const Piglin* piglin : piglins) {
        if (!piglin || !piglin->is_live() || piglin->dimension() != dim) continue;
        const QPointF corner = piglin->position();
        if (!view.contains(corner)) continue;
        if (!card.isNull()) {
            const double h = card.height() * S / card.width();
            p.drawImage(QRectF(corner, QSizeF(S, h)), card);
        }
        if (piglin->badge_visible()) {
            const QImage& badge = textures_.image(piglin->badge_texture());
            if (!badge.isNull())
                p.drawImage(QRectF(corner + QPointF(BADGE_OFFSET, BADGE_OFFSET), QSizeF(BADGE_SIZE, BADGE_SIZE)),
                            badge);
        }
    }
    p.restore();
}

void PiglinView::marks(const Camera& camera, const std::vector<Piglin*>& piglins, int dim, std::vector<DrawMark>& out) {
    const QRectF view = camera.visible_world_rect().adjusted(-S, -S, S, S);
    const QImage& card = textures_.image(QString::fromLatin1(Piglin::CARD_TEXTURE_PATH));
    // At least a full cell, so the mark also covers the badge when the card is missing or wider
    // than tall.
    const double h = card.isNull() ? S : std::max(S, card.height() * S / card.width());
    const QTransform t = camera.transform();
    for (const Piglin* piglin : piglins) {
        if (!piglin || !piglin->is_live() || piglin->dimension() != dim) continue;
        const QPointF corner = piglin->position();
        if (!view.contains(corner)) continue;
        // 0 stands for a hidden badge; the +1 keeps a hash with remainder 0 apart from it.
        const double look =
            piglin->badge_visible() ? static_cast<double>(qHash(piglin->badge_texture()) % 1000003) + 1 : 0;
        out.push_back({t.mapRect(QRectF(corner, QSizeF(S, h))).toAlignedRect().adjusted(-1, -1, 1, 1), look});
    }
}
