#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/Engine.h"
#include "engine/Language.h"
#include "engine/UserData.h"
#include "ui/GlassUI.h"
#include "ui/LanguageChooser.h"

namespace {

using Language::Code;

// Counts the LanguageChange events a widget is sent.
class Listener : public QWidget {
public:
    int changes = 0;

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) ++changes;
        QWidget::changeEvent(e);
    }
};

// Every test leaves the process as it found it: no translation installed.
class Languages : public ::testing::Test {
protected:
    void TearDown() override { Language::uninstall(); }
    QTemporaryDir tmp;
    UserData data{tmp.path()};
    // Written as a player's editor would, a moment later than the last: Qt
    // keeps a read settings file and reads it again only when its size or
    // time has moved, and two files of one size written within the same
    // tick of the file system's clock would look unchanged.
    void write_settings(const QByteArray& bytes) {
        QFile f(data.path(Language::SETTINGS_FILE));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(++edits_), QFileDevice::FileModificationTime));
    }
    int edits_ = 0;
};

// A text of ours and one of Qt's own, as the running application shows them.
QString ours() {
    return QCoreApplication::translate("LanguageChooser", "🌐 语言");
}
QString qts() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

}  // namespace

TEST(LanguageDefault, ChineseForEveryChineseLocaleEnglishOtherwise) {
    const struct {
        const char* locale;
        Code expected;
    } cases[] = {
        {"zh_CN", Code::Chinese}, {"zh_TW", Code::Chinese}, {"zh_HK", Code::Chinese}, {"zh_SG", Code::Chinese},
        {"zh", Code::Chinese},    {"en_US", Code::English}, {"en_GB", Code::English}, {"de_DE", Code::English},
        {"ja_JP", Code::English}, {"C", Code::English},
    };
    for (const auto& c : cases) EXPECT_EQ(Language::system_default(QLocale(c.locale)), c.expected) << c.locale;
}

TEST_F(Languages, TheRememberedChoiceComesBackAndNonsenseIsTheSystemDefault) {
    EXPECT_EQ(Language::remembered(data), Language::system_default());  // nothing remembered yet
    Language::remember(data, Code::English);
    EXPECT_EQ(Language::remembered(data), Code::English);
    Language::remember(data, Code::Chinese);
    EXPECT_EQ(Language::remembered(data), Code::Chinese);

    for (const QByteArray& bytes : {QByteArray("[General]\nlanguage=fr\n"), QByteArray("[General]\nlanguage=\n"),
                                    QByteArray("[General]\nlanguage=EN\n"), QByteArray("\x00\xff\xfe[[[=", 7),
                                    QByteArray(8 * 1024, 'a'), QByteArray()}) {
        write_settings(bytes);
        EXPECT_EQ(Language::remembered(data), Language::system_default()) << bytes.left(40).toStdString();
    }
    write_settings("[General]\nlanguage=en\n");
    EXPECT_EQ(Language::remembered(data), Code::English);
}

TEST_F(Languages, AFolderOrAPipeInTheFilesPlaceIsNeitherReadNorWritten) {
    const QString path = data.path(Language::SETTINGS_FILE);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening a FIFO would wait for a writer for ever.
    EXPECT_EQ(Language::remembered(data), Language::system_default());
    Language::remember(data, Code::English);
    ASSERT_TRUE(QFile::remove(path));

    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(Language::remembered(data), Language::system_default());
    Language::remember(data, Code::English);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(Languages, SwitchingTranslatesOursAndQtsWithOneChangeEach) {
    Listener w;
    ASSERT_EQ(ours(), "🌐 语言");  // nothing installed: the source
    const int before = Language::generation();

    ASSERT_TRUE(Language::install(Code::English));
    QCoreApplication::processEvents();
    EXPECT_EQ(Language::current(), Code::English);
    EXPECT_EQ(ours(), "🌐 Language");
    EXPECT_EQ(qts(), "Cancel");
    EXPECT_EQ(w.changes, 1);

    ASSERT_TRUE(Language::install(Code::Chinese));
    QCoreApplication::processEvents();
    EXPECT_EQ(Language::current(), Code::Chinese);
    EXPECT_EQ(ours(), "🌐 语言");
    // Qt's own dialogs speak Chinese too, from the translations Debian ships;
    // key names stay Qt's.
    EXPECT_EQ(qts(), "取消");
    EXPECT_EQ(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText), "Space");
    EXPECT_EQ(w.changes, 2);
    EXPECT_EQ(Language::generation(), before + 2);

    Language::uninstall();
    QCoreApplication::processEvents();
    EXPECT_EQ(qts(), "Cancel");
    EXPECT_EQ(w.changes, 3);
}

TEST_F(Languages, TheChooserRemembersAndSwitches) {
    Engine engine;
    GlassUI glass(engine);
    LanguageChooser chooser(glass, data);
    EXPECT_TRUE(chooser.button(Code::Chinese)->isChecked());
    EXPECT_FALSE(chooser.button(Code::English)->isChecked());
    int chosen = 0;
    QObject::connect(&chooser, &LanguageChooser::chosen, [&](Code c) {
        EXPECT_EQ(c, Code::English);
        ++chosen;
    });

    chooser.button(Code::English)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Language::current(), Code::English);
    EXPECT_EQ(Language::remembered(data), Code::English);
    EXPECT_TRUE(chooser.button(Code::English)->isChecked());
    EXPECT_FALSE(chooser.button(Code::Chinese)->isChecked());
    EXPECT_EQ(chosen, 1);
    // The buttons keep their own names whatever is on.
    EXPECT_EQ(chooser.button(Code::Chinese)->text(), "中文");
    EXPECT_EQ(chooser.button(Code::English)->text(), "English");

    // The one already on: remembered, nothing switched.
    chooser.button(Code::English)->click();
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(chooser.button(Code::English)->isChecked());
}
