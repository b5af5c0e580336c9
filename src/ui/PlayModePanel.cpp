/*
 * Shows one of two faces in the palette: the button that asks to take over a nation, or the
 * controls of the nation being commanded. set_play_mode_ui() switches between them and picks the
 * one faction card to show; after that, repeating timers poll the game for cooldowns, piglins and
 * allies and write them into the buttons. Some presses act on the player's mode directly, others
 * only emit a signal for a listener to carry out. Sections come and go through
 * _set_section_visible(), which keeps one Fade record per widget so that a show and a hide
 * crossing each other settle on the last one asked for. Texts are registered with LiveText, or set
 * again at the next refresh, to follow the language.
 */
#include "ui/PlayModePanel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/GlassUI.h"
#include "ui/LiveText.h"
#include "ui/UiServices.h"
#include "ui/WheelGuard.h"
#include "ui/WidgetFx.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/Services.h"
#include "world/Weather.h"

namespace {
// Functions rather than constants, so each call translates into the language of the moment. The
// class's tr() gives them the same translation context as the member functions.
QString lock_off() {
    return PlayModePanel::tr("🗡 攻击:未锁定");
}
QString lock_on() {
    return PlayModePanel::tr("🗡 攻击:已锁定(点交战地块直接出手)");
}
QString play_text() {
    return PlayModePanel::tr("🎮 进入游玩模式");
}

// Whole seconds, rounded up: 19.2 s left reads 20.
int whole_seconds(double remaining) {
    return static_cast<int>(std::ceil(remaining));
}

}  // namespace

PlayModePanel::PlayModePanel(Services& services, UiServices& ui, QWidget* palette, QWidget* parent)
    : QWidget(parent), services_(services), ui_(ui), palette_(palette) {
    setObjectName("play_mode_panel");
    // Comes before the timers, whose callbacks use the widgets without checking them.
    build();

    // Most skill cooldowns run on the wall clock, on through a pause and a
    // stopped speed bar, so their texts count on real time. The choosers
    // follow the world they list: the speed bar's time, also while paused.
    Engine& engine = services_.engine();
    auto repeat = [&engine](Clock clock, double period, std::function<void()> fn) {
        auto t = std::make_unique<Timer>(engine, clock, std::move(fn));
        t->start(period);
        return t;
    };
    skill_timer_ = repeat(Clock::Real, SKILL_REFRESH, [this] { refresh_skills(); });
    piglin_timer_ = repeat(Clock::Real, PIGLIN_REFRESH, [this] { refresh_piglin_command(); });
    lapis_timer_ = repeat(Clock::GameUnpaused, CHOOSER_REFRESH, [this] { refill_lapis_allies(); });
    emerald_timer_ = repeat(Clock::GameUnpaused, CHOOSER_REFRESH, [this] { refill_emerald_allies(); });
}

// The end of a fade-out calls back into fades_, so no animation may be left running once the panel
// goes. Pending delays need no such step: each timer is owned by its Fade and dies with it.
PlayModePanel::~PlayModePanel() {
    for (auto& f : fades_)
        if (f->anim) f->anim->stop();
}

// --- building ---------------------------------------------------------------

QFrame* PlayModePanel::add_card(QVBoxLayout* into, const QString& name, const char* header) {
    QFrame* card = GlassUI::sub_card(14, 0.08, playing_);
    card->setObjectName(name);
    // The cast is unchecked: it relies on sub_card() giving its frame a QVBoxLayout. build_lapis()
    // makes the same assumption.
    auto* col = static_cast<QVBoxLayout*>(card->layout());
    col->setContentsMargins(10, 8, 10, 8);
    col->setSpacing(6);
    if (header) {
        // Created empty, because `header` is the untranslated source text marked with QT_TR_NOOP;
        // LiveText gets it together with its context name.
        QLabel* title = GlassUI::section_header(QString(), 13, card);
        LiveText::set(title, "PlayModePanel", header);
        col->addWidget(title);
    }
    into->addWidget(card);
    return card;
}

QPushButton* PlayModePanel::add_button(QWidget* card, const QString& name, const char* text, QBoxLayout* row,
                                       bool accent) {
    auto* b = new QPushButton(card);
    // A null text is for a button whose wording depends on its state; the caller then sets and
    // follows the text itself.
    if (text) LiveText::set(b, "PlayModePanel", text);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(36);
    // A long cooldown or lock text must not widen the palette past its
    // scroll area, which never scrolls sideways.
    b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
    ui_.glass().style_button(b, 12, accent);
    // With a row given, the button shares that line with others; without one it takes a line of
    // the card. The row has to be in the card's layout already or be added by the caller.
    if (row)
        row->addWidget(b);
    else
        card->layout()->addWidget(b);
    return b;
}

QLabel* PlayModePanel::add_hint(QWidget* card, const char* text) {
    QLabel* l = GlassUI::hint_label(QString(), card);
    LiveText::set(l, "PlayModePanel", text);
    card->layout()->addWidget(l);
    return l;
}

QComboBox* PlayModePanel::add_chooser(QWidget* card, const QString& name) {
    auto* c = new QComboBox(card);
    c->setObjectName(name);
    WheelGuard::guard(c);
    GlassUI::style_chooser(c);
    // Long nation names must not widen the palette either.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the width asked for comes from these eight characters and not from
    // the longest entry.
    c->setMinimumContentsLength(8);
    card->layout()->addWidget(c);
    return c;
}

void PlayModePanel::build() {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);

    // The way in.
    play_button_ = new QPushButton(play_text(), this);
    play_button_->setObjectName("play_button");
    play_button_->setFocusPolicy(Qt::NoFocus);
    play_button_->setMinimumHeight(42);
    ui_.glass().style_button(play_button_, 12, true);
    lay->addWidget(play_button_);
    // Passing the stored state back in rewrites the text in the new language without ending a pick
    // in progress.
    LiveText::follow(play_button_, [this] { set_picking_hint(picking_); });
    // Only asks. The button's text and enabled state change when set_picking_hint() is called from
    // outside.
    connect(play_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit play_mode_pick_requested();
    });
    play_hint_ = GlassUI::hint_label(QString(), this);
    LiveText::set(play_hint_, "PlayModePanel", QT_TR_NOOP("点地图上的一个国家即可接管"));
    play_hint_->setObjectName("play_hint");
    lay->addWidget(play_hint_);

    // Everything of a commanded nation.
    playing_ = new QWidget(this);
    // add_card() makes every card a child of this widget, so it has to exist before the first card
    // is added.
    playing_->setObjectName("playing_section");
    auto* col = new QVBoxLayout(playing_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    lay->addWidget(playing_);

    QFrame* status = add_card(col, "status_card");
    playing_label_ = new QLabel(QStringLiteral("🎮 -"), status);
    // Until a nation has been taken over the name is empty, and the dash stays.
    LiveText::follow(playing_label_, [this] {
        if (!nation_name_.isEmpty()) playing_label_->setText(tr("🎮 正在操控: %1").arg(nation_name_));
    });
    playing_label_->setObjectName("playing_label");
    playing_label_->setWordWrap(true);
    playing_label_->setStyleSheet("color: white; font-weight: bold; font-size: 14px;");
    status->layout()->addWidget(playing_label_);
    add_hint(status, QT_TR_NOOP("点交战地块先选中目标 · 双击查看详情"));
    attack_lock_ = add_button(status, "attack_lock", nullptr);
    attack_lock_->setText(lock_off());
    // The lock's text goes first and refresh_skills() after it, since a running normal-attack
    // cooldown takes the text's place.
    LiveText::follow(attack_lock_, [this] {
        attack_lock_->setText(attack_lock_->isChecked() ? lock_on() : lock_off());
        refresh_skills();
    });
    attack_lock_->setCheckable(true);
    // Its locked text is the longest of the panel's and must fit the width.
    attack_lock_->setStyleSheet(attack_lock_->styleSheet() +
                                QStringLiteral("QPushButton, QPushButton:hover, QPushButton:checked, "
                                               "QPushButton:pressed, QPushButton:focus { font-size: 11px; }"));
    // clicked comes from a press by the user and not from setChecked(), so the reset in
    // set_play_mode_ui() makes no click sound.
    connect(attack_lock_, &QPushButton::clicked, this, [this](bool locked) {
        ui_.sound().play_click();
        apply_attack_lock(locked);
    });
    add_hint(status, QT_TR_NOOP("锁定后,点一块跟你领土接壤的交战敌方地块就会立刻出手进攻(不接壤的够不着);"
                                "未锁定时点击只选中目标,留给技能攻击用,不会发起进攻。"
                                "有主动技能的阵营普通攻击每5秒只能用一次(钻石和下界合金没有技能,不受这个限制)。"));

    QFrame* skill = add_card(col, "skill_card");
    skill_button_ = add_button(skill, "skill_attack_button", QT_TR_NOOP("⚡ 技能攻击"));
    connect(skill_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit skill_attack_requested();
    });
    add_hint(skill, QT_TR_NOOP("对上次点击的交战地块触发技能(冷却20秒)"));

    QFrame* piglins = add_card(col, "piglin_place_card", QT_TR_NOOP("🐷  摆放猪灵"));
    piglin_toggle_ = add_button(piglins, "piglin_place_toggle", QT_TR_NOOP("🐷 摆放猪灵"));
    piglin_toggle_->setCheckable(true);
    // On must read as on at a glance: the kit's pressed look is only a
    // shade darker than its rest, so the placing state gets a colour and a
    // ring of its own.
    piglin_toggle_->setStyleSheet(piglin_toggle_->styleSheet() +
                                  QStringLiteral("QAbstractButton:checked, QAbstractButton:checked:hover {"
                                                 " background-color: rgb(46,170,82); color: white;"
                                                 " border: 2px solid rgba(255,255,255,235); }"));
    // `on` is the state after the press, so one button both enters and leaves the placing mode.
    connect(piglin_toggle_, &QPushButton::clicked, this, [this](bool on) {
        ui_.sound().play_click();
        if (on)
            emit piglin_mode_selected();
        else
            emit piglin_mode_deselected();
    });
    add_hint(piglins, QT_TR_NOOP("打开后点一块自己的地块,就在上面放一只独立猪灵(敌人或别国的地盘上放不了);"
                                 "猪灵每隔一阵会自己攻击相邻的交战格子,拿下后走进去;"
                                 "也可以用「猪灵指挥」下令出击。再按一次按钮就退出摆放。"));

    QFrame* command = add_card(col, "piglin_command_card", QT_TR_NOOP("🐷  猪灵指挥"));
    // Kept apart from the placing card: this one shows only while the nation has a piglin to
    // command, which refresh_piglin_command() checks.
    piglin_card_ = command;
    piglin_button_ = add_button(command, "piglin_command_button", QT_TR_NOOP("🐷 命令猪灵出击"));
    connect(piglin_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit piglin_command_requested();
    });
    add_hint(command,
             QT_TR_NOOP("对上次点击的交战地块下令:必须跟自己地盘上的猪灵正交相邻才能打,打则必定拿下(冷却8秒)"));

    // All five faction cards are built once and stay hidden; set_play_mode_ui() brings up at most
    // one of them.
    build_lapis(col);
    build_coal(col);
    build_emerald(col);
    build_purpur(col);
    build_sculk(col);

    exit_button_ = new QPushButton(playing_);
    LiveText::set(exit_button_, "PlayModePanel", QT_TR_NOOP("🏛 返回造物主模式"));
    exit_button_->setObjectName("exit_button");
    exit_button_->setFocusPolicy(Qt::NoFocus);
    exit_button_->setMinimumHeight(40);
    ui_.glass().style_button(exit_button_);
    col->addWidget(exit_button_);
    connect(exit_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit play_mode_exit_requested();
    });

    // Hidden explicitly, because Qt would otherwise show these children along with the panel.
    // Setting `wanted` to false keeps the Fade records in step with that, so a hide asked for now
    // returns early.
    for (QWidget* part : {playing_, piglin_card_, lapis_, coal_, emerald_, purpur_, sculk_}) {
        part->hide();
        fade_of(part).wanted = false;
    }
}

void PlayModePanel::build_lapis(QVBoxLayout* into) {
    GameManager& game = services_.game();
    Log& log = services_.log();
    QFrame* card = add_card(into, "lapis_section", QT_TR_NOOP("💧  青金石技能"));
    lapis_ = card;
    water_button_ = add_button(card, "water_button", QT_TR_NOOP("释放水(选3格)"));
    // One button for two actions: during the picking of squares a press cancels it, otherwise it
    // tries to start. The refresh at the end shows the new state at once instead of at the next
    // beat.
    connect(water_button_, &QPushButton::clicked, this, [this, &game, &log] {
        ui_.sound().play_click();
        if (game.player().water_picking())
            game.player().cancel_water_picking();
        else if (!game.player().start_water_picking())
            log.info(tr("[游玩模式] 释放水还在冷却中"));
        refresh_skills();
    });
    rain_button_ = add_button(card, "rain_button", QT_TR_NOOP("☔ 控制天气(召唤降雨)"));
    // A refusal has one message for several causes, because trigger_rain() reports only success or
    // failure.
    connect(rain_button_, &QPushButton::clicked, this, [this, &game, &log] {
        ui_.sound().play_click();
        if (!game.player().trigger_rain())
            log.info(tr("[游玩模式] 控制天气还在冷却中,或者天上正下着雨/Weather自身还没转好"));
        refresh_skills();
    });
    lapis_allies_ = add_chooser(card, "lapis_ally_chooser");

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
    // Shared by both enchant buttons, which differ only in the type they pass. Each connection
    // holds its own copy of the lambda, but game and log are captured by reference and must
    // outlive the buttons.
    auto enchant = [this, &game, &log](Enchant etype) {
        ui_.sound().play_click();
        // An empty list is told apart first: with -1 the game is not asked at all, and the log
        // names the missing ally instead of a cooldown.
        const int ally = chosen(lapis_allies_);
        if (ally < 0)
            log.info(tr("[游玩模式] 目前没有可以附魔的盟友"));
        else if (!game.player().enchant_ally(ally, etype))
            log.info(tr("[游玩模式] 附魔还在冷却中"));
        refresh_skills();
    };
    sharp_button_ = add_button(card, "sharp_button", QT_TR_NOOP("📖 锋利"), row);
    protect_button_ = add_button(card, "protect_button", QT_TR_NOOP("📖 保护"), row);
    connect(sharp_button_, &QPushButton::clicked, this, [enchant] { enchant(Enchant::Sharp); });
    connect(protect_button_, &QPushButton::clicked, this, [enchant] { enchant(Enchant::Protect); });
    add_hint(card, QT_TR_NOOP("选中盟友后二选一附魔,冷却40秒"));

    card->layout()->addWidget(GlassUI::separator(card));
    sneak_button_ = add_button(card, "swift_sneak_button", QT_TR_NOOP("🛡 迅捷潜行"));
    connect(sneak_button_, &QPushButton::clicked, this, [this, &game, &log] {
        ui_.sound().play_click();
        // Uses the same chooser as the enchantments, so the ally picked there is the target of all
        // three buttons.
        const int ally = chosen(lapis_allies_);
        if (ally < 0)
            log.info(tr("[游玩模式] 目前没有可以附魔迅捷潜行的盟友"));
        else if (!game.player().swift_sneak(ally))
            log.info(tr("[游玩模式] 迅捷潜行储备已经用光,等它回一点再试"));
        refresh_skills();
    });
    add_hint(card, QT_TR_NOOP("幽匿块的克星:给上面选中的盟友附上2分钟迅捷潜行,这期间幽匿块不能对它用两个特殊技能,"
                              "只能普通攻击;最多存6次,每用掉一次过1分钟回来一次,不受技能冷却影响。"));
}

void PlayModePanel::build_coal(QVBoxLayout* into) {
    GameManager& game = services_.game();
    QFrame* card = add_card(into, "coal_section", QT_TR_NOOP("🔥  煤炭技能"));
    coal_ = card;
    lava_button_ = add_button(card, "lava_button", QT_TR_NOOP("释放岩浆(选1格,冷却30秒)"));
    // Same pattern as the water button: a press while picking takes the pick back.
    connect(lava_button_, &QPushButton::clicked, this, [this, &game] {
        ui_.sound().play_click();
        if (game.player().lava_picking())
            game.player().cancel_lava_picking();
        else if (!game.player().start_lava_picking())
            services_.log().info(tr("[游玩模式] 释放岩浆还在冷却中"));
        refresh_skills();
    });
}

void PlayModePanel::build_emerald(QVBoxLayout* into) {
    GameManager& game = services_.game();
    QFrame* card = add_card(into, "emerald_section", QT_TR_NOOP("💚  绿宝石技能"));
    emerald_ = card;
    emerald_allies_ = add_chooser(card, "emerald_ally_chooser");
    volunteer_button_ = add_button(card, "volunteer_button", QT_TR_NOOP("🤝 派遣志愿军"));
    connect(volunteer_button_, &QPushButton::clicked, this, [this, &game] {
        ui_.sound().play_click();
        // The list may have been filled some time ago, so an ally chosen here can have changed
        // since; send_volunteers() still has the last word.
        const int ally = chosen(emerald_allies_);
        if (ally < 0)
            services_.log().info(tr("[游玩模式] 目前没有正在打仗、可以支援的盟友"));
        else if (!game.player().send_volunteers(ally))
            services_.log().info(tr("[游玩模式] 派遣志愿军还在冷却中"));
        refresh_skills();
    });
    add_hint(card, QT_TR_NOOP("选一个正在打仗的盟友支援,受援地块攻击+45%持续20秒,冷却25秒(只列出正在打仗的盟友)"));
}

void PlayModePanel::build_purpur(QVBoxLayout* into) {
    GameManager& game = services_.game();
    QFrame* card = add_card(into, "purpur_section", QT_TR_NOOP("🌌  紫珀块技能"));
    purpur_ = card;
    crystal_button_ = add_button(card, "crystal_button", QT_TR_NOOP("💥 末地水晶"));
    connect(crystal_button_, &QPushButton::clicked, this, [this, &game] {
        ui_.sound().play_click();
        if (!game.player().trigger_crystal())
            services_.log().info(tr("[游玩模式] 末地水晶还在冷却中,或者没有贴着地图边缘基岩的地块可以引爆"));
        refresh_skills();
    });
    add_hint(card, QT_TR_NOOP("挑一块贴着地图边缘基岩的自己地块引爆,拿下它周围4×4的地;没有这样的边境地块就什么也不做;"
                              "冷却25秒。紫颂果技能就是上面的⚡技能攻击,冷却另算。"));
}

// Both buttons only emit, unlike those of the other factions. Their cooldown texts therefore
// change at the next beat of skill_timer_ and not within the press.
void PlayModePanel::build_sculk(QVBoxLayout* into) {
    QFrame* card = add_card(into, "sculk_section", QT_TR_NOOP("🕳\uFE0F  幽匿块技能"));
    sculk_ = card;
    shrieker_button_ = add_button(card, "shrieker_button", QT_TR_NOOP("😱 幽匿尖啸体"));
    connect(shrieker_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit sculk_shrieker_requested();
    });
    catalyst_button_ = add_button(card, "catalyst_button", QT_TR_NOOP("🌿 幽匿催发体"));
    connect(catalyst_button_, &QPushButton::clicked, this, [this] {
        ui_.sound().play_click();
        emit sculk_catalyst_requested();
    });
    add_hint(card, QT_TR_NOOP("两个都打上次点击的交战敌方地块。尖啸体召来监守者踏平4×4(16格),冷却2分钟;"
                              "催发体让幽匿脉络爬满敌方领土,5秒后据为己有,爬满的格数是最近1分钟全图被占领格数的70%,"
                              "冷却半分钟;两个各冷却各的。"));
}

// --- showing and hiding -----------------------------------------------------

PlayModePanel::Fade& PlayModePanel::fade_of(QWidget* part) {
    // Finds the record by widget and creates it on the first request. Records live on the heap, so
    // a reference handed out earlier stays good when the vector grows.
    for (auto& f : fades_)
        if (f->part == part) return *f;
    fades_.push_back(std::make_unique<Fade>());
    fades_.back()->part = part;
    return *fades_.back();
}

// A show makes the part visible first and then fades it in, after `delay` if one is given; a hide
// fades it out and hides it at the end. `wanted` holds the latest request, and each callback
// checks it before acting, so a late one cannot undo a newer request.
void PlayModePanel::_set_section_visible(QWidget* part, bool visible, double delay) {
    if (!part) return;
    Fade& f = fade_of(part);
    GlassUI& glass = ui_.glass();
    if (visible) {
        const WidgetFx* fx = WidgetFx::find(part);
        // The periodic refreshes ask for the same state again and again; a part that is fully in
        // is not animated anew. One without an effect counts as opaque.
        if (!part->isHidden() && (!fx || fx->opacity() > 0.95)) return;
        f.wanted = true;
        if (f.anim) f.anim->stop();
        f.delay.reset();
        part->show();
        if (delay <= 0.0) {
            f.anim = glass.animate_in(part, SECTION_IN_TIME);
            return;
        }
        // Shown but transparent during the delay, so the layout already gives the part its room
        // and nothing jumps when it fades in.
        WidgetFx::of(part)->set_opacity(0.0);
        // The part may be deleted before the timer fires; the QPointer then reads null.
        QPointer<QWidget> guard(part);
        f.delay = std::make_unique<Timer>(services_.engine(), Clock::Real, [this, guard] {
            if (!guard) return;
            // Looked up afresh instead of capturing the reference from outside. If a hide came
            // during the wait, `wanted` is false and no entrance starts.
            Fade& g = fade_of(guard);
            if (g.wanted) g.anim = ui_.glass().animate_in(guard, SECTION_IN_TIME);
        });
        f.delay->set_one_shot(true);
        f.delay->start(delay);
        return;
    }
    // Already gone, or already on its way out.
    if (part->isHidden() || !f.wanted) return;
    f.wanted = false;
    if (f.anim) f.anim->stop();
    // Drops an entrance still waiting for its delay.
    f.delay.reset();
    // Off screen the kit's exit never reports its end; nothing is there to see.
    if (!part->window()->isVisible()) {
        part->hide();
        return;
    }
    QPointer<QWidget> guard(part);
    f.anim = glass.animate_out(part, SECTION_OUT_TIME, [this, guard] {
        // A show that came meanwhile keeps the part.
        if (guard && !fade_of(guard).wanted) guard->hide();
    });
}

// The player's mode must already hold the new nation when this is called with `active` true, since
// the faction is read from there and only the name is passed in.
void PlayModePanel::set_play_mode_ui(bool active, const QString& nation_name) {
    // At once: it is the very button that was just used.
    play_button_->setVisible(!active);
    play_hint_->setVisible(!active);
    _set_section_visible(playing_, active);
    if (active) {
        nation_name_ = nation_name;
        playing_label_->setText(tr("🎮 正在操控: %1").arg(nation_name));
    }
    // Each nation starts unlocked and without piglin placing.
    {
        // Blocked while unchecking, so listeners hear of the reset once, through
        // apply_attack_lock() below.
        const QSignalBlocker block(attack_lock_);
        attack_lock_->setChecked(false);
    }
    // Emits attack_mode_toggled(false) on entering and on leaving alike, even when the lock was
    // off already.
    apply_attack_lock(false);
    {
        const QSignalBlocker block(piglin_toggle_);
        piglin_toggle_->setChecked(false);
    }
    // Decided here only: a nation keeps its faction's card for the
    // whole of its command.
    GameManager& game = services_.game();
    const Faction f = game.nations().faction_of(game.player().nation());
    const std::pair<QWidget*, Faction> sections[] = {{lapis_, Faction::Lapis},
                                                     {coal_, Faction::Coal},
                                                     {emerald_, Faction::Emerald},
                                                     {purpur_, Faction::Purpur},
                                                     {sculk_, Faction::Sculk}};
    // For a Coal nation only coal_ is asked to show and the other four to hide. When inactive no
    // pair matches, so all five are asked to hide. The delay applies to the entrance only.
    for (const auto& [section, fid] : sections)
        _set_section_visible(section, active && f == fid, FACTION_SECTION_DELAY);
    // Comes after the loop because refill() skips a hidden section. The card counts as shown even
    // while it waits out its delay, so the list is filled before it fades in.
    if (active && f == Faction::Lapis) refill_lapis_allies();
    if (active && f == Faction::Emerald) refill_emerald_allies();
    // Done now, so the command card does not wait for the next beat of piglin_timer_.
    refresh_piglin_command();
}

// The state is kept in picking_ for a change of language. The button is disabled during the pick
// so that it cannot be asked for twice.
void PlayModePanel::set_picking_hint(bool picking) {
    picking_ = picking;
    play_button_->setText(picking ? tr("👉 点地图上的一个国家…") : play_text());
    play_button_->setEnabled(!picking);
}

// The one place that tells listeners about the lock, used by the player's press and by the reset
// for a new nation.
void PlayModePanel::apply_attack_lock(bool locked) {
    attack_lock_->setText(locked ? lock_on() : lock_off());
    emit attack_mode_toggled(locked);
}

// --- refreshes --------------------------------------------------------------

void PlayModePanel::show_cooldown(QPushButton* button, double remaining, const QString& ready_text,
                                  const QString& cooling_format) {
    // A bare > 0 would let a tiny remainder round up and read as a whole second: ceil(0.001) is 1.
    const bool running = remaining > READY_EPSILON;
    button->setEnabled(!running);
    // The count is put in place of %1 in the format, so 7.4 s left shows as 8 and the button frees
    // itself after the 1.
    button->setText(running ? cooling_format.arg(whole_seconds(remaining)) : ready_text);
}

// Decides on the card first and the text second. Without a commanded nation, or with no piglin,
// the card is sent away and the button is left as it was.
void PlayModePanel::refresh_piglin_command() {
    GameManager& game = services_.game();
    if (!game.player().active()) {
        _set_section_visible(piglin_card_, false);
        return;
    }
    const bool has = game.player().has_piglin();
    _set_section_visible(piglin_card_, has);
    if (!has) return;
    show_cooldown(piglin_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::Piglin), tr("🐷 命令猪灵出击"),
                  tr("🐷 冷却中 %1s"));
}

// Polled by skill_timer_ and also called straight after a press. It reads everything afresh from
// the game, so it can be called at any moment; without a commanded nation it does nothing.
void PlayModePanel::refresh_skills() {
    GameManager& game = services_.game();
    if (!game.player().active()) return;
    const int nation = game.player().nation();

    // The skill attack greets its return with a pulse.
    const bool was_disabled = !skill_button_->isEnabled();
    show_cooldown(skill_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::Ability), tr("⚡ 技能攻击"),
                  tr("⚡ 冷却中 %1s"));
    // The old state was read before show_cooldown() changed it, so the pulse plays on the one
    // refresh where the button goes from disabled to enabled.
    if (was_disabled && skill_button_->isEnabled()) ui_.glass().pulse(skill_button_, 1.18, 0.4);

    // The lock stays clickable through the normal attack's wait.
    const Faction faction = game.nations().faction_of(nation);
    // A faction without an active ability has no wait between normal attacks, so it counts as 0
    // and the lock's own text shows.
    const double c =
        services_.factions().has_active_ability(faction) ? game.normal_attack_cooldown_remaining(nation) : 0.0;
    // Only the text gives way to the count. The checked state is untouched, so the right lock text
    // returns when the wait is over.
    if (c > READY_EPSILON)
        attack_lock_->setText(tr("🗡 普通攻击冷却中 %1s").arg(whole_seconds(c)));
    else
        attack_lock_->setText(attack_lock_->isChecked() ? lock_on() : lock_off());

    // Only the faction card on show.
    if (!lapis_->isHidden()) {
        if (game.player().water_picking()) {
            // Has to be enabled while picking, since the press is now the way to cancel; a
            // cooldown shown here would block it.
            water_button_->setEnabled(true);
            // tr() puts the count in place of %n and can pick a plural form by it; with two picks
            // left the text shows 2.
            water_button_->setText(tr("💧 选点中(剩%n格,点此取消)", nullptr, game.player().water_picks_left()));
        } else {
            show_cooldown(water_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::LapisWater),
                          tr("💧 释放水(选3格)"), tr("💧 冷却中 %1s"));
        }
        // Both enchantments share one cooldown, so using either makes both buttons wait.
        const double e = game.player().cooldown_remaining(PlayerMode::Cooldown::LapisEnchant);
        show_cooldown(sharp_button_, e, tr("📖 锋利"), tr("📖 冷却%1s"));
        show_cooldown(protect_button_, e, tr("📖 保护"), tr("📖 冷却%1s"));
        // Charges instead of a cooldown: with 4 left the button reads 4/6 and works, with 0 it is
        // disabled.
        const int n = game.sculk().swift_sneak_charges(nation);
        sneak_button_->setEnabled(n > 0);
        sneak_button_->setText(tr("🛡 迅捷潜行 (%1/6)").arg(n));
        // Rain that is already falling goes before the cooldown, whoever caused it; the count
        // appears once it has stopped.
        if (services_.weather().is_raining()) {
            rain_button_->setEnabled(false);
            rain_button_->setText(tr("☔ 降雨中…"));
        } else {
            show_cooldown(rain_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::LapisRain),
                          tr("☔ 控制天气(召唤降雨)"), tr("☔ 冷却中 %1s"));
        }
    }
    // isHidden() tells whether the card itself was hidden, not whether it is on screen, so the
    // texts are kept up to date even with the palette closed.
    if (!coal_->isHidden()) {
        if (game.player().lava_picking()) {
            lava_button_->setEnabled(true);
            lava_button_->setText(tr("🔥 选点中(点此取消)"));
        } else {
            show_cooldown(lava_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::CoalLava),
                          tr("🔥 释放岩浆(选1格)"), tr("🔥 冷却中 %1s"));
        }
    }
    if (!emerald_->isHidden())
        show_cooldown(volunteer_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::EmeraldVolunteer),
                      tr("🤝 派遣志愿军"), tr("🤝 冷却中 %1s"));
    if (!purpur_->isHidden())
        show_cooldown(crystal_button_, game.player().cooldown_remaining(PlayerMode::Cooldown::PurpurCrystal),
                      tr("💥 末地水晶"), tr("💥 冷却中 %1s"));
    if (!sculk_->isHidden()) {
        // These two waits are kept per nation by the sculk system and not among the player's
        // cooldowns, hence the nation as argument.
        show_cooldown(shrieker_button_, game.sculk().shrieker_cooldown_remaining(nation), tr("😱 幽匿尖啸体"),
                      tr("😱 冷却中 %1s"));
        show_cooldown(catalyst_button_, game.sculk().catalyst_cooldown_remaining(nation), tr("🌿 幽匿催发体"),
                      tr("🌿 冷却中 %1s"));
    }
}

// Returns the nation id stored with the entry, or -1 when nothing is chosen. 0 is not treated as
// empty, so callers have to test for < 0.
int PlayModePanel::chosen(const QComboBox* chooser) {
    if (chooser->count() == 0 || chooser->currentIndex() < 0) return -1;
    return chooser->currentData().toInt();
}

void PlayModePanel::refill(QComboBox* chooser, QWidget* section, const std::vector<int>& nations) {
    // A list out of sight is left stale; the next beat after the palette and the section show
    // brings it up to date.
    if (!palette_ || !palette_->isVisible() || section->isHidden()) return;
    // Read before clear(), which loses the selection.
    const int remembered = chosen(chooser);
    GameManager& game = services_.game();
    // Rebuilding must not look like the user choosing.
    const QSignalBlocker block(chooser);
    chooser->clear();
    // The id travels as the entry's data, so the choice is found again by nation even if its name
    // or its place in the list changed.
    for (int id : nations) chooser->addItem(game.get_nation_display_name(id), id);
    if (chooser->count() == 0) return;
    // With 3, 7, 9 listed and 7 chosen, a new list 7, 9 keeps 7, now at index 0. If 7 has dropped
    // out, findData() gives -1 and the first entry is taken.
    const int at = chooser->findData(remembered);
    chooser->setCurrentIndex(at >= 0 ? at : 0);
}

// Without a nation the list stays empty, which clears the chooser, and chosen() then gives -1.
void PlayModePanel::refill_lapis_allies() {
    GameManager& game = services_.game();
    std::vector<int> ids;
    if (game.player().nation() >= 0)
        for (const RelationEntry& e : game.diplomacy().relations_lists(game.player().nation()).allies)
            ids.push_back(e.id);
    refill(lapis_allies_, lapis_, ids);
}

// The candidates come from the player's mode and not from the list of allies, so the chooser can
// be empty for a nation that has some.
void PlayModePanel::refill_emerald_allies() {
    refill(emerald_allies_, emerald_, services_.game().player().volunteer_candidates());
}
