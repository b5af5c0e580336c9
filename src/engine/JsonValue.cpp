#include "engine/JsonValue.h"

#include <climits>
#include <cmath>

#include "engine/JsonReader.h"

JsonValue::Type JsonValue::type() const {
    return doc_ ? doc_->nodes_[node_].type : Type::Undefined;
}

bool JsonValue::to_bool(bool fallback) const {
    return is_bool() ? doc_->nodes_[node_].a() != 0 : fallback;
}

double JsonValue::to_double(double fallback) const {
    return is_double() ? doc_->nodes_[node_].number() : fallback;
}

int JsonValue::to_int(int fallback) const {
    if (!is_double()) return fallback;
    const double d = doc_->nodes_[node_].number();
    if (d != std::trunc(d) || d < INT_MIN || d > INT_MAX) return fallback;
    return static_cast<int>(d);
}

QString JsonValue::to_string(const QString& fallback) const {
    if (!is_string()) return fallback;
    const JsonReader::Node& n = doc_->nodes_[node_];
    return doc_->decode(n.a(), n.b(), n.escaped);
}

bool JsonValue::equals(std::string_view text) const {
    if (!is_string()) return false;
    const JsonReader::Node& n = doc_->nodes_[node_];
    if (!n.escaped) return doc_->raw(n.a(), n.b()) == text;
    return doc_->decode(n.a(), n.b(), true) == QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int JsonValue::size() const {
    const Type t = type();
    return t == Type::Array || t == Type::Object ? static_cast<int>(doc_->nodes_[node_].b()) : 0;
}

JsonValue JsonValue::at(int i) const {
    if (!is_array()) return JsonValue();
    const JsonReader::Node& n = doc_->nodes_[node_];
    if (i < 0 || static_cast<std::uint32_t>(i) >= n.b()) return JsonValue();
    return JsonValue(doc_, doc_->elements_[n.a() + static_cast<std::uint32_t>(i)]);
}

JsonValue JsonValue::value(std::string_view key) const {
    if (!is_object()) return JsonValue();
    const JsonReader::Node& n = doc_->nodes_[node_];
    for (std::uint32_t i = n.a(), end = n.a() + n.b(); i < end; ++i) {
        const JsonReader::Member& m = doc_->members_[i];
        if (doc_->key_equals(m, key)) return JsonValue(doc_, m.value);
    }
    return JsonValue();
}

JsonValue JsonValue::Iterator::operator*() const {
    const JsonReader::Node& n = doc_->nodes_[node_];
    const std::uint32_t slot = n.a() + static_cast<std::uint32_t>(i_);
    if (n.type == Type::Array) return JsonValue(doc_, doc_->elements_[slot]);
    return JsonValue(doc_, doc_->members_[slot].value);
}

JsonValue JsonValue::Iterator::value() const {
    return **this;
}

QString JsonValue::Iterator::key() const {
    const JsonReader::Node& n = doc_->nodes_[node_];
    if (n.type != Type::Object) return QString();
    const JsonReader::Member& m = doc_->members_[n.a() + static_cast<std::uint32_t>(i_)];
    return doc_->decode(m.key_at, m.key_length, m.key_escaped);
}
