#include "world/WorldEvents.h"

#include <algorithm>

WorldEventSubscription::~WorldEventSubscription() {
    if (events_) events_->unsubscribe(id_);
}

WorldEvents::~WorldEvents() = default;

std::unique_ptr<WorldEventSubscription> WorldEvents::subscribe(Listener listener, KindMask kinds) {
    const std::uint64_t id = next_id_++;
    // A listener that subscribes another while it is called must not move
    // the entry being called: the newcomer waits for the next event.
    (delivering_ > 0 ? pending_ : entries_).push_back({id, kinds & ALL, std::move(listener)});
    recompute();
    return std::make_unique<WorldEventSubscription>(this, id);
}

void WorldEvents::deliver(WorldEvent& event) {
    if (clock_) event.time_ms = *clock_;
    // A listener that leaves while it or another is called is skipped and
    // swept afterwards.
    ++delivering_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if ((e.kinds & bit(event.kind)) && e.listener) e.listener(event);
    }
    if (--delivering_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
        for (Entry& e : pending_) entries_.push_back(std::move(e));
        pending_.clear();
    }
}

void WorldEvents::unsubscribe(std::uint64_t id) {
    for (std::vector<Entry>* list : {&entries_, &pending_}) {
        for (Entry& e : *list) {
            if (e.id != id) continue;
            e.listener = nullptr;
            e.kinds = 0;
        }
    }
    std::erase_if(pending_, [](const Entry& e) { return !e.listener; });
    if (delivering_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    recompute();
}

void WorldEvents::recompute() {
    wanted_ = 0;
    for (const Entry& e : entries_) wanted_ |= e.kinds;
    for (const Entry& e : pending_) wanted_ |= e.kinds;
}
