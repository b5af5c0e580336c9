// SaveManager: reading a slot back, for the slot list and for a load.
//
// Everything here treats the file as outside input. A value of the wrong
// type reads as missing and takes its default; a number outside the limits
// of SaveManager.h does the same, except that a position or a dimension out
// of range drops its record, since no land can lie there. The parts read
// their own members the same way (SaveFieldRead.h).

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "engine/JsonReader.h"
#include "engine/JsonSkim.h"
#include "world/Chronicle.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/NewWorld.h"
#include "world/ReplaySave.h"
#include "world/SaveFieldRead.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"

using save_read::int_or;

SaveManager::ReadError SaveManager::read_file(const QString& relative, JsonReader& out) const {
    if (relative.isEmpty()) return ReadError::Open;
    QFile file(services_.user_data().path(relative));
    if (!file.open(QIODevice::ReadOnly)) return ReadError::Open;
    if (file.size() > MAX_FILE_BYTES) return ReadError::Format;
    // Read with a ceiling as well: a device file reports no size. The room
    // the reader looks into past the end comes with the buffer.
    const std::optional<QByteArray> bytes = UserData::read_capped(file, MAX_FILE_BYTES, JsonReader::PADDING);
    if (!bytes) return ReadError::Format;
    if (!text_refusal(*bytes).isEmpty()) return ReadError::Format;
    if (!out.parse(*bytes) || !out.root().is_object()) return ReadError::Format;
    return ReadError::None;
}

SlotSummary SaveManager::summary_from(const JsonValue& o) {
    SlotSummary s;
    const JsonValue at = o.value("saved_at");
    s.saved_at = at.is_string() ? at.to_string().left(MAX_TEXT_LENGTH) : QStringLiteral("?");
    s.cycle_number = int_or(o.value("cycle_number"), 1);
    s.grid_width = int_or(o.value("grid_width"), 20, 1, MAX_GRID_SIDE);
    s.grid_height = int_or(o.value("grid_height"), 20, 1, MAX_GRID_SIDE);
    // begin_load builds this rectangle in all three dimensions.
    if (std::int64_t(s.grid_width) * s.grid_height > MAX_LAND_PER_DIM) s.grid_width = s.grid_height = 20;
    s.nation_count = int_or(o.value("nation_count"), 0, 0, INT_MAX);
    return s;
}

std::optional<SlotSummary> SaveManager::summary_of(const QString& relative) const {
    // The slot list asks this of every slot and backup: the file is checked
    // as a load would read it, but skimmed in pieces, and only the summary's
    // fields are kept (a parse holds some five times a large file).
    if (relative.isEmpty()) return std::nullopt;
    QFile file(services_.user_data().path(relative));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_FILE_BYTES) return std::nullopt;
    TextCounts counts;
    // Six bytes at most for each character of the longest text kept.
    JsonSkim skim({"cycle_number", "grid_height", "grid_width", "nation_count", "saved_at"}, 6 * MAX_TEXT_LENGTH);
    const bool read = skim.object([&file, &counts](char* into, std::int64_t room) -> std::int64_t {
        const qint64 n = file.read(into, room);
        if (n > 0) counts.add(into, n);
        return counts.bytes > MAX_FILE_BYTES ? -1 : n;
    });
    JsonReader doc;
    if (!read || !counts.refusal().isEmpty() || !doc.parse(skim.kept()) || !doc.root().is_object()) return std::nullopt;
    return summary_from(doc.root());
}

void SaveManager::load_into_game(int slot) {
    Log& log = services_.log();
    // The document begin_load read, while the file is still the one it read.
    KeptRead kept = std::exchange(kept_read_, KeptRead{});
    std::unique_ptr<JsonReader> doc;
    if (kept.doc && kept.slot == slot && file_stamp(slot) == kept.stamp) doc = std::move(kept.doc);
    kept.doc.reset();
    if (!doc) {
        doc = std::make_unique<JsonReader>();
        switch (read_slot(slot, *doc)) {
            case ReadError::Open:
                log.warn(QCoreApplication::translate("SaveManager", "读档失败,存档文件打不开"));
                return;
            case ReadError::Format:
                log.warn(QCoreApplication::translate("SaveManager", "读档失败,存档格式不对"));
                return;
            case ReadError::None:
                break;
        }
    }
    const JsonValue o = doc->root();

    GridManager& grid = services_.grid();
    GameManager& game = services_.game();
    Nations& nations = game.nations();
    const int faction_count = services_.factions().get_faction_count();
    if (grid.current_dimension() != GridManager::DIM_OVERWORLD) grid.switch_dimension(GridManager::DIM_OVERWORLD);

    // Each part reads its own members, in the order a world is built: land,
    // how the land was made, the nations and how they stand, then the cells
    // and structures on the land.
    game.reset_game_state();
    services_.settings().set_cycle_number(int_or(o.value("cycle_number"), 1));
    grid.load_land(o);
    services_.new_world().load(o);
    const int nation_top = nations.load(o, faction_count);
    const int table_top = std::max(nation_top, game.diplomacy().load(o));
    const int cell_top = game.cells().load(o, faction_count);
    // A file that lost its counter must not hand out an id already in use:
    // the next nation placed would merge with an old one.
    nations.set_next_nation_id(std::max(nations.next_nation_id(), std::max(table_top, cell_top) + 1));

    // Last: the world is whole whatever the history holds.
    if (const QString why = HistorySave::read(o.value("history"), services_.history()); !why.isEmpty())
        log.warn(QCoreApplication::translate("SaveManager", "读档: 存档里的历史记录不对(%1),历史从这次读档重新开始记录")
                     .arg(why));
    // A file from before the chronicle has none: its chronicle starts here.
    services_.chronicle().read(o.value("chronicle"));
    if (const QString why = ReplaySave::read(o.value("replay"), services_.replay()); !why.isEmpty())
        log.warn(QCoreApplication::translate("SaveManager", "读档: 存档里的回放不对(%1),回放从这次读档重新开始记录")
                     .arg(why));

    log.info(slot == AUTOSAVE_SLOT ? QCoreApplication::translate("SaveManager", "[存档] 已从自动存档读取存档")
                                   : QCoreApplication::translate("SaveManager", "[存档] 已从槽位%1读取存档").arg(slot));
}
