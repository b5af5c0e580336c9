#pragma once

#include <QHash>
#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <list>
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
// A picture not drawn for this long, in seconds of game time, goes. A
// square is drawn when what it shows changes, and at war a population
// changes every second or two, so its old numbers are seldom wanted back;
// the world's time rather than the clock's, because a paused world changes
// nothing and a faster one changes more.
inline constexpr double KEEP_UNUSED = 16.0;
}  // namespace view_budget

// A picture a QPainter has drawn on keeps that painter's engine (some 1.5 KB,
// more than a population's text itself) for as long as the picture lives;
// a picture to be kept is copied once so only its pixels stay.
inline QImage pixels_only(const QImage& painted) {
    return painted.copy();
}

// A cache charged by bytes that also forgets what has gone unused: the
// owner says what time it is (`set_now`), every find or put stamps its
// entry with that time, and `drop_unused_before` lets go of everything not
// asked for since. A long game shows an endless stream of populations, and a
// picture of a number no square shows any more would otherwise wait for the
// budget to push it out; forgotten promptly, the cache holds about what the
// screen has used lately and reaches its size within the first minute.
// Beyond the budget the least recently used go first. `put` answers what it
// kept; a reference is good until the next `put` or drop.
template <typename Key, typename T>
class ByteCache {
public:
    explicit ByteCache(qsizetype budget) : budget_(budget) {}
    ByteCache(const ByteCache&) = delete;
    ByteCache& operator=(const ByteCache&) = delete;

    const T* find(const Key& key) {
        const auto it = index_.constFind(key);
        if (it == index_.cend()) return nullptr;
        const typename List::iterator at = *it;
        at->used = now_;
        lru_.splice(lru_.begin(), lru_, at);
        return &at->value;
    }
    const T& put(const Key& key, T value, qsizetype bytes) {
        bytes += view_budget::ENTRY;
        // Something larger than the whole budget is used once and not kept.
        if (bytes > budget_) {
            oversize_ = std::make_unique<T>(std::move(value));
            return *oversize_;
        }
        if (const auto it = index_.constFind(key); it != index_.cend()) erase(*it);
        while (!lru_.empty() && bytes_ + bytes > budget_) erase(std::prev(lru_.end()));
        lru_.push_front(Node{key, std::move(value), bytes, now_});
        index_.insert(key, lru_.begin());
        bytes_ += bytes;
        return lru_.front().value;
    }
    void set_now(double now) { now_ = now; }
    // Every entry last asked for before `time` goes.
    void drop_unused_before(double time) {
        while (!lru_.empty() && lru_.back().used < time) erase(std::prev(lru_.end()));
    }
    void clear() {
        index_.clear();
        lru_.clear();
        bytes_ = 0;
    }
    qsizetype bytes() const { return bytes_; }
    qsizetype size() const { return index_.size(); }
    qsizetype budget() const { return budget_; }

private:
    struct Node {
        Key key;
        T value;
        qsizetype bytes = 0;
        double used = 0.0;
    };
    // Most recently used first, so the unused and the least used are found
    // at the back.
    using List = std::list<Node>;
    void erase(typename List::iterator at) {
        bytes_ -= at->bytes;
        index_.remove(at->key);
        lru_.erase(at);
    }

    qsizetype budget_;
    qsizetype bytes_ = 0;
    double now_ = 0.0;
    List lru_;
    QHash<Key, typename List::iterator> index_;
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
