#include "engine/JsonReader.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace od = simdjson::ondemand;

static_assert(JsonReader::PADDING >= simdjson::SIMDJSON_PADDING);

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// simdjson's On-Demand front end over the text: its first pass has checked
// the UTF-8 and found every token, and the walk below asks for every value,
// so each is checked as strictly as a full parse would. Strings are taken
// raw: their escapes are ours to check, since a \u escape of a lone
// surrogate, which simdjson refuses, is a string Qt wrote and read. Depth is
// bounded by MAX_DEPTH, so the recursion's stack is too. Children are
// gathered on two stacks and copied out whole when their container closes,
// so each container's slots lie together.
class JsonWalk {
public:
    JsonWalk(JsonReader& r, int kept_depth)
        : r_(r), begin_(r.text_.constData()), text_end_(begin_ + r.text_.size()), kept_depth_(kept_depth) {}

    bool run(od::document& doc) {
        od::json_type type;
        if (doc.type().get(type)) return fail("not JSON");
        if (type == od::json_type::array || type == od::json_type::object) {
            od::value v;
            if (doc.get_value().get(v)) return fail("not JSON");
            if (!value(v, 0)) return false;
        } else if (!scalar(doc, type)) {
            return false;
        }
        // Past the last token, the document has no place left to point at.
        if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) return fail("text after the value");
        return true;
    }

private:
    using Type = JsonValue::Type;
    static constexpr std::uint32_t SCRATCH = 0xffff'ffffu;

    bool fail(const char* reason) {
        r_.error_ = {reason};
        return false;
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

    bool value(od::value& v, int depth) {
        od::json_type type;
        if (v.type().get(type)) return fail("invalid value");
        switch (type) {
            case od::json_type::object: {
                od::object o;
                if (v.get_object().get(o)) return fail("invalid object");
                return object(o, depth + 1);
            }
            case od::json_type::array: {
                od::array a;
                if (v.get_array().get(a)) return fail("invalid array");
                return array(a, depth + 1);
            }
            default:
                return scalar(v, type);
        }
    }

    // A string, number, true, false or null: the document's root or a value.
    template <typename V>
    bool scalar(V& v, od::json_type type) {
        switch (type) {
            case od::json_type::string: {
                od::raw_json_string raw;
                if (v.get_raw_json_string().get(raw)) return fail("invalid string");
                std::uint32_t offset, length;
                bool escaped;
                if (!string(raw, offset, length, escaped)) return false;
                JsonReader::Node& n = node(add(Type::String));
                n.set(offset, length);
                n.escaped = escaped;
                return true;
            }
            case od::json_type::number: {
                std::string_view token;
                double ignored;
                if (!raw_token(v, token) || v.get_double().get(ignored)) return fail("invalid number");
                double d;
                if (!number_value(token, d)) return fail("number out of range");
                node(add(Type::Number)).payload = std::bit_cast<std::uint64_t>(d);
                return true;
            }
            case od::json_type::boolean: {
                bool b;
                if (v.get_bool().get(b)) return fail("invalid literal");
                node(add(Type::Bool)).set(b ? 1 : 0, 0);
                return true;
            }
            case od::json_type::null: {
                bool is_null = false;
                if (v.is_null().get(is_null) || !is_null) return fail("invalid literal");
                node(add(Type::Null));
                return true;
            }
            default:
                return fail("invalid value");
        }
    }

    static bool raw_token(od::value& v, std::string_view& token) {
        token = v.raw_json_token();
        return true;
    }
    static bool raw_token(od::document& doc, std::string_view& token) { return !doc.raw_json_token().get(token); }

    // The value of a number simdjson has found well formed. Its own value is
    // not taken: Debian's simdjson 3.0.1 misreads some numbers of more than
    // 19 digits (-0.53750991821302880537509918213 as -5.4e-11), so the digits
    // go through the standard library's correctly rounded conversion, as
    // they always did here. A number beyond a double's range, or so small it
    // would read as 0, is refused, as Qt refused it.
    static bool number_value(std::string_view token, double& d) {
        while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' ||
                                  token.back() == '\t'))
            token.remove_suffix(1);
        const bool negative = !token.empty() && token.front() == '-';
        const bool whole = token.find_first_of(".eE") == std::string_view::npos;
        if (whole && token.size() - negative <= 15) {
            // Up to 15 digits are exact in a double: the common case, done
            // without the general conversion.
            std::int64_t v = 0;
            for (std::size_t i = negative; i < token.size(); ++i) v = v * 10 + (token[i] - '0');
            d = static_cast<double>(negative ? -v : v);
        } else {
            const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), d);
            if (ec != std::errc() || end != token.data() + token.size()) return false;
        }
        // Qt read every zero as +0; so do we.
        if (d == 0) d = 0.0;
        return true;
    }

    // The string's bytes between its quotes, checked: escapes of the RFC
    // only, no raw control characters. simdjson has checked the UTF-8.
    bool string(const od::raw_json_string& raw, std::uint32_t& offset, std::uint32_t& length, bool& escaped) {
        const char* start = raw.raw();
        const char* p = start;
        escaped = false;
        for (;;) {
            while (p < text_end_) {
                const unsigned char c = static_cast<unsigned char>(*p);
                if (c == '"' || c == '\\' || c < 0x20) break;
                ++p;
            }
            if (p >= text_end_) return fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') break;
            if (c < 0x20) return fail("control character in a string");
            escaped = true;
            if (text_end_ - p < 2) return fail("unterminated string");
            switch (p[1]) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    p += 2;
                    break;
                case 'u':
                    if (text_end_ - p < 6 || hex_value(p[2]) < 0 || hex_value(p[3]) < 0 || hex_value(p[4]) < 0 ||
                        hex_value(p[5]) < 0)
                        return fail("invalid \\u escape");
                    p += 6;
                    break;
                default:
                    return fail("invalid escape");
            }
        }
        offset = static_cast<std::uint32_t>(start - begin_);
        length = static_cast<std::uint32_t>(p - start);
        return true;
    }

    bool array(od::array& a, int depth) {
        if (depth > JsonReader::MAX_DEPTH) return fail("nested too deep");
        const std::uint32_t self = add(Type::Array);
        const std::size_t base = elements_.size();
        const bool outer = std::exchange(keeping_, depth <= kept_depth_);
        bool read = true;
        for (auto element : a) {
            od::value v;
            if (element.get(v)) {
                read = fail("expected ',' or ']'");
                break;
            }
            if (keeping_) elements_.push_back(static_cast<std::uint32_t>(r_.nodes_.size()));
            if (!value(v, depth)) {
                read = false;
                break;
            }
        }
        keeping_ = outer;
        if (!read) return false;
        node(self).set(static_cast<std::uint32_t>(r_.elements_.size()),
                       static_cast<std::uint32_t>(elements_.size() - base));
        r_.elements_.insert(r_.elements_.end(), elements_.begin() + static_cast<std::ptrdiff_t>(base), elements_.end());
        elements_.resize(base);
        return true;
    }

    bool object(od::object& o, int depth) {
        if (depth > JsonReader::MAX_DEPTH) return fail("nested too deep");
        const std::uint32_t self = add(Type::Object);
        const std::size_t base = members_.size();
        const bool outer = std::exchange(keeping_, depth <= kept_depth_);
        bool read = true;
        for (auto entry : o) {
            od::field f;
            if (std::move(entry).get(f)) {
                read = fail("expected a key, ':', ',' or '}'");
                break;
            }
            JsonReader::Member m{};
            if (!string(f.key(), m.key_at, m.key_length, m.key_escaped)) {
                read = false;
                break;
            }
            m.value = static_cast<std::uint32_t>(r_.nodes_.size());
            if (!value(f.value(), depth)) {
                read = false;
                break;
            }
            if (keeping_) members_.push_back(m);
        }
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
    const char* text_end_;
    const int kept_depth_;
    bool keeping_ = true;  // the values being read are kept
    JsonReader::Node scratch_;
    std::vector<std::uint32_t> elements_;
    std::vector<JsonReader::Member> members_;
};

bool JsonReader::parse(const QByteArray& text, int kept_depth) {
    nodes_.clear();
    elements_.clear();
    members_.clear();
    error_ = Error{};
    // Offsets into the text are 32 bits.
    if (text.size() >= static_cast<qsizetype>(JsonValue::NONE)) {
        text_.clear();
        error_ = {"text too long"};
        return false;
    }
    text_ = text;
    // simdjson reads whole blocks, past the end of the text: the buffer must
    // reach that far (what lies there is never taken for text).
    if (text_.capacity() - text_.size() < static_cast<qsizetype>(PADDING)) text_.reserve(text_.size() + PADDING);
    // Qt skipped a byte-order mark; the RFC lets a reader ignore it.
    const qsizetype skip = text_.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const simdjson::padded_string_view view(text_.constData() + skip, static_cast<std::size_t>(text_.size() - skip),
                                            static_cast<std::size_t>(text_.capacity() - skip));
    // A save file holds about one value in every five bytes, and one
    // element or member in every twelve.
    const auto bytes = static_cast<std::size_t>(kept_depth >= MAX_DEPTH ? text.size() : 0);
    nodes_.reserve(bytes / 5 + 1);
    elements_.reserve(bytes / 12 + 1);
    members_.reserve(bytes / 12 + 1);
    // The walk keeps to MAX_DEPTH itself; simdjson's own bound stays above it.
    od::parser parser;
    od::document doc;
    const simdjson::error_code first = parser.allocate(view.length(), MAX_DEPTH + 2);
    if (first) {
        error_ = {simdjson::error_message(first)};
    } else if (const simdjson::error_code e = parser.iterate(view).get(doc)) {
        error_ = {simdjson::error_message(e)};
    } else if (JsonWalk(*this, kept_depth).run(doc)) {
        return true;
    }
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
