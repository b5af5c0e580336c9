#include "engine/JsonReader.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace dom = simdjson::dom;
namespace od = simdjson::ondemand;

static_assert(JsonReader::PADDING >= simdjson::SIMDJSON_PADDING);
// simdjson's DOM parser keeps to the same depth as the other walk.
static_assert(JsonReader::MAX_DEPTH == simdjson::DEFAULT_MAX_DEPTH);

// simdjson's DOM parser and the document it fills, with their memory.
struct JsonBuffers {
    dom::parser parser;
    dom::document doc;
};

namespace {

// The buffers of the last parse on this thread, ready for the next: fresh
// memory costs a page fault every 4 KiB, which was a third of a 200 x 200
// load's parse. Only those sized for texts up to KEPT_BUFFERS_BYTES are
// kept, so a huge world's go back to the system.
constexpr std::size_t KEPT_BUFFERS_BYTES = std::size_t(16) << 20;
thread_local std::unique_ptr<JsonBuffers> spare_buffers;

std::unique_ptr<JsonBuffers> take_buffers() {
    return spare_buffers ? std::move(spare_buffers) : std::make_unique<JsonBuffers>();
}

void give_back(std::unique_ptr<JsonBuffers> buffers) {
    if (buffers && !spare_buffers && buffers->parser.capacity() <= KEPT_BUFFERS_BYTES &&
        buffers->doc.capacity() <= KEPT_BUFFERS_BYTES)
        spare_buffers = std::move(buffers);
}

// QString::fromUtf8 takes a byte-order mark at the start for a mark of the
// encoding and drops it; inside a JSON string it is a character like any
// other, which a name read back must keep.
QString text_from_utf8(const char* p, qsizetype n) {
    qsizetype marks = 0;
    while (n - 3 * marks >= 3 && std::memcmp(p + 3 * marks, "\xef\xbb\xbf", 3) == 0) ++marks;
    if (marks == 0) return QString::fromUtf8(p, n);
    return QString(marks, QChar(0xfeff)) + QString::fromUtf8(p + 3 * marks, n - 3 * marks);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// What both walks below share: values into the reader's vectors, children
// gathered on two stacks and copied out whole when their container closes,
// so that each container's slots lie together.
class JsonBuild {
public:
    using Type = JsonValue::Type;

    explicit JsonBuild(JsonReader& r) : r_(r) {}

    bool fail(const char* reason) {
        r_.error_ = {reason};
        return false;
    }

    std::uint32_t add(Type type) {
        r_.nodes_.push_back(JsonReader::Node{});
        r_.nodes_.back().type = type;
        return static_cast<std::uint32_t>(r_.nodes_.size() - 1);
    }
    JsonReader::Node& node(std::uint32_t at) { return r_.nodes_[at]; }

    void number(double d) {
        // Qt read every zero as +0; so do we.
        if (d == 0) d = 0.0;
        node(add(Type::Number)).payload = std::bit_cast<std::uint64_t>(d);
    }
    void string(std::uint32_t offset, std::uint32_t length, bool escaped) {
        JsonReader::Node& n = node(add(Type::String));
        n.set(offset, length);
        n.escaped = escaped;
    }

    // An array or object begins.
    struct Open {
        std::uint32_t self;
        std::size_t base;
    };
    Open open(Type type) {
        const std::uint32_t self = add(type);
        return Open{self, type == Type::Array ? elements_.size() : members_.size()};
    }
    // Before each element's value.
    void element() { elements_.push_back(static_cast<std::uint32_t>(r_.nodes_.size())); }
    // Before each member's value.
    JsonReader::Member member(std::uint32_t key_at, std::uint32_t key_length, bool key_escaped) const {
        return JsonReader::Member{key_at, key_length, static_cast<std::uint32_t>(r_.nodes_.size()), key_escaped};
    }
    // After it.
    void keep(const JsonReader::Member& m) { members_.push_back(m); }
    // The walk has left the container; `read` whether all of it was well formed.
    bool close_array(const Open& o, bool read) {
        if (!read) return false;
        node(o.self).set(static_cast<std::uint32_t>(r_.elements_.size()),
                         static_cast<std::uint32_t>(elements_.size() - o.base));
        r_.elements_.insert(r_.elements_.end(), elements_.begin() + static_cast<std::ptrdiff_t>(o.base),
                            elements_.end());
        elements_.resize(o.base);
        return true;
    }
    bool close_object(const Open& o, bool read) {
        if (!read) return false;
        const std::size_t count = in_key_order(o.base);
        node(o.self).set(static_cast<std::uint32_t>(r_.members_.size()), static_cast<std::uint32_t>(count));
        const auto first = members_.begin() + static_cast<std::ptrdiff_t>(o.base);
        r_.members_.insert(r_.members_.end(), first, first + static_cast<std::ptrdiff_t>(count));
        members_.resize(o.base);
        return true;
    }

private:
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
    std::vector<std::uint32_t> elements_;
    std::vector<JsonReader::Member> members_;
};

// The usual way: simdjson's DOM parser (its best kernel for this processor)
// has checked the whole text, UTF-8, structure, numbers and escapes, within
// MAX_DEPTH, and this copies its tape into the reader's vectors. Strings stay
// in the parser's own buffer, unescaped, which the reader then keeps.
class JsonTapeWalk : JsonBuild {
public:
    using JsonBuild::JsonBuild;
    enum class Outcome { Read, Retry };

    // Retry: the text holds a zero written as a real, which may be a number
    // too small for a double that simdjson reads as 0 and Qt refused; only
    // the other walk can tell.
    Outcome run(dom::element root, const char* strings) {
        strings_ = strings;
        return value(root) ? Outcome::Read : Outcome::Retry;
    }

private:
    bool value(dom::element e) {
        switch (e.type()) {
            case dom::element_type::ARRAY: {
                const Open o = open(Type::Array);
                bool read = true;
                const dom::array children = e.get_array().value_unsafe();
                for (const dom::element child : children) {
                    element();
                    if (!(read = value(child))) break;
                }
                return close_array(o, read);
            }
            case dom::element_type::OBJECT: {
                const Open o = open(Type::Object);
                bool read = true;
                const dom::object members = e.get_object().value_unsafe();
                for (const dom::key_value_pair kv : members) {
                    const JsonReader::Member m =
                        member(offset(kv.key), static_cast<std::uint32_t>(kv.key.size()), false);
                    if (!(read = value(kv.value))) break;
                    keep(m);
                }
                return close_object(o, read);
            }
            case dom::element_type::INT64:
                // Exact, and rounded to a double as the digits would be.
                number(static_cast<double>(e.get_int64().value_unsafe()));
                return true;
            case dom::element_type::UINT64:
                number(static_cast<double>(e.get_uint64().value_unsafe()));
                return true;
            case dom::element_type::DOUBLE: {
                const double d = e.get_double().value_unsafe();
                if (d == 0) return false;
                number(d);
                return true;
            }
            case dom::element_type::STRING: {
                const std::string_view s = e.get_string().value_unsafe();
                string(offset(s), static_cast<std::uint32_t>(s.size()), false);
                return true;
            }
            case dom::element_type::BOOL:
                node(add(Type::Bool)).set(e.get_bool().value_unsafe() ? 1 : 0, 0);
                return true;
            case dom::element_type::NULL_VALUE:
                add(Type::Null);
                return true;
        }
        return true;
    }

    std::uint32_t offset(std::string_view s) const { return static_cast<std::uint32_t>(s.data() - strings_); }

    const char* strings_ = nullptr;
};

// The way for the few texts simdjson's DOM refuses but Qt read: a \u escape
// of a lone surrogate, an integer beyond 64 bits, and for a zero written as
// a real. simdjson's On-Demand front end walks the text; its first pass has
// checked the UTF-8 and found every token, and every value is asked for, so
// each is checked as strictly as a full parse would. Strings are taken raw
// and their escapes checked here; numbers get their values from the
// standard library (Debian's simdjson 3.0.1 misreads some numbers of more
// than 19 digits in this front end, -0.53750991821302880537509918213 as
// -5.4e-11). Depth is bounded by MAX_DEPTH, so the recursion's stack is too.
class JsonTextWalk : JsonBuild {
public:
    JsonTextWalk(JsonReader& r, const char* text, const char* end) : JsonBuild(r), begin_(text), text_end_(end) {}

    bool run(od::document& doc) {
        od::json_type type;
        if (doc.type().get(type)) return fail("not JSON");
        if (type == od::json_type::array || type == od::json_type::object) {
            od::value v;
            if (doc.get_value().get(v)) return fail("not JSON");
            if (!value(v, 0)) return false;
        } else if (type == od::json_type::number) {
            // A number alone: its token must run to the end of the text.
            std::string_view token;
            if (doc.raw_json_token().get(token)) return fail("invalid number");
            return number_token(
                trimmed(std::string_view(token.data(), static_cast<std::size_t>(text_end_ - token.data()))));
        } else if (!scalar(doc, type)) {
            return false;
        }
        // Past the last token, the document has no place left to point at.
        if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) return fail("text after the value");
        return true;
    }

private:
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
                std::uint32_t at, length;
                bool escaped;
                if (!raw_string(raw, at, length, escaped)) return false;
                string(at, length, escaped);
                return true;
            }
            case od::json_type::number: {
                // Checked and read here, left for the walk to step over.
                std::string_view token;
                if (!raw_token(v, token)) return fail("invalid number");
                return number_token(trimmed(token));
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
                add(Type::Null);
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

    static std::string_view trimmed(std::string_view t) {
        while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r' || t.back() == '\t'))
            t.remove_suffix(1);
        return t;
    }

    // A number of the RFC's grammar, correctly rounded. One beyond a
    // double's range, or so small it would read as 0, is refused, as Qt
    // refused it. (simdjson's own reading here refuses a zero with an
    // exponent of more than 19 digits, which Qt read.)
    bool number_token(std::string_view t) {
        const std::size_t n = t.size();
        std::size_t i = 0;
        const auto digit = [&](std::size_t k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
        const auto digits = [&] {
            if (!digit(i)) return false;
            while (digit(i)) ++i;
            return true;
        };
        if (i < n && t[i] == '-') ++i;
        if (!digit(i)) return fail("invalid number");
        if (t[i] == '0') {
            ++i;
        } else {
            digits();
        }
        if (i < n && t[i] == '.') {
            ++i;
            if (!digits()) return fail("invalid number");
        }
        if (i < n && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
            if (!digits()) return fail("invalid number");
        }
        if (i != n) return fail("invalid number");
        double d;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + n, d);
        if (ec != std::errc() || end != t.data() + n) return fail("number out of range");
        number(d);
        return true;
    }

    // The string's bytes between its quotes, checked: escapes of the RFC
    // only, no raw control characters. simdjson has checked the UTF-8.
    bool raw_string(const od::raw_json_string& raw, std::uint32_t& at, std::uint32_t& length, bool& escaped) {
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
        at = static_cast<std::uint32_t>(start - begin_);
        length = static_cast<std::uint32_t>(p - start);
        return true;
    }

    bool array(od::array& a, int depth) {
        if (depth > JsonReader::MAX_DEPTH) return fail("nested too deep");
        const Open o = open(Type::Array);
        bool read = true;
        for (auto entry : a) {
            od::value v;
            if (entry.get(v)) {
                read = fail("expected ',' or ']'");
                break;
            }
            element();
            if (!(read = value(v, depth))) break;
        }
        return close_array(o, read);
    }

    bool object(od::object& obj, int depth) {
        if (depth > JsonReader::MAX_DEPTH) return fail("nested too deep");
        const Open o = open(Type::Object);
        bool read = true;
        for (auto entry : obj) {
            od::field f;
            if (std::move(entry).get(f)) {
                read = fail("expected a key, ':', ',' or '}'");
                break;
            }
            std::uint32_t at, length;
            bool escaped;
            if (!(read = raw_string(f.key(), at, length, escaped))) break;
            const JsonReader::Member m = member(at, length, escaped);
            if (!(read = value(f.value(), depth))) break;
            keep(m);
        }
        return close_object(o, read);
    }

    const char* begin_;
    const char* text_end_;
};

bool JsonReader::parse(const QByteArray& text) {
    clear();
    // Offsets into the text are 32 bits.
    if (text.size() >= static_cast<qsizetype>(JsonValue::NONE)) {
        error_ = {"text too long"};
        return false;
    }
    text_ = text;
    // simdjson reads whole blocks, past the end of the text: the buffer must
    // reach that far (what lies there is never taken for text).
    if (text_.capacity() - text_.size() < static_cast<qsizetype>(PADDING)) text_.reserve(text_.size() + PADDING);
    // Qt skipped a byte-order mark; the RFC lets a reader ignore it.
    const qsizetype skip = text_.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const char* begin = text_.constData() + skip;
    const auto length = static_cast<std::size_t>(text_.size() - skip);
    // The vectors are reserved for a save file, which holds about one value
    // in every five bytes, and one element or member in every twelve.
    {
        std::unique_ptr<JsonBuffers> buffers = take_buffers();
        dom::document& doc = buffers->doc;
        dom::element root;
        const simdjson::error_code e =
            buffers->parser.parse_into_document(doc, reinterpret_cast<const std::uint8_t*>(begin), length, false)
                .get(root);
        if (!e) {
            strings_ = reinterpret_cast<const char*>(doc.string_buf.get());
            tape_ = doc.tape.get();
            const TapeCheck check = check_tape();
            if (check == TapeCheck::Usable) {
                // A file we wrote: read straight from the tape. The text and
                // the parser's index of its structure are not read again; a
                // large world's go now, not with the document (of the 210 MB
                // a 512 x 512 save's reading took, 90 MB).
                text_ = QByteArray();
                if (buffers->parser.capacity() > KEPT_BUFFERS_BYTES) buffers->parser = dom::parser();
                buffers_ = std::move(buffers);
                return true;
            }
            tape_ = nullptr;
            if (check == TapeCheck::Unordered) {
                nodes_.reserve(length / 5 + 1);
                elements_.reserve(length / 12 + 1);
                members_.reserve(length / 12 + 1);
                if (JsonTapeWalk(*this).run(root, strings_) == JsonTapeWalk::Outcome::Read) {
                    buffers_ = std::move(buffers);
                    return true;
                }
            }
            clear();
        } else if (e != simdjson::STRING_ERROR && e != simdjson::NUMBER_ERROR) {
            give_back(std::move(buffers));
            error_ = {simdjson::error_message(e)};
            clear_values();
            return false;
        }
        give_back(std::move(buffers));
    }

    nodes_.reserve(length / 5 + 1);
    elements_.reserve(length / 12 + 1);
    members_.reserve(length / 12 + 1);
    strings_ = begin;
    od::parser parser;
    od::document doc;
    // The walk keeps to MAX_DEPTH itself; simdjson's own bound stays above it.
    simdjson::error_code e = parser.allocate(length, MAX_DEPTH + 2);
    if (!e) e = parser.iterate(simdjson::padded_string_view(begin, length, length + PADDING)).get(doc);
    if (e) {
        error_ = {simdjson::error_message(e)};
    } else if (JsonTextWalk(*this, begin, begin + length).run(doc)) {
        return true;
    }
    clear_values();
    return false;
}

namespace {

// The whole pages between two places of a buffer we own go back to the
// system; reading them again would find zeros.
void give_back_pages(const void* from, const void* to) {
#if defined(__linux__)
    constexpr std::uintptr_t PAGE = 4096;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(from) + PAGE - 1) & ~(PAGE - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) & ~(PAGE - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)from;
    (void)to;
#endif
}

}  // namespace

void JsonValue::forget(const JsonValue& first, const JsonValue& next) const {
    if (!doc_ || !doc_->tape_ || !is_array() || first.doc_ != doc_) return;
    const std::uint32_t close = doc_->tape_close(node_);
    if (first.node_ <= node_ || first.node_ >= close) return;
    const bool inside = next.doc_ == doc_ && next.node_ > first.node_ && next.node_ < close;
    doc_->release_words(first.node_, inside ? next.node_ : close);
}

void JsonValue::forget(const JsonValue& first) const {
    forget(first, JsonValue());
}

void JsonReader::release_words(std::uint32_t from, std::uint32_t to) const {
    // The strings of those words lie together, in the tape's order.
    std::uint64_t first = UINT64_MAX, last = 0;
    for (std::uint32_t at = from; at < to; ++at) {
        switch (tag(tape_[at])) {
            case 'l':
            case 'u':
            case 'd':
                ++at;  // a number's second word is its bits, not a value
                break;
            case '"': {
                const Text t = text_of(at);
                first = std::min<std::uint64_t>(first, t.at - 4);
                last = std::max<std::uint64_t>(last, std::uint64_t(t.at) + t.length + 1);
                break;
            }
            default:
                break;
        }
    }
    give_back_pages(tape_ + from, tape_ + to);
    if (first < last) give_back_pages(strings_ + first, strings_ + last);
}

JsonReader::JsonReader() = default;

JsonReader::~JsonReader() {
    give_back(std::move(buffers_));
}

void JsonReader::clear_values() {
    tape_ = nullptr;
    strings_ = nullptr;
    give_back(std::move(buffers_));
    nodes_.clear();
    elements_.clear();
    members_.clear();
}

void JsonReader::clear() {
    clear_values();
    error_ = Error{};
}

std::uint32_t JsonReader::tape_count(std::uint32_t at) const {
    const auto count = static_cast<std::uint32_t>((tape_[at] & TAPE_PAYLOAD) >> 32) & TAPE_COUNT_SATURATED;
    if (count < TAPE_COUNT_SATURATED) return count;
    // Past 16 million the tape stops counting: count by walking.
    std::uint32_t n = 0;
    const bool object = tag(tape_[at]) == '{';
    for (std::uint32_t p = at + 1, end = tape_close(at); p != end; p = after(object ? p + 1 : p)) ++n;
    return n;
}

double JsonReader::tape_number(std::uint32_t at) const {
    const std::uint64_t bits = tape_[at + 1];
    switch (tag(tape_[at])) {
        case 'l':
            // Exact, and rounded to a double as the digits would be.
            return static_cast<double>(std::bit_cast<std::int64_t>(bits));
        case 'u':
            return static_cast<double>(bits);
        default:
            return std::bit_cast<double>(bits);
    }
}

JsonReader::TapeCheck JsonReader::check_tape() const {
    const std::uint32_t end = static_cast<std::uint32_t>(tape_[0] & TAPE_PAYLOAD) - 1;  // the closing root word
    bool ordered = true;
    for (std::uint32_t at = 1; at < end;) {
        const char t = tag(tape_[at]);
        if (t == 'd') {
            if (std::bit_cast<double>(tape_[at + 1]) == 0) return TapeCheck::RealZero;
            at += 2;
            continue;
        }
        if (t == 'l' || t == 'u') {
            at += 2;
            continue;
        }
        if (t == '{' && ordered) {
            // Each key against the one before it: strictly increasing.
            Member previous{};
            bool first = true;
            for (std::uint32_t k = at + 1, close = tape_close(at); k != close; k = after(k + 1)) {
                const Text key = text_of(k);
                const Member m{key.at, key.length, 0, false};
                if (!first && compare_keys(previous, m) >= 0) {
                    ordered = false;
                    break;
                }
                previous = m;
                first = false;
            }
        }
        ++at;
    }
    return ordered ? TapeCheck::Usable : TapeCheck::Unordered;
}

QString JsonReader::decode(std::uint32_t at, std::uint32_t length, bool escaped) const {
    const char* p = strings_ + at;
    const char* end = p + length;
    if (!escaped) return text_from_utf8(p, length);
    QString out;
    out.reserve(length);
    while (p < end) {
        if (*p != '\\') {
            // The parser checked the UTF-8; runs between escapes convert whole.
            const char* run = p;
            while (p < end && *p != '\\') ++p;
            out += text_from_utf8(run, p - run);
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
