/*
 * Answers questions about one parsed JSON value by looking in the reader's storage at each call,
 * since the handle itself holds only a document pointer and a place. The getters and lookups go
 * through type() first, so a handle without a document, or a value of another type, returns before
 * the storage is touched. children() marks out the span of an array or object, and the tape
 * lookups and Iterator walk that span with the reader's after().
 */
#include "engine/JsonValue.h"

#include <climits>
#include <cmath>

#include "engine/JsonReader.h"

// Every accessor answers from one of two stores: simdjson's tape, where a
// value is the tape place of its first word, or the reader's own nodes.

JsonValue::Type JsonValue::type() const {
    // A default-made handle has no document and its place is not a usable index, so this test must
    // come before either store is read.
    if (!doc_) return Type::Undefined;
    if (!doc_->tape_) return doc_->nodes_[node_].type;
    switch (JsonReader::tag(doc_->tape_[node_])) {
        case '[':
            return Type::Array;
        case '{':
            return Type::Object;
        case '"':
            return Type::String;
        case 'l':
        case 'u':
        case 'd':
            return Type::Number;
        case 't':
        case 'f':
            return Type::Bool;
        default:
            return Type::Null;
    }
}

bool JsonValue::to_bool(bool fallback) const {
    if (!is_bool()) return fallback;
    if (doc_->tape_) return JsonReader::tag(doc_->tape_[node_]) == 't';
    return doc_->nodes_[node_].a() != 0;
}

double JsonValue::to_double(double fallback) const {
    if (!is_double()) return fallback;
    if (doc_->tape_) return doc_->tape_number(node_);
    return doc_->nodes_[node_].number();
}

int JsonValue::to_int(int fallback) const {
    if (!is_double()) return fallback;
    const double d = to_double();
    // The range test has to stand before the cast, which is undefined for a double outside int. So
    // 3.0 gives 3, while 3.5 and 2147483648.0 give the fallback; NaN fails the first comparison
    // because it equals nothing.
    if (d != std::trunc(d) || d < INT_MIN || d > INT_MAX) return fallback;
    return static_cast<int>(d);
}

QString JsonValue::to_string(const QString& fallback) const {
    if (!is_string()) return fallback;
    const JsonReader::Text t = doc_->text_of(node_);
    return doc_->decode(t.at, t.length, t.escaped);
}

bool JsonValue::equals(std::string_view text) const {
    if (!is_string()) return false;
    const JsonReader::Text t = doc_->text_of(node_);
    // Text without escapes is compared as its stored bytes; only escaped text pays for decoding,
    // after which both sides are compared as QString.
    if (!t.escaped) return doc_->raw(t.at, t.length) == text;
    return doc_->decode(t.at, t.length, true) == QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int JsonValue::size() const {
    const Type t = type();
    if (t != Type::Array && t != Type::Object) return 0;
    if (!doc_->tape_) return static_cast<int>(doc_->nodes_[node_].b());
    return static_cast<int>(doc_->tape_count(node_));
}

JsonValue JsonValue::at(int i) const {
    if (!is_array() || i < 0) return JsonValue();
    if (!doc_->tape_) {
        const JsonReader::Node& n = doc_->nodes_[node_];
        // Negative indexes were turned away above, so the cast to unsigned keeps the value.
        if (static_cast<std::uint32_t>(i) >= n.b()) return JsonValue();
        return JsonValue(doc_, doc_->elements_[n.a() + static_cast<std::uint32_t>(i)]);
    }
    const Range r = children();
    std::uint32_t at = r.begin_;
    // Tape elements differ in length, so reaching element i takes i steps from the first one.
    // Going through a whole array by index is therefore quadratic; elements() walks it once.
    for (; i > 0 && at != r.end_; --i) at = doc_->after(at);
    return at == r.end_ ? JsonValue() : JsonValue(doc_, at);
}

JsonValue JsonValue::value(std::string_view key) const {
    if (!is_object()) return JsonValue();
    if (!doc_->tape_) {
        const JsonReader::Node& n = doc_->nodes_[node_];
        for (std::uint32_t i = n.a(), end = n.a() + n.b(); i < end; ++i) {
            const JsonReader::Member& m = doc_->members_[i];
            if (doc_->key_equals(m, key)) return JsonValue(doc_, m.value);
        }
        return JsonValue();
    }
    // The tape is used only when every object's keys are distinct and in
    // order, so the first key that matches is the one.
    const Range r = children();
    // `at` stands on a key and its value begins in the next word. Stepping with after(at + 1)
    // passes the whole value, nested content included, and lands on the next key or the end.
    for (std::uint32_t at = r.begin_; at != r.end_; at = doc_->after(at + 1)) {
        const JsonReader::Text t = doc_->text_of(at);
        if (doc_->raw(t.at, t.length) == key) return JsonValue(doc_, at + 1);
    }
    return JsonValue();
}

// Call this only on an array or object: it reads the document unchecked. In the reader's nodes the
// bounds count from 0 to the number of children; on the tape they are places, from the word after
// the opening one to the closing one. An empty container gives equal bounds.
JsonValue::Range JsonValue::children() const {
    if (!doc_->tape_) return Range(doc_, node_, 0, doc_->nodes_[node_].b());
    return Range(doc_, node_, node_ + 1, doc_->tape_close(node_));
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
    if (!doc_->tape_) {
        ++at_;
    } else {
        // A member is its key and then its value.
        const bool member = JsonReader::tag(doc_->tape_[node_]) == '{';
        at_ = doc_->after(member ? at_ + 1 : at_);
    }
    return *this;
}

JsonValue JsonValue::Iterator::operator*() const {
    // For an object `at_` is the key's place, so the value is one word further; an array's element
    // is at `at_` itself.
    if (doc_->tape_) return JsonValue(doc_, JsonReader::tag(doc_->tape_[node_]) == '{' ? at_ + 1 : at_);
    const JsonReader::Node& n = doc_->nodes_[node_];
    // Here `at_` counts within this container, and a() is where its run starts in the shared
    // elements_ or members_ vector.
    const std::uint32_t slot = n.a() + at_;
    if (n.type == Type::Array) return JsonValue(doc_, doc_->elements_[slot]);
    return JsonValue(doc_, doc_->members_[slot].value);
}

JsonValue JsonValue::Iterator::value() const {
    return **this;
}

QString JsonValue::Iterator::key() const {
    if (doc_->tape_) {
        if (JsonReader::tag(doc_->tape_[node_]) != '{') return QString();
        const JsonReader::Text t = doc_->text_of(at_);
        return doc_->decode(t.at, t.length, false);
    }
    const JsonReader::Node& n = doc_->nodes_[node_];
    if (n.type != Type::Object) return QString();
    const JsonReader::Member& m = doc_->members_[n.a() + at_];
    return doc_->decode(m.key_at, m.key_length, m.key_escaped);
}
