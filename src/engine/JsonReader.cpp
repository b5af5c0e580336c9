#include "engine/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes of the well-formed UTF-8 sequence at p (Unicode's table of
// well-formed sequences: no overlong forms, no surrogates, nothing past
// U+10FFFF), 0 when there is none.
int utf8_sequence(const unsigned char* p, const unsigned char* end) {
    const unsigned c = p[0];
    int n;
    unsigned lo = 0x80, hi = 0xbf;  // bounds of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        if (c == 0xe0) lo = 0xa0;
        if (c == 0xed) hi = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) lo = 0x90;
        if (c == 0xf4) hi = 0x8f;
    } else {
        return 0;
    }
    if (end - p < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (int i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xbf) return 0;
    return n;
}

}  // namespace

// Recursive descent over the text; depth is bounded by MAX_DEPTH, so the
// stack is too. Children are gathered on two stacks and copied out whole
// when their container closes, so each container's slots lie together.
class JsonParser {
public:
    JsonParser(JsonReader& r, int kept_depth)
        : r_(r), begin_(r.text_.constData()), p_(begin_), end_(begin_ + r.text_.size()), kept_depth_(kept_depth) {}

    bool run() {
        // Qt skipped a byte-order mark; the RFC lets a reader ignore it.
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xef\xbb\xbf") p_ += 3;
        skip_space();
        if (!value(0)) return false;
        skip_space();
        if (p_ != end_) return fail("text after the value");
        return true;
    }

private:
    using Type = JsonValue::Type;
    static constexpr std::uint32_t SCRATCH = 0xffff'ffffu;

    bool fail(const char* reason) {
        r_.error_ = {p_ - begin_, reason};
        return false;
    }

    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // A new value; inside a container deeper than the kept depth it goes to
    // a scratch node and is forgotten.
    std::uint32_t add(Type type) {
        if (!keeping_) return SCRATCH;
        r_.nodes_.push_back(JsonReader::Node{});
        r_.nodes_.back().type = type;
        return static_cast<std::uint32_t>(r_.nodes_.size() - 1);
    }
    JsonReader::Node& node(std::uint32_t at) { return at == SCRATCH ? scratch_ : r_.nodes_[at]; }

    bool value(int depth) {
        if (p_ == end_) return fail("missing value");
        switch (*p_) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"': {
                const std::uint32_t at = add(Type::String);
                std::uint32_t offset, length;
                bool escaped;
                if (!string(offset, length, escaped)) return false;
                JsonReader::Node& n = node(at);
                n.set(offset, length);
                n.escaped = escaped;
                return true;
            }
            case 't':
                return literal("true", Type::Bool, 1);
            case 'f':
                return literal("false", Type::Bool, 0);
            case 'n':
                return literal("null", Type::Null, 0);
            default:
                return number();
        }
    }

    bool literal(std::string_view word, Type type, std::uint32_t a) {
        if (std::string_view(p_, std::min<std::size_t>(word.size(), end_ - p_)) != word) return fail("invalid literal");
        p_ += word.size();
        node(add(type)).set(a, 0);
        return true;
    }

    bool number() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !is_digit(*p_)) return fail("invalid number");
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && is_digit(*p_)) ++p_;
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !is_digit(*p_)) return fail("invalid number");
            while (p_ < end_ && is_digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !is_digit(*p_)) return fail("invalid number");
            while (p_ < end_ && is_digit(*p_)) ++p_;
        }
        double d;
        const bool negative = *start == '-';
        if (whole && p_ - start - negative <= 15) {
            // Up to 15 digits are exact in a double: the common case, done
            // without the general conversion.
            std::int64_t v = 0;
            for (const char* q = start + negative; q < p_; ++q) v = v * 10 + (*q - '0');
            d = static_cast<double>(negative ? -v : v);
        } else {
            const auto [end, ec] = std::from_chars(start, p_, d);
            if (ec != std::errc() || end != p_) {
                p_ = start;
                return fail("number out of range");
            }
        }
        // Qt read every zero as +0; so do we.
        if (d == 0) d = 0.0;
        node(add(Type::Number)).payload = std::bit_cast<std::uint64_t>(d);
        return true;
    }

    // At the opening quote; leaves p_ past the closing one.
    bool string(std::uint32_t& offset, std::uint32_t& length, bool& escaped) {
        const char* start = ++p_;
        escaped = false;
        for (;;) {
            while (p_ < end_) {
                const unsigned char c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            if (p_ == end_) return fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) return fail("control character in a string");
            if (c == '\\') {
                escaped = true;
                if (end_ - p_ < 2) return fail("unterminated string");
                switch (p_[1]) {
                    case '"':
                    case '\\':
                    case '/':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        p_ += 2;
                        break;
                    case 'u':
                        if (end_ - p_ < 6 || hex_value(p_[2]) < 0 || hex_value(p_[3]) < 0 || hex_value(p_[4]) < 0 ||
                            hex_value(p_[5]) < 0)
                            return fail("invalid \\u escape");
                        p_ += 6;
                        break;
                    default:
                        return fail("invalid escape");
                }
                continue;
            }
            const int n =
                utf8_sequence(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
            if (n == 0) return fail("invalid UTF-8");
            p_ += n;
        }
        offset = static_cast<std::uint32_t>(start - begin_);
        length = static_cast<std::uint32_t>(p_ - start);
        ++p_;
        return true;
    }

    // The walk shared by '[' ... ']' and '{' ... '}': `entry` reads one.
    template <typename Entry>
    bool entries(char close, const char* expected, Entry&& entry) {
        ++p_;
        skip_space();
        if (p_ < end_ && *p_ == close) {
            ++p_;
            return true;
        }
        for (;;) {
            if (!entry()) return false;
            skip_space();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                skip_space();
                continue;
            }
            if (p_ < end_ && *p_ == close) {
                ++p_;
                return true;
            }
            return fail(expected);
        }
    }

    bool array(int depth) {
        if (depth > JsonReader::MAX_DEPTH) return fail("nested too deep");
        const std::uint32_t self = add(Type::Array);
        const std::size_t base = elements_.size();
        const bool outer = std::exchange(keeping_, depth <= kept_depth_);
        const bool read = entries(']', "expected ',' or ']'", [&] {
            if (keeping_) elements_.push_back(static_cast<std::uint32_t>(r_.nodes_.size()));
            return value(depth);
        });
        keeping_ = outer;
        if (!read) return false;
        node(self).set(static_cast<std::uint32_t>(r_.elements_.size()),
                       static_cast<std::uint32_t>(elements_.size() - base));
        r_.elements_.insert(r_.elements_.end(), elements_.begin() + static_cast<std::ptrdiff_t>(base), elements_.end());
        elements_.resize(base);
        return true;
    }

    bool object(int depth) {
        if (depth > JsonReader::MAX_DEPTH) return fail("nested too deep");
        const std::uint32_t self = add(Type::Object);
        const std::size_t base = members_.size();
        const bool outer = std::exchange(keeping_, depth <= kept_depth_);
        const bool read = entries('}', "expected ',' or '}'", [&] {
            if (p_ == end_ || *p_ != '"') return fail("expected a key");
            JsonReader::Member m{};
            if (!string(m.key_at, m.key_length, m.key_escaped)) return false;
            skip_space();
            if (p_ == end_ || *p_ != ':') return fail("expected ':'");
            ++p_;
            skip_space();
            m.value = static_cast<std::uint32_t>(r_.nodes_.size());
            if (!value(depth)) return false;
            if (keeping_) members_.push_back(m);
            return true;
        });
        keeping_ = outer;
        if (!read) return false;
        const std::size_t count = in_key_order(base);
        node(self).set(static_cast<std::uint32_t>(r_.members_.size()), static_cast<std::uint32_t>(count));
        const auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
        r_.members_.insert(r_.members_.end(), first, first + static_cast<std::ptrdiff_t>(count));
        members_.resize(base);
        return true;
    }

    // Sorts the open object's members by key, keeping the last of equal
    // keys, as QJsonObject did; returns how many remain. A file we wrote is
    // sorted already, and one pass over it says so.
    std::size_t in_key_order(std::size_t base) {
        const auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
        const auto less = [this](const JsonReader::Member& x, const JsonReader::Member& y) {
            return r_.compare_keys(x, y) < 0;
        };
        if (std::adjacent_find(first, members_.end(), [&](const auto& x, const auto& y) { return !less(x, y); }) ==
            members_.end())
            return members_.size() - base;
        std::stable_sort(first, members_.end(), less);
        auto kept = first;
        for (auto it = first + 1; it != members_.end(); ++it) {
            if (r_.compare_keys(*kept, *it) == 0) {
                *kept = *it;
            } else {
                *++kept = *it;
            }
        }
        return static_cast<std::size_t>(kept - first) + 1;
    }

    JsonReader& r_;
    const char* begin_;
    const char* p_;
    const char* end_;
    const int kept_depth_;
    bool keeping_ = true;  // the values being read are kept
    JsonReader::Node scratch_;
    std::vector<std::uint32_t> elements_;
    std::vector<JsonReader::Member> members_;
};

bool JsonReader::parse(const QByteArray& text, int kept_depth) {
    text_ = text;
    nodes_.clear();
    elements_.clear();
    members_.clear();
    error_ = Error{};
    // Offsets into the text are 32 bits.
    if (text.size() >= static_cast<qsizetype>(JsonValue::NONE)) {
        error_ = {0, "text too long"};
        return false;
    }
    // A save file holds about one value in every five bytes, and one
    // element or member in every twelve.
    const auto bytes = static_cast<std::size_t>(kept_depth >= MAX_DEPTH ? text.size() : 0);
    nodes_.reserve(bytes / 5 + 1);
    elements_.reserve(bytes / 12 + 1);
    members_.reserve(bytes / 12 + 1);
    if (JsonParser(*this, kept_depth).run()) return true;
    nodes_.clear();
    elements_.clear();
    members_.clear();
    return false;
}

QString JsonReader::decode(std::uint32_t at, std::uint32_t length, bool escaped) const {
    const char* p = text_.constData() + at;
    const char* end = p + length;
    if (!escaped) return QString::fromUtf8(p, length);
    QString out;
    out.reserve(length);
    while (p < end) {
        if (*p != '\\') {
            // The parser checked the UTF-8; runs between escapes convert whole.
            const char* run = p;
            while (p < end && *p != '\\') ++p;
            out += QString::fromUtf8(run, p - run);
            continue;
        }
        const char e = p[1];
        p += 2;
        if (e == 'u') {
            // One UTF-16 unit an escape: a pair of escapes makes a pair of
            // surrogates, and a lone one stays, as it did in Qt.
            out += QChar(static_cast<char16_t>(hex_value(p[0]) << 12 | hex_value(p[1]) << 8 | hex_value(p[2]) << 4 |
                                               hex_value(p[3])));
            p += 4;
            continue;
        }
        constexpr std::string_view letters = "bfnrt";
        constexpr char16_t meant[] = u"\b\f\n\r\t";
        const std::size_t k = letters.find(e);
        out += QChar(k == std::string_view::npos ? char16_t(e) : meant[k]);  // else " \ or /
    }
    return out;
}

int JsonReader::compare_keys(const Member& x, const Member& y) const {
    if (!x.key_escaped && !y.key_escaped) {
        const std::string_view a = raw(x.key_at, x.key_length);
        const std::string_view b = raw(y.key_at, y.key_length);
        const std::size_t n = std::min(a.size(), b.size());
        const auto [ia, ib] = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
        if (ia == a.begin() + static_cast<std::ptrdiff_t>(n)) return a.size() < b.size() ? -1 : (a.size() > b.size());
        const unsigned char ca = static_cast<unsigned char>(*ia), cb = static_cast<unsigned char>(*ib);
        // UTF-8 and UTF-16 agree on order except between characters past
        // U+FFFF and those of U+E000 to U+FFFF: only then decode.
        if (ca < 0x80 || cb < 0x80) return ca < cb ? -1 : 1;
    }
    const int c =
        QString::compare(decode(x.key_at, x.key_length, x.key_escaped), decode(y.key_at, y.key_length, y.key_escaped));
    return c < 0 ? -1 : (c > 0);
}

bool JsonReader::key_equals(const Member& m, std::string_view key) const {
    if (!m.key_escaped) return raw(m.key_at, m.key_length) == key;
    return decode(m.key_at, m.key_length, true) == QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
