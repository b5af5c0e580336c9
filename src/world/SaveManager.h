#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class JsonReader;
class Services;

// What the title screen's slot list shows of a save, read from its file.
struct SlotSummary {
    QString saved_at;
    int cycle_number = 1;
    int grid_width = 20;
    int grid_height = 20;
    int nation_count = 0;
    bool operator==(const SlotSummary&) const = default;
};

// The five save slots and the one definition of the save file (see
// docs/save-format.md). A load runs in two halves across the change of
// screen: begin_load sizes the grid and remembers the slot, and the world
// screen, once its containers exist, takes the slot back and calls
// load_into_game.
//
// A slot file is outside input: whatever it holds is answered with the
// reading defaults or one of the two load warnings, within the limits
// below, and never brings the game down.
class SaveManager {
public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr int VERSION = 2;

    // Limits on what a file may make us read or build. A world the game can
    // reasonably grow stays far inside them.
    static constexpr std::int64_t MAX_FILE_BYTES = 16 * 1024 * 1024;
    // Objects and arrays in the text, counted before parsing, so that a file
    // of little but brackets is refused before it costs any memory.
    static constexpr std::int64_t MAX_CONTAINERS = 1 << 20;
    static constexpr int MAX_LAND_PER_DIM = 1 << 18;
    static constexpr int MAX_COORD = 1'000'000;
    static constexpr int MAX_GRID_SIDE = 4096;
    static constexpr int MAX_NATION_ID = 1'000'000'000;
    static constexpr int MAX_NATION_ENTRIES = 65'536;
    static constexpr int MAX_RELATION_ENTRIES = 1 << 20;
    static constexpr int MAX_PORTALS = 1024;  // of each kind
    static constexpr int MAX_PIGLINS = 16'384;
    static constexpr int MAX_TEXT_LENGTH = 256;
    static constexpr double MAX_POPULATION = 1e9;
    static constexpr double MAX_WEALTH = 1e12;

    explicit SaveManager(Services& services);

    // "saves/slot_<n>.json" inside the per-user data folder; empty for a
    // number outside 1..SLOT_COUNT.
    static QString slot_path(int slot);
    static bool is_slot(int slot) { return slot >= 1 && slot <= SLOT_COUNT; }

    bool has_save(int slot) const;
    // The whole world into the slot; the slot's previous file survives a
    // failed write untouched.
    bool save_game(int slot = 1);
    // Nothing when the file is missing, unreadable or holds no JSON object.
    std::optional<SlotSummary> get_slot_summary(int slot) const;
    void delete_save(int slot);
    bool begin_load(int slot);
    void load_into_game(int slot);
    // The world screen's restore: a pending slot is taken (and forgotten
    // before the load starts, so it is restored once) and loaded. False
    // when none was pending.
    bool load_pending();

    // The slot begin_load remembered; -1 when no load is pending.
    int pending_load_slot = -1;

    // The file text of the world as it stands.
    QByteArray build_save_bytes() const;

private:
    enum class ReadError { None, Open, Format };
    // Parses the slot file within the limits; on success its root is an
    // object. The slot list reads only the top level (checked whole all the same).
    ReadError read_slot(int slot, JsonReader& out, bool top_level_only = false) const;

    Services& services_;
};
