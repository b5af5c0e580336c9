#include "screens/MainMenu.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>

#include "engine/Tween.h"
#include "screens/BenchStage.h"
#include "ui/MapOptionsPanel.h"
#include "ui/SceneManager.h"
#include "ui/Tooltips.h"
#include "ui/UiServices.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/NewWorld.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"

#ifndef OSTREVANE_INSPIRATION_URL
#define OSTREVANE_INSPIRATION_URL ""
#endif
#ifndef OSTREVANE_AUTHOR_URL
#define OSTREVANE_AUTHOR_URL ""
#endif

QUrl MainMenu::inspiration_url() {
    return QUrl(QStringLiteral(OSTREVANE_INSPIRATION_URL));
}
QUrl MainMenu::author_url() {
    return QUrl(QStringLiteral(OSTREVANE_AUTHOR_URL));
}
bool MainMenu::has_link(const QUrl& url) {
    return url.isValid() && !url.isEmpty();
}

QString MainMenu::author_name() {
    return tr("北栖");
}

QString MainMenu::inspiration_name() {
    return tr("矿脉旅人");
}

QString MainMenu::production_credit() {
    return tr("AI 编程助手");
}
QString MainMenu::rights_holder() {
    return tr("Ostrevane 开发组");
}

std::array<TutorialPage, MainMenu::TUTORIAL_PAGE_COUNT> MainMenu::tutorial_pages() {
    return {{
        {"🌍", tr("欢迎来到Ostrevane"),
         tr("这是一个由矿石国家组成的沙盒世界。钻石、煤炭、铁、金……每一种矿石都能建立自己的国家,"
            "它们会自己扩张领土、宣战、结盟、求和,整个世界自行运转。你可以站在世界之外随意改造地图、"
            "投放国家,也可以亲自接管其中一个国家,带领它争夺天下。")},
        {"🖌", tr("放置国家"),
         tr("在右侧面板选择一种矿石阵营,再点击地图上的空地就能放下它。每种矿石只对应一个国家,"
            "无论放置多少次,新放下的格子都归入同一个国家。面板里可以调整笔刷大小,一次放下一大片;"
            "切换到擦除模式,则可以把格子抹掉。")},
        {"⚔", tr("外交与战争"),
         tr("国家之间的外交完全自动进行:它们相遇后会自己决定结盟、中立还是开战。双击任意一个国家的领土,"
            "可以打开它的详情面板,查看人口与领土等数据、它和其他国家的关系,也可以把这个国家从地图上移除。")},
        {"✨", tr("阵营专属技能"),
         tr("每个阵营都有自己的专属技能:红石会制造TNT炸开敌人的防线,绿宝石能用财富做交易、派出志愿军,"
            "铜会慢慢氧化,幽匿甚至能唤来监守者……打开详情面板,就能看到每个阵营技能的具体效果。")},
        {"🎮", tr("游玩模式"),
         tr("在右侧面板进入游玩模式并点选一个国家,就能亲自指挥它。点击敌方的格子发起进攻,双击其他国家"
            "可以宣战、结盟或求和,面板上的技能按钮可以手动释放阵营技能。玩累了,随时退出游玩模式,"
            "回到创造者模式。")},
        {"⏱", tr("其它小工具"),
         tr("屏幕底部的速度条可以调整时间流速,最高可达16倍速;左上角的徽章显示当前是第几次轮回;"
            "右侧面板可以重置世界,开启新的轮回;屏幕左边缘的小箭头里藏着外交编辑器,"
            "可以直接改写任意两个国家之间的关系。")},
    }};
}

MainMenu::MainMenu(Services& services, UiServices& ui, SceneManager& scenes, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui), scenes_(scenes) {
    setObjectName("MainMenu");
    setMouseTracking(false);
    setStyleSheet(
        "QLabel { color: rgba(240,243,250,240); background: transparent; }"
        "QPushButton { font-size: 15px; }"
        "#start_button { font-size: 17px; font-weight: bold; }"
        "QScrollArea { background: transparent; border: none; }"
        "QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
    // A build without the links set leaves the badges quiet.
    link_opener = [](const QUrl& url) {
        if (has_link(url)) QDesktopServices::openUrl(url);
    };

    build_background();
    build_hero();
    build_menu_card();
    build_size_card();
    build_credits_panel();
    build_settings_panel();
    build_save_panel();
    build_tutorial_panel();
    build_egg_button();
    build_footer();
    build_badges();
    for (QWidget* panel :
         {static_cast<QWidget*>(size_card_), static_cast<QWidget*>(save_panel_), static_cast<QWidget*>(settings_panel_),
          static_cast<QWidget*>(credits_panel_), static_cast<QWidget*>(tutorial_panel_)})
        panel->hide();
    showing_ = menu_card_;
    ui_.glass().stagger_in({badges_[0], badges_[1]}, 0.12, 0.4, 0.7);
    build_notice();
    place_children();
    stage_title_for_bench(*this);
    Tooltips::apply(this);
}

MainMenu::~MainMenu() {
    for (auto& t : tweens_) t->stop();
    if (hero_dim_) hero_dim_->stop();
}

// --- actions ----------------------------------------------------------------

void MainMenu::fade_to(SceneId scene) {
    ui_.transition().change_scene_with_fade(scene);
}

void MainMenu::start_new_world(int width, int height) {
    // A choice that cannot make this world says why and starts nothing.
    NewWorld& world = services_.new_world();
    const QString problem = world.check_choice(width, height, services_.factions().get_faction_count());
    if (!problem.isEmpty()) {
        if (map_options_) map_options_->show_problem(QStringLiteral("⚠ ") + problem);
        return;
    }
    // The first cycle of a clean world, then its land; the grid also puts the
    // view back in the overworld and rebuilds the other two dimensions. The
    // quick start's nations wait for the world screen's cells.
    services_.settings().set_cycle_number(1);
    services_.game().reset_game_state();
    world.begin_choice(services_.grid(), width, height);
    fade_to(SceneId::World);
}

void MainMenu::load_slot(int slot) {
    // Only checked here: read once the world screen stands, the reading
    // never waits through the change of screen beside this one's pictures.
    if (!services_.save_manager().begin_load(slot, SaveManager::ReadWhole::AtTheLoad)) return;
    fade_to(SceneId::World);
}

void MainMenu::delete_slot(int slot) {
    services_.save_manager().delete_save(slot);
    rebuild_slot_list();
}

void MainMenu::restore_slot(int slot) {
    services_.save_manager().restore_backup(slot);
    rebuild_slot_list();
}

void MainMenu::open_panel(QWidget* panel) {
    if (!panel || showing_ != menu_card_) return;
    ui_.sound().play_open();
    GlassUI& glass = ui_.glass();
    QWidget* card = menu_card_;
    showing_ = panel;
    // A quick way back may bring the card in before its exit has ended; the
    // exit then leaves it alone.
    glass.animate_out(card, 0.14, [this, card] {
        if (showing_ != card) card->hide();
    });
    panel->show();
    panel->raise();
    glass.animate_in(panel, 0.3);
    dim_hero(true);
}

void MainMenu::back_to_menu() {
    QWidget* panel = showing_;
    if (!panel || panel == menu_card_) return;
    ui_.sound().play_close();
    GlassUI& glass = ui_.glass();
    showing_ = menu_card_;
    glass.animate_out(panel, 0.14, [this, panel] {
        if (showing_ != panel) panel->hide();
    });
    menu_card_->show();
    glass.animate_in(menu_card_, 0.3);
    dim_hero(false);
}

void MainMenu::dim_hero(bool dim) {
    // A centred panel sits over the wide logo; the hero steps back behind it.
    auto t = std::make_shared<Tween>(services_.engine(), Clock::Real);
    const QPointer<QWidget> hero(hero_);
    t->property([hero] { return hero ? WidgetFx::of(hero)->opacity() : 1.0; },
                [hero](double v) {
                    if (hero) WidgetFx::of(hero)->set_opacity(v);
                },
                dim ? 0.22 : 1.0, 0.2, QEasingCurve::OutSine);
    t->play();
    if (hero_dim_) hero_dim_->stop();
    hero_dim_ = t;
}

void MainMenu::open_save_panel() {
    if (showing_ != menu_card_) return;
    rebuild_slot_list();
    open_panel(save_panel_);
    std::vector<QPointer<QWidget>> rows;
    for (QWidget* row : slot_list_->findChildren<QWidget*>(QStringLiteral("slot_row"), Qt::FindDirectChildrenOnly))
        rows.emplace_back(row);
    ui_.glass().stagger_in(rows, 0.05, 0.24);
}

// --- layout -------------------------------------------------------------------

void MainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!background_.isNull())
        background_scaled_ = background_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    place_children();
}

void MainMenu::place_children() {
    const int w = width();
    const int h = height();
    if (sparkles_) sparkles_->setGeometry(rect());
    if (menu_card_) {
        menu_card_->adjustSize();
        menu_card_->move(w - menu_card_->width() - std::max(32, w / 14), (h - menu_card_->height()) / 2);
    }
    if (hero_) {
        const int hero_x = std::max(24, w / 18);
        fit_logo(menu_card_ ? menu_card_->x() - hero_x - 24 : w - 2 * hero_x);
        hero_->adjustSize();
        hero_->move(hero_x, (h - hero_->height()) / 2 - 20);
    }
    for (QWidget* panel :
         {static_cast<QWidget*>(size_card_), static_cast<QWidget*>(save_panel_), static_cast<QWidget*>(settings_panel_),
          static_cast<QWidget*>(credits_panel_), static_cast<QWidget*>(tutorial_panel_)}) {
        if (panel) panel->move((w - panel->width()) / 2, (h - panel->height()) / 2);
    }
    if (egg_) egg_->move(14, 14);
    if (footer_) {
        footer_->adjustSize();
        footer_->move((w - footer_->width()) / 2, h - footer_->height() - 14);
    }
    if (badges_[0]) {
        badges_[0]->adjustSize();
        badges_[0]->move(22, h - badges_[0]->height() - 18);
    }
    if (badges_[1]) {
        badges_[1]->adjustSize();
        badges_[1]->move(w - badges_[1]->width() - 22, h - badges_[1]->height() - 18);
    }
    if (notice_) {
        notice_->setGeometry(rect());
        if (notice_panel_) {
            notice_panel_->adjustSize();
            notice_panel_->move((w - notice_panel_->width()) / 2, (h - notice_panel_->height()) / 2);
        }
    }
}

void MainMenu::fit_logo(int room) {
    if (!logo_ || logo_art_.isNull()) return;
    // In a narrow window the wide logo would run under the menu; it shrinks to
    // the room beside it (smoothly, since the factor is seldom a whole one).
    const int width = std::clamp(room, 160, logo_art_.width());
    if (logo_->pixmap().width() == width) return;
    logo_->setPixmap(width == logo_art_.width() ? logo_art_ : logo_art_.scaledToWidth(width, Qt::SmoothTransformation));
}

void MainMenu::paintEvent(QPaintEvent*) {
    // The picture and its shades change only with the size; composed once,
    // a frame copies the part the sparkles and the panels uncover.
    const qreal dpr = devicePixelRatioF();
    if (backdrop_.isNull() || backdrop_.size() != (QSizeF(size()) * dpr).toSize() ||
        backdrop_.devicePixelRatio() != dpr) {
        backdrop_ = QPixmap((QSizeF(size()) * dpr).toSize());
        backdrop_.setDevicePixelRatio(dpr);
        QPainter b(&backdrop_);
        if (!background_scaled_.isNull())
            b.drawPixmap(0, 0, background_scaled_);
        else
            b.fillRect(rect(), QColor(16, 19, 26));
        b.fillRect(rect(), QColor::fromRgbF(0.03f, 0.03f, 0.05f, 0.30f));
        // Darker towards the menu, so the glass reads over a busy picture.
        QLinearGradient shade(0, 0, width(), 0);
        shade.setColorAt(0.0, QColor::fromRgbF(0.03f, 0.03f, 0.05f, 0.05f));
        shade.setColorAt(1.0, QColor::fromRgbF(0.03f, 0.03f, 0.05f, 0.88f));
        b.fillRect(rect(), shade);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, backdrop_);
}

void MainMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The sparkles move under the panels all the time; the panels are drawn
    // from pictures until they change themselves. The badges' rings breathe
    // without end, which would make a kept picture of a badge stale on every
    // frame; the ring keeps a picture of its own instead.
    WidgetFx::keep_pictures(this, {sparkles_, badges_[0], badges_[1]});
}

// --- input --------------------------------------------------------------------

// The title screen is the whole window: what no control takes ends here.
void MainMenu::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void MainMenu::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void MainMenu::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void MainMenu::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void MainMenu::wheelEvent(QWheelEvent* event) {
    event->accept();
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == egg_) {
        if (event->type() == QEvent::Enter) WidgetFx::of(egg_)->set_opacity(1.0);
        if (event->type() == QEvent::Leave) WidgetFx::of(egg_)->set_opacity(0.45);
    }
    if (watched == tutorial_panel_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                swipe_active = true;
                swipe_start = e->globalPosition();
            }
        } else if (event->type() == QEvent::MouseButtonRelease && swipe_active) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                swipe_active = false;
                const double travel = e->globalPosition().x() - swipe_start.x();
                if (travel <= -TUTORIAL_SWIPE_THRESHOLD)
                    tutorial_forward();
                else if (travel >= TUTORIAL_SWIPE_THRESHOLD && tutorial_page > 0)
                    go_to_page(-1);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
