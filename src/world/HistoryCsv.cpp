/*
 * Writes the recorded history as CSV text, walking the frames in their stored order and giving
 * each sample in a frame its own line. A sample carries only a nation id, so the name and faction
 * are looked up in the history and the faction's key in the faction data.
 */
#include "world/HistoryCsv.h"

#include <QString>

#include "world/FactionData.h"
#include "world/HistoryRecorder.h"

QByteArray HistoryCsv::field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r')) return bytes;
    // Inner quotes are doubled before the outer pair goes on, so the outer ones stay single: A"B
    // becomes "A""B".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray HistoryCsv::samples(const HistoryRecorder& history, const FactionData& factions) {
    QByteArray out = "time_s,nation_id,nation,faction,cells,overworld,nether,end,population,wars,allies\n";
    // The 72 bytes a line are a starting capacity, not a limit.
    out.reserve(out.size() + qsizetype(history.all_samples().size()) * 72);
    for (const HistoryFrame& f : history.frames()) {
        const QByteArray time = QByteArray::number(f.time, 'f', 1);
        for (const HistorySample& s : history.samples(f)) {
            const HistoryNation* n = history.nation(s.nation_id);
            // A nation the history does not know still gets its line, with an empty name and
            // Faction::None.
            const Faction faction = n ? n->faction : Faction::None;
            out += time;
            out += ',' + QByteArray::number(s.nation_id);
            out += ',' + field(n ? n->name : QString());
            out += ',' + factions.get_faction(faction).key.toUtf8();
            out += ',' + QByteArray::number(qulonglong(s.total_cells()));
            // The cells go out in index order, which must match the overworld, nether and end
            // columns of the header.
            for (std::uint32_t c : s.cells) out += ',' + QByteArray::number(c);
            out += ',' + QByteArray::number(double(s.population), 'f', 1);
            out += ',' + QByteArray::number(s.wars);
            out += ',' + QByteArray::number(s.allies);
            out += '\n';
        }
    }
    return out;
}
