#include "screens/Main.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/SceneManager.h"
#include "world/Services.h"

Main::Main(Services& services, SceneManager& scenes, QWidget* parent)
    : QWidget(parent), services_(services), scenes_(scenes) {
    setObjectName("Main");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#Main { background: #1d2a1a; } QLabel { color: #e8ecf4; }");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("世界", this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    auto* back = new QPushButton("返回标题", this);
    back->setObjectName("back_button");
    layout->addWidget(back, 0, Qt::AlignHCenter);
    connect(back, &QPushButton::clicked, this, [this] { scenes_.change_to(SceneId::Title); });
}
