#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

enum class SceneId { Title, World, EasterEgg };

// Shows one screen at a time inside the main window. Each screen is built
// anew on entry by the factory the app provides and destroyed on exit, so no
// screen state leaks from one visit to the next.
class SceneManager : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(SceneId, SceneManager&)>;

    SceneManager(QWidget* host, Factory factory, QObject* parent = nullptr);

    void change_to(SceneId id);
    SceneId current_id() const { return current_id_; }
    QWidget* current() const { return current_; }
    void quit();
    // Hands the memory the heap keeps free back to the system.
    static void release_free_memory();
    // The application is closing, however it was asked to: the screen
    // showing hears it as it would a change of screen.
    void about_to_quit() { emit leaving(current_id_); }

signals:
    // Before a change of screen, while the screen being left still stands.
    void leaving(SceneId from);
    // The screen being left is out of sight and the next not yet built: what
    // it holds goes now, not when it is deleted after the next one stands,
    // so two screens' worlds are never in memory at once.
    void left(SceneId from);
    void scene_changed(SceneId id);

private:
    QWidget* host_;
    QStackedLayout* layout_;
    Factory factory_;
    QPointer<QWidget> current_;
    SceneId current_id_ = SceneId::Title;
};
