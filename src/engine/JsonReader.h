#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/JsonValue.h"

struct JsonBuffers;

// A strict JSON reader (RFC 8259) for outside input such as save files.
//
// simdjson's DOM parser checks the whole text (UTF-8, structure, numbers,
// escapes) and lays it out on its tape, which a file we wrote is then read
// from as it stands. Where the RFC leaves the choice it does what
// QJsonDocument did, so that a file reads as it always has: a leading UTF-8
// byte-order mark is skipped, a \u escape of a lone surrogate is kept as
// that UTF-16 unit, the last of duplicate keys wins and an object's members
// come in key order. Every zero reads as +0, as in Qt; a number beyond a
// double's range, or so small it would read as 0, is an error. The texts
// the tape cannot give that way (keys out of order or repeated, lone
// surrogates, integers past 64 bits, zeros written as reals) are read into
// three flat vectors of the reader's own instead.
//
// Values point into the reader: it is neither copied nor moved.
class JsonReader {
public:
    // Arrays and objects inside each other, counting the outermost.
    static constexpr int MAX_DEPTH = 1024;
    // Bytes the text's buffer should hold beyond its end (simdjson reads in
    // whole blocks); a text without them is copied into a buffer that has them.
    static constexpr std::size_t PADDING = 64;

    JsonReader();
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Reads one JSON value filling the whole text (white space aside). On
    // failure the root is undefined and error() says why.
    bool parse(const QByteArray& text);

    JsonValue root() const {
        if (tape_) return JsonValue(this, 1);  // the tape's first word is simdjson's own
        return nodes_.empty() ? JsonValue() : JsonValue(this, 0);
    }

    struct Error {
        const char* reason = "";
    };
    const Error& error() const { return error_; }

private:
    friend class JsonValue;
    friend class JsonBuild;
    friend class JsonTapeWalk;
    friend class JsonTextWalk;

    // 16 bytes: a number's bits, or two 32-bit fields.
    struct Node {
        std::uint64_t payload = 0;
        JsonValue::Type type = JsonValue::Type::Undefined;
        bool escaped = false;  // a string holding escapes, to be decoded
        // string: offset of its bytes; array, object: first slot; bool: 0 or 1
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

    // A string's bytes: where they start among the strings, how many, and
    // whether they still hold escapes.
    struct Text {
        std::uint32_t at;
        std::uint32_t length;
        bool escaped;
    };
    Text text_of(std::uint32_t node) const {
        if (!tape_) {
            const Node& n = nodes_[node];
            return Text{n.a(), n.b(), n.escaped};
        }
        // simdjson keeps a string as its length, four bytes, then its bytes.
        const auto offset = static_cast<std::uint32_t>(tape_[node] & TAPE_PAYLOAD);
        std::uint32_t length;
        std::memcpy(&length, strings_ + offset, sizeof length);
        return Text{offset + 4, length, false};
    }

    // simdjson's tape (its DOM parser's layout, documented with the
    // library): one 64-bit word a value, its kind in the top byte; a number
    // takes a second word; an array or object starts with a word holding the
    // place after its end and its count, and ends with a word of its own.
    static constexpr std::uint64_t TAPE_PAYLOAD = 0x00ff'ffff'ffff'ffffull;
    static constexpr std::uint32_t TAPE_COUNT_SATURATED = 0xff'ffffu;
    static char tag(std::uint64_t word) { return static_cast<char>(word >> 56); }
    // The place of the next value after the one at `at`.
    std::uint32_t after(std::uint32_t at) const {
        const std::uint64_t w = tape_[at];
        switch (tag(w)) {
            case '[':
            case '{':
                return static_cast<std::uint32_t>(w);
            case 'l':
            case 'u':
            case 'd':
                return at + 2;
            default:
                return at + 1;
        }
    }
    // The place of an array's or object's closing word.
    std::uint32_t tape_close(std::uint32_t at) const { return static_cast<std::uint32_t>(tape_[at]) - 1; }
    std::uint32_t tape_count(std::uint32_t at) const;
    double tape_number(std::uint32_t at) const;
    // Whether the tape can be read as it stands: every object's keys
    // distinct and in order, and no zero written as a real (which may be a
    // number too small for a double, that simdjson reads as 0).
    enum class TapeCheck { Usable, Unordered, RealZero };
    TapeCheck check_tape() const;

    std::string_view raw(std::uint32_t at, std::uint32_t length) const {
        return std::string_view(strings_ + at, length);
    }
    QString decode(std::uint32_t at, std::uint32_t length, bool escaped) const;
    // Keys in QJsonObject's order: UTF-16 code units.
    int compare_keys(const Member& x, const Member& y) const;
    bool key_equals(const Member& m, std::string_view key) const;

    void clear();
    void clear_values();
    // See JsonValue::forget: the tape's words in [from, to) and the strings
    // they name go back to the system, whole pages only.
    void release_words(std::uint32_t from, std::uint32_t to) const;

    QByteArray text_;
    // Where strings' offsets count from: the text itself, or the unescaped
    // strings simdjson's parser left.
    const char* strings_ = nullptr;
    // The tape, when the document is read straight from it; else the three
    // vectors below hold it.
    const std::uint64_t* tape_ = nullptr;
    // simdjson's parser and document, holding the tape and the strings.
    std::unique_ptr<JsonBuffers> buffers_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> elements_;
    std::vector<Member> members_;
    Error error_;
};
