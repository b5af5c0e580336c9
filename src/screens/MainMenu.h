#pragma once

#include <QWidget>

class SceneManager;
class Services;

// The title screen.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu(Services& services, SceneManager& scenes, QWidget* parent = nullptr);

private:
    Services& services_;
    SceneManager& scenes_;
};
