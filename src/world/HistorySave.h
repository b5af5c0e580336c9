#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

#include "world/HistoryRecorder.h"

class JsonValue;
class JsonWriter;

// The history's member of the save file (see docs/save-format.md). It is
// read whole or not at all: a history that is not what the writer writes
// is refused with the reason, the world loads without it, and the recorder
// starts afresh at the load.
class HistorySave {
public:
    static constexpr std::size_t MAX_FRAMES = std::size_t(1) << 20;
    static constexpr std::size_t MAX_SAMPLES = std::size_t(1) << 20;
    static constexpr std::size_t MAX_MARKS = HistoryRecorder::MAX_MARKS;
    static constexpr std::size_t MAX_NATIONS = 65'536;
    static constexpr double MAX_TIME = 1e12;  // seconds
    static constexpr double MAX_POPULATION = 1e16;

    // The widest text each entry can take with its separators, and the
    // brackets and commas it holds, for the file's limits.
    static constexpr std::int64_t MAX_SAMPLE_TEXT = 64;
    static constexpr std::int64_t MAX_FRAME_TEXT = 48;
    static constexpr std::int64_t MAX_MARK_TEXT = 80;
    static constexpr std::int64_t MAX_NATION_TEXT = 800;  // a name of 256 characters, 3 bytes each
    static constexpr std::int64_t MAX_TEXT =
        std::int64_t(MAX_SAMPLES) * MAX_SAMPLE_TEXT + std::int64_t(MAX_FRAMES) * MAX_FRAME_TEXT +
        std::int64_t(MAX_MARKS) * MAX_MARK_TEXT + std::int64_t(MAX_NATIONS) * MAX_NATION_TEXT;
    static constexpr std::int64_t MAX_CONTAINERS =
        std::int64_t(MAX_FRAMES) + std::int64_t(MAX_MARKS) + std::int64_t(MAX_NATIONS) + 8;
    static constexpr std::int64_t MAX_COMMAS = 7 * std::int64_t(MAX_SAMPLES) + 2 * std::int64_t(MAX_FRAMES) +
                                               5 * std::int64_t(MAX_MARKS) + 2 * std::int64_t(MAX_NATIONS) + 8;

    // The object the file's "history" holds.
    static void write(JsonWriter& w, const HistoryRecorder& history);
    // Puts the file's history into the recorder, or leaves it empty (its
    // axis at 0) when the file has none. The reason a history was refused,
    // empty when there was none to refuse.
    static QString read(const JsonValue& v, HistoryRecorder& history);
    // Why the recorder's history could not be read back whole; empty when it can.
    static QString refusal(const HistoryRecorder& history);
};
