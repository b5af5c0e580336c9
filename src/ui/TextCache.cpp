#include "ui/TextCache.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QStyleFactory>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <memory>

size_t qHash(const TextCache::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.font, int(key.direction), key.wrap_width, key.stop_height, key.dpi, key.dpr);
}

TextCache::TextCache(qsizetype budget_bytes) : layouts_(budget_bytes) {}

qsizetype TextCache::cost(const Entry& entry) {
    // An estimate from above: the engine's own state, and for each character
    // the text, its cluster, and a glyph with its advance, offset,
    // attributes and justification, with room for the glyphs a character
    // may become.
    return 1024 + 64 * entry.layout.text().size();
}

Qt::LayoutDirection TextCache::direction_of(const QPainter* painter, int flags) {
    // A label forces its own direction; a painter's is Auto unless set, and
    // then the text's own decides.
    if (flags & Qt::TextForceLeftToRight) return Qt::LeftToRight;
    if (flags & Qt::TextForceRightToLeft) return Qt::RightToLeft;
    return painter->layoutDirection();
}

bool TextCache::keeps(const QPainter* painter, int flags, const QString& text) {
    // Flags that say where the lines go and where they break; the others
    // (breaks anywhere, tabs, justification, a forced right-to-left) are
    // left to drawText.
    constexpr int kept = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute |
                         Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic |
                         Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextWordWrap | Qt::TextForceLeftToRight;
    if (!painter || !painter->isActive() || !painter->device() || text.isEmpty()) return false;
    if (flags & ~kept) return false;
    // Only texts that run left to right are kept.
    const Qt::LayoutDirection direction = direction_of(painter, flags);
    if (direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft())) return false;
    const QFont& font = painter->font();
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    // drawText turns these into spaces, underlined mnemonics or length
    // variants before it lays the text out.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'&' || u == 0x9c) return false;
    }
    return true;
}

bool TextCache::draw(QPainter* painter, const QRect& rect, int flags, const QString& text) {
    if (!keeps(painter, flags, text)) return false;
    const QPaintDevice* device = painter->device();
    // The text as drawText lays it out: a line break ends a line (or is a
    // space on a single line), a carriage return is a space.
    QString laid = text;
    bool breaks = false;
    if (text.contains(u'\n') || text.contains(u'\r')) {
        for (QChar& c : laid) {
            if (c == u'\r' || (c == u'\n' && (flags & Qt::TextSingleLine))) {
                c = u' ';
            } else if (c == u'\n') {
                c = QChar::LineSeparator;
                breaks = true;
            }
        }
    }
    const bool wraps = flags & Qt::TextWordWrap;
    // Text of several lines stops at the first line that reaches the bottom
    // of the box, unless it may draw outside it.
    const bool stops = (wraps || breaks) && !(flags & Qt::TextDontClip);
    Key key;
    key.text = std::move(laid);
    // The font as the painter lays text out with it on this device.
    key.font = QFont(painter->font(), device);
    key.direction = direction_of(painter, flags);
    key.wrap_width = wraps ? std::max(0, rect.width()) : -1;
    key.stop_height = stops ? rect.height() : -1;
    key.dpi = device->logicalDpiY();
    key.dpr = device->devicePixelRatio();
    Entry* entry = layouts_.object(key);
    std::unique_ptr<Entry> unkept;
    if (!entry) {
        auto made = std::make_unique<Entry>();
        QTextLayout& layout = made->layout;
        layout.setText(key.text);
        layout.setFont(key.font);
        QTextOption option;
        option.setTextDirection(key.direction);
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        // As drawText does it: lines on whole pixels, a leading between two.
        const qreal leading = QFontMetricsF(key.font).leading();
        qreal height = -leading;
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(wraps ? key.wrap_width : 0x01000000);
            height = qCeil(height + leading);
            line.setPosition(QPointF(0.0, height));
            height += line.ascent() + line.descent();
            made->width = std::max(made->width, line.naturalTextWidth());
            if (stops && height >= key.stop_height) break;
        }
        layout.endLayout();
        made->height = height;
        ++shaped_;
        entry = made.get();
        // A text larger than the whole budget is drawn once and let go (the
        // cache would delete it on the spot).
        const qsizetype bytes = cost(*made);
        if (bytes <= layouts_.maxCost())
            layouts_.insert(key, made.release(), bytes);
        else
            unkept = std::move(made);
    }

    const QRectF r(rect);
    qreal yoff = 0.0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - entry->height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - entry->height) / 2;
    qreal xoff = 0.0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - entry->width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - entry->width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, entry->width, entry->height);
    const bool clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        painter->save();
        painter->setClipRect(r, Qt::IntersectClip);
    }
    const QTextLayout& layout = entry->layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0.0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        line.draw(painter, QPointF(r.x() + x, r.y() + yoff));
    }
    if (clip) painter->restore();
    return true;
}

CachedTextStyle::CachedTextStyle(QStyle* base) : QProxyStyle(base) {
    fusion_base_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void CachedTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                   const QString& text, QPalette::ColorRole textRole) const {
    if (!fusion_base_ || !TextCache::keeps(painter, flags, text)) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    // Fusion's own item text: the role's colour (a disabled text is told
    // apart by the palette alone), then the text.
    const QPen saved = painter->pen();
    if (textRole != QPalette::NoRole) painter->setPen(QPen(pal.brush(textRole), saved.widthF()));
    cache_.draw(painter, rect, flags, text);
    painter->setPen(saved);
}

void CachedTextStyle::draw_text(QPainter* painter, const QRect& rect, int flags, const QString& text) {
    auto* style = qobject_cast<CachedTextStyle*>(QApplication::style());
    if (!style || !style->fusion_base_ || !style->cache_.draw(painter, rect, flags, text))
        painter->drawText(rect, flags, text);
}

CachedTextStyle* CachedTextStyle::install() {
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    auto* style = new CachedTextStyle(base);
    QApplication::setStyle(style);
    return style;
}
