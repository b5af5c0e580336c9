/*
 * Drives the title screen through its own buttons, mouse events and panels, and checks what
 * reaches the settings, the grid, the saves and the scene manager. Each test builds a
 * TitleFixture, whose world and egg screens are plain labels, so whatever the title screen leaves
 * for the world screen stays pending and can be inspected. Time moves only when a test steps the
 * engine, so a state can be read in the middle of a fade as well as after it. Most tests dismiss
 * the opening notice before they use the menu.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screens/MainMenu.h"
#include "screens/ScreenFixture.h"
#include "ui/AutosaveControl.h"
#include "ui/MapOptionsPanel.h"
#include "ui/MusicControlPanel.h"
#include "ui/SceneManager.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"
#include "world/LandGenerator.h"
#include "world/NewWorld.h"
#include "world/SaveManager.h"
#include "world/Settings.h"

namespace {

// The title screen as the game opens it: in a shown 1280 x 720 window, with
// fades attached, and a world screen that is only a label.
class TitleFixture {
public:
    // The order matters: the scene factory uses ui, the transition needs the scene manager to
    // switch scenes, and the window has its size before the first title screen is built in it.
    TitleFixture() {
        ui = std::make_unique<UiServices>(w.services(), sounds.factory(),
                                          [] { return std::make_unique<SilentVoice>(); });
        scenes = std::make_unique<SceneManager>(&host, [this](SceneId id, SceneManager& sm) -> QWidget* {
            if (id == SceneId::Title) return new MainMenu(w.services(), *ui, sm);
            return new QLabel(id == SceneId::World ? "world" : "egg");
        });
        ui->transition().attach(&host, scenes.get());
        host.resize(1280, 720);
        scenes->change_to(SceneId::Title);
        host.show();
        QCoreApplication::processEvents();
    }
    // The screens hold references to the services and to ui, so they go while both are still
    // alive.
    ~TitleFixture() { scenes.reset(); }

    // Looked up afresh on each call, because a scene change replaces the screen. Null while one of
    // the label screens is current.
    MainMenu* menu() const { return qobject_cast<MainMenu*>(scenes->current()); }
    // Takes the first button whose whole text matches, hidden ones included. Labels such as "← 返回"
    // occur in several panels, so those callers pass the panel as root. A miss fails the test and
    // returns null.
    QPushButton* button(const QString& text, QWidget* root = nullptr) const {
        for (QPushButton* b : (root ? root : menu())->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    QStringList texts(QWidget* root) const {
        QStringList out;
        for (QLabel* l : root->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    void step(double seconds) { w.engine().run_for(seconds); }
    // Clicking starts the notice's way out, the step lets it finish, and the last line delivers
    // the deferred deletes, so that notice() is null afterwards.
    void dismiss_notice() {
        button("确定")->click();
        step(0.3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only direct children count, and hidden rows are left out. Without an autosave, slot n stands
    // at index n - 1; with one, the autosave takes index 0 and slot n stands at index n.
    // Rebuilding the list makes new rows, so fetch them again after a delete or a restore.
    std::vector<QWidget*> slot_rows() const {
        std::vector<QWidget*> rows;
        for (QWidget* r : menu()->slot_list()->findChildren<QWidget*>("slot_row", Qt::FindDirectChildrenOnly))
            if (!r->isHidden()) rows.push_back(r);
        return rows;
    }
    // A press and a release with no move between them; the panel judges the distance alone. A
    // travel of -60 presses at x = 170 and releases at x = 110. The step afterwards lets the page
    // change, or the way out of the tutorial, finish.
    void swipe(double travel) {
        QWidget* panel = menu()->tutorial_panel();
        const QPointF from(170, 60);
        send_mouse(panel, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send_mouse(panel, QEvent::MouseButtonRelease, from + QPointF(travel, 0), Qt::LeftButton, Qt::NoButton);
        step(0.5);
    }

    // Members are built in this order and destroyed in reverse, so the world and the sounds
    // outlive the ui made from them, and the window outlives the scene manager that fills it.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget host;
    std::unique_ptr<SceneManager> scenes;
};

}  // namespace

TEST(MainMenu, NewWorldBeginsAtCycleOneWithCleanStateThenLandThenFades) {
    for (int size : MainMenu::MAP_SIZES) {
        SCOPED_TRACE(size);
        TitleFixture f;
        // Any number but 1 will do: the change back to 1 has to emit the signal that the order
        // check listens for.
        f.w.settings().set_cycle_number(7);
        Country* c = f.w.place({2, 2}, Faction::Coal);
        ASSERT_NE(c, nullptr);
        // Entering a nation turns play mode on, so the reset has a mode to end and announces
        // itself through play_mode_changed(false). The handlers are connected after this, so the
        // entry itself is not recorded.
        f.w.game().player().enter(c->nation_id());
        // Each handler notes its name and also checks what must not have happened yet: the nations
        // are still registered when the cycle changes, and the grid is still 40 wide when play
        // mode ends.
        std::vector<QString> order;
        QObject::connect(&f.w.settings(), &Settings::cycle_number_changed, [&](int n) {
            order.push_back("cycle");
            EXPECT_EQ(n, 1);
            EXPECT_FALSE(f.w.game().nations().registered_ids().empty()) << "the nations go after the cycle";
        });
        QObject::connect(&f.w.game(), &GameManager::play_mode_changed, [&](bool on, int) {
            if (on) return;
            order.push_back("reset");
            EXPECT_EQ(f.w.settings().cycle_number(), 1);
            EXPECT_EQ(f.w.grid().grid_width(), 40) << "the land comes after the reset";
        });
        f.dismiss_notice();
        f.button("▶ 开始游戏")->click();
        EXPECT_EQ(f.menu()->showing(), f.menu()->size_card());
        // With the game paused and its time scale at zero, the fade below must still finish, so it
        // cannot depend on game time.
        f.w.engine().set_paused(true);
        f.w.engine().set_time_scale(0.0);
        QPushButton* choice = nullptr;
        // Some sizes carry a name before the numbers, as in "小地图 30×30", so only the end of the
        // text is compared. Both %1 marks take the same number.
        for (QPushButton* b : f.menu()->size_card()->findChildren<QPushButton*>())
            if (b->text().endsWith(QString("%1×%1").arg(size))) choice = b;
        ASSERT_NE(choice, nullptr);
        choice->click();

        // Comparing the whole list also catches a signal that comes twice.
        EXPECT_EQ(order, (std::vector<QString>{"cycle", "reset"}));
        EXPECT_EQ(f.w.grid().grid_width(), size);
        EXPECT_EQ(f.w.grid().grid_height(), size);
        EXPECT_TRUE(f.w.game().nations().registered_ids().empty());
        // The world is ready at once, but the title screen stays until the fade has covered it;
        // input is blocked meanwhile so that a second click cannot begin another world.
        EXPECT_EQ(f.scenes->current_id(), SceneId::Title);
        EXPECT_TRUE(f.ui->transition().blocks_input());
        f.step(0.45);
        EXPECT_EQ(f.scenes->current_id(), SceneId::World);
    }
}

TEST(MainMenu, MenuAndMapSizeChoices) {
    TitleFixture f;
    QStringList menu;
    for (QPushButton* b : f.menu()->menu_card()->findChildren<QPushButton*>()) menu << b->text();
    EXPECT_EQ(menu, QStringList({"▶ 开始游戏", "📂 存档选择", QString::fromUtf8("⚙\xEF\xB8\x8F 设置"), "💛 致谢名单",
                                 "📖 新手教程", "✕ 退出游戏"}));
    // The sizes start the world; beside them sit the land's options.
    QStringList sizes;
    // The size card also holds the buttons of the map options. Those that start a world are told
    // apart by their map_width property, and the way back by its text.
    for (QPushButton* b : f.menu()->size_card()->findChildren<QPushButton*>())
        if (b->property("map_width").isValid() || b->text() == "← 返回") sizes << b->text();
    EXPECT_EQ(sizes, QStringList({"100×100", "200×200", "512×512", "迷你地图 16×16", "迷你地图 20×20", "小地图 30×30",
                                  "大地图 50×50", "← 返回"}));
    QStringList kinds;
    for (LandKind k : {LandKind::Plain, LandKind::Continents, LandKind::Islands, LandKind::Island, LandKind::Ring,
                       LandKind::Picture})
        kinds << f.menu()->map_options()->kind_button(k)->text();
    EXPECT_EQ(kinds, QStringList({"▦ 平原", "🌍 大陆", "🏝 群岛", "⛰ 大岛", "🌊 环海", "🖼 图片…"}));
}

TEST(MainMenu, TheChosenLandAndQuickStartBeginTheWorldOrSayWhyNot) {
    TitleFixture f;
    f.dismiss_notice();
    f.button("▶ 开始游戏")->click();
    f.step(0.4);
    MapOptionsPanel* map = f.menu()->map_options();
    map->choose_kind(LandKind::Ring);
    map->set_share_percent(40);
    ASSERT_TRUE(map->set_seed_text("4242"));
    // Three chosen factions cannot make five nations: nothing starts.
    map->set_nations(5);
    // Five nations from three factions has to be refused before anything is touched: the message
    // appears, no fade begins and the grid keeps its width of 40.
    for (Faction faction : {Faction::Diamond, Faction::Gold, Faction::Netherite}) map->toggle_faction(faction, true);
    f.button("小地图 30×30")->click();
    EXPECT_EQ(map->message()->text(), "⚠ 选择的阵营不够5个国家");
    EXPECT_FALSE(f.ui->transition().blocks_input());
    EXPECT_EQ(f.w.grid().grid_width(), 40) << "the old world's land stays";

    map->set_nations(3);
    f.button("小地图 30×30")->click();
    EXPECT_TRUE(f.ui->transition().blocks_input());
    // The generator gives the same land for the same numbers, so the grid can be compared cell by
    // cell. The 40 percent set on the panel becomes a share of 0.4, and the seed text becomes
    // 4242.
    const std::array<LandMask, 3> made = LandGenerator::world({LandKind::Ring, 30, 30, 0.4, 4242});
    for (int dim : {0, 1, 2})
        EXPECT_EQ(f.w.grid().get_valid_cells_for_dim(dim).to_vector(), made[static_cast<std::size_t>(dim)].positions());
    EXPECT_TRUE(f.w.services().new_world().has_pending_quick_start()) << "placed by the world screen";

    // The choice is still there when the title screen comes back.
    f.scenes->change_to(SceneId::Title);
    EXPECT_EQ(f.menu()->map_options()->seed_edit()->text(), "4242");
    EXPECT_TRUE(f.menu()->map_options()->kind_button(LandKind::Ring)->isChecked());
}

TEST(MainMenu, ACustomSizeStartsThatWorldAndABadOneIsRefusedOnTheForm) {
    struct Case {
        const char* width;
        const char* height;
        const char* message;  // empty: the world starts
    };
    // The limits are 1 and 1000, both included, as the last row shows with 1000 by 1. Blank text,
    // letters and fractions get the message about whole numbers, while out-of-range numbers get
    // one naming the limit they break. Spaces around a number are ignored, so " 120 " by 7 starts
    // a world 120 wide and 7 high.
    const Case cases[] = {
        {"0", "40", "⚠ 地图的宽和高至少是 1"},
        {"-5", "40", "⚠ 地图的宽和高至少是 1"},
        {"1001", "40", "⚠ 地图的宽和高最多是 1000"},
        {"40", "99999", "⚠ 地图的宽和高最多是 1000"},
        {"abc", "40", "⚠ 地图的宽和高要填整数(1 到 1000)"},
        {"", "40", "⚠ 地图的宽和高要填整数(1 到 1000)"},
        {"12.5", "40", "⚠ 地图的宽和高要填整数(1 到 1000)"},
        {" 120 ", "7", ""},
        {"1000", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // A fresh title screen for each case, so that neither a message nor a started world
        // carries over to the next.
        TitleFixture f;
        f.dismiss_notice();
        f.button("▶ 开始游戏")->click();
        f.step(0.4);
        MapOptionsPanel* map = f.menu()->map_options();
        map->custom_width_edit()->setText(QString::fromUtf8(c.width));
        map->custom_height_edit()->setText(QString::fromUtf8(c.height));
        map->custom_start_button()->click();
        if (*c.message) {
            EXPECT_EQ(map->message()->text(), QString::fromUtf8(c.message));
            EXPECT_FALSE(f.ui->transition().blocks_input()) << "nothing starts";
            EXPECT_EQ(f.w.grid().grid_width(), 40) << "the old world's land stays";
            continue;
        }
        EXPECT_TRUE(f.ui->transition().blocks_input());
        // The expected size comes from the form's own parser, so the check is that the grid gets
        // what the parser read. The null argument means that no message is wanted.
        const std::optional<QSize> size =
            MapOptionsPanel::parse_size(QString::fromUtf8(c.width), QString::fromUtf8(c.height), nullptr);
        ASSERT_TRUE(size);
        EXPECT_EQ(f.w.grid().grid_width(), size->width());
        EXPECT_EQ(f.w.grid().grid_height(), size->height());
    }
}

TEST(MainMenu, TheLogoStaysBesideTheMenuAtEveryWindowSize) {
    TitleFixture f;
    f.dismiss_notice();
    // Long enough for the intro to end, so that its slide does not shift the positions measured
    // below.
    f.step(2.0);
    MainMenu* m = f.menu();
    for (const QSize size : {QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)}) {
        SCOPED_TRACE(size.width());
        f.host.resize(size);
        QCoreApplication::processEvents();
        // Measures the picture, not its label, because the label's box may be larger than what is
        // drawn in it. The corner is mapped into the menu's coordinates to compare it with the
        // card.
        const QRect logo(m->logo()->mapTo(m, QPoint(0, 0)), static_cast<QLabel*>(m->logo())->pixmap().size());
        EXPECT_LT(logo.right(), m->menu_card()->geometry().left()) << "the logo runs under the menu";
        EXPECT_GE(logo.left(), 0);
        EXPECT_GT(logo.width(), 300) << "the logo shrank further than the room asks";
    }
    // Room enough again gives back the logo at its own size.
    f.host.resize(1920, 1080);
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<QLabel*>(m->logo())->pixmap().height(), 150);
}

TEST(MainMenu, NoticeOnEveryEntryThenTheIntroAlsoWhilePaused) {
    TitleFixture f;
    ASSERT_NE(f.menu()->notice(), nullptr);
    // Logo and card are present but fully transparent while the notice is up; their intro starts
    // only once it is dismissed.
    EXPECT_DOUBLE_EQ(WidgetFx::of(f.menu()->logo())->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(WidgetFx::of(f.menu()->menu_card())->opacity(), 0.0);
    EXPECT_TRUE(f.texts(f.menu()->notice())
                    .contains("灵感来源:" + MainMenu::inspiration_name() + "\n作者:" + MainMenu::author_name() +
                              "\n制作:" + MainMenu::production_credit() +
                              "\n版权最终所有方:" + MainMenu::rights_holder()));
    // The intro, like the notice's own exit, has to run when the title screen is entered from a
    // paused or stopped game; otherwise the menu would stay invisible.
    f.w.engine().set_paused(true);
    f.w.engine().set_time_scale(0.0);
    f.dismiss_notice();
    EXPECT_EQ(f.menu()->notice(), nullptr);
    f.step(1.2);
    EXPECT_DOUBLE_EQ(WidgetFx::of(f.menu()->logo())->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(WidgetFx::of(f.menu()->menu_card())->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(WidgetFx::of(f.menu()->menu_card())->offset().x(), 0.0);

    // Coming back builds the screen anew, notice and all.
    f.scenes->change_to(SceneId::World);
    f.scenes->change_to(SceneId::Title);
    EXPECT_NE(f.menu()->notice(), nullptr);
}

TEST(MainMenu, PanelsSwapWithTheMenuCardWithTheirSounds) {
    TitleFixture f;
    f.dismiss_notice();
    MainMenu* m = f.menu();
    for (auto [label, panel] :
         std::vector<std::pair<QString, QWidget*>>{{QString::fromUtf8("⚙\xEF\xB8\x8F 设置"), m->settings_panel()},
                                                   {"💛 致谢名单", m->credits_panel()},
                                                   {"📂 存档选择", m->save_panel()},
                                                   {"▶ 开始游戏", m->size_card()}}) {
        SCOPED_TRACE(label.toStdString());
        // The counts add up over the whole loop, so each round compares with its own starting
        // values.
        const int opens = f.sounds.count("panel_open.wav");
        const int closes = f.sounds.count("panel_close.wav");
        const int clicks = f.sounds.count("click.wav");
        f.button(label)->click();
        EXPECT_EQ(f.sounds.count("panel_open.wav"), opens + 1);
        EXPECT_EQ(f.sounds.count("click.wav"), clicks + 1);
        // Visibility is read only after the swap has run, since a panel on its way out is still
        // visible until its exit ends.
        f.step(0.4);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(m->menu_card()->isVisible());
        f.button("← 返回", panel)->click();
        EXPECT_EQ(f.sounds.count("panel_close.wav"), closes + 1);
        f.step(0.4);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(m->menu_card()->isVisible());
    }
    // A way back quicker than the card's exit leaves the card on screen.
    f.button("💛 致谢名单")->click();
    // After 0.05 seconds the card is still leaving. Its exit must not hide it later, once the way
    // back has already called for it again; the half second that follows gives a leftover exit
    // time to show itself.
    f.step(0.05);
    f.button("← 返回", m->credits_panel())->click();
    f.step(0.5);
    EXPECT_TRUE(m->menu_card()->isVisible());
    EXPECT_FALSE(m->credits_panel()->isVisible());
}

TEST(MainMenu, PeaceSwitchStartsFromTheSettingAndWritesIt) {
    TitleFixture f;
    f.menu()->peace_switch()->click();
    EXPECT_TRUE(f.w.settings().lapis_redstone_peace());
    // Changing to the scene already shown builds a new title screen, so the switch can only have
    // its state from the setting. The next click must therefore turn peace off.
    f.scenes->change_to(SceneId::Title);
    EXPECT_TRUE(f.menu()->peace_switch()->isChecked());
    EXPECT_NE(f.menu()->music_controls(), nullptr);
    f.menu()->peace_switch()->click();
    EXPECT_FALSE(f.w.settings().lapis_redstone_peace());
}

TEST(MainMenu, SaveSlotsListLoadAndDelete) {
    TitleFixture f;
    SaveManager& saves = f.w.services().save_manager();
    f.w.place({1, 1}, Faction::Diamond);
    f.w.place({5, 5}, Faction::Gold);
    f.w.settings().set_cycle_number(3);
    ASSERT_TRUE(saves.save_game(2));
    ASSERT_TRUE(saves.save_game(3));
    // Slot 4 was never saved before, so this unreadable text has no backup behind it.
    ASSERT_TRUE(f.w.services().user_data().write(SaveManager::slot_path(4), "not a record"));
    // A save killed mid-write left its temporary file behind.
    ASSERT_TRUE(f.w.services().user_data().write("saves/slot_3.json.Qx7Lm2", "half a save"));
    // Kept now, because the same summary line is expected again after slot 2 has been deleted and
    // restored.
    const QString saved_at = saves.get_slot_summary(2)->saved_at;
    f.dismiss_notice();

    f.button("📂 存档选择")->click();
    std::vector<QWidget*> rows = f.slot_rows();
    ASSERT_EQ(rows.size(), 5u);
    // Opening the list has cleared away the leftover temporary file; the damaged slot 4 stays,
    // since it is the player's to delete.
    EXPECT_EQ(f.w.services().user_data().list("saves"), QStringList({"slot_2.json", "slot_3.json", "slot_4.json"}));
    EXPECT_EQ(f.texts(rows[0]), QStringList({"存档位 1 · 空", "还没有存档"}));
    // A slot never used has neither a save to load or delete nor an older version to restore.
    EXPECT_TRUE(rows[0]->findChildren<QPushButton*>().isEmpty());
    const QString summary = saved_at + " · 第3次轮回 · 40×40地图 · 2个国家";
    EXPECT_EQ(f.texts(rows[1]).mid(0, 2), QStringList({"存档位 2", summary}));
    EXPECT_EQ(rows[1]->findChildren<QPushButton*>().size(), 4);  // load, delete; the delete's yes and no
    // A damaged file is not shown as empty; with no backup it can only be deleted.
    EXPECT_EQ(f.texts(rows[3]).mid(0, 2), QStringList({"存档位 4 · 读不出来", "存档文件已损坏,也没有能读的备份"}));
    EXPECT_NE(f.button("🗑 删除", rows[3]), nullptr);
    // The delete button and the yes and no of its question; a load button would make four.
    EXPECT_EQ(rows[3]->findChildren<QPushButton*>().size(), 3);

    // A delete asks first; "取消" leaves the slot as it was.
    QWidget* confirm = rows[1]->findChild<QWidget*>("delete_confirm");
    ASSERT_NE(confirm, nullptr);
    // The question is part of the row from the start and merely hidden, which is why its buttons
    // are in the counts above.
    EXPECT_TRUE(confirm->isHidden());
    f.button("🗑 删除", rows[1])->click();
    EXPECT_FALSE(confirm->isHidden());
    EXPECT_TRUE(saves.has_save(2));
    f.button("取消", rows[1])->click();
    EXPECT_TRUE(confirm->isHidden());
    f.button("🗑 删除", rows[1])->click();
    f.button("确认删除", rows[1])->click();
    // The delete rebuilds the list, so the old rows are cleared out and the new ones fetched
    // before anything is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rows = f.slot_rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FALSE(saves.has_save(2));
    // Emptied, but the deleted file can come back.
    EXPECT_EQ(f.texts(rows[1]), QStringList({"存档位 2 · 空", "还没有存档"}));
    f.button("恢复上一个版本", rows[1])->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rows = f.slot_rows();
    EXPECT_TRUE(saves.has_save(2));
    EXPECT_EQ(f.texts(rows[1]).mid(0, 2), QStringList({"存档位 2", summary}));
    EXPECT_EQ(f.texts(rows[2]).first(), "存档位 3");

    // A slot that vanished after the list was built: nothing happens.
    QFile::remove(f.w.services().user_data().path(SaveManager::slot_path(3)));
    f.button("▶ 加载", rows[2])->click();
    EXPECT_FALSE(f.ui->transition().is_running());
    EXPECT_EQ(saves.pending_load_slot(), -1);

    ASSERT_TRUE(saves.save_game(5));
    // The save was made behind the open list, so the list is rebuilt to give slot 5 its load
    // button.
    f.menu()->rebuild_slot_list();
    // A size unlike the saved one shows where the 40 below comes from: the click itself restores
    // the saved grid, before the fade has moved. The slot stays pending, because the label
    // standing in for the world never takes it.
    f.w.grid().configure(12, 12);
    f.button("▶ 加载", f.slot_rows()[4])->click();
    EXPECT_EQ(saves.pending_load_slot(), 5);
    EXPECT_EQ(f.w.grid().grid_width(), 40);
    f.step(0.45);
    EXPECT_EQ(f.scenes->current_id(), SceneId::World);
}

TEST(MainMenu, ADamagedSlotOffersItsBackupInsteadOfShowingEmpty) {
    TitleFixture f;
    SaveManager& saves = f.w.services().save_manager();
    // The two saves differ in their cycle so that the row shows which copy it read. The second
    // save, with cycle 4, makes the first the backup; the broken text then replaces the second,
    // and the row has to offer cycle 2.
    f.w.settings().set_cycle_number(2);
    ASSERT_TRUE(saves.save_game(1));
    const QString saved_at = saves.get_slot_summary(1)->saved_at;
    f.w.settings().set_cycle_number(4);
    ASSERT_TRUE(saves.save_game(1));
    ASSERT_TRUE(f.w.services().user_data().write(SaveManager::slot_path(1), "{\"cells\":"));
    f.dismiss_notice();

    f.button("📂 存档选择")->click();
    QWidget* row = f.slot_rows()[0];
    EXPECT_EQ(f.texts(row).mid(0, 2), QStringList({"存档位 1 · 读不出来", "存档文件已损坏。最近的备份:" + saved_at +
                                                                              " · 第2次轮回 · 40×40地图 · 0个国家"}));
    f.button("恢复上一个版本", row)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    row = f.slot_rows()[0];
    EXPECT_EQ(f.texts(row).first(), "存档位 1");
    f.button("▶ 加载", row)->click();
    EXPECT_EQ(saves.pending_load_slot(), 1);
}

TEST(MainMenu, TutorialPagesButtonsAndReopening) {
    TitleFixture f;
    f.dismiss_notice();
    MainMenu* m = f.menu();
    // A page left over from an earlier visit; opening the tutorial must go back to page 0.
    m->tutorial_page = 4;
    f.button("📖 新手教程")->click();
    EXPECT_EQ(m->tutorial_page, 0);
    EXPECT_EQ(m->tutorial_icon()->text(), "🌍");
    EXPECT_EQ(m->tutorial_title()->text(), "欢迎来到Ostrevane");
    EXPECT_FALSE(m->tutorial_prev()->isEnabled());
    EXPECT_EQ(m->tutorial_next()->text(), "下一步 →");
    f.step(0.4);

    const std::vector<std::pair<QString, QString>> pages = {{"🌍", "欢迎来到Ostrevane"}, {"🖌", "放置国家"},
                                                            {"⚔", "外交与战争"},        {"✨", "阵营专属技能"},
                                                            {"🎮", "游玩模式"},          {"⏱", "其它小工具"}};
    // The page number changes with the click, but the icon and the title are read after the step,
    // when the page turn is over.
    for (int i = 1; i < 6; ++i) {
        m->tutorial_next()->click();
        EXPECT_EQ(m->tutorial_page, i);
        f.step(0.4);
        EXPECT_EQ(m->tutorial_icon()->text(), pages[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(m->tutorial_title()->text(), pages[static_cast<std::size_t>(i)].second);
        EXPECT_FALSE(m->tutorial_body()->text().isEmpty());
        // One dot for each page, numbered from 0: on page 2 the third dot is at full opacity and
        // the other five at 0.3.
        for (int d = 0; d < 6; ++d)
            EXPECT_DOUBLE_EQ(WidgetFx::of(m->tutorial_dots()[static_cast<std::size_t>(d)])->opacity(),
                             d == i ? 1.0 : 0.3);
    }
    EXPECT_EQ(m->tutorial_next()->text(), "完成");
    EXPECT_TRUE(m->tutorial_prev()->isEnabled());
    m->tutorial_prev()->click();
    EXPECT_EQ(m->tutorial_page, 4);
    m->tutorial_next()->click();
    f.step(0.4);
    // On the last page, number 5, the same button reads "完成" and leaves the tutorial for the menu
    // card.
    m->tutorial_next()->click();  // 完成
    f.step(0.4);
    EXPECT_EQ(m->showing(), m->menu_card());
    EXPECT_FALSE(m->tutorial_panel()->isVisible());

    f.button("📖 新手教程")->click();
    EXPECT_EQ(m->tutorial_page, 0);
    f.step(0.4);
    f.button("跳过,返回菜单")->click();
    f.step(0.4);
    EXPECT_EQ(m->showing(), m->menu_card());
}

TEST(MainMenu, TutorialSwipes) {
    struct Case {
        int from_page;
        double travel;
        int page;  // -1: the tutorial was left
    };
    // A swipe counts from 60 pixels on: -59 stays on page 0, while -60 turns to page 1. To the
    // left goes forward and to the right goes back. Page 0 has nothing before it, so 200 to the
    // right stays there; going forward from page 5 leaves the tutorial, as its button does.
    const std::vector<Case> cases = {
        {0, 60, 0}, {0, 200, 0}, {0, -59, 0}, {0, -60, 1},  {1, 59, 1},
        {1, 60, 0}, {3, -90, 4}, {5, 40, 5},  {5, -60, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_page << " by " << c.travel);
        TitleFixture f;
        f.dismiss_notice();
        MainMenu* m = f.menu();
        f.button("📖 新手教程")->click();
        f.step(0.4);
        // The argument is a number of pages to move, not a page to open, so three calls from page
        // 0 reach page 3.
        for (int i = 0; i < c.from_page; ++i) m->go_to_page(+1);
        f.step(0.4);
        f.swipe(c.travel);
        if (c.page < 0) {
            EXPECT_EQ(m->showing(), m->menu_card());
        } else {
            EXPECT_EQ(m->showing(), m->tutorial_panel());
            EXPECT_EQ(m->tutorial_page, c.page);
        }
    }
}

TEST(MainMenu, ABadgePromisesAPageOnlyWhenTheBuildNamesOne) {
    TitleFixture f;
    f.dismiss_notice();
    const std::pair<QWidget*, QUrl> badges[] = {{f.menu()->author_badge(), MainMenu::author_url()},
                                                {f.menu()->inspiration_badge(), MainMenu::inspiration_url()}};
    for (const auto& [badge, url] : badges) {
        SCOPED_TRACE(badge->objectName().toStdString());
        // The enter event is sent by hand, so the hover does not depend on where the real pointer
        // is. The step after it gives the arrow time to fade in.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), badge->mapToGlobal(QPointF(10, 10)));
        QCoreApplication::sendEvent(badge, &enter);
        f.step(0.3);
        bool arrow_shows = false;
        for (QLabel* l : badge->findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("↗")) && l->isVisibleTo(badge) && WidgetFx::of(l)->opacity() > 0.0)
                arrow_shows = true;
        // The addresses depend on the build, so the test does not expect a link, only that arrow,
        // tooltip and cursor agree with has_link.
        const bool linked = MainMenu::has_link(url);
        EXPECT_EQ(arrow_shows, linked);
        EXPECT_EQ(badge->toolTip().contains(QStringLiteral("主页")), linked);
        EXPECT_EQ(badge->cursor().shape() == Qt::PointingHandCursor, linked);
    }
    // An empty address and one that does not parse both count as no link.
    EXPECT_FALSE(MainMenu::has_link(QUrl()));
    EXPECT_FALSE(MainMenu::has_link(QUrl(QStringLiteral("http://[::1"))));
    EXPECT_TRUE(MainMenu::has_link(QUrl(QStringLiteral("https://example.org/someone"))));
}

TEST(MainMenu, BadgesOpenTheirLinksAndTheEggFadesToItsScreen) {
    TitleFixture f;
    f.dismiss_notice();
    std::vector<QUrl> opened;
    // Records the addresses instead of handing them to the desktop, so no browser opens during the
    // test.
    f.menu()->link_opener = [&](const QUrl& url) { opened.push_back(url); };
    for (QWidget* badge : {f.menu()->author_badge(), f.menu()->inspiration_badge()}) {
        const int clicks = f.sounds.count("click.wav");
        send_mouse(badge, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
        // By the second badge the first link is already recorded, so fewer than two means that
        // this press has opened nothing yet.
        EXPECT_TRUE(opened.size() < 2 && f.sounds.count("click.wav") == clicks) << "the link waits for the release";
        send_mouse(badge, QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(f.sounds.count("click.wav"), clicks + 1);
    }
    EXPECT_EQ(opened, (std::vector<QUrl>{MainMenu::author_url(), MainMenu::inspiration_url()}));

    QPushButton* egg = f.menu()->egg_button();
    EXPECT_EQ(egg->text(), "🥚");
    EXPECT_EQ(egg->toolTip(), "?");
    EXPECT_EQ(egg->focusPolicy(), Qt::NoFocus);
    EXPECT_DOUBLE_EQ(WidgetFx::of(egg)->opacity(), 0.45);
    egg->click();
    f.step(0.45);
    EXPECT_EQ(f.scenes->current_id(), SceneId::EasterEgg);
}

// Each panel's fixed size holds its whole column: nothing squeezed below its
// minimum, nothing drawn over its neighbour or past the panel's edge.
TEST(MainMenu, PanelsHoldTheirColumns) {
    TitleFixture f;
    f.dismiss_notice();
    MainMenu* m = f.menu();
    for (QWidget* panel :
         {m->size_card(), m->save_panel(), m->settings_panel(), m->credits_panel(), m->tutorial_panel()}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // Shown directly, without the menu's animation, and with the layout activated at once, so
        // the geometry below is final.
        panel->show();
        QCoreApplication::sendPostedEvents();
        panel->layout()->activate();
        int bottom = 0;
        for (int i = 0; i < panel->layout()->count(); ++i) {
            const QRect r = panel->layout()->itemAt(i)->geometry();
            // Items without height take no room and cannot overlap anything.
            if (r.height() == 0) continue;
            EXPECT_GE(r.top(), bottom) << "item " << i;
            // QRect::bottom() is the last row inside the rectangle, so the next item may start one
            // further down: top 10 and height 20 give bottom 29, and the next item must start at
            // 30 or below.
            bottom = r.bottom() + 1;
        }
        EXPECT_LE(bottom, panel->height());
        for (QScrollArea* area : panel->findChildren<QScrollArea*>()) EXPECT_GE(area->height(), area->minimumHeight());
        panel->hide();
    }
}

TEST(MainMenu, TheAutosaveIsListedFirstLoadsAndItsIntervalIsSet) {
    TitleFixture f;
    SaveManager& saves = f.w.services().save_manager();
    f.dismiss_notice();
    f.button("📂 存档选择")->click();
    // None yet: no row for it.
    EXPECT_EQ(f.slot_rows().size(), 5u);
    // Leaves the panel so that opening it again lists the saves anew, this time with the autosave.
    f.button("← 返回", f.menu()->save_panel())->click();
    f.step(0.5);

    f.w.settings().set_cycle_number(6);
    ASSERT_TRUE(saves.autosave_now());
    ASSERT_TRUE(saves.save_game(1));
    f.button("📂 存档选择")->click();
    const std::vector<QWidget*> rows = f.slot_rows();
    ASSERT_EQ(rows.size(), 6u);
    const QString saved_at = saves.get_slot_summary(SaveManager::AUTOSAVE_SLOT)->saved_at;
    EXPECT_EQ(f.texts(rows[0]).mid(0, 2), QStringList({"自动存档", saved_at + " · 第6次轮回 · 40×40地图 · 0个国家"}));
    EXPECT_EQ(f.texts(rows[1]).first(), "存档位 1");
    f.button("▶ 加载", rows[0])->click();
    EXPECT_EQ(saves.pending_load_slot(), SaveManager::AUTOSAVE_SLOT);

    // No time has passed since the load was clicked, so the title screen is still current and its
    // settings can be used.
    auto* control = f.menu()->settings_panel()->findChild<AutosaveControl*>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->value_label()->text(), "每 5 分钟");
    // The slider's value is the interval in minutes, and 0 turns autosaving off, with a word in
    // place of a number. Each change reaches the save manager at once.
    control->slider()->setValue(0);
    EXPECT_EQ(saves.autosave_minutes(), 0);
    EXPECT_EQ(control->value_label()->text(), "关闭");
    control->slider()->setValue(30);
    EXPECT_EQ(saves.autosave_minutes(), 30);
}
