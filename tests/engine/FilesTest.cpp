#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/UserData.h"

TEST(UserData, WritesReadsListsAndStaysInsideItsFolder) {
    QTemporaryDir tmp;
    UserData data(tmp.path());
    EXPECT_TRUE(data.write("saves/slot_1.json", "{}"));
    EXPECT_TRUE(data.exists("saves/slot_1.json"));
    EXPECT_EQ(data.read("saves/slot_1.json", 100).value(), QByteArray("{}"));
    EXPECT_FALSE(data.read("saves/slot_1.json", 1).has_value());  // over the limit
    EXPECT_FALSE(data.read("saves/none.json", 100).has_value());
    EXPECT_EQ(data.list("saves"), QStringList{"slot_1.json"});
    EXPECT_TRUE(data.path("../escape").isEmpty());
    EXPECT_FALSE(data.write("../escape.txt", "x"));
    EXPECT_TRUE(data.remove("saves/slot_1.json"));
    EXPECT_FALSE(data.exists("saves/slot_1.json"));
}

TEST(Resources, ExistenceAndEscapes) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("assets/factions");
    QFile f(tmp.path() + "/assets/factions/diamond.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Resources res(tmp.path());
    EXPECT_TRUE(res.exists("assets/factions/diamond.png"));
    EXPECT_FALSE(res.exists("assets/factions/coal.png"));
    EXPECT_FALSE(res.exists("assets/factions"));
    EXPECT_TRUE(res.path("../../etc/passwd").isEmpty());
    EXPECT_EQ(Resources::find_root(tmp.path() + "/assets/factions"), QDir(tmp.path()).absolutePath());
}

// An installed tree: the binary in bin/, the assets under share/ostrevane/,
// wherever the tree was put.
TEST(Resources, FindsTheInstalledDataFolderFromTheBinary) {
    QTemporaryDir tmp;
    const QString bin = tmp.path() + "/prefix/bin";
    const QString data = QDir::cleanPath(bin + "/" + OSTREVANE_DATA_FROM_BIN);
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(data + "/assets"));
    // A stray assets/ folder higher up must not win over the installed one.
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/assets"));
    EXPECT_EQ(Resources::find_root(bin), data);
}

// A bounded read gives the whole file up to the ceiling and nothing past it,
// and holds memory for what the file has, not for the ceiling (a save's is
// hundreds of megabytes).
TEST(UserData, ReadCappedTakesTheFileUpToTheCeilingAndCostsOnlyItsSize) {
    QTemporaryDir tmp;
    const UserData data(tmp.path());
    struct Case {
        qint64 size, ceiling;
        bool read;
    };
    for (const Case c : {Case{0, 10, true}, Case{1, 1, true}, Case{2, 1, false}, Case{200'000, 200'000, true},
                         Case{200'001, 200'000, false}, Case{10, qint64(1) << 30, true}}) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, ceiling " << c.ceiling);
        const QByteArray bytes(c.size, 'x');
        ASSERT_TRUE(data.write("f", bytes));
        QFile file(data.path("f"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> got = UserData::read_capped(file, c.ceiling);
        ASSERT_EQ(got.has_value(), c.read);
        if (!got) continue;
        EXPECT_EQ(*got, bytes);
        EXPECT_LE(got->capacity(), c.size + 64 * 1024);
    }
    // A device reports no size: read in chunks, and refused past the ceiling.
    QFile zero("/dev/zero");
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    EXPECT_FALSE(UserData::read_capped(zero, 300'000).has_value());
}
