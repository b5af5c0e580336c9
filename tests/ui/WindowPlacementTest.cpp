/*
 * Saves and restores a window's size, place and fullscreen state through an ini file in a
 * temporary directory. Each restore uses a new window and a new WindowPlacement, so the file is
 * the only thing that carries state from one run to the next. Other tests write the file by hand
 * to show how bad values, small screens and a pipe in its place are handled.
 */
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ui/WindowPlacement.h"

namespace {

// A screen with room for the largest window.
constexpr QSize ROOM(5000, 3000);

class WindowPlacementFile : public ::testing::Test {
protected:
    QString ini() const { return dir.filePath("window.ini"); }
    void write(const QByteArray& text) {
        // The file is closed when f goes out of scope, so the text is on disk before a test
        // restores from it.
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(WindowPlacementFile, SizePlaceAndFullscreenComeBackOnTheNextRun) {
    // Measured from the real screen's free area, because a place that lies on no screen is not
    // restored.
    const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(30, 20);
    {
        QWidget window;
        // No file exists yet, so this restore shows the defaults.
        WindowPlacement(ini()).restore(window, ROOM);
        EXPECT_EQ(window.size(), WindowPlacement::DEFAULT_SIZE);
        EXPECT_EQ(window.minimumSize(), WindowPlacement::MIN_SIZE);
        window.setGeometry(QRect(corner, QSize(1500, 900)));
        WindowPlacement(ini()).save(window);
    }
    QWidget next;
    WindowPlacement(ini()).restore(next, ROOM);
    EXPECT_EQ(next.size(), QSize(1500, 900));
    EXPECT_EQ(next.pos(), corner);
    EXPECT_FALSE(next.windowState() & Qt::WindowFullScreen);

    write("[window]\nwidth=1500\nheight=900\nfullscreen=true\n");
    QWidget full;
    WindowPlacement(ini()).restore(full, ROOM);
    EXPECT_TRUE(full.windowState() & Qt::WindowFullScreen);
}

TEST_F(WindowPlacementFile, AFileOfNonsenseGivesTheDefaultsOrTheNearestSizeThatFits) {
    struct Case {
        QByteArray text;
        QSize size;
    };
    // Text that isn't a number gives the default size, while numbers out of range move to the
    // nearest limit. ROOM is larger than MAX_SIZE, so the screen plays no part here.
    const Case cases[] = {
        {"[window]\nwidth=abc\nheight=\xff\xfe\nx=1e99\nfullscreen=maybe\n", WindowPlacement::DEFAULT_SIZE},
        {"[window]\nwidth=200\nheight=100\n", WindowPlacement::MIN_SIZE},
        {"[window]\nwidth=99999\nheight=99999\n", WindowPlacement::MAX_SIZE},
        {"\x00\x01garbage[[[=\n", WindowPlacement::DEFAULT_SIZE},
    };
    for (const Case& c : cases) {
        write(c.text);
        QWidget window;
        WindowPlacement(ini()).restore(window, ROOM);
        EXPECT_EQ(window.size(), c.size) << c.text.toStdString();
        EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
    }
    // A smaller screen bounds the remembered size, down to the smallest window.
    write("[window]\nwidth=1900\nheight=1000\n");
    // 1900 x 1000 shrinks to fill 1600 x 900, but in 800 x 600 the minimum size wins, even though
    // it is larger than the room.
    for (auto [room, size] :
         {std::pair{QSize(1600, 900), QSize(1600, 900)}, std::pair{QSize(800, 600), WindowPlacement::MIN_SIZE}}) {
        QWidget window;
        WindowPlacement(ini()).restore(window, room);
        EXPECT_EQ(window.size(), size);
    }
    // A place on no screen leaves the window where the system puts it.
    write("[window]\nwidth=1300\nheight=800\nx=-90000\ny=-90000\n");
    QWidget lost;
    const QPoint before = lost.pos();
    WindowPlacement(ini()).restore(lost, ROOM);
    EXPECT_EQ(lost.pos(), before);
}

TEST_F(WindowPlacementFile, APipeWhereTheFileShouldBeIsLeftAloneAndNeverBlocks) {
    // Opening a pipe normally waits for the other end, and nobody is there, so a plain open would
    // hang the test in restore() or save().
    ASSERT_EQ(mkfifo(ini().toLocal8Bit().constData(), 0600), 0);
    QWidget window;
    WindowPlacement(ini()).restore(window, ROOM);
    EXPECT_EQ(window.size(), WindowPlacement::DEFAULT_SIZE);
    WindowPlacement(ini()).save(window);
    // Saving must not have put a regular file in the pipe's place.
    EXPECT_FALSE(QFileInfo(ini()).isFile());
}
