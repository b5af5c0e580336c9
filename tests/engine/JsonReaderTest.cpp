#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"

namespace {

// Lone surrogates have no UTF-8, so only other strings can be looked up by it.
bool has_utf8(const QString& s) {
    return QString::fromUtf8(s.toUtf8()) == s;
}

void write(JsonWriter& w, const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Null:
        case JsonValue::Type::Undefined:
            w.null();
            break;
        case JsonValue::Type::Bool:
            w.value(v.to_bool());
            break;
        case JsonValue::Type::Number:
            w.value(v.to_double());
            break;
        case JsonValue::Type::String:
            w.value(v.to_string());
            break;
        case JsonValue::Type::Array:
            w.begin_array();
            for (const JsonValue e : v.elements()) write(w, e);
            w.end_array();
            break;
        case JsonValue::Type::Object:
            w.begin_object();
            for (auto it = v.members().begin(); it != v.members().end(); ++it) {
                w.key(it.key());
                write(w, *it);
            }
            w.end_object();
            break;
    }
}

// The parsed tree in compact text, members in the order the reader gives them.
std::string dump(const JsonValue& v) {
    JsonWriter w;
    write(w, v);
    return w.bytes().toStdString();
}

// Same tree, same member order, same numbers to the bit.
::testing::AssertionResult same(const JsonValue& ours, const QJsonValue& qt, const std::string& path = "$") {
    auto differ = [&](const char* what) { return ::testing::AssertionFailure() << path << ": " << what; };
    switch (qt.type()) {
        case QJsonValue::Null:
            return ours.is_null() ? ::testing::AssertionSuccess() : differ("not null");
        case QJsonValue::Bool:
            return ours.is_bool() && ours.to_bool() == qt.toBool() ? ::testing::AssertionSuccess() : differ("bool");
        case QJsonValue::Double: {
            const double a = ours.to_double(NAN), b = qt.toDouble();
            return ours.is_double() && std::memcmp(&a, &b, sizeof a) == 0 ? ::testing::AssertionSuccess()
                                                                          : differ("number") << " " << a << " vs " << b;
        }
        case QJsonValue::String:
            return ours.is_string() && ours.to_string() == qt.toString() &&
                           (!has_utf8(qt.toString()) || ours.equals(qt.toString().toStdString()))
                       ? ::testing::AssertionSuccess()
                       : differ("string");
        case QJsonValue::Array: {
            const QJsonArray a = qt.toArray();
            if (!ours.is_array() || ours.size() != a.size()) return differ("array size");
            for (int i = 0; i < a.size(); ++i)
                if (auto r = same(ours.at(i), a.at(i), path + "[" + std::to_string(i) + "]"); !r) return r;
            return ::testing::AssertionSuccess();
        }
        case QJsonValue::Object: {
            const QJsonObject o = qt.toObject();
            if (!ours.is_object() || ours.size() != o.size()) return differ("object size");
            auto it = ours.members().begin();
            for (auto q = o.begin(); q != o.end(); ++q, ++it) {
                if (it.key() != q.key()) return differ("key order");
                const std::string sub = path + "." + q.key().toStdString();
                if (auto r = same(*it, q.value(), sub); !r) return r;
                if (!has_utf8(q.key())) continue;
                if (auto r = same(ours.value(q.key().toStdString()), q.value(), sub); !r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        default:
            return differ("undefined");
    }
}

}  // namespace

TEST(JsonReader, ValidDocumentsReadAsQtReadThem) {
    struct Case {
        const char* text;
        const char* read;  // the tree, written back compact
    };
    const std::vector<Case> cases = {
        {"{}", "{}"},
        {" \t\r\n[ 1 , 2 ]\n", "[1,2]"},
        {"\xef\xbb\xbf[1]", "[1]"},  // a byte-order mark is skipped
        {"42", "42"},                // any value may stand alone
        {"\"s\"", "\"s\""},
        {"null", "null"},
        {"[true,false,null]", "[true,false,null]"},
        {"[-0]", "[0]"},
        {"[-0.0,-0e5]", "[0,0]"},  // every zero is +0, as in Qt
        {"[0.5,-2.25e3,1E2,1e+2,1e-2]", "[0.5,-2250,100,100,0.01]"},
        {"[1e308,-1.7976931348623157e308]", "[1e+308,-1.7976931348623157e+308]"},
        {"[5e-324]", "[5e-324]"},
        {"[9007199254740993]", "[9007199254740992]"},
        {"[123456789012345678901234567890]", "[1.2345678901234568e+29]"},
        {"[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", "[\"\\\"\\\\/\\b\\f\\n\\r\\t\"]"},
        {"[\"\\u0041\\u00e9\\u4E2D\"]", "[\"Aé中\"]"},
        {"[\"\\ud83d\\ude00\"]", "[\"😀\"]"},
        // Lone surrogates are kept as the UTF-16 units they name.
        {"[\"\\ud800\",\"\\udc00x\",\"\\ud83dx\"]", "[\"\\ud800\",\"\\udc00x\",\"\\ud83dx\"]"},
        {"[\"\\u0000\"]", "[\"\\u0000\"]"},
        {"[\"中😀\x7f\"]", "[\"中😀\x7f\"]"},
        // U+FEFF is text inside a string, wherever it stands (Qt dropped it
        // at a string's start).
        {"[\"\xef\xbb\xbf\xef\xbb\xbfx\",\"a\\n\xef\xbb\xbfy\"]",
         "[\"\xef\xbb\xbf\xef\xbb\xbfx\",\"a\\n\xef\xbb\xbfy\"]"},
        // Duplicate keys: the last wins, also when spelt with an escape.
        {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
        {"{\"b\":1,\"a\":2,\"b\":3}", "{\"a\":2,\"b\":3}"},
        {"{\"a\":1,\"\\u0061\":2}", "{\"a\":2}"},
        {"{\"\\u0061\":1,\"a\":2}", "{\"a\":2}"},
        // Members in QJsonObject's order: UTF-16 units, so a character past
        // U+FFFF comes before U+E000.
        {"{\"b\":1,\"10\":2,\"2\":3,\"B\":4,\"\\ue000\":5,\"😀\":6,\"é\":7}",
         "{\"10\":2,\"2\":3,\"B\":4,\"b\":1,\"é\":7,\"😀\":6,\"\xee\x80\x80\":5}"},
    };
    for (const Case& c : cases) {
        JsonReader r;
        ASSERT_TRUE(r.parse(QByteArray(c.text))) << c.text << ": " << r.error().reason;
        EXPECT_EQ(dump(r.root()), c.read) << c.text;
    }
}

TEST(JsonReader, InvalidDocumentsAreRefused) {
    const std::vector<QByteArray> cases = {
        "",
        "   ",
        "[1,]",
        "{\"a\":1,}",
        "[1 2]",
        "{\"a\" 1}",
        "{1:2}",
        "[01]",  // no leading zeros
        "[-01]",
        "[+1]",
        "[.5]",  // Qt took these two; the RFC does not
        "[1.]",
        "[1e]",
        "[1e+]",
        "[-]",
        "[0x10]",
        "[1e309]",  // out of a double's range either way
        "[-1e309]",
        "[1e-400]",
        "[Infinity]",
        "[NaN]",
        "[tru]",
        "[True]",
        "[\"a\tb\"]",  // control characters must be escaped (Qt let them through)
        QByteArray("[\"a\0b\"]", 7),
        "[\"\\x\"]",  // Qt read this as "x"
        "[\"\\u12\"]",
        "[\"\\u12g4\"]",
        "[\"\x80\"]",              // a lone continuation byte
        "[\"\xc0\x80\"]",          // an overlong NUL
        "[\"\xed\xa0\x80\"]",      // a surrogate in UTF-8
        "[\"\xf4\x90\x80\x80\"]",  // past U+10FFFF
        "[\"\xe4\xb8\"]",          // cut short
        "[\"abc",
        "[1] x",
        QByteArray("[1]\0", 4),
        "[\v1]",
        "{\"a\":1}}",
    };
    for (const QByteArray& text : cases) {
        JsonReader r;
        EXPECT_FALSE(r.parse(text)) << text.toStdString();
        EXPECT_STRNE(r.error().reason, "") << text.toStdString();
        EXPECT_TRUE(r.root().is_undefined()) << text.toStdString();
    }
}

TEST(JsonReader, NestingStopsAtQtsDepth) {
    for (const int depth : {2, JsonReader::MAX_DEPTH, JsonReader::MAX_DEPTH + 1}) {
        const QByteArray arrays = QByteArray(depth, '[') + QByteArray(depth, ']');
        const QByteArray mixed = QByteArray("{\"a\":") + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
        for (const QByteArray& text : {arrays, mixed}) {
            JsonReader r;
            QJsonParseError qt;
            QJsonDocument::fromJson(text, &qt);
            EXPECT_EQ(r.parse(text), qt.error == QJsonParseError::NoError) << depth;
            EXPECT_EQ(r.parse(text), depth <= JsonReader::MAX_DEPTH) << depth;
        }
    }
    // Far deeper than the limit: refused without running out of stack.
    JsonReader r;
    EXPECT_FALSE(r.parse(QByteArray(1 << 20, '[')));
}

TEST(JsonReader, AccessorsAnswerLikeQJsonValue) {
    // Keys in order are read straight from simdjson's tape, others from the
    // reader's own copy: both answer alike.
    for (const char* text : {R"({"n":3.5,"i":-7,"big":1e300,"s":"lava","b":true,"z":null,"a":[1,[2]],"o":{"k":1}})",
                             R"({"a":[1,[2]],"b":true,"big":1e300,"i":-7,"n":3.5,"o":{"k":1},"s":"lava","z":null})"}) {
        JsonReader r;
        ASSERT_TRUE(r.parse(text));
        const JsonValue o = r.root();
        EXPECT_EQ(o.size(), 8);
        EXPECT_EQ(o.value("n").to_double(), 3.5);
        EXPECT_EQ(o.value("n").to_int(7), 7);  // not whole
        EXPECT_EQ(o.value("i").to_int(), -7);
        EXPECT_EQ(o.value("big").to_int(7), 7);  // past the int range
        EXPECT_EQ(o.value("s").to_string(), "lava");
        EXPECT_TRUE(o.value("s").equals("lava"));
        EXPECT_FALSE(o.value("s").equals("lav"));
        EXPECT_EQ(o.value("s").to_double(2.0), 2.0);
        EXPECT_EQ(o.value("s").to_bool(true), true);
        EXPECT_TRUE(o.value("b").to_bool());
        EXPECT_TRUE(o.value("z").is_null());
        EXPECT_EQ(o.value("z").to_string("x"), "x");
        EXPECT_TRUE(o.value("missing").is_undefined());
        EXPECT_TRUE(o.value("a").value("k").is_undefined());
        EXPECT_EQ(o.value("a").size(), 2);
        EXPECT_EQ(o.value("a").at(1).at(0).to_int(), 2);
        EXPECT_TRUE(o.value("a").at(2).is_undefined());
        EXPECT_TRUE(o.value("a").at(-1).is_undefined());
        EXPECT_TRUE(o.value("o").at(0).is_undefined());
        EXPECT_EQ(o.value("n").size(), 0);
        EXPECT_TRUE(o.value("missing").at(0).value("x").is_undefined());
        // Walking a value of the wrong kind finds nothing, as QJsonValue's
        // toArray and toObject give empty ones.
        int seen = 0;
        for (const JsonValue v : o.value("missing").elements()) seen += 1 + v.to_int();
        for (const JsonValue v : o.value("o").elements()) seen += 1 + v.to_int();
        for (const JsonValue v : o.value("a").members()) seen += 1 + v.to_int();
        EXPECT_EQ(seen, 0);
        EXPECT_EQ(o.members().begin().key(), "a");
        EXPECT_EQ(o.value("o").members().begin().value().to_int(), 1);
    }
}

namespace {

// Random trees of every kind of value, in Qt's own types.
class TreeMaker {
public:
    explicit TreeMaker(std::uint64_t seed) : rng_(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    double number() {
        switch (below(5)) {
            case 0:
                return below(2001) - 1000;
            case 1:
                return std::ldexp(below(1 << 20) - (1 << 19), below(140) - 70);
            case 2: {
                // Any bit pattern that is a finite double.
                double d;
                do {
                    const std::uint64_t bits = rng_();
                    std::memcpy(&d, &bits, sizeof d);
                } while (!std::isfinite(d));
                return d;
            }
            case 3:
                return (below(1 << 30) + 0.5) * std::pow(10.0, below(40) - 20);
            default:
                return std::trunc(std::ldexp(double(rng_() >> 11), below(20) + 40)) * (below(2) ? 1 : -1);
        }
    }

    QString text() {
        static const char16_t kUnits[] = {u'a',   u'Z',   u'0',   u' ',   u'"',   u'\\',  u'/', u'\b',  u'\f',
                                          u'\n',  u'\r',  u'\t',  0x01,   0x1f,   0x7f,   0xe9, 0x4e2d, 0xe000,
                                          0xfffd, 0xffff, 0xd83d, 0xde00, 0xd800, 0xdfff, 0};
        QString s;
        for (int i = below(8); i > 0; --i) s += QChar(kUnits[below(int(std::size(kUnits)))]);
        return s;
    }

    QJsonValue value(int depth = 0) {
        switch (below(depth > 4 ? 5 : 7)) {
            case 0:
                return QJsonValue();
            case 1:
                return below(2) == 0;
            case 2:
            case 3:
                return number();
            case 4:
                return text();
            case 5: {
                QJsonArray a;
                for (int i = below(5); i > 0; --i) a.append(value(depth + 1));
                return a;
            }
            default: {
                QJsonObject o;
                for (int i = below(5); i > 0; --i)
                    o.insert(below(3) ? text() : QString::number(below(30)), value(depth + 1));
                return o;
            }
        }
    }

private:
    std::mt19937_64 rng_;
};

void damage(QByteArray& b, TreeMaker& m) {
    static const char kBytes[] = "{}[],:\"\\0123456789-+.eE tfnul\x01\x80\xc3\xed\xef\xf0";
    if (b.isEmpty()) return;
    const int at = m.below(int(b.size()));
    switch (m.below(4)) {
        case 0:
            b[at] = kBytes[m.below(int(sizeof kBytes) - 1)];
            break;
        case 1:
            b.remove(at, m.below(4) + 1);
            break;
        case 2:
            b.insert(at, kBytes[m.below(int(sizeof kBytes) - 1)]);
            break;
        default:
            b.insert(at, b.mid(m.below(int(b.size())), m.below(12) + 1));
            break;
    }
}

}  // namespace

TEST(JsonReader, ReadsWhatQtWroteAsQtReadsIt) {
    TreeMaker m(0x15'0a);
    for (int i = 0; i < 2000; ++i) {
        const QJsonValue v = m.value(m.below(3) == 0 ? 4 : 0);
        const QJsonDocument doc = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(QJsonObject{{"v", v}});
        for (const auto format : {QJsonDocument::Compact, QJsonDocument::Indented}) {
            const QByteArray text = doc.toJson(format);
            JsonReader r;
            ASSERT_TRUE(r.parse(text)) << text.toStdString() << ": " << r.error().reason;
            const QJsonValue qt = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
            ASSERT_TRUE(same(r.root(), qt)) << text.toStdString();
        }
    }
}

TEST(JsonReader, DamagedTextIsRefusedWhereQtRefusedItAndOtherwiseReadsTheSame) {
    TreeMaker m(0xda'4a6e);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray text = QJsonDocument(QJsonObject{{"v", m.value()}, {"w", m.value()}}).toJson(QJsonDocument::Compact);
        for (int k = m.below(3) + 1; k > 0; --k) damage(text, m);
        QJsonParseError error;
        const QJsonDocument qt = QJsonDocument::fromJson(text, &error);
        JsonReader r;
        const bool ours = r.parse(text);
        // Qt took a few things the RFC does not ("1.", "\x", raw control
        // characters), and refused every value but an object or an array
        // at the top; beyond those the two agree.
        if (ours && (r.root().is_object() || r.root().is_array())) {
            ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
            ASSERT_TRUE(same(r.root(), qt.isArray() ? QJsonValue(qt.array()) : QJsonValue(qt.object())))
                << text.toStdString();
            ++accepted;
        } else if (!ours) {
            ++refused;
        }
    }
    EXPECT_GT(accepted, 2000);
    EXPECT_GT(refused, 2000);
}

// Elements forgotten in runs, as a load forgets its cells, leave the rest
// of the document as it was: the later elements, the array's size and the
// members after it, in a document large enough for whole pages to go.
TEST(JsonReader, ForgottenElementsLeaveTheRestReadable) {
    for (const bool ordered : {true, false}) {
        SCOPED_TRACE(ordered ? "read from the tape" : "read from the reader's own vectors");
        JsonWriter w;
        w.begin_object();
        if (!ordered) w.field("z", 1);  // keys out of order: the other walk
        w.key("cells");
        w.begin_array();
        constexpr int N = 20000;
        for (int i = 0; i < N; ++i) {
            w.begin_object();
            w.field("name", QStringLiteral("cell %1").arg(i));
            w.field("population", i * 1.5);
            w.end_object();
        }
        w.end_array();
        w.field("tail", QStringLiteral("after the cells"));
        w.end_object();
        JsonReader r;
        ASSERT_TRUE(r.parse(w.take()));
        const JsonValue cells = r.root().value("cells");
        JsonValue from = cells.at(0);
        int i = 0;
        for (const JsonValue c : cells.elements()) {
            if (i > 0 && i % 3000 == 0) {
                cells.forget(from, c);
                from = c;
            }
            ASSERT_EQ(c.value("name").to_string(), QStringLiteral("cell %1").arg(i));
            ASSERT_EQ(c.value("population").to_double(), i * 1.5);
            ++i;
        }
        EXPECT_EQ(i, N);
        // Up to the end, and once more: nothing else moves.
        cells.forget(from);
        cells.forget(cells.at(0));
        EXPECT_EQ(cells.size(), N);
        EXPECT_EQ(r.root().value("tail").to_string(), QStringLiteral("after the cells"));
        // A value not of the array is no place to start from.
        cells.forget(r.root().value("tail"));
        EXPECT_EQ(r.root().value("tail").to_string(), QStringLiteral("after the cells"));
    }
}
