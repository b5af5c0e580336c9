#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

class JsonReader;

// One value of a document parsed by JsonReader: a small handle into the
// reader's storage (simdjson's tape, or the reader's own vectors), valid
// while the reader lives. It answers as QJsonValue
// does: a missing member or element is undefined, a value of another type
// gives the fallback, and an object's members come in key order (UTF-16
// order, as QJsonObject keeps them), one per key, the last of duplicates.
class JsonValue {
public:
    enum class Type : std::uint8_t { Undefined, Null, Bool, Number, String, Array, Object };

    JsonValue() = default;

    Type type() const;
    bool is_undefined() const { return type() == Type::Undefined; }
    bool is_null() const { return type() == Type::Null; }
    bool is_bool() const { return type() == Type::Bool; }
    // Every number is a double, as in QJsonValue.
    bool is_double() const { return type() == Type::Number; }
    bool is_string() const { return type() == Type::String; }
    bool is_array() const { return type() == Type::Array; }
    bool is_object() const { return type() == Type::Object; }

    bool to_bool(bool fallback = false) const;
    double to_double(double fallback = 0.0) const;
    // A whole number in the int range; anything else is the fallback.
    int to_int(int fallback = 0) const;
    QString to_string(const QString& fallback = QString()) const;
    // Whether this is a string equal to `text` (UTF-8), without building a QString.
    bool equals(std::string_view text) const;

    // Elements of an array or members of an object; 0 for anything else.
    int size() const;
    // An array's element; undefined past the end or on anything but an array.
    JsonValue at(int i) const;
    // An object's member; undefined when missing or on anything but an object.
    JsonValue value(std::string_view key) const;

    // This array's elements from `first` up to, not with, `next` (to the
    // end when `next` is none of its elements) will not be read again: the
    // pages of the document that only they use go back to the system. A
    // large save's reading lets its cells go as they are built. Everything
    // else, the array itself and its later elements, stays readable.
    void forget(const JsonValue& first, const JsonValue& next) const;
    void forget(const JsonValue& first) const;

    class Iterator {
    public:
        JsonValue operator*() const;
        JsonValue value() const;
        // The member's key (objects only).
        QString key() const;
        Iterator& operator++();
        bool operator==(const Iterator& o) const { return at_ == o.at_; }

    private:
        friend class JsonValue;
        // `at`: the element's or member's place (an index, or its place on
        // the parser's tape).
        Iterator(const JsonReader* doc, std::uint32_t node, std::uint32_t at) : doc_(doc), node_(node), at_(at) {}
        const JsonReader* doc_;
        std::uint32_t node_;  // the array or object
        std::uint32_t at_;
    };
    class Range {
    public:
        Iterator begin() const { return Iterator(doc_, node_, begin_); }
        Iterator end() const { return Iterator(doc_, node_, end_); }

    private:
        friend class JsonValue;
        Range(const JsonReader* doc, std::uint32_t node, std::uint32_t begin, std::uint32_t end)
            : doc_(doc), node_(node), begin_(begin), end_(end) {}
        const JsonReader* doc_;
        std::uint32_t node_;
        std::uint32_t begin_, end_;
    };
    // An array's elements; nothing at all for any other value, as
    // QJsonValue::toArray gives an empty array.
    Range elements() const { return is_array() ? children() : Range(doc_, node_, 0, 0); }
    // An object's members in key order; nothing for any other value.
    Range members() const { return is_object() ? children() : Range(doc_, node_, 0, 0); }

private:
    friend class JsonReader;
    static constexpr std::uint32_t NONE = 0xffff'ffffu;
    JsonValue(const JsonReader* doc, std::uint32_t node) : doc_(doc), node_(node) {}
    Range children() const;

    const JsonReader* doc_ = nullptr;
    std::uint32_t node_ = NONE;
};
