#pragma once

#include <QByteArray>

class FactionData;
class HistoryRecorder;

// The history's samples as CSV (RFC 4180, UTF-8), one line per nation per
// frame, oldest first; what the charts export and the simulator's
// --history-csv writes:
//
//   time_s,nation_id,nation,faction,cells,overworld,nether,end,population,wars,allies
class HistoryCsv {
public:
    static QByteArray samples(const HistoryRecorder& history, const FactionData& factions);
    // A field quoted when it must be (a comma, a quote or a line break in it).
    static QByteArray field(const QString& text);
};
