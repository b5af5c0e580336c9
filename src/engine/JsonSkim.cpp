#include "engine/JsonSkim.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "engine/JsonReader.h"

namespace {

bool is_hex(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
int hex_value(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A number's text of up to this many characters is kept as it stands; a
// longer one is read through its first significant digits and exponent.
constexpr std::size_t LONG_NUMBER = 1024;
// Digits kept of a long number: more than a double can tell apart.
constexpr std::size_t SIGNIFICANT = 40;
// A number without an exponent and shorter than this lies within a
// double's range; others are read to see.
constexpr std::size_t SURELY_IN_RANGE = 300;
// The raw text of a key is kept this far: past it, it cannot be one of the
// short plain keys asked for (six bytes a character at most).
constexpr std::size_t KEY_BYTES = 400;

}  // namespace

class JsonSkim::Walk {
public:
    Walk(JsonSkim& skim, const Read& read) : skim_(skim), read_(read), buf_(static_cast<std::size_t>(PIECE)) {}

    bool run() {
        // One byte-order mark, as the reader skips it.
        if (peek() == 0xEF) {
            ++p_;
            if (take() != 0xBB || take() != 0xBF) return false;
        }
        if (skip_space() != '{') return false;
        ++p_;
        stack_.push_back('{');
        bool first = true;  // right after an opening bracket
        for (;;) {
            int c = skip_space();
            const char top = stack_.back();
            const char closer = top == '{' ? '}' : ']';
            if (first && c == closer) {
                ++p_;
                stack_.pop_back();
            } else {
                std::string* keep = nullptr;
                if (top == '{') {
                    if (c != '"') return false;
                    ++p_;
                    int which = -1;
                    if (!key(stack_.size() == 1, which)) return false;
                    if (skip_space() != ':') return false;
                    ++p_;
                    c = skip_space();
                    if (which >= 0) {
                        keep = &skim_.values_[static_cast<std::size_t>(which)];
                        keep->clear();
                    }
                }
                const int opened = value(c, keep);
                if (opened < 0) return false;
                if (opened > 0) {
                    first = true;
                    continue;
                }
            }
            // After a value: a comma, the container's end, or the text's.
            for (;;) {
                if (stack_.empty()) return skip_space() == -1 && !failed_;
                c = skip_space();
                if (c == ',') {
                    ++p_;
                    first = false;
                    break;
                }
                if (c != (stack_.back() == '{' ? '}' : ']')) return false;
                ++p_;
                stack_.pop_back();
            }
        }
    }

private:
    int peek() {
        if (p_ == end_ && !refill()) return -1;
        return static_cast<unsigned char>(*p_);
    }
    int take() {
        const int c = peek();
        if (c >= 0) ++p_;
        return c;
    }
    bool refill() {
        if (done_) return false;
        const std::int64_t n = read_(buf_.data(), static_cast<std::int64_t>(buf_.size()));
        if (n <= 0) {
            done_ = true;
            failed_ = n < 0;
            return false;
        }
        p_ = buf_.data();
        end_ = p_ + std::min<std::int64_t>(n, static_cast<std::int64_t>(buf_.size()));
        return true;
    }
    int skip_space() {
        for (;;) {
            const int c = peek();
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return c;
            ++p_;
        }
    }

    // A value starting at `c`: -1 when it is bad, 1 when it opened a
    // container, 0 when it was a whole value.
    int value(int c, std::string* keep) {
        switch (c) {
            case '{':
            case '[':
                ++p_;
                // The reader's walk refuses a container deeper than this.
                if (stack_.size() >= static_cast<std::size_t>(JsonReader::MAX_DEPTH)) return -1;
                stack_.push_back(static_cast<char>(c));
                if (keep) *keep = "null";
                return 1;
            case '"':
                ++p_;
                if (keep) *keep = '"';
                if (!string(keep, skim_.string_bytes_ + 1)) return -1;
                if (keep) *keep += '"';
                return 0;
            case 't':
                return literal("true", keep) ? 0 : -1;
            case 'f':
                return literal("false", keep) ? 0 : -1;
            case 'n':
                return literal("null", keep) ? 0 : -1;
            default:
                return (c == '-' || is_digit(c)) && number(keep) ? 0 : -1;
        }
    }

    bool literal(const char* word, std::string* keep) {
        for (const char* w = word; *w; ++w)
            if (take() != static_cast<unsigned char>(*w)) return false;
        if (keep) *keep = "null";
        return true;
    }

    // After the opening quote, up to and with the closing one. `keep` gets
    // the raw text between them appended, whole characters and escapes,
    // until it holds `cap` bytes.
    bool string(std::string* keep, std::size_t cap) {
        for (;;) {
            if (p_ == end_ && !refill()) return false;
            const char* run = p_;
            while (p_ < end_) {
                const auto u = static_cast<unsigned char>(*p_);
                if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) break;
                ++p_;
            }
            if (keep && keep->size() < cap)
                keep->append(run, std::min(static_cast<std::size_t>(p_ - run), cap - keep->size()));
            if (p_ == end_) continue;
            const auto u = static_cast<unsigned char>(*p_++);
            if (u == '"') return true;
            if (u < 0x20) return false;
            char unit[6];
            int n = 0;
            unit[n++] = static_cast<char>(u);
            if (u == '\\') {
                const int e = take();
                unit[n++] = static_cast<char>(e);
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        break;
                    case 'u':
                        for (int k = 0; k < 4; ++k) {
                            const int h = take();
                            if (!is_hex(h)) return false;
                            unit[n++] = static_cast<char>(h);
                        }
                        break;
                    default:
                        return false;
                }
            } else {
                // A character of several bytes: no overlong forms, no
                // surrogates, nothing past U+10FFFF.
                int more = 2, lo = 0x80, hi = 0xBF;
                if (u >= 0xC2 && u <= 0xDF) {
                    more = 1;
                } else if (u == 0xE0) {
                    lo = 0xA0;
                } else if (u == 0xED) {
                    hi = 0x9F;
                } else if (u >= 0xE1 && u <= 0xEF) {
                } else if (u == 0xF0) {
                    more = 3;
                    lo = 0x90;
                } else if (u >= 0xF1 && u <= 0xF3) {
                    more = 3;
                } else if (u == 0xF4) {
                    more = 3;
                    hi = 0x8F;
                } else {
                    return false;
                }
                for (int k = 0; k < more; ++k) {
                    const int b = take();
                    if (b < lo || b > hi) return false;
                    unit[n++] = static_cast<char>(b);
                    lo = 0x80;
                    hi = 0xBF;
                }
            }
            if (keep && keep->size() < cap) keep->append(unit, static_cast<std::size_t>(n));
        }
    }

    // After the opening quote of a member's key. `which` is the index of the
    // asked-for key it names, when `root` (a member of the root object).
    bool key(bool root, int& which) {
        if (!root) return string(nullptr, 0);
        key_.clear();
        if (!string(&key_, KEY_BYTES)) return false;
        if (key_.size() >= KEY_BYTES) return true;
        // Escapes decoded: only a plain ASCII name can match.
        std::string name;
        for (std::size_t i = 0; i < key_.size(); ++i) {
            const char c = key_[i];
            if (c != '\\') {
                if (static_cast<unsigned char>(c) >= 0x80) return true;
                name += c;
                continue;
            }
            const char e = key_[++i];
            if (e == 'u') {
                int v = 0;
                for (int k = 1; k <= 4; ++k) v = v * 16 + hex_value(key_[i + static_cast<std::size_t>(k)]);
                i += 4;
                if (v >= 0x80) return true;
                name += static_cast<char>(v);
            } else {
                constexpr std::string_view letters = "bfnrt", meant = "\b\f\n\r\t";
                const std::size_t k = letters.find(e);
                name += k == std::string_view::npos ? e : meant[k];
            }
        }
        const auto it = std::find(skim_.keys_.begin(), skim_.keys_.end(), name);
        if (it != skim_.keys_.end()) which = static_cast<int>(it - skim_.keys_.begin());
        return true;
    }

    // The RFC's grammar, and a value a double holds (a number too large, or
    // too small to be told from zero, is refused as the reader refuses it).
    bool number(std::string* keep) {
        // Most numbers lie whole in the buffer: read in place. What follows
        // a token of number characters is never one of them, so a token that
        // is not a number whole is refused here as it is below.
        const char* q = p_;
        while (q < end_ && q - p_ < 64 && is_number_char(*q)) ++q;
        if (q < end_ && q - p_ < 64) {
            const std::string_view t(p_, static_cast<std::size_t>(q - p_));
            bool exponent = false;
            if (!grammatical(t, exponent)) return false;
            if (exponent && !in_range(t)) return false;
            p_ = q;
            if (keep) keep->assign(t);
            return true;
        }
        num_.clear();
        bool is_long = false, exponent = false, negative = false, exponent_negative = false, nonzero = false;
        std::string significant;
        std::int64_t before_point = 0, leading_zeros = 0, exp = 0;
        const auto put = [&](int c) {
            if (num_.size() < LONG_NUMBER)
                num_ += static_cast<char>(c);
            else
                is_long = true;
            ++p_;
        };
        const auto mantissa = [&](int c, bool whole) {
            before_point += whole;
            if (!nonzero && c == '0') {
                ++leading_zeros;
            } else {
                nonzero = true;
                if (significant.size() < SIGNIFICANT) significant += static_cast<char>(c);
            }
            put(c);
        };
        int c = peek();
        if (c == '-') {
            negative = true;
            put(c);
            c = peek();
        }
        if (!is_digit(c)) return false;
        if (c == '0') {
            mantissa(c, true);
            c = peek();
        } else {
            while (is_digit(c)) {
                mantissa(c, true);
                c = peek();
            }
        }
        if (c == '.') {
            put(c);
            c = peek();
            if (!is_digit(c)) return false;
            while (is_digit(c)) {
                mantissa(c, false);
                c = peek();
            }
        }
        if (c == 'e' || c == 'E') {
            exponent = true;
            put(c);
            c = peek();
            if (c == '+' || c == '-') {
                exponent_negative = c == '-';
                put(c);
                c = peek();
            }
            if (!is_digit(c)) return false;
            while (is_digit(c)) {
                exp = std::min<std::int64_t>(exp * 10 + (c - '0'), std::int64_t(1) << 50);
                put(c);
                c = peek();
            }
        }
        if (is_long) {
            // The same number in few digits: 0.<significant> times a power of ten.
            num_.clear();
            if (negative) num_ += '-';
            if (!nonzero) {
                num_ += '0';
            } else {
                num_ += "0.";
                num_ += significant;
                num_ += 'e';
                num_ += std::to_string(before_point - leading_zeros + (exponent_negative ? -exp : exp));
            }
        }
        if ((exponent || is_long || num_.size() >= SURELY_IN_RANGE) && !in_range(num_)) return false;
        if (keep) *keep = num_;
        return true;
    }

    static bool is_number_char(char c) {
        return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }
    static bool in_range(std::string_view t) {
        double d;
        const char* end = t.data() + t.size();
        const auto [at, ec] = std::from_chars(t.data(), end, d);
        return ec == std::errc() && at == end;
    }
    static bool grammatical(std::string_view t, bool& exponent) {
        std::size_t i = 0;
        const std::size_t n = t.size();
        const auto digits = [&] {
            if (i >= n || !is_digit(t[i])) return false;
            while (i < n && is_digit(t[i])) ++i;
            return true;
        };
        if (i < n && t[i] == '-') ++i;
        if (i >= n || !is_digit(t[i])) return false;
        if (t[i] == '0')
            ++i;
        else
            digits();
        if (i < n && t[i] == '.') {
            ++i;
            if (!digits()) return false;
        }
        exponent = i < n && (t[i] == 'e' || t[i] == 'E');
        if (exponent) {
            ++i;
            if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
            if (!digits()) return false;
        }
        return i == n;
    }

    JsonSkim& skim_;
    const Read& read_;
    std::vector<char> buf_;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    bool done_ = false;
    bool failed_ = false;
    std::vector<char> stack_;
    std::string num_;
    std::string key_;
};

JsonSkim::JsonSkim(std::vector<std::string> keys, std::size_t string_bytes)
    : keys_(std::move(keys)), string_bytes_(string_bytes) {}

bool JsonSkim::object(const Read& read) {
    values_.assign(keys_.size(), std::string());
    const bool ok = Walk(*this, read).run();
    if (!ok) values_.assign(keys_.size(), std::string());
    return ok;
}

QByteArray JsonSkim::kept() const {
    QByteArray out("{");
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (values_[i].empty()) continue;
        if (out.size() > 1) out += ',';
        out += '"';
        out.append(keys_[i].data(), static_cast<qsizetype>(keys_[i].size()));
        out += "\":";
        out.append(values_[i].data(), static_cast<qsizetype>(values_[i].size()));
    }
    out += '}';
    return out;
}
