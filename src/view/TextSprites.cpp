/*
 * Draws a text into a transparent picture just large enough for it and keeps the picture in a
 * budgeted cache. A request is looked up by text, size, scale, colour and style flags, and only a
 * miss pays for measuring and drawing. Shadow, outline and letters share one baseline and go down
 * in that order, so the letters end on top.
 */
#include "view/TextSprites.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

const QImage& TextSprites::get(const QString& text, const Style& style, double scale) {
    // Plenty of distinct texts come and go (populations); the least used
    // make way once the budget is spent.
    const Key key{text, style.size, scale, style.color.rgba(),
                  (style.bold ? 1 : 0) | (style.outline ? 2 : 0) | (style.shadow ? 4 : 0)};
    if (const QImage* found = cache_.find(key)) return *found;

    QFont font = QGuiApplication::font();
    // Size 12 at scale 1.5 gives 18 pixels; a far zoom that rounds to 0 is lifted to 1, because Qt
    // refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size * scale))));
    font.setBold(style.bold);
    const QFontMetricsF fm(font);
    // Room for the effects on each side: at scale 2 the outline reaches 2 pixels out and the pad
    // is 3.
    const double pad = std::max(1.0, std::ceil(scale * 1.5));
    const double w = std::ceil(fm.horizontalAdvance(text) + 2 * pad);
    const double h = std::ceil(fm.height() + 2 * pad);
    QImage img(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font);
        const QPointF base(pad, pad + fm.ascent());
        if (style.shadow) {
            const double off = std::max(1.0, scale);
            p.setPen(QColor::fromRgbF(0, 0, 0, 0.9f));
            p.drawText(base + QPointF(off, off), text);
        }
        if (style.outline) {
            QPainterPath path;
            path.addText(base, font, text);
            QPen pen(QColor::fromRgbF(0, 0, 0, 0.85f));
            pen.setWidthF(std::max(1.0, 2.0 * scale));
            pen.setJoinStyle(Qt::RoundJoin);
            p.strokePath(path, pen);
        }
        p.setPen(style.color);
        p.drawText(base, text);
    }
    return cache_.put(key, pixels_only(img));
}
