#pragma once

#include <QCache>
#include <QFont>
#include <QProxyStyle>
#include <QString>
#include <QTextLayout>

class QApplication;
class QPainter;
class QRect;

// Laid-out text kept between paints. Shaping a text (HarfBuzz, and for every
// colour emoji FreeType decoding the glyph's PNG again just to learn its
// advance) cost more than drawing it, and every label and button shaped its
// text anew on every paint. Kept here, a text is shaped once per text, font
// and device; drawing it then only places glyphs that Qt's glyph cache has
// already rasterised.
//
// `draw` puts the pixels exactly where QPainter::drawText(rect, flags, text)
// puts them: the same layout, the same offsets, the same clip, the same
// drawing call, only without the shaping. The colour is the painter's pen at
// the time of the draw, so a hover that only changes the colour reuses the
// layout. Texts it does not keep (tabs, mnemonics, breaks anywhere,
// justified or decorated text, right to left) answer false and are drawn by
// the caller as before.
class TextCache {
public:
    // All that the kept layouts may take, by the estimate in `cost`.
    static constexpr qsizetype BUDGET_BYTES = 2 * 1024 * 1024;

    explicit TextCache(qsizetype budget_bytes = BUDGET_BYTES);

    bool draw(QPainter* painter, const QRect& rect, int flags, const QString& text);

    qsizetype bytes() const { return layouts_.totalCost(); }
    qsizetype count() const { return layouts_.count(); }
    // Layouts made so far: the texts shaped since the cache began.
    qsizetype shaped() const { return shaped_; }
    void clear() { layouts_.clear(); }

    // Whether draw keeps this text drawn with these flags at all.
    static bool keeps(const QPainter* painter, int flags, const QString& text);

private:
    static Qt::LayoutDirection direction_of(const QPainter* painter, int flags);

    struct Key {
        QString text;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        // The box's width for wrapped text and its height for text of
        // several lines (where the lines stop); -1 where they do not matter.
        int wrap_width = -1;
        int stop_height = -1;
        int dpi = 0;
        qreal dpr = 1.0;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    struct Entry {
        QTextLayout layout;
        // What drawText computes over every line: the line's full height
        // (not rounded up, as QTextLine::height is) and the widest line.
        qreal height = 0;
        qreal width = 0;
    };
    static qsizetype cost(const Entry& entry);

    QCache<Key, Entry> layouts_;
    qsizetype shaped_ = 0;
};

// The application's style with its item texts (every label, button and
// chooser text) drawn through a TextCache. Everything else is the base
// style's own; with a base style other than Fusion, whose item text is a
// plain drawText with the role's colour, the texts are drawn by the base too.
class CachedTextStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit CachedTextStyle(QStyle* base = nullptr);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    TextCache& cache() const { return cache_; }

    // Draws as painter->drawText(rect, flags, text) does, from the kept
    // layouts of the application's style when it is this one: for widgets
    // that paint their texts by hand.
    static void draw_text(QPainter* painter, const QRect& rect, int flags, const QString& text);

    // Wraps the application's current style (the platform's default).
    static CachedTextStyle* install();

private:
    mutable TextCache cache_;
    bool fusion_base_ = false;
};
