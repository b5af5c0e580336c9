#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "world/WorldEvent.h"

class WorldEvents;

// Keeps a listener on the stream while it lives.
class WorldEventSubscription {
public:
    WorldEventSubscription(WorldEvents* events, std::uint64_t id) : events_(events), id_(id) {}
    ~WorldEventSubscription();
    WorldEventSubscription(const WorldEventSubscription&) = delete;
    WorldEventSubscription& operator=(const WorldEventSubscription&) = delete;

private:
    WorldEvents* events_;
    std::uint64_t id_;
};

// The one stream of world events. Listeners name the kinds they want; an
// emission site asks listening(kind) before it builds an event, so a kind
// nobody wants costs one test of a bit. Listeners are called in the order
// they subscribed, synchronously, while the world is in the state the event
// describes; they must not change the world.
class WorldEvents {
public:
    using Listener = std::function<void(const WorldEvent&)>;
    using KindMask = std::uint32_t;
    static constexpr KindMask ALL = (KindMask{1} << static_cast<int>(WorldEventKind::Count)) - 1;
    static constexpr KindMask bit(WorldEventKind k) { return KindMask{1} << static_cast<int>(k); }

    WorldEvents() = default;
    ~WorldEvents();
    WorldEvents(const WorldEvents&) = delete;
    WorldEvents& operator=(const WorldEvents&) = delete;

    // The simulated clock every event is stamped with (ms).
    void set_clock(const double* sim_time_ms) { clock_ = sim_time_ms; }

    [[nodiscard]] std::unique_ptr<WorldEventSubscription> subscribe(Listener listener, KindMask kinds = ALL);

    bool listening(WorldEventKind k) const { return (wanted_ & bit(k)) != 0; }
    // Stamps the event with the clock and hands it to every listener of its kind.
    void publish(WorldEvent event) {
        if (listening(event.kind)) deliver(event);
    }

    // Why the relation changes made while a scope lives change. The
    // innermost scope wins; it is restored when the scope ends.
    RelationCause cause() const { return cause_; }
    class CauseScope {
    public:
        CauseScope(WorldEvents& events, RelationCause cause) : events_(events), outer_(events.cause_) {
            events.cause_ = cause;
        }
        ~CauseScope() { events_.cause_ = outer_; }
        CauseScope(const CauseScope&) = delete;
        CauseScope& operator=(const CauseScope&) = delete;

    private:
        WorldEvents& events_;
        RelationCause outer_;
    };

private:
    friend class WorldEventSubscription;
    struct Entry {
        std::uint64_t id;
        KindMask kinds;
        Listener listener;
    };
    void deliver(WorldEvent& event);
    void unsubscribe(std::uint64_t id);
    void recompute();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    KindMask wanted_ = 0;
    std::uint64_t next_id_ = 1;
    int delivering_ = 0;
    const double* clock_ = nullptr;
    RelationCause cause_ = RelationCause::None;
};
