#pragma once

#include <QCache>
#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <memory>

// How much the world view may keep of the pictures it makes for drawing, in
// bytes. A long game at any zoom meets an endless stream of populations and
// sizes; each cache drops what was used least recently once it holds this
// much, so the view's memory stays within their sum whatever is played.
namespace view_budget {
// A cell's lasting look (picture, vein, population) at one square size. A
// square at the largest zoom is 96 pixels (36 KB); a 1920 x 1080 window and
// its margin hold some 430 of them.
inline constexpr qsizetype TILES = qsizetype(20) << 20;
// Pictures scaled to the size of a square: a few dozen pictures, a zoom or
// two.
inline constexpr qsizetype SCALED = qsizetype(4) << 20;
// Text drawn into pictures: populations and floating texts.
inline constexpr qsizetype TEXTS = qsizetype(4) << 20;
// The enchant badges.
inline constexpr qsizetype BADGES = qsizetype(1) << 20;
// What keeping one picture costs beside its pixels (the image, the entry).
inline constexpr qsizetype ENTRY = 256;
}  // namespace view_budget

// A picture a QPainter has drawn on keeps that painter's engine (some 1.5 KB,
// more than a population's text itself) for as long as the picture lives;
// a picture to be kept is copied once so only its pixels stay.
inline QImage pixels_only(const QImage& painted) {
    return painted.copy();
}

// A QCache charged by bytes. `put` answers what it kept; a reference is
// good until the next `put`.
template <typename Key, typename T>
class ByteCache {
public:
    explicit ByteCache(qsizetype budget) : cache_(budget) {}
    const T* find(const Key& key) { return cache_.object(key); }
    const T& put(const Key& key, T value, qsizetype bytes) {
        auto* kept = new T(std::move(value));
        bytes += view_budget::ENTRY;
        // Something larger than the whole budget is used once and not kept.
        if (bytes > cache_.maxCost()) {
            oversize_.reset(kept);
            return *kept;
        }
        cache_.insert(key, kept, bytes);
        return *kept;
    }
    void clear() { cache_.clear(); }
    qsizetype bytes() const { return cache_.totalCost(); }
    qsizetype size() const { return cache_.size(); }
    qsizetype budget() const { return cache_.maxCost(); }

private:
    QCache<Key, T> cache_;
    std::unique_ptr<T> oversize_;
};

template <typename Key>
class ImageCache : public ByteCache<Key, QImage> {
public:
    using ByteCache<Key, QImage>::ByteCache;
    const QImage& put(const Key& key, QImage image) {
        const qsizetype bytes = image.sizeInBytes();
        return ByteCache<Key, QImage>::put(key, std::move(image), bytes);
    }
};
