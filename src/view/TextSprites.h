#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include "view/CacheBudget.h"

// Text drawn once into a small picture and reused: thousands of population
// labels cost a blit each instead of a text layout each. Pictures are made
// at the device scale they are asked for, so zooming back finds them again.
class TextSprites {
public:
    struct Style {
        double size = 12.0;  // font size in world units
        QColor color = Qt::white;
        bool bold = false;
        bool outline = false;  // a dark ring around the glyphs
        bool shadow = false;   // black at 90 %, one unit right and down
    };

    // A picture of the text at `scale` device pixels per world unit. Its
    // centre is the centre of the text.
    // Good until the next call.
    const QImage& get(const QString& text, const Style& style, double scale);
    void clear() { cache_.clear(); }
    // The world's time now: texts not asked for within the last
    // view_budget::KEEP_UNUSED seconds of it go.
    void age(double now) {
        cache_.set_now(now);
        cache_.drop_unused_before(now - view_budget::KEEP_UNUSED);
    }
    int size() const { return static_cast<int>(cache_.size()); }
    qsizetype bytes() const { return cache_.bytes(); }

private:
    struct Key {
        QString text;
        double size = 0, scale = 0;
        QRgb color = 0;
        int flags = 0;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed) {
        return qHashMulti(seed, k.text, k.size, k.scale, k.color, k.flags);
    }
    ImageCache<Key> cache_{view_budget::TEXTS};
};
