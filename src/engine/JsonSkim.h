#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads a JSON text piece by piece and builds nothing: it says whether
// JsonReader::parse would read the text (the same grammar, UTF-8, escapes,
// numbers in a double's range, nesting within JsonReader::MAX_DEPTH, one
// byte-order mark skipped) and keeps the text of a few members of the root
// object. What a list of save files needs of each: a few fields and whether
// the file reads at all, in a buffer's worth of memory where a parse takes
// several times the file.
class JsonSkim {
public:
    // Bytes into `into` (at most `room`); 0 at the end, negative on failure.
    using Read = std::function<std::int64_t(char* into, std::int64_t room)>;
    static constexpr std::int64_t PIECE = 1 << 20;

    // The root's members to keep, by their key (plain ASCII). A kept
    // string's text stops, between characters, after `string_bytes` bytes.
    explicit JsonSkim(std::vector<std::string> keys, std::size_t string_bytes = 4096);

    // True when the text read to its end holds one JSON value that the
    // reader takes, and it is an object.
    bool object(const Read& read);

    // The kept members as the text of an object, for JsonReader: the last of
    // each key the text holds, a value other than a string or number as
    // null, a number too long to keep as the same number in fewer digits.
    QByteArray kept() const;

private:
    class Walk;

    std::vector<std::string> keys_;
    std::size_t string_bytes_;
    std::vector<std::string> values_;  // per key; empty when absent
};
