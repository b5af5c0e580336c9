#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/JsonValue.h"

// A strict JSON reader (RFC 8259) for outside input such as save files.
//
// simdjson checks the text (its UTF-8, its structure, its numbers) and walks
// it; the document lands in three flat vectors, no allocation per value, and
// strings stay in the text until asked for. Where the RFC leaves the choice
// it does what QJsonDocument did, so that a file reads as it always has: a
// leading UTF-8 byte-order mark is skipped, a \u escape of a lone surrogate
// is kept as that UTF-16 unit, the last of duplicate keys wins and an
// object's members come in key order. Every zero reads as +0, as in Qt; a
// number beyond a double's range, or so small it would read as 0, is an
// error.
//
// Values point into the reader: it is neither copied nor moved.
class JsonReader {
public:
    // Arrays and objects inside each other, counting the outermost.
    static constexpr int MAX_DEPTH = 1024;
    // Bytes the text's buffer should hold beyond its end (simdjson reads in
    // whole blocks); a text without them is copied into a buffer that has them.
    static constexpr std::size_t PADDING = 64;

    JsonReader() = default;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Reads one JSON value filling the whole text (white space aside). On
    // failure the root is undefined and error() says why.
    // Arrays and objects nested deeper than `kept_depth` are checked just as
    // strictly but read as empty: a slot's summary needs only the top level.
    bool parse(const QByteArray& text, int kept_depth = MAX_DEPTH);

    JsonValue root() const { return nodes_.empty() ? JsonValue() : JsonValue(this, 0); }

    struct Error {
        const char* reason = "";
    };
    const Error& error() const { return error_; }

private:
    friend class JsonValue;
    friend class JsonWalk;

    // 16 bytes: a number's bits, or two 32-bit fields.
    struct Node {
        std::uint64_t payload = 0;
        JsonValue::Type type = JsonValue::Type::Undefined;
        bool escaped = false;  // a string holding escapes, to be decoded
        // string: text offset; array, object: first slot; bool: 0 or 1
        std::uint32_t a() const { return static_cast<std::uint32_t>(payload); }
        // string: byte length; array, object: count
        std::uint32_t b() const { return static_cast<std::uint32_t>(payload >> 32); }
        double number() const { return std::bit_cast<double>(payload); }
        void set(std::uint32_t a, std::uint32_t b) { payload = a | std::uint64_t(b) << 32; }
    };
    struct Member {
        std::uint32_t key_at;
        std::uint32_t key_length;
        std::uint32_t value;
        bool key_escaped;
    };

    std::string_view raw(std::uint32_t at, std::uint32_t length) const {
        return std::string_view(text_.constData() + at, length);
    }
    QString decode(std::uint32_t at, std::uint32_t length, bool escaped) const;
    // Keys in QJsonObject's order: UTF-16 code units.
    int compare_keys(const Member& x, const Member& y) const;
    bool key_equals(const Member& m, std::string_view key) const;

    QByteArray text_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> elements_;
    std::vector<Member> members_;
    Error error_;
};
