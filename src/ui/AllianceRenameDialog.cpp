/*
 * Asks for an alliance's name in a small box over a shade that covers the parent. The constructor
 * builds, centres, shows and animates everything, so creating the object is enough to open it. The
 * cancel button goes straight to close_dialog, while the OK button and Enter pass through confirm,
 * which hands the name to the diplomacy first. closing_ is set once and never cleared, so a second
 * answer given during the fade does nothing.
 */
#include "ui/AllianceRenameDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "engine/Timer.h"
#include "ui/GlassUI.h"
#include "ui/MouseCatcher.h"
#include "ui/UiServices.h"
#include "world/GameManager.h"

namespace {
constexpr double BACKDROP_IN = 0.2;
constexpr double BOX_IN = 0.28;
// Shared by both exit animations and the timer that deletes the dialog, so a change here keeps
// them in step.
constexpr double EXIT = 0.16;

// Black at 55 %, swallowing every press so nothing beneath reacts.
class Shade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 140)); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};
}  // namespace

AllianceRenameDialog::AllianceRenameDialog(GameManager& game, UiServices& ui, int alliance_id, QWidget* parent)
    : QWidget(parent), game_(game), ui_(ui), alliance_id_(alliance_id) {
    setObjectName("AllianceRenameDialog");
    if (parent) setGeometry(parent->rect());

    backdrop_ = new Shade(this);
    backdrop_->setObjectName("rename_backdrop");
    backdrop_->setGeometry(rect());

    box_ = new MouseCatcher(this);
    box_->setObjectName("rename_box");
    box_->setFixedWidth(BOX_WIDTH);
    GlassUI::apply_panel(box_, 0.75, 18);
    auto* col = new QVBoxLayout(box_);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(12);

    auto* title = new QLabel(tr("给联盟起个名字"), box_);
    title->setObjectName("rename_title");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("color: rgba(255,255,255,235); font-size: 15px; font-weight: bold;");
    col->addWidget(title);

    // The given name can be empty for an alliance without one, and the field then starts blank.
    edit_ = new QLineEdit(game_.diplomacy().alliance_given_name(alliance_id_), box_);
    edit_->setObjectName("rename_edit");
    edit_->setMaxLength(MAX_NAME_LENGTH);
    edit_->setMinimumHeight(34);
    edit_->setStyleSheet(
        "QLineEdit { color: white; background: rgba(255,255,255,22); border: 1px solid rgba(255,255,255,50);"
        " border-radius: 10px; padding: 4px 10px; selection-background-color: rgba(10,132,255,200); }"
        "QLineEdit:focus { border: 1px solid rgba(10,132,255,220); }");
    col->addWidget(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, [this] { confirm(); });

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    cancel_ = new QPushButton(tr("取消"), box_);
    cancel_->setObjectName("rename_cancel");
    ok_ = new QPushButton(tr("确定"), box_);
    ok_->setObjectName("rename_ok");
    for (QPushButton* b : {cancel_, ok_}) {
        b->setMinimumHeight(36);
        // Focus stays in the edit field even after a click on a button, so Enter keeps reaching
        // returnPressed.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    ui_.glass().style_button(cancel_, 12);
    ui_.glass().style_button(ok_, 12, /*accent=*/true);
    col->addLayout(row);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The buttons still take clicks while fading. The guard in close_dialog would come too
        // late to keep the sounds from playing twice.
        if (closing_) return;
        ui_.sound().play_click();
        ui_.sound().play_close();
        close_dialog();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (closing_) return;
        ui_.sound().play_click();
        confirm();
    });

    // The height is known only once the layout has been applied, so this must precede the
    // centring. In a dialog 800 wide the box starts at (800 - 280) / 2 = 260.
    box_->adjustSize();
    box_->move((width() - box_->width()) / 2, (height() - box_->height()) / 2);
    show();
    raise();
    edit_->setFocus();
    edit_->selectAll();

    ui_.sound().play_open();
    ui_.glass().animate_backdrop_in(backdrop_, 1.0, BACKDROP_IN);
    ui_.glass().animate_in(box_, BOX_IN);
}

// Defined here, where Timer is a complete type, because the header only declares it and unique_ptr
// must be able to delete it.
AllianceRenameDialog::~AllianceRenameDialog() = default;

// The name is stored before renamed() goes out, so listeners read the new one. They run with
// closing_ already true and the dialog still alive, since its deletion waits for the timer.
void AllianceRenameDialog::confirm() {
    if (closing_) return;
    game_.diplomacy().set_alliance_name(alliance_id_, edit_->text());
    ui_.sound().play_close();
    close_dialog();
    emit renamed();
}

// The timer belongs to the dialog, so its callback uses deleteLater: a direct delete would destroy
// the timer while it is still running that callback.
void AllianceRenameDialog::close_dialog() {
    if (closing_) return;
    closing_ = true;
    ui_.glass().animate_backdrop_out(backdrop_, EXIT);
    ui_.glass().animate_out(box_, EXIT);
    // Gone when the backdrop has faded, on real time like the fade itself.
    destroy_timer_ = std::make_unique<Timer>(ui_.glass().engine(), Clock::Real, [this] { deleteLater(); });
    destroy_timer_->set_one_shot(true);
    destroy_timer_->start(EXIT);
}

// Qt holds back the resize event of a hidden widget until it is shown, so the constructor's
// setGeometry does not lead here before backdrop_ and box_ exist.
void AllianceRenameDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    backdrop_->setGeometry(rect());
    box_->move((width() - box_->width()) / 2, (height() - box_->height()) / 2);
}
