/*
 * Turns a sequence of calls into JSON text, appending each piece to one growing buffer through
 * put(). need_comma_ is the only record of structure: keys, values and opening brackets ask
 * separate() for a comma, and a key or opening bracket clears the flag so that what follows gets
 * none. Nesting is not tracked, so the caller must balance begin and end calls and write a key
 * before each value in an object. take() hands the buffer over and resets this state.
 */
#include "engine/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Takes one hex digit's value, 0 to 15; callers shift or mask down to four bits first.
char hex_digit(unsigned v) {
    return static_cast<char>(v < 10 ? '0' + v : 'a' + (v - 10));
}

// True when the bytes can stand between quotes unchanged. The cast to unsigned makes bytes of
// multi-byte UTF-8 compare as 0x80 and above, even where char is signed.
bool plain_ascii(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

// Doubles hold every integer up to here exactly; Qt wrote those as integers.
constexpr double MAX_EXACT_INTEGER = 9007199254740992.0;

}  // namespace

void JsonWriter::reserve(std::size_t bytes) {
    if (bytes <= size_) return;
    out_.resize(static_cast<qsizetype>(bytes));
    // resize may move the storage, so the write pointer is fetched again; the bytes already
    // written are kept.
    buf_ = out_.data();
    size_ = bytes;
}

void JsonWriter::grow(std::size_t n) {
    // Doubling: a large text's buffer is moved by the allocator (remapped
    // pages), not copied.
    reserve(std::max({used_ + n, 2 * size_, std::size_t{4096}}));
}

QByteArray JsonWriter::take() {
    // The array is as long as the reserved room, so it is cut to the written bytes before it is
    // handed out.
    out_.resize(static_cast<qsizetype>(used_));
    QByteArray text = std::move(out_);
    out_ = QByteArray();
    buf_ = nullptr;
    used_ = size_ = 0;
    need_comma_ = false;
    return text;
}

void JsonWriter::key(std::string_view utf8) {
    separate();
    if (plain_ascii(utf8)) {
        put('"');
        put(utf8);
        put('"');
    } else {
        // Anything needing an escape or holding non-ASCII goes through UTF-16, so both kinds of
        // key share the escaping in append_string.
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        append_string(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    }
    put(':');
    // The value after the colon calls separate() too and would otherwise begin with a comma.
    need_comma_ = false;
}

void JsonWriter::key(const QString& text) {
    separate();
    append_string(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    put(':');
    need_comma_ = false;
}

void JsonWriter::value(bool b) {
    separate();
    put(b ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::value(std::int64_t v) {
    separate();
    // The longest value, -9223372036854775808, takes 20 characters, and to_chars adds no
    // terminator.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    put(buf, static_cast<std::size_t>(r.ptr - buf));
}

void JsonWriter::value(double d) {
    separate();
    put(number_text(d));
}

void JsonWriter::value(const QString& text) {
    separate();
    append_string(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

void JsonWriter::null() {
    separate();
    put("null");
}

std::string JsonWriter::number_text(double d) {
    if (!std::isfinite(d)) return "null";
    char buf[40];
    // Within this bound the cast to a 64-bit integer is exact. Minus zero passes as well and comes
    // out as 0.
    if (d == std::trunc(d) && std::abs(d) <= MAX_EXACT_INTEGER) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(d));
        return std::string(buf, r.ptr);
    }
    // The shortest digits that read back as d, then laid out the way Qt's
    // "shortest" %g does: whichever of the fixed and exponent forms is
    // shorter, fixed on a tie, the exponent signed and of two digits at least.
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::string out;
    // The minus is written first and left out of both lengths, as either form would carry it.
    if (s.front() == '-') {
        out += '-';
        s.remove_prefix(1);
    }
    const std::size_t e = s.find('e');
    std::string digits(s.substr(0, e));
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    std::string_view exp_text = s.substr(e + 1);
    const bool exp_negative = exp_text.front() == '-';
    exp_text.remove_prefix(1);  // to_chars always signs the exponent
    int exp = 0;
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exp);
    if (exp_negative) exp = -exp;

    const int n = static_cast<int>(digits.size());
    const int point = exp + 1;  // digits before the decimal point
    const int exp_digits = std::abs(exp) >= 100 ? 3 : 2;
    const int exp_length = n + (n > 1 ? 1 : 0) + 2 + exp_digits;
    // The three cases are a leading "0." with zeros, a point inside the digits, and trailing
    // zeros. 0.001 takes 5 characters either way and stays fixed; 0.0001 would take 6 against 5
    // and becomes 1e-04.
    const int fixed_length = point <= 0 ? 2 - point + n : (point < n ? n + 1 : point);
    if (fixed_length <= exp_length) {
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        } else if (point < n) {
            out.append(digits, 0, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point));
        } else {
            out += digits;
            // Digits that end before the decimal point are filled up with zeros: 17 digits with
            // point 20 get three.
            out.append(static_cast<std::size_t>(point - n), '0');
        }
        return out;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exp < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exp);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// Writes UTF-16 text as a quoted UTF-8 string. The branches run from the shortest encoding up, and
// the surrogate tests must precede the last one, which would otherwise encode surrogates as three
// bytes.
void JsonWriter::append_string(std::u16string_view text) {
    put('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            switch (u) {
                case '"':
                    put("\\\"");
                    break;
                case '\\':
                    put("\\\\");
                    break;
                case '\b':
                    put("\\b");
                    break;
                case '\f':
                    put("\\f");
                    break;
                case '\n':
                    put("\\n");
                    break;
                case '\r':
                    put("\\r");
                    break;
                case '\t':
                    put("\\t");
                    break;
                default:
                    if (u < 0x20) {
                        put("\\u00");
                        put(hex_digit(u >> 4));
                        put(hex_digit(u & 0xf));
                    } else {
                        put(static_cast<char>(u));
                    }
            }
        } else if (u < 0x800) {
            put(static_cast<char>(0xc0 | (u >> 6)));
            put(static_cast<char>(0x80 | (u & 0x3f)));
        } else if (u >= 0xd800 && u <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
                   text[i + 1] <= 0xdfff) {
            // The pair is joined into one code point, and ++i consumes its second half so the loop
            // does not meet it again. D83D DE00 gives 0x1F600, written as f0 9f 98 80.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(text[++i]) - 0xdc00);
            put(static_cast<char>(0xf0 | (c >> 18)));
            put(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            put(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            put(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (u >= 0xd800 && u <= 0xdfff) {
            // A lone surrogate has no UTF-8: Qt wrote it as an escape.
            put("\\u");
            for (int shift = 12; shift >= 0; shift -= 4) put(hex_digit((u >> shift) & 0xf));
        } else {
            put(static_cast<char>(0xe0 | (u >> 12)));
            put(static_cast<char>(0x80 | ((u >> 6) & 0x3f)));
            put(static_cast<char>(0x80 | (u & 0x3f)));
        }
    }
    put('"');
}
