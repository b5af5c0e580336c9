/*
 * Holds JsonWriter to the exact bytes of Qt's compact JSON, with QJsonDocument as the reference,
 * then parses the output with JsonReader to show that the values survive the trip. Numbers go
 * through a fixed table and then a long random run, whose constant seed makes a failure repeat.
 * Strings, keys and nesting are covered by one document built twice, by writer calls and as a
 * QJsonObject.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"

namespace {

// A QJsonDocument holds an array or an object, not a bare number, so the double is wrapped in an
// array and the brackets are cut off: [37.5] gives 37.5.
QByteArray qt_text(double d) {
    return QJsonDocument(QJsonArray{d}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
}

}  // namespace

TEST(JsonWriter, NumbersAreWrittenAsQtWroteThem) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {10.0, "10"},
        {-7.0, "-7"},
        {37.5, "37.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1e15, "1000000000000000"},  // whole numbers up to 2^53 as integers
        {9007199254740992.0, "9007199254740992"},
        {-9007199254740992.0, "-9007199254740992"},
        {1e16, "1e+16"},  // past 2^53 the shorter form, as any other double
        {123456789012345678.0, "123456789012345680"},
        {1e21, "1e+21"},
        {1e300, "1e+300"},
        {0.001, "0.001"},  // a tie keeps the fixed form
        {0.0001, "1e-04"},
        {1.5e-10, "1.5e-10"},
        {3000000000000000.5, "3000000000000000.5"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::number_text(c.value), c.text) << c.text;
        // Qt's own text is held to the table too, so a change in Qt's format shows up here and not
        // as a fault of the writer.
        EXPECT_EQ(qt_text(c.value).toStdString(), c.text) << c.text;
    }

    // And over doubles of every size and length of digits.
    std::mt19937_64 rng(0xd0'0b1e);
    for (int i = 0; i < 200'000; ++i) {
        double d;
        if (i % 2) {
            // Raw bits reach subnormals, infinities and NaN as well as ordinary values.
            const std::uint64_t bits = rng();
            std::memcpy(&d, &bits, sizeof d);
        } else {
            // Picks 1 to 17 digits: with 3, a draw below 10^17 is divided by 10^14 and rounded to
            // a whole number from 0 to 1000, then scaled by 10^-30 to 10^29.
            const int digits = int(rng() % 17) + 1;
            d = std::round(double(rng() % 100'000'000'000'000'000ull) / std::pow(10.0, 17 - digits)) *
                std::pow(10.0, int(rng() % 60) - 30);
        }
        ASSERT_EQ(JsonWriter::number_text(d), qt_text(d).toStdString()) << d;
        // Infinities and NaN are written as null, so there is no number to read back.
        if (!std::isfinite(d)) continue;
        // What is written reads back as the same double (zero as +0).
        JsonReader r;
        ASSERT_TRUE(r.parse(QByteArray::fromStdString(JsonWriter::number_text(d))));
        ASSERT_EQ(r.root().to_double(), d == 0 ? 0.0 : d);
    }
}

TEST(JsonWriter, StringsKeysAndNestingMatchQtsCompactText) {
    // The surrogates are appended one by one because a literal cannot name them; y and the
    // low-before-high order keep them from forming a pair.
    const QString every = QString::fromUtf16(u"\u0001\u001f\"\\/\b\f\n\r\t\u007f\u00e9\u4e2d\U0001F600 x") +
                          QChar(0xd800) + QChar(u'y') + QChar(0xdc00) + QChar(0xdbff);
    JsonWriter w;
    w.begin_object();
    w.key(every);  // sorts first: it begins with U+0001
    w.value(QString());
    w.key("a");
    w.begin_array();
    w.begin_array();
    w.end_array();
    w.begin_object();
    w.end_object();
    w.value(true);
    w.value(false);
    w.null();
    // Written as a difference to stay an int, since 2147483648 does not fit in one.
    w.value(-2147483647 - 1);
    w.value(std::int64_t(1) << 40);
    w.value(2.5);
    w.end_array();
    w.field("b", every);
    w.field(QString::fromUtf16(u"中"), 1);
    w.end_object();

    // QJsonObject sorts its keys whatever the order given here, so the writer calls above must
    // come in sorted order for the bytes to match.
    const QJsonObject o{{"a", QJsonArray{QJsonArray(), QJsonObject(), true, false, QJsonValue(), -2147483647 - 1,
                                         qint64(1) << 40, 2.5}},
                        {"b", every},
                        {every, QString()},
                        {QString::fromUtf16(u"中"), 1}};
    EXPECT_EQ(w.bytes(), QJsonDocument(o).toJson(QJsonDocument::Compact));

    JsonReader r;
    ASSERT_TRUE(r.parse(w.bytes()));
    EXPECT_EQ(r.root().value("b").to_string(), every);
    EXPECT_EQ(r.root().members().begin().key(), every);
}
