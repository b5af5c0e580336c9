#include "ui/WindowPlacement.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "engine/Resources.h"

WindowPlacement::WindowPlacement(QString ini_path) : path_(std::move(ini_path)) {}

bool WindowPlacement::usable() const {
    if (path_.isEmpty()) return false;
    const QFileInfo info(path_);
    return !info.exists() || info.isFile();
}

QSize WindowPlacement::screen_room() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : MAX_SIZE;
}

void WindowPlacement::restore(QWidget& window, QSize room) const {
    // No larger than the screen it opens on, unless the screen is smaller
    // than the interface can be laid out for.
    const QSize most = MAX_SIZE.boundedTo(room.isValid() ? room : screen_room());
    auto resize_within_screen = [&](QWidget& w, QSize wanted) {
        w.resize(wanted.boundedTo(most).expandedTo(MIN_SIZE));
    };
    window.setMinimumSize(MIN_SIZE);
    resize_within_screen(window, DEFAULT_SIZE);
    if (!usable()) return;
    const QSettings ini(path_, QSettings::IniFormat);
    bool ok_w = false, ok_h = false, ok_x = false, ok_y = false;
    const int w = ini.value("window/width").toInt(&ok_w);
    const int h = ini.value("window/height").toInt(&ok_h);
    const int x = ini.value("window/x").toInt(&ok_x);
    const int y = ini.value("window/y").toInt(&ok_y);
    if (ok_w && ok_h) resize_within_screen(window, QSize(w, h));
    if (ok_x && ok_y) {
        // Only a place where the title bar would be on a screen: a monitor
        // unplugged since must not leave the window out of reach.
        const QRect title(QPoint(x, y), QSize(window.width(), 40));
        for (const QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().intersects(title)) {
                window.move(x, y);
                break;
            }
    }
    if (ini.value("window/fullscreen").toString() == QLatin1String("true"))
        window.setWindowState(window.windowState() | Qt::WindowFullScreen);
}

void WindowPlacement::save(const QWidget& window) const {
    if (!usable()) return;
    QSettings ini(path_, QSettings::IniFormat);
    const bool full = window.isFullScreen();
    const QRect g = full ? window.normalGeometry() : window.geometry();
    if (g.isValid()) {
        ini.setValue("window/width", g.width());
        ini.setValue("window/height", g.height());
        ini.setValue("window/x", g.x());
        ini.setValue("window/y", g.y());
    }
    ini.setValue("window/fullscreen", full ? "true" : "false");
}

void WindowPlacement::toggle_fullscreen(QWidget& window) {
    if (window.isFullScreen())
        window.showNormal();
    else
        window.showFullScreen();
}

QIcon WindowPlacement::icon(const Resources& resources) {
    QImage block(resources.path("assets/factions/diamond.png"));
    if (block.isNull()) {
        // A plain gem, so the window is never without a mark of its own.
        block = QImage(16, 16, QImage::Format_ARGB32);
        block.fill(QColor(40, 60, 70));
        QPainter p(&block);
        p.fillRect(4, 4, 8, 8, QColor(90, 220, 230));
    }
    QIcon icon;
    // Pixel art stays sharp at every size.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(block.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}
