// The six-page tutorial: buttons, dots and horizontal swipes.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/MainMenu.h"
#include "ui/UiServices.h"

namespace {

// Builds the tutorial panel once and turns its pages by swapping the text in the same few widgets.
// tutorial_page holds the current page, and set_page_content is what carries it over to the icon,
// title, body, dots and buttons. The buttons go through go_to_page, which slides the old text out
// before the new is set, or through tutorial_forward, which leaves the tutorial after the last
// page. Opening and leaving both clear swipe_active, so no half-finished swipe carries over.
QLabel* centred(const QString& text, int pixel_size, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

}  // namespace

void MainMenu::build_tutorial_panel() {
    GlassUI& glass = ui_.glass();
    QVBoxLayout* v = nullptr;
    // The panel's own title is the page's: make_panel's heading is left empty.
    tutorial_panel_ = make_panel(QString(), 440, 400, &v);
    tutorial_panel_->setObjectName("tutorial_panel");
    // takeAt only detaches the item from the layout and deletes nothing, so the label and its
    // layout item are each deleted here.
    if (QLayoutItem* heading = v->takeAt(0)) {
        delete heading->widget();
        delete heading;
    }
    v->setContentsMargins(22, 14, 22, 12);
    v->setSpacing(6);

    // Only this block slides when a page turns; the hint, dots and buttons are outside it and stay
    // still.
    tut_block_ = new QWidget(tutorial_panel_);
    auto* block = new QVBoxLayout(tut_block_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(2);
    tut_icon_ = centred(QString(), 32, tut_block_);
    tut_icon_->setObjectName("tutorial_icon");
    tut_title_ = centred(QString(), 18, tut_block_, true);
    tut_title_->setObjectName("tutorial_title");
    tut_body_ = new QLabel();
    tut_body_->setObjectName("tutorial_body");
    tut_body_->setWordWrap(true);
    tut_body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bf = tut_body_->font();
    bf.setPixelSize(13);
    tut_body_->setFont(bf);
    auto* body_area = new QScrollArea(tut_block_);
    body_area->setWidgetResizable(true);
    body_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_area->setFrameShape(QFrame::NoFrame);
    body_area->setMinimumHeight(150);
    body_area->setWidget(tut_body_);
    block->addWidget(tut_icon_);
    block->addWidget(tut_title_);
    block->addWidget(body_area, 1);
    v->addWidget(tut_block_, 1);

    QLabel* hint = centred(tr("◂ 左右滑动翻页 ▸"), 11, tutorial_panel_);
    WidgetFx::of(hint)->set_opacity(0.45);
    v->addWidget(hint);

    auto* dots = new QHBoxLayout();
    dots->setSpacing(8);
    dots->addStretch();
    // One dot per page, in page order, because set_page_content looks dots up by page number.
    for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i) {
        QLabel* dot = centred("●", 11, tutorial_panel_);
        dot->setWordWrap(false);
        dots->addWidget(dot);
        tut_dots_.push_back(dot);
    }
    dots->addStretch();
    v->addLayout(dots);

    auto* nav = new QHBoxLayout();
    nav->setSpacing(8);
    tut_prev_ = glass.row_button(tr("← 上一步"), 40, false, 14, tutorial_panel_);
    tut_next_ = glass.row_button(tr("下一步 →"), 40, true, 14, tutorial_panel_);
    nav->addWidget(tut_prev_);
    nav->addWidget(tut_next_);
    v->addLayout(nav);
    QPushButton* skip = glass.row_button(tr("跳过,返回菜单"), 38, false, 14, tutorial_panel_);
    v->addWidget(skip);

    connect(tut_prev_, &QPushButton::clicked, this, [this] { go_to_page(-1); });
    connect(tut_next_, &QPushButton::clicked, this, &MainMenu::tutorial_forward);
    connect(skip, &QPushButton::clicked, this, &MainMenu::leave_tutorial);
    // Presses on the panel (and the body, whose scroller passes them on)
    // are watched for swipes; the buttons keep theirs.
    tutorial_panel_->installEventFilter(this);
    // Has to come last, since it writes to the labels, the dots and both navigation buttons.
    set_page_content();
}

// Ignored unless the menu card is showing. The first page is filled in before the panel opens, so
// the page left from last time is not seen.
void MainMenu::open_tutorial() {
    if (showing_ != menu_card_) return;
    tutorial_page = 0;
    swipe_active = false;
    set_page_content();
    open_panel(tutorial_panel_);
    ui_.glass().pulse(tut_icon_, 1.3, 0.4);
}

void MainMenu::set_page_content() {
    const TutorialPage page = tutorial_pages()[static_cast<std::size_t>(tutorial_page)];
    tut_icon_->setText(page.icon);
    tut_title_->setText(page.title);
    tut_body_->setText(page.body);
    for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i) {
        QLabel* dot = tut_dots_[static_cast<std::size_t>(i)];
        if (i == tutorial_page) {
            WidgetFx::of(dot)->set_opacity(1.0);
            ui_.glass().pulse(dot, 1.4, 0.25);
        } else {
            WidgetFx::of(dot)->set_opacity(0.3);
        }
    }
    // There is nothing before the first page, so back is disabled there. On the last page the next
    // button reads as finish, matching tutorial_forward, which leaves at that point.
    tut_prev_->setEnabled(tutorial_page != 0);
    tut_next_->setText(tutorial_page == TUTORIAL_PAGE_COUNT - 1 ? tr("完成") : tr("下一步 →"));
}

void MainMenu::go_to_page(int direction) {
    // Clamping stops at both ends: on page 0 a step of -1 gives 0 again, which equals the current
    // page, so the method returns without animating.
    const int target = std::clamp(tutorial_page + direction, 0, TUTORIAL_PAGE_COUNT - 1);
    if (target == tutorial_page) return;
    tutorial_page = target;
    // With the block out of sight there is nothing to slide, so the text is changed directly.
    if (!tut_block_->isVisible()) {
        set_page_content();
        return;
    }
    GlassUI& glass = ui_.glass();
    const QPointer<QWidget> block(tut_block_);
    // Out against the way we go, in from the side we go to.
    glass.animate_out_slide(tut_block_, QPointF(-direction, 0), 26.0, 0.14, [this, block, direction] {
        // The block lives inside this menu, so a null pointer also covers the menu being gone;
        // returning here keeps the callback from touching it.
        if (!block) return;
        set_page_content();
        ui_.glass().animate_in_slide(block, QPointF(direction, 0), 26.0, 0.22);
        ui_.glass().pulse(tut_icon_, 1.35, 0.36);
    });
}

void MainMenu::tutorial_forward() {
    if (tutorial_page >= TUTORIAL_PAGE_COUNT - 1)
        leave_tutorial();
    else
        go_to_page(+1);
}

// Goes back only if the tutorial is still the panel showing, so a late call cannot close another
// one.
void MainMenu::leave_tutorial() {
    swipe_active = false;
    if (showing_ == tutorial_panel_) back_to_menu();
}
