#pragma once

#include <QWidget>

class SceneManager;
class Services;

// The world screen.
class Main : public QWidget {
    Q_OBJECT
public:
    Main(Services& services, SceneManager& scenes, QWidget* parent = nullptr);

private:
    Services& services_;
    SceneManager& scenes_;
};
