#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/JsonReader.h"
#include "engine/JsonSkim.h"

namespace {

// The text handed over `piece` bytes at a time, so every boundary between
// two reads falls inside strings, escapes, characters and numbers somewhere.
bool skim(JsonSkim& s, const QByteArray& text, std::int64_t piece) {
    std::int64_t at = 0;
    return s.object([&](char* into, std::int64_t room) -> std::int64_t {
        const std::int64_t n = std::min({room, piece, static_cast<std::int64_t>(text.size()) - at});
        std::memcpy(into, text.constData() + at, static_cast<std::size_t>(n));
        at += n;
        return n;
    });
}

bool reader_takes_object(const QByteArray& text) {
    JsonReader r;
    return r.parse(text) && r.root().is_object();
}

QByteArray nested(int depth) {
    return "{\"a\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
}

}  // namespace

// Whatever the text, the skim answers as the reader does: the texts that
// take each of the reader's two walks, every refusal of the grammar, the
// UTF-8, the escapes, the numbers' range and the depth.
TEST(JsonSkim, TakesExactlyWhatTheReaderTakes) {
    const std::vector<QByteArray> texts = {
        "{}",
        " \t\r\n{ } \n",
        "\xef\xbb\xbf{}",
        "\xef\xbb\xbf\xef\xbb\xbf{}",
        "\xef\xbb{}",
        "",
        "   ",
        "[]",
        "1",
        "\"x\"",
        "null",
        "{",
        "}",
        "{}{}",
        "{} x",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\" 1}",
        "{a:1}",
        "{\"a\":1,}",
        "{,\"a\":1}",
        "{\"a\":[1,]}",
        "{\"a\":[,1]}",
        "{\"a\":[1 2]}",
        "{\"a\":[[]]}",
        "{\"a\":{\"b\":{}}}",
        "{\"a\":true,\"b\":false,\"c\":null}",
        "{\"a\":tru}",
        "{\"a\":truex}",
        "{\"a\":nul}",
        "{\"a\":True}",
        // Numbers.
        "{\"a\":0}",
        "{\"a\":-0}",
        "{\"a\":-0.0}",
        "{\"a\":0.0}",
        "{\"a\":0e5}",
        "{\"a\":01}",
        "{\"a\":1.}",
        "{\"a\":.5}",
        "{\"a\":-}",
        "{\"a\":+1}",
        "{\"a\":1e}",
        "{\"a\":1e+}",
        "{\"a\":1E-2}",
        "{\"a\":1x}",
        "{\"a\":1.5e308}",
        "{\"a\":1e309}",
        "{\"a\":-1e309}",
        "{\"a\":1e-300}",
        "{\"a\":4e-320}",
        "{\"a\":1e-400}",
        "{\"a\":0e-400}",
        "{\"a\":0e99999999999999999999}",
        "{\"a\":1e99999999999999999999}",
        "{\"a\":123456789012345678901234567890}",
        "{\"a\":-9223372036854775809}",
        "{\"a\":18446744073709551616}",
        "{\"a\":-0.53750991821302880537509918213}",
        "{\"a\":1" + QByteArray(400, '0') + "}",
        "{\"a\":0." + QByteArray(400, '0') + "1}",
        "{\"a\":1." + QByteArray(2000, '3') + "}",
        "{\"a\":1" + QByteArray(2000, '0') + "e-2000}",
        "{\"a\":0." + QByteArray(2000, '0') + "1e2000}",
        // Strings and escapes.
        "{\"a\":\"\"}",
        "{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"}",
        "{\"a\":\"\\x\"}",
        "{\"a\":\"\\u00e9\"}",
        "{\"a\":\"\\u00g9\"}",
        "{\"a\":\"\\u12\"}",
        "{\"a\":\"\\ud800\"}",
        "{\"a\":\"\\udc00\\ud800\"}",
        "{\"a\":\"\\ud83d\\ude00\"}",
        "{\"a\":\"tab\there\"}",
        QByteArray("{\"a\":\"nul\0\"}", 11),
        "{\"a\":\"open}",
        "{\"a\":\"\x7f\"}",
        "{\"\\u0061\":1}",
        "{\"a\\\":1}",
        // UTF-8 inside strings, and outside them.
        "{\"a\":\"\xc3\xa9\"}",
        "{\"a\":\"\xe4\xb8\xad\"}",
        "{\"a\":\"\xf0\x9f\x98\x80\"}",
        "{\"a\":\"\xc3\"}",
        "{\"a\":\"\xc0\xaf\"}",
        "{\"a\":\"\xc1\xbf\"}",
        "{\"a\":\"\xe0\x80\xaf\"}",
        "{\"a\":\"\xe0\xa0\x80\"}",
        "{\"a\":\"\xed\x9f\xbf\"}",
        "{\"a\":\"\xed\xa0\x80\"}",
        "{\"a\":\"\xf0\x8f\xbf\xbf\"}",
        "{\"a\":\"\xf4\x8f\xbf\xbf\"}",
        "{\"a\":\"\xf4\x90\x80\x80\"}",
        "{\"a\":\"\xf5\x80\x80\x80\"}",
        "{\"a\":\"\x80\"}",
        "{\"a\":\"\xff\"}",
        "{\"a\":\"\xe4\xb8\"}",
        "{\"a\":1}\xc3\xa9",
        "{\"\xe4\xb8\xad\":1}",
        // Depth around the reader's limit.
        nested(JsonReader::MAX_DEPTH - 1),
        nested(JsonReader::MAX_DEPTH),
        nested(JsonReader::MAX_DEPTH + 1),
    };
    for (const QByteArray& text : texts) {
        const bool expected = reader_takes_object(text);
        for (const std::int64_t piece : {std::int64_t(1), std::int64_t(7), JsonSkim::PIECE}) {
            JsonSkim s({"a"});
            EXPECT_EQ(skim(s, text, piece), expected) << text.left(80).toStdString() << " in pieces of " << piece;
        }
    }
}

// The kept members read as the whole text's: the last of a repeated key,
// an escaped key, a container as null, a long text cut between characters,
// a long number as the same number; other members and nested ones are left.
TEST(JsonSkim, KeepsTheLastOfEachMemberAskedFor) {
    const QByteArray long_text = "\"" + QByteArray(300, 'x') + "\\u4e2d\xe4\xb8\xad" + QByteArray(300, 'y') + "\"";
    const QByteArray long_number = "3." + QByteArray(2000, '0') + "1";
    const QByteArray text = "{\"n\":1,\"s\":\"first\",\"n\":{\"n\":7},\"\\u0073\":" + long_text +
                            ",\"x\":[\"n\",{\"s\":2}],\"m\":" + long_number + ",\"b\":true}";
    for (const std::int64_t piece : {std::int64_t(1), std::int64_t(5), JsonSkim::PIECE}) {
        JsonSkim s({"n", "s", "m", "b", "absent"}, 310);
        ASSERT_TRUE(skim(s, text, piece)) << piece;
        JsonReader kept, whole;
        ASSERT_TRUE(kept.parse(s.kept())) << s.kept().toStdString();
        ASSERT_TRUE(whole.parse(text));
        const JsonValue k = kept.root(), w = whole.root();
        EXPECT_TRUE(k.value("n").is_null()) << piece;
        // 310 bytes: the 300 x, both characters and one y.
        EXPECT_EQ(k.value("s").to_string(), w.value("s").to_string().left(303)) << piece;
        EXPECT_EQ(k.value("m").to_double(), w.value("m").to_double()) << piece;
        EXPECT_TRUE(k.value("b").is_null()) << piece;
        EXPECT_TRUE(k.value("absent").is_undefined()) << piece;
        EXPECT_TRUE(k.value("x").is_undefined()) << piece;
    }
    // A text the reader refuses keeps nothing.
    JsonSkim s({"n"});
    EXPECT_FALSE(skim(s, "{\"n\":1,", JsonSkim::PIECE));
    EXPECT_EQ(s.kept(), "{}");
    // Nor does one whose reading failed.
    EXPECT_FALSE(s.object([](char*, std::int64_t) -> std::int64_t { return -1; }));
}
