#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

#include "world/ReplayRecorder.h"

class JsonValue;
class JsonWriter;

// The replay's member of the save file (see docs/save-format.md). Read whole
// or not at all, like the history: a replay that is not what the writer
// writes is refused with the reason, the world loads without it and the
// recorder starts afresh at the load.
class ReplaySave {
public:
    // A frame every 8 s of game time: some 580 hours.
    static constexpr std::size_t MAX_FRAMES = std::size_t(1) << 18;
    // Compressed bytes of all frames together, before base64.
    static constexpr std::int64_t MAX_PAYLOAD_BYTES = std::int64_t(128) << 20;
    static constexpr int MAX_SIDE = 4096;  // of a frame's box
    static constexpr int MAX_COORD = 1'000'000;
    static constexpr double MAX_TIME = 1e12;

    // Room in the file's limits: base64 takes four characters for three bytes.
    static constexpr std::int64_t MAX_FRAME_TEXT = 96;  // the numbers, quotes and separators
    static constexpr std::int64_t MAX_TEXT = MAX_PAYLOAD_BYTES / 3 * 4 + 4 + std::int64_t(MAX_FRAMES) * MAX_FRAME_TEXT;
    static constexpr std::int64_t MAX_CONTAINERS = std::int64_t(MAX_FRAMES) + 4;
    static constexpr std::int64_t MAX_COMMAS = 7 * std::int64_t(MAX_FRAMES) + 4;

    // The object the file's "replay" holds.
    static void write(JsonWriter& w, const ReplayRecorder& replay);
    // Puts the file's replay into the recorder, or leaves it empty (its axis
    // at 0) when the file has none. The reason a replay was refused, empty
    // when there was none to refuse.
    static QString read(const JsonValue& v, ReplayRecorder& replay);
    // Why the recorder's replay could not be read back whole; empty when it can.
    static QString refusal(const ReplayRecorder& replay);
};
