#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

class QWidget;
class Resources;

// The main window's size, place and fullscreen state across runs, kept in
// an INI file in the user's folder. What the file says is only a wish: a
// size outside what the interface is laid out for, or a place on no screen,
// falls back to the default.
class WindowPlacement {
public:
    // Every panel is anchored so that it fits between these two sizes.
    static constexpr QSize MIN_SIZE{1024, 640};
    static constexpr QSize MAX_SIZE{3840, 2160};
    static constexpr QSize DEFAULT_SIZE{1280, 720};

    explicit WindowPlacement(QString ini_path);

    // Applies the remembered state to a window that is not shown yet, no
    // larger than `room` (by default the primary screen's free area).
    void restore(QWidget& window, QSize room = QSize()) const;
    static QSize screen_room();
    // Remembers the window as it is; in fullscreen, the size it returns to.
    void save(const QWidget& window) const;

    static void toggle_fullscreen(QWidget& window);
    // The window's icon, drawn from the diamond block at the sizes desktops ask for.
    static QIcon icon(const Resources& resources);

private:
    // Whether the file may be opened: a regular file or nothing at all. A
    // pipe or a device there would block or be clobbered.
    bool usable() const;

    QString path_;
};
