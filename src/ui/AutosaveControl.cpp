/*
 * Lets the player set the autosave interval with a slider and reads the result back beside the
 * title. SaveManager holds the value: the constructor takes the starting position from it, and
 * each move of the slider writes to it and then refreshes the label from what it reports.
 */
#include "ui/AutosaveControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/WheelGuard.h"
#include "world/SaveManager.h"

namespace {

QLabel* text(const QString& s, int pixel_size, int alpha, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    QFont f = l->font();
    f.setPixelSize(pixel_size);
    l->setFont(f);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: rgba(255,255,255,%1); background: transparent;").arg(alpha));
    return l;
}

}  // namespace

// Zero and anything below it read as off, so 0 gives "关闭" and 5 gives "每 5 分钟".
QString AutosaveControl::describe(int minutes) {
    return minutes <= 0 ? tr("关闭") : tr("每 %1 分钟").arg(minutes);
}

AutosaveControl::AutosaveControl(SaveManager& saves, QWidget* parent) : QWidget(parent), saves_(saves) {
    setObjectName("autosave_control");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* row = new QHBoxLayout();
    QLabel* title = text(tr("💾 自动存档"), 14, 225, this);
    title->setWordWrap(false);
    row->addWidget(title);
    // Beside the title, where it shows in a panel of any width.
    value_ = text(describe(saves_.autosave_minutes()), 12, 180, this);
    value_->setObjectName("autosave_value");
    value_->setWordWrap(false);
    row->addSpacing(8);
    row->addWidget(value_);
    row->addStretch(1);
    v->addLayout(row);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("autosave_slider");
    // The left end, 0, is the off position that describe() words as "关闭".
    slider_->setRange(0, SaveManager::AUTOSAVE_MAX_MINUTES);
    slider_->setSingleStep(1);
    slider_->setPageStep(5);
    slider_->setMinimumHeight(26);
    slider_->setStyleSheet(
        "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: rgba(255,255,255,38); }"
        "QSlider::sub-page:horizontal { height: 6px; border-radius: 3px; background: rgba(10,132,255,220); }"
        "QSlider::handle:horizontal { width: 18px; height: 18px; margin: -6px 0; border-radius: 9px;"
        " background: rgba(255,255,255,235); }");
    WheelGuard::guard(slider_);
    // Set before valueChanged is connected, so showing the stored interval does not write it back
    // to the SaveManager.
    slider_->setValue(saves_.autosave_minutes());
    connect(slider_, &QSlider::valueChanged, this, [this](int minutes) {
        // The label asks the SaveManager again instead of using the slider's number, so it shows
        // the interval actually in force.
        saves_.set_autosave_minutes(minutes);
        value_->setText(describe(saves_.autosave_minutes()));
    });
    v->addWidget(slider_);
    QLabel* hint = text(tr("按实际游玩时间计,暂停不算;离开世界或退出游戏时也会存一次。"), 11, 130, this);
    // Wrapped to the panel's width rather than widening it.
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(hint);
}
