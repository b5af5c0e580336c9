#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Compact JSON written straight into one buffer, byte for byte as
// QJsonDocument::toJson(Compact) writes the same content: whole numbers up
// to 2^53 as integers, other numbers in the shorter of their shortest
// round-trip fixed and exponent forms, infinities and NaN as null, strings
// with Qt's escapes. The caller writes each object's keys in the order it
// wants them to stand (QJsonObject's is sorted by UTF-16 units).
class JsonWriter {
public:
    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    void key(std::string_view utf8);
    void key(const char* utf8) { key(std::string_view(utf8)); }
    void key(const QString& text);

    void value(bool b);
    void value(int v) { value(static_cast<std::int64_t>(v)); }
    void value(std::int64_t v);
    void value(double d);
    void value(const QString& text);
    void value(const char*) = delete;  // would read as a bool
    void null();

    // A member at once: key, then value.
    template <typename K, typename V>
    void field(const K& k, const V& v) {
        key(k);
        value(v);
    }

    void reserve(std::size_t bytes);
    // A copy of the text so far.
    QByteArray bytes() const { return QByteArray(buf_, static_cast<qsizetype>(used_)); }
    // The text itself, without a copy (a large world's save is held once);
    // the writer starts afresh.
    QByteArray take();

    // The text of one number as the writer puts it.
    static std::string number_text(double d);

private:
    void separate() {
        if (need_comma_) put(',');
        need_comma_ = true;
    }
    void open(char c) {
        separate();
        put(c);
        need_comma_ = false;
    }
    void close(char c) {
        put(c);
        need_comma_ = true;
    }
    void append_string(std::u16string_view text);

    void put(char c) {
        if (used_ == size_) grow(1);
        buf_[used_++] = c;
    }
    void put(std::string_view text) {
        if (size_ - used_ < text.size()) grow(text.size());
        std::memcpy(buf_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    void put(const char* text, std::size_t n) { put(std::string_view(text, n)); }
    void grow(std::size_t n);

    // The text is written straight into the buffer it is handed out in;
    // `size_` bytes of it are there to write, `used_` written.
    QByteArray out_;
    char* buf_ = nullptr;
    std::size_t used_ = 0, size_ = 0;
    bool need_comma_ = false;  // the next value or key follows another
};
