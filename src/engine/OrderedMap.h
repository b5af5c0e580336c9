#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// The usual index of an OrderedMap: a hash map from key to slot. Any type
// with these five operations can take its place (the grid uses one that
// reads a square's slot straight from an array).
template <typename K, typename Hash>
class HashSlotIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t size() const { return map_.size(); }
    // The key's slot, npos when absent.
    std::size_t find(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? npos : it->second;
    }
    void set(const K& key, std::size_t slot) { map_[key] = slot; }
    // Removes the key; its slot, npos when absent.
    std::size_t take(const K& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return npos;
        const std::size_t slot = it->second;
        map_.erase(it);
        return slot;
    }
    void clear() { map_.clear(); }

private:
    std::unordered_map<K, std::size_t, Hash> map_;
};

// A map that walks its entries in insertion order, with hashed lookup.
// Re-assigning an existing key keeps its place; erasing and re-inserting a
// key moves it to the end. Erase leaves a hole that later compaction closes,
// so every operation stays O(1) amortised.
template <typename K, typename V, typename Hash = std::hash<K>, typename Index = HashSlotIndex<K, Hash>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

    class iterator {
    public:
        using Slot = std::optional<std::pair<K, V>>;
        iterator(Slot* p, Slot* end) : p_(p), end_(end) { skip(); }
        std::pair<K, V>& operator*() const { return **p_; }
        std::pair<K, V>* operator->() const { return &**p_; }
        iterator& operator++() {
            ++p_;
            skip();
            return *this;
        }
        bool operator==(const iterator& o) const { return p_ == o.p_; }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }

    private:
        void skip() {
            while (p_ != end_ && !p_->has_value()) ++p_;
        }
        Slot* p_;
        Slot* end_;
    };
    class const_iterator {
    public:
        using Slot = std::optional<std::pair<K, V>>;
        const_iterator(const Slot* p, const Slot* end) : p_(p), end_(end) { skip(); }
        const std::pair<K, V>& operator*() const { return **p_; }
        const std::pair<K, V>* operator->() const { return &**p_; }
        const_iterator& operator++() {
            ++p_;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return p_ == o.p_; }
        bool operator!=(const const_iterator& o) const { return p_ != o.p_; }

    private:
        void skip() {
            while (p_ != end_ && !p_->has_value()) ++p_;
        }
        const Slot* p_;
        const Slot* end_;
    };

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.size() == 0; }
    bool contains(const K& key) const { return index_.find(key) != Index::npos; }

    V* find(const K& key) {
        const std::size_t slot = index_.find(key);
        return slot == Index::npos ? nullptr : &slots_[slot]->second;
    }
    const V* find(const K& key) const {
        const std::size_t slot = index_.find(key);
        return slot == Index::npos ? nullptr : &slots_[slot]->second;
    }
    V value(const K& key, V fallback = V()) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }

    // Inserts or overwrites; a new key goes to the end.
    V& set(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        index_.set(key, slots_.size());
        slots_.emplace_back(std::in_place, key, std::move(value));
        return slots_.back()->second;
    }
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return set(key, V());
    }

    bool erase(const K& key) {
        const std::size_t slot = index_.take(key);
        if (slot == Index::npos) return false;
        slots_[slot].reset();
        ++holes_;
        if (holes_ > 32 && holes_ * 2 > slots_.size()) compact();
        return true;
    }
    void clear() {
        slots_.clear();
        index_.clear();
        holes_ = 0;
    }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(size());
        for (const auto& kv : *this) out.push_back(kv.first);
        return out;
    }

    iterator begin() { return iterator(slots_.data(), slots_.data() + slots_.size()); }
    iterator end() { return iterator(slots_.data() + slots_.size(), slots_.data() + slots_.size()); }
    const_iterator begin() const {
        return const_iterator(slots_.data(), slots_.data() + slots_.size());
    }
    const_iterator end() const {
        return const_iterator(slots_.data() + slots_.size(), slots_.data() + slots_.size());
    }

private:
    void compact() {
        std::vector<std::optional<std::pair<K, V>>> kept;
        kept.reserve(index_.size());
        for (auto& s : slots_) {
            if (!s) continue;
            index_.set(s->first, kept.size());
            kept.emplace_back(std::in_place, s->first, std::move(s->second));
        }
        slots_ = std::move(kept);
        holes_ = 0;
    }

    std::vector<std::optional<std::pair<K, V>>> slots_;
    Index index_;
    std::size_t holes_ = 0;
};
