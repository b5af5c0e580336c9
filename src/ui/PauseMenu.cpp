/*
 * Covers the world screen with a dimmed backdrop and two panels, of which one shows at a time, and
 * keeps the engine paused meanwhile. An event filter on the whole application catches the cancel
 * key and calls toggle(), which opens the menu or starts its exit. open_ turns false as the exit
 * starts, while hiding and unpausing wait for close_timer_, so toggle() asks that timer whether a
 * closed menu is still leaving. Choosing a language throws both panels away and builds new ones,
 * so widget pointers taken from here hold only until the next rebuild.
 */
#include "ui/PauseMenu.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "ui/AutosaveControl.h"
#include "ui/GlassUI.h"
#include "ui/LanguageChooser.h"
#include "ui/MusicControlPanel.h"
#include "ui/SceneManager.h"
#include "ui/ShortcutHelp.h"
#include "ui/Shortcuts.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"

namespace {
QLabel* title_label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(22);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet("color: rgba(255,255,255,242); background: transparent;");
    return l;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet("background: rgba(255,255,255,30); border: none;");
    return line;
}

// Without focus a clicked button does not stay the target of the keyboard, so a later Space cannot
// press it again.
void set_button_font(QPushButton* b) {
    QFont f = b->font();
    f.setPixelSize(15);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
}

const char* SCROLL_SHEET =
    "QScrollArea { background: transparent; border: none; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// The handle is 18 high on a groove of 6, so a margin of -(18 - 6) / 2 = -6 above and below
// centres it on the groove.
const char* SLIDER_SHEET =
    "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: rgba(255,255,255,38); }"
    "QSlider::sub-page:horizontal { height: 6px; border-radius: 3px; background: rgba(10,132,255,220); }"
    "QSlider::handle:horizontal { width: 18px; height: 18px; margin: -6px 0; border-radius: 9px;"
    " background: rgba(255,255,255,235); }";
}  // namespace

// Shared by the button's first text and by save_timer_, which puts it back after a save's result
// was shown.
QString PauseMenu::save_text() {
    return tr("💾 保存存档");
}

PauseMenu::PauseMenu(Services& services, UiServices& ui, SceneManager& scenes, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui), scenes_(scenes) {
    setObjectName("PauseMenu");
    Engine& engine = services_.engine();
    // The second half of _close_pause(): runs once the exit animation has had its time. It counts
    // on the real clock because the game's own time is standing still.
    close_timer_ = std::make_unique<Timer>(engine, Clock::Real, [this] {
        hide();
        services_.engine().set_paused(false);
    });
    close_timer_->set_one_shot(true);
    // save_ is looked up when the timer fires, not when it is made, so a rebuild of the panels
    // during the wait leaves it writing to the new button.
    save_timer_ = std::make_unique<Timer>(engine, Clock::Real, [this] { save_->setText(save_text()); });
    save_timer_->set_one_shot(true);

    // Both panels have to exist before the first resize event, since place() uses them without a
    // null check.
    build_pause_panel();
    build_settings_panel();

    hide();
    if (parent) setGeometry(parent->rect());
    // On the application rather than on the parent, so the key is seen before whichever widget has
    // the focus gets it. The same filter also delivers the parent's resizes.
    qApp->installEventFilter(this);
}

// Defaulted here and not in the header, where Timer is only declared: destroying the unique_ptrs
// needs the full type.
PauseMenu::~PauseMenu() = default;

// Runs again at each change of language and overwrites the button members, so the old panel has to
// be given up for deletion beforehand, as rebuild_panels() does.
void PauseMenu::build_pause_panel() {
    GlassUI& glass = ui_.glass();
    pause_panel_ = new QFrame(this);
    pause_panel_->setObjectName("pause_panel");
    pause_panel_->setFixedWidth(PANEL_WIDTH);
    GlassUI::apply_panel(pause_panel_, 0.7, 24);
    // On the layout: a frame resets its own contents margins when polished.
    pause_panel_->setContentsMargins(0, 0, 0, 0);
    auto* col = new QVBoxLayout(pause_panel_);
    col->setContentsMargins(22, 20, 22, 22);
    col->setSpacing(8);
    col->addWidget(title_label(tr("游戏已暂停"), pause_panel_));
    col->addSpacing(10);

    continue_ = glass.row_button(tr("▶ 继续游戏"), 46, true, 14, pause_panel_);
    continue_->setObjectName("continue_button");
    settings_button_ = glass.row_button(tr("⚙️ 设置"), 46, false, 14, pause_panel_);
    settings_button_->setObjectName("settings_button");
    save_ = glass.row_button(save_text(), 46, false, 14, pause_panel_);
    save_->setObjectName("save_button");
    replay_ = glass.row_button(tr("🎬 世界回放"), 46, false, 14, pause_panel_);
    replay_->setObjectName("replay_menu_button");
    title_ = glass.row_button(tr("🏠 返回主菜单"), 46, false, 14, pause_panel_);
    title_->setObjectName("title_button");
    quit_ = glass.row_button(tr("✕ 退出游戏"), 46, false, 14, pause_panel_);
    quit_->setObjectName("quit_button");
    for (QPushButton* b : {continue_, settings_button_, save_, replay_, title_, quit_}) set_button_font(b);

    col->addWidget(continue_);
    col->addSpacing(8);
    col->addWidget(settings_button_);
    col->addWidget(save_);
    col->addWidget(replay_);
    col->addWidget(title_);
    col->addWidget(quit_);

    connect(continue_, &QPushButton::clicked, this, [this] { _close_pause(); });
    connect(settings_button_, &QPushButton::clicked, this, [this] { show_settings(true); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(replay_, &QPushButton::clicked, this, [this] {
        // Gone at once, no exit to wait for: the replay pauses the game in
        // the same moment, so no frame of the world runs in between.
        open_ = false;
        // An exit already under way would otherwise end a moment later and unpause the game
        // beneath the replay.
        close_timer_->stop();
        hide();
        services_.engine().set_paused(false);
        emit replay_requested();
    });
    connect(title_, &QPushButton::clicked, this, [this] { back_to_title(); });
    connect(quit_, &QPushButton::clicked, this, [this] { scenes_.quit(); });
}

// Leaves the panel hidden; the caller decides what shows. The content sits in a scroll area whose
// height place() sets, so settings_scroll_ and settings_content_ are kept as members.
void PauseMenu::build_settings_panel() {
    GlassUI& glass = ui_.glass();
    settings_panel_ = new QFrame(this);
    settings_panel_->setObjectName("settings_panel");
    settings_panel_->setFixedWidth(PANEL_WIDTH);
    GlassUI::apply_panel(settings_panel_, 0.7, 24);
    settings_panel_->setContentsMargins(0, 0, 0, 0);
    auto* outer = new QVBoxLayout(settings_panel_);
    outer->setContentsMargins(18, 18, 10, 18);

    auto* scroll = settings_scroll_ = new QScrollArea(settings_panel_);
    scroll->setObjectName("settings_scroll");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content takes the viewport's width, so with the horizontal bar off its rows are laid out
    // to fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(SCROLL_SHEET);
    outer->addWidget(scroll);

    auto* content = settings_content_ = new QWidget;
    // Light text for every label inside, the music block's included.
    content->setStyleSheet("QLabel { color: rgba(255,255,255,225); }");
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 8, 0);
    col->setSpacing(10);
    col->addWidget(title_label(tr("设置"), content));
    col->addWidget(separator(content));

    auto* language = new LanguageChooser(glass, services_.user_data(), content);
    language->show_world_note();
    connect(language, &LanguageChooser::chosen, this, [this] { rebuild_panels(); });
    col->addWidget(language);
    col->addWidget(separator(content));

    auto* bright = new QLabel(tr("☀️ 画面亮度"), content);
    QFont bf = bright->font();
    bf.setPixelSize(14);
    bright->setFont(bf);
    bright->setStyleSheet("color: rgba(255,255,255,225); background: transparent;");
    col->addWidget(bright);

    brightness_ = new QSlider(Qt::Horizontal, content);
    brightness_->setObjectName("brightness_slider");
    brightness_->setRange(BRIGHTNESS_MIN_STEP, BRIGHTNESS_MAX_STEP);
    brightness_->setSingleStep(1);
    brightness_->setPageStep(2);
    brightness_->setMinimumHeight(26);
    brightness_->setStyleSheet(SLIDER_SHEET);
    WheelGuard::guard(brightness_);
    // The setting is a fraction, the slider counts twentieths: 1.0 becomes step 20, and step 25 is
    // written back as 1.25. A stored 2.0 gives 40 and is held at 32, which is 1.6.
    const long step = std::lround(services_.settings().brightness() * BRIGHTNESS_STEPS_PER_UNIT);
    // Set before valueChanged is connected, so building the panel never writes the rounded or
    // clamped value back into the settings.
    brightness_->setValue(static_cast<int>(std::clamp<long>(step, BRIGHTNESS_MIN_STEP, BRIGHTNESS_MAX_STEP)));
    connect(brightness_, &QSlider::valueChanged, this,
            [this](int v) { services_.settings().set_brightness(static_cast<double>(v) / BRIGHTNESS_STEPS_PER_UNIT); });
    col->addWidget(brightness_);
    col->addWidget(separator(content));

    music_ = new MusicControlPanel(ui_, content);
    col->addWidget(music_);
    col->addWidget(separator(content));
    col->addWidget(new AutosaveControl(services_.save_manager(), content));
    col->addWidget(separator(content));

    auto* keys = new QLabel(tr("⌨ 快捷键(F1 随时查看)"), content);
    keys->setFont(bf);
    keys->setStyleSheet("color: rgba(255,255,255,225); background: transparent;");
    col->addWidget(keys);
    col->addWidget(ShortcutHelp::build_list(content, 1));
    col->addWidget(separator(content));

    back_ = glass.row_button(tr("← 返回"), 46, false, 14, content);
    back_->setObjectName("back_button");
    set_button_font(back_);
    connect(back_, &QPushButton::clicked, this, [this] { show_settings(false); });
    col->addWidget(back_);
    col->addStretch(1);

    // The scroll area takes ownership here; until now the content had no parent.
    scroll->setWidget(content);
    settings_panel_->hide();
}

void PauseMenu::_open_pause() {
    // Opening again while the exit runs takes the menu back.
    close_timer_->stop();
    // From here toggle() closes instead of opening, even while the entrance still plays.
    open_ = true;
    setGeometry(parentWidget() ? parentWidget()->rect() : geometry());
    raise();
    show();
    // The menu starts on the pause panel even when it was closed from the settings.
    settings_panel_->hide();
    pause_panel_->show();
    // Placed before the entrance starts, so the panel animates at its final spot.
    place();
    services_.engine().set_paused(true);
    ui_.sound().play_open();
    ui_.glass().animate_in(pause_panel_, 0.24);
}

// A second call during the exit does nothing, so the sound and the timer are not started twice.
void PauseMenu::_close_pause() {
    if (!open_) return;
    open_ = false;
    ui_.sound().play_close();
    QWidget* panel = settings_panel_->isVisible() ? settings_panel_ : pause_panel_;
    ui_.glass().animate_out(panel, CLOSE_TIME);
    // The game stays paused until the exit is over.
    close_timer_->start(CLOSE_TIME);
}

// Example: Escape 0.1 s into the exit finds open_ false and the engine still paused, but
// close_timer_ running, so the pause is the menu's own and the menu opens again. With the timer
// idle the same pause belongs to something else and the key is dropped.
void PauseMenu::toggle() {
    if (open_) {
        _close_pause();
        return;
    }
    // Something else has stopped the game (the ending): the key is taken but
    // opens nothing, so closing the menu can never start the game under it.
    if (services_.engine().paused() && !close_timer_->is_running()) return;
    _open_pause();
}

void PauseMenu::show_settings(bool settings) {
    QWidget* from = settings ? pause_panel_ : settings_panel_;
    QWidget* to = settings ? settings_panel_ : pause_panel_;
    from->hide();
    to->show();
    // Both panels are measured again now that the other one shows, before it animates in.
    place();
    ui_.glass().animate_in(to, 0.2);
}

void PauseMenu::rebuild_panels() {
    // Later: the chooser asking is inside the settings panel.
    for (QWidget* old : {pause_panel_, settings_panel_}) {
        // Hidden at once, since deleteLater() only acts when control is back in the event loop and
        // the old panels would otherwise stand beside the new ones.
        old->hide();
        old->deleteLater();
    }
    build_pause_panel();
    build_settings_panel();
    // The language was chosen in the settings, so the player is returned there and not to the
    // pause panel.
    pause_panel_->hide();
    settings_panel_->show();
    place();
}

// The result replaces the button's own text for SAVE_RESULT_TIME. The save runs to its end before
// the text changes.
void PauseMenu::save() {
    const bool ok = services_.save_manager().save_game();
    save_->setText(ok ? tr("已保存!") : tr("保存失败"));
    save_timer_->start(SAVE_RESULT_TIME);
}

void PauseMenu::back_to_title() {
    // Lifted here because the menu does not go through its timed exit on this way out, and that
    // exit is where the pause would normally end.
    services_.engine().set_paused(false);
    scenes_.change_to(SceneId::Title);
}

void PauseMenu::place() {
    // The settings show whole when the window has room, and scroll within
    // no less than 380 when it has not.
    const int room = std::max(SETTINGS_MIN_HEIGHT, height() - 160);
    // The max above keeps the bounds in order. At a height of 1000 the room is 840, so content 700
    // high shows whole; at 500 the room would be 340, is raised to 380, and the same content
    // scrolls.
    settings_scroll_->setFixedHeight(std::clamp(settings_content_->sizeHint().height(), SETTINGS_MIN_HEIGHT, room));
    for (QWidget* panel : {pause_panel_, settings_panel_}) {
        // Resized first, because the centring below reads the panel's new size.
        panel->adjustSize();
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    }
}

bool PauseMenu::is_cancel_key(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    // The combination includes the modifiers, so Shift+Escape does not count as Escape unless the
    // command lists it.
    const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
    if (!Shortcuts::of(Command::PauseMenu).keys.contains(key)) return false;
    // An application filter also sees events sent to objects that are no widgets, such as the
    // native window a key passes through first. The cast turns those away, so one press is not
    // counted twice.
    auto* target = qobject_cast<QWidget*>(watched);
    // Only keys meant for the window this menu lives in, while its screen shows.
    return target && target->window() == window() && parentWidget() && parentWidget()->isVisible();
}

// True swallows the event, false lets it travel on. The parent's resize is only watched, so it
// must return false or the parent would miss it.
bool PauseMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    if (!is_cancel_key(watched, event)) return false;
    event->accept();
    // Claimed as a key of ours so no shortcut takes it; it then arrives as a
    // press, which opens or closes the menu once (a held key does not repeat).
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) toggle();
    return true;
}

void PauseMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted beneath the panels, which are child widgets; at 0.55 opacity the world stays visible
    // behind them.
    p.fillRect(rect(), QColor::fromRgbF(0.01f, 0.01f, 0.02f, 0.55f));
}

// The backdrop takes every click and does nothing with it.
void PauseMenu::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void PauseMenu::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void PauseMenu::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void PauseMenu::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void PauseMenu::wheelEvent(QWheelEvent* event) {
    // QWidget's own handler ignores the wheel, which would pass it on to the parent beneath.
    event->accept();
}

void PauseMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Reached through the filter when the parent changes size: setGeometry() there leads here, and
    // the panels are centred anew.
    place();
}
