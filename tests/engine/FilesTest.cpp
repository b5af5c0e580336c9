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
