#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "world/HistorySave.h"
#include "world/ReplaySave.h"

class JsonReader;
class JsonValue;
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
    static constexpr int VERSION = 3;
    // The autosave's slot: listed, read and loaded like the others, written
    // only by the autosave and never by a manual save.
    static constexpr int AUTOSAVE_SLOT = 0;
    // Earlier files kept behind every slot, newest first.
    static constexpr int BACKUP_COUNT = 3;

    // Limits on what a file may make us read or build. They are worked out
    // from the largest world play can make: land of up to MAX_LAND_SIDE
    // squares a side in each of the three dimensions, every square held by a
    // cell. The writer refuses a world beyond them (see save_refusal), so
    // every file it reports as saved loads back whole; a hostile file can
    // cost no more than that world does.
    static constexpr int MAX_LAND_SIDE = 1000;
    static constexpr int MAX_LAND_PER_DIM = MAX_LAND_SIDE * MAX_LAND_SIDE;
    static constexpr std::int64_t MAX_CELLS = 3 * std::int64_t(MAX_LAND_PER_DIM);
    // The widest text one entry can take with its comma: a nation cell with
    // every field at its widest, and an [x, y] of land.
    static constexpr std::int64_t MAX_CELL_TEXT = 160;
    static constexpr std::int64_t MAX_POSITION_TEXT = 20;
    // Room for all the rest: nation tables, structures, the top level.
    static constexpr std::int64_t MAX_OTHER_TEXT = 64 * 1024 * 1024;
    // The chronicle: its entries (an object each, of some 18 fields with a
    // name or two) and one flat array of numbers for each square it knows.
    static constexpr std::int64_t MAX_CHRONICLE_ENTRIES = 1 << 17;
    static constexpr std::int64_t MAX_CHRONICLE_SQUARES = 1 << 18;
    static constexpr std::int64_t MAX_CHRONICLE_ENTRY_TEXT = 512;
    static constexpr std::int64_t MAX_CHRONICLE_SQUARE_TEXT = 320;
    static constexpr std::int64_t MAX_CHRONICLE_TEXT =
        MAX_CHRONICLE_ENTRIES * MAX_CHRONICLE_ENTRY_TEXT + MAX_CHRONICLE_SQUARES * MAX_CHRONICLE_SQUARE_TEXT;
    static constexpr std::int64_t MAX_FILE_BYTES = MAX_CELLS * (MAX_CELL_TEXT + MAX_POSITION_TEXT) + MAX_OTHER_TEXT +
                                                   HistorySave::MAX_TEXT + MAX_CHRONICLE_TEXT + ReplaySave::MAX_TEXT;
    // Objects and arrays, and commas, in the text, counted before parsing,
    // so that a file of little but brackets or tiny values is refused before
    // it costs any memory. A cell is one object with seven commas inside and
    // one after; a square of land an array with one inside and one after.
    static constexpr std::int64_t MAX_OTHER_CONTAINERS = 1 << 20;
    static constexpr std::int64_t MAX_CONTAINERS = 2 * MAX_CELLS + MAX_OTHER_CONTAINERS + HistorySave::MAX_CONTAINERS +
                                                   MAX_CHRONICLE_ENTRIES + MAX_CHRONICLE_SQUARES +
                                                   ReplaySave::MAX_CONTAINERS;
    static constexpr std::int64_t MAX_OTHER_COMMAS = 1 << 22;
    // A chronicle entry has up to 18 fields; a square 4 numbers and 4 for each change.
    static constexpr std::int64_t MAX_COMMAS = 10 * MAX_CELLS + MAX_OTHER_COMMAS + HistorySave::MAX_COMMAS +
                                               19 * MAX_CHRONICLE_ENTRIES + 29 * MAX_CHRONICLE_SQUARES +
                                               ReplaySave::MAX_COMMAS;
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

    // "saves/slot_<n>.json" inside the per-user data folder, and
    // "saves/autosave.json" for the autosave; empty for any other number.
    static QString slot_path(int slot);
    // "saves/backup/<slot file's stem>.<n>.json", n from 1 (the newest) to
    // BACKUP_COUNT; empty for a number that has no slot or no backup.
    static QString backup_path(int slot, int n);
    // The slots a manual save may write to.
    static bool is_slot(int slot) { return slot >= 1 && slot <= SLOT_COUNT; }
    // Those and the autosave: every slot that can hold a file.
    static bool has_file(int slot) { return slot == AUTOSAVE_SLOT || is_slot(slot); }

    bool has_save(int slot) const;
    // The whole world into a manual slot; the slot's previous file survives
    // a failed write untouched and becomes its newest backup on success.
    bool save_game(int slot = 1);
    // Nothing when the file is missing, unreadable or holds no JSON object.
    std::optional<SlotSummary> get_slot_summary(int slot) const;
    std::optional<SlotSummary> backup_summary(int slot, int n) const;
    // The newest backup that reads (1..BACKUP_COUNT); 0 when there is none.
    int newest_readable_backup(int slot) const;
    // Puts the newest readable backup in the slot's place and the slot's
    // own file, if any, in the backup's, so a restore can itself be undone.
    bool restore_backup(int slot);
    // The file becomes the slot's newest backup: it is dropped only when the
    // next save into the slot succeeds.
    void delete_save(int slot);
    // When the file is read whole: at once, and kept for the load; or only
    // checked now (as the slot list checks it, in a megabyte) and read at
    // the load, once the screen before (a running world, the title) has
    // closed, so the two never stand together.
    enum class ReadWhole { Now, AtTheLoad };
    bool begin_load(int slot, ReadWhole read = ReadWhole::Now);
    void load_into_game(int slot);
    // The world screen's restore: a pending slot is taken (and forgotten
    // before the load starts, so it is restored once) and loaded. False
    // when none was pending.
    bool load_pending();

    // The slot begin_load remembered; -1 when no load is pending.
    int pending_load_slot() const { return pending_load_slot_; }

    // The file text of the world as it stands.
    QByteArray build_save_bytes() const;
    // Why the reader would not give back the world these bytes hold whole
    // (a limit above it would refuse or cut); empty when it would.
    QString save_refusal(const QByteArray& bytes) const;
    // The part of that read from the world itself, before any text is built.
    QString world_refusal() const;
    // Removes the temporary files a save killed mid-write leaves beside
    // its slot; the slots themselves are never touched.
    void tidy_leftovers() const;

    // --- the autosave ---
    static constexpr int AUTOSAVE_DEFAULT_MINUTES = 5;
    static constexpr int AUTOSAVE_MAX_MINUTES = 30;
    // Minutes of play between autosaves, 0 when they are off; kept in the
    // per-user folder from one run to the next.
    int autosave_minutes() const;
    void set_autosave_minutes(int minutes);
    // Counts real seconds of play (the caller leaves paused time out); true
    // when an autosave falls due, and the count starts again.
    bool count_play(double real_seconds);
    void restart_play_count() { played_ = 0.0; }
    // The world's text is built here, on the game's thread, and written to
    // the autosave slot on a thread of its own. False, with a warning, when
    // the world is too large to read back; false too while the previous
    // autosave is still being written.
    bool start_autosave();
    bool autosave_running() const;
    // Blocks until a running autosave is written.
    void wait_autosave();
    // The outcome of an autosave finished since the last call, logged here:
    // nothing while one runs or when none was started.
    std::optional<bool> take_autosave_result();
    // Start, wait and take at once: for leaving the world and quitting.
    bool autosave_now();
    // Called on the writing thread at each step of a slot's write (each
    // piece of text, the backup, the rename): where tests stop a write.
    // Set it only while no autosave runs.
    void set_write_step(std::function<void()> step) { write_step_ = std::move(step); }

    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

private:
    enum class ReadError { None, Open, Format };
    // Parses a save file within the limits; on success its root is an
    // object.
    ReadError read_file(const QString& relative, JsonReader& out) const;
    ReadError read_slot(int slot, JsonReader& out) const { return read_file(slot_path(slot), out); }
    std::optional<SlotSummary> summary_of(const QString& relative) const;
    static SlotSummary summary_from(const JsonValue& root);
    // The bytes into the slot through a temporary file; the previous file
    // moves into the backups just before the rename. Warns and returns
    // false on failure, the slot and its backups unchanged.
    // Safe on another thread: it touches only the files. What went wrong is
    // added to `warnings` for the game's thread to log.
    bool write_slot(int slot, const QByteArray& bytes, QStringList& warnings) const;
    // Backups move one older (the oldest is dropped), leaving the newest's
    // place free.
    void shift_backups(int slot) const;
    // The size and the counts of brackets and commas, checked before any
    // parsing; empty when the text stays inside their limits.
    static QString text_refusal(const QByteArray& bytes);
    // The same, counted over a text read in pieces.
    struct TextCounts {
        std::int64_t bytes = 0, containers = 0, commas = 0;
        void add(const char* text, std::int64_t size);
        QString refusal() const;
    };

    // Makes saves/ when missing; a failure is warned and the save goes on.
    void make_saves_folder() const;

    struct WriteOutcome {
        bool ok = false;
        QStringList warnings;
    };

    Services& services_;
    int pending_load_slot_ = -1;
    std::function<void()> write_step_;
    // begin_load reads and parses the whole slot file; the load that follows
    // takes this document instead of reading the file again, as long as the
    // file is still the one read (same size, same time of change).
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t changed = 0;  // in the file system's own ticks
        bool operator==(const FileStamp&) const = default;
    };
    struct KeptRead {
        int slot = -1;
        FileStamp stamp;
        std::unique_ptr<JsonReader> doc;
    };
    KeptRead kept_read_;
    // Nothing when the file cannot be asked.
    std::optional<FileStamp> file_stamp(int slot) const;
    std::future<WriteOutcome> autosave_;
    double played_ = 0.0;
    mutable std::optional<int> autosave_minutes_;
};
