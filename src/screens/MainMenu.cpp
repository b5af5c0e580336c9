#include "screens/MainMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/SceneManager.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Settings.h"

MainMenu::MainMenu(Services& services, SceneManager& scenes, QWidget* parent)
    : QWidget(parent), services_(services), scenes_(scenes) {
    setObjectName("MainMenu");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#MainMenu { background: #10131a; } QLabel { color: #e8ecf4; }");
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* title = new QLabel("Ostrevane", this);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(40);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto* start = new QPushButton("🌍 开始新世界", this);
    start->setObjectName("start_button");
    start->setFixedWidth(240);
    layout->addWidget(start, 0, Qt::AlignHCenter);
    auto* quit = new QPushButton("退出", this);
    quit->setObjectName("quit_button");
    quit->setFixedWidth(240);
    layout->addWidget(quit, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(start, &QPushButton::clicked, this, [this] {
        // A new world: the first cycle, a clean slate, then the land.
        services_.settings().set_cycle_number(1);
        services_.game().reset_game_state();
        services_.grid().configure(40, 40);
        scenes_.change_to(SceneId::World);
    });
    connect(quit, &QPushButton::clicked, this, [this] { scenes_.quit(); });
}
