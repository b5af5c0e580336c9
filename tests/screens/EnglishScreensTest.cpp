// With English installed, every screen and panel the player can open is
// built and every text its widgets hold is searched for CJK characters.
// Texts a panel paints itself (not held by a widget) are not seen here;
// look at those on a screenshot.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/Language.h"
#include "screens/EasterEggViewer.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFixture.h"
#include "support/Cjk.h"
#include "ui/AllianceRenameDialog.h"
#include "ui/ChronicleList.h"
#include "ui/CountryDetailPanel.h"
#include "ui/CustomEventPopup.h"
#include "ui/DiplomacyPanel.h"
#include "ui/EndingOverlay.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/LanguageChooser.h"
#include "ui/MusicManager.h"
#include "ui/Notice.h"
#include "ui/PauseMenu.h"
#include "ui/ReplayView.h"
#include "ui/ShortcutHelp.h"
#include "ui/VideoExportDialog.h"
#include "world/Crises.h"
#include "world/PlayerMode.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"

namespace {

// Still being translated: the classes whose widgets (and the plain widgets
// they build) are not searched yet, and "log" for the world's log lines.
// Whoever has a panel in progress lists it here and removes it when done.
const QSet<QString> PENDING = {};

// Our building blocks with no texts of their own: what sits in one belongs
// to the panel around it.
const QSet<QString> BLOCKS = {"MouseCatcher"};

// The nearest of the game's own classes a widget belongs to, itself
// included: a plain label a panel built is that panel's.
QString owner_of(const QObject* o) {
    for (; o; o = o->parent()) {
        const QString name = QString::fromLatin1(o->metaObject()->className());
        if (!name.startsWith('Q') && !BLOCKS.contains(name)) return name;
    }
    return QStringLiteral("?");
}

QString path_of(const QWidget* w) {
    QStringList parts;
    for (const QObject* o = w; o; o = o->parent()) {
        const QString name = o->objectName();
        parts.prepend(name.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : name);
        if (!QString::fromLatin1(o->metaObject()->className()).startsWith('Q')) break;
    }
    return parts.join('/');
}

using Texts = QList<std::pair<QString, QString>>;  // what, text

void model_texts(const QAbstractItemModel* m, const QModelIndex& parent, Texts* out) {
    if (!m) return;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        for (int c = 0; c < m->columnCount(parent); ++c) {
            const QModelIndex i = m->index(r, c, parent);
            out->append({"item", m->data(i, Qt::DisplayRole).toString()});
            out->append({"item tool tip", m->data(i, Qt::ToolTipRole).toString()});
            if (c == 0 && m->hasChildren(i)) model_texts(m, i, out);
        }
    }
    if (parent.isValid()) return;
    for (int c = 0; c < m->columnCount(); ++c) out->append({"header", m->headerData(c, Qt::Horizontal).toString()});
}

Texts texts_of(QWidget* w) {
    Texts out{{"tool tip", w->toolTip()},
              {"window title", w->windowTitle()},
              {"status tip", w->statusTip()},
              {"what's this", w->whatsThis()},
              {"accessible name", w->accessibleName()},
              {"accessible description", w->accessibleDescription()}};
    if (auto* l = qobject_cast<QLabel*>(w)) out.append({"text", l->text()});
    if (auto* b = qobject_cast<QAbstractButton*>(w)) out.append({"text", b->text()});
    if (auto* e = qobject_cast<QLineEdit*>(w)) out.append({{"text", e->text()}, {"placeholder", e->placeholderText()}});
    if (auto* e = qobject_cast<QTextEdit*>(w))
        out.append({{"text", e->toPlainText()}, {"placeholder", e->placeholderText()}});
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        out.append({{"text", e->toPlainText()}, {"placeholder", e->placeholderText()}});
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        out.append({"placeholder", c->placeholderText()});
        model_texts(c->model(), QModelIndex(), &out);
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) model_texts(v->model(), QModelIndex(), &out);
    if (auto* g = qobject_cast<QGroupBox*>(w)) out.append({"title", g->title()});
    if (auto* t = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i) out.append({{"tab", t->tabText(i)}, {"tab tool tip", t->tabToolTip(i)}});
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        out.append({{"special value", s->specialValueText()}, {"text", s->text()}});
        for (const char* p : {"prefix", "suffix"}) out.append({p, s->property(p).toString()});
    }
    if (auto* p = qobject_cast<QProgressBar*>(w)) out.append({"text", p->text()});
    if (auto* m = qobject_cast<QMenu*>(w)) out.append({"title", m->title()});
    for (const QAction* a : w->actions()) out.append({{"action", a->text()}, {"action tool tip", a->toolTip()}});
    if (auto* v = qobject_cast<QChartView*>(w); v && v->chart()) {
        out.append({"chart title", v->chart()->title()});
        for (const QAbstractAxis* axis : v->chart()->axes()) {
            out.append({"axis title", axis->titleText()});
            if (auto* cat = qobject_cast<QBarCategoryAxis*>(const_cast<QAbstractAxis*>(axis)))
                for (const QString& s : cat->categories()) out.append({"axis category", s});
        }
        for (const QAbstractSeries* s : v->chart()->series()) out.append({"series", s->name()});
    }
    // Texts of our own classes' properties (a badge's caption, a row's value).
    const QMetaObject* mo = w->metaObject();
    for (; mo && !QString::fromLatin1(mo->className()).startsWith('Q'); mo = mo->superClass()) {
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (p.metaType().id() == QMetaType::QString) out.append({p.name(), p.read(w).toString()});
        }
    }
    return out;
}

// A paint device that draws nothing and writes down every text painted on
// it: what a panel paints itself (a banner, a card, the labels over the
// map) is seen by rendering the panel alone onto one.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return size_.width() / 4;
            case PdmHeightMM:
                return size_.height() / 4;
            case PdmNumColors:
                return std::numeric_limits<int>::max();
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize size_;
    mutable Engine engine_;
};

// What a widget paints by itself, its children left out. Only our own
// widgets: Qt's paint the texts they hold, which are read directly.
QStringList painted_by(QWidget* w) {
    const QString name = QString::fromLatin1(w->metaObject()->className());
    if (name.startsWith('Q') && name != u"QWidget" && name != u"QFrame") return {};
    if (w->width() <= 0 || w->height() <= 0) return {};
    TextRecorder device(w->size());
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.texts();
}

// Walks a tree of widgets, shown or not: a panel is built hidden long before
// it opens, and what it holds then is what the player will read.
class Walker {
public:
    // Whose widgets are left out: those still being translated.
    std::function<bool(const QString& owner)> skip = [](const QString& owner) { return PENDING.contains(owner); };
    void walk(const QString& scene, QWidget* root) {
        if (!root) {
            ADD_FAILURE() << scene.toStdString() << ": nothing to walk";
            return;
        }
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            const QString owner = owner_of(w);
            if (skip(owner)) continue;
            // A language's own name, as the language chooser shows it.
            const bool own_name = w->property("keeps_its_language").toBool();
            Texts texts = texts_of(w);
            for (const QString& painted : painted_by(w)) texts.append({"painted", painted});
            for (const auto& [what, text] : texts) {
                if (!has_cjk(text) || (own_name && what == u"text")) continue;
                // Each text once, with the first scene it showed in.
                const QString found = QStringLiteral("[%1] %2 %3: %4").arg(owner, path_of(w), what, text);
                if (!seen_.contains(found)) findings_ << scene + QStringLiteral(": ") + found;
                seen_.insert(found);
            }
        }
    }
    void check_lines(const QString& scene, const QStringList& lines) {
        if (PENDING.contains("log")) return;
        for (const QString& l : lines)
            if (has_cjk(l)) findings_ << QStringLiteral("%1: %2").arg(scene, l);
    }
    void expect_none() const {
        EXPECT_TRUE(findings_.isEmpty()) << findings_.size() << " text(s) in Chinese:\n"
                                         << findings_.join('\n').toStdString();
    }

private:
    QStringList findings_;
    QSet<QString> seen_;
};

// English for the test, and no translation left behind for the next.
class InEnglish : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Language::install(Language::Code::English)); }
    void TearDown() override { Language::uninstall(); }
    Walker walker;
};

}  // namespace

TEST_F(InEnglish, TheTitleScreenAndEachOfItsPanels) {
    WorldFixture w;
    SoundLog sounds;
    // A saved world, so the slot list has a row to show.
    w.place({5, 5}, Faction::Diamond);
    ASSERT_TRUE(w.services().save_manager().save_game(1));
    // And a slot that no longer reads, which offers its backup.
    ASSERT_TRUE(w.services().save_manager().save_game(2));
    ASSERT_TRUE(w.services().save_manager().save_game(2));
    ASSERT_TRUE(w.services().user_data().write(SaveManager::slot_path(2), "{ not a save"));
    UiServices ui(w.services(), sounds.factory(), [] { return std::make_unique<SilentVoice>(); });
    QWidget host;
    SceneManager scenes(&host, [&](SceneId id, SceneManager& sm) -> QWidget* {
        if (id == SceneId::Title) return new MainMenu(w.services(), ui, sm);
        if (id == SceneId::EasterEgg) return new EasterEggViewer(w.services(), ui, sm);
        return new QLabel("world");
    });
    ui.transition().attach(&host, &scenes);
    host.resize(1280, 720);
    scenes.change_to(SceneId::Title);
    host.show();
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<MainMenu*>(scenes.current());
    ASSERT_NE(menu, nullptr);
    walker.walk("title screen (first-run notice)", menu);

    menu->dismiss_notice();
    // A size no world can have: the setup form says why.
    menu->open_panel(menu->size_card());
    w.step(0.5);
    menu->start_new_world(0, 0);
    walker.walk("setup form, refused size", menu->size_card());
    menu->back_to_menu();
    w.step(0.5);
    menu->open_save_panel();
    w.step(0.5);
    walker.walk("title screen, saves", menu->save_panel());
    menu->back_to_menu();
    w.step(0.5);
    menu->open_tutorial();
    for (int page = 0; page < MainMenu::TUTORIAL_PAGE_COUNT; ++page) {
        walker.walk(QStringLiteral("tutorial page %1").arg(page + 1), menu->tutorial_panel());
        menu->go_to_page(+1);
        w.step(0.5);
    }
    walker.walk("title screen, all panels", menu);

    scenes.change_to(SceneId::EasterEgg);
    w.step(2.0);
    walker.walk("easter egg", scenes.current());
    walker.expect_none();
}

TEST_F(InEnglish, TheWorldScreenItsHudAndItsPanels) {
    WorldScreen s;
    // A short seeded run with neighbours who meet, fight and ally.
    const Faction factions[] = {Faction::Diamond, Faction::Gold,     Faction::Coal,    Faction::Iron,
                                Faction::Lapis,   Faction::Redstone, Faction::Emerald, Faction::Copper};
    std::vector<int> nations;
    for (int i = 0; i < 8; ++i) {
        Country* c = s.game().place_new_country_at({4 + (i % 4) * 9, 6 + (i / 4) * 18}, factions[i]);
        ASSERT_NE(c, nullptr);
        nations.push_back(c->nation_id());
    }
    s.game().diplomacy().set_relation(nations[0], nations[1], Relation::Ally);
    s.game().diplomacy().set_relation(nations[0], nations[2], Relation::War);
    for (int i = 0; i < 6; ++i) {
        s.w.step(5.0);
        s.w.services().replay().record();
    }
    walker.check_lines("log", s.log_lines());
    Main& m = *s.screen;
    walker.walk("world screen", &m);

    m.detail_panel()->show_nation(nations[0]);
    s.w.step(0.5);
    walker.walk("detail card", m.detail_panel());
    if (QPushButton* rename = m.detail_panel()->rename_button()) {
        rename->click();
        s.w.step(0.5);
        walker.walk("alliance rename", m.detail_panel()->rename_dialog());
    }
    m.detail_panel()->show_square(nations[1], 0, {13, 6});
    s.w.step(0.5);
    walker.walk("detail card, square", m.detail_panel());
    m.detail_panel()->hide_immediately();

    m.diplomacy_panel()->toggle_panel();
    s.w.step(0.5);
    walker.walk("diplomacy panel", m.diplomacy_panel());
    m.diplomacy_panel()->toggle_panel();

    m.charts_panel()->open();
    s.w.step(0.5);
    for (auto mode :
         {HistoryChartsPanel::Mode::Share, HistoryChartsPanel::Mode::Population, HistoryChartsPanel::Mode::Cells}) {
        m.charts_panel()->set_mode(mode);
        walker.walk(QStringLiteral("charts, mode %1").arg(int(mode)), m.charts_panel());
    }
    m.charts_panel()->close_panel();

    m.findChild<ChronicleList*>()->open();
    s.w.step(0.5);
    walker.walk("chronicle", m.findChild<ChronicleList*>());
    m.findChild<ChronicleList*>()->close_list();

    m.help_overlay()->open();
    walker.walk("shortcut help", m.help_overlay());
    QTest::keyClick(m.help_overlay(), Qt::Key_Escape);

    m.quick_save();
    walker.walk("notice", m.notice());

    m.replay_view()->open();
    s.w.step(0.5);
    walker.walk("replay", m.replay_view());
    // The three dimensions side by side, each with its name painted under it.
    m.replay_view()->set_layout(ReplayLayout::AllThree);
    s.w.step(0.5);
    walker.walk("replay, three dimensions", m.replay_view());
    m.replay_view()->export_button()->click();
    s.w.step(0.5);
    walker.walk("video export", m.export_dialog());
    QTest::keyClick(m.export_dialog(), Qt::Key_Escape);
    s.w.step(0.5);
    QTest::keyClick(&m, Qt::Key_Escape);
    s.w.step(0.5);

    m._show_custom_event(QStringLiteral("Title"), QStringLiteral("Caption"), QImage(), QString());
    s.w.step(0.5);
    for (QWidget* p : m.custom_event_popups()) walker.walk("custom event popup", p);

    m.pause_menu()->_open_pause();
    s.w.step(0.5);
    walker.walk("pause menu", m.pause_menu());
    m.pause_menu()->settings_button()->click();
    s.w.step(0.5);
    walker.walk("pause menu, settings", m.pause_menu());
    m.pause_menu()->_close_pause();
    s.w.step(0.5);

    m._switch_dimension_to(1);
    s.w.step(2.0);
    walker.walk("world screen, the nether", &m);
    m._switch_dimension_to(0);
    s.w.step(2.0);

    s.game().player().enter(nations[3]);
    s.w.step(1.0);
    walker.walk("play mode", &m);
    walker.check_lines("log", s.log_lines());
    walker.expect_none();
}

// The parts of the world screen that follow a switch of language made
// while it is open (from the pause menu), instead of waiting for the next world.
const QSet<QString> FOLLOWS = {
    "HudRow",
    "RightPanel",
    "ShortcutHelp",
    "OverviewMap",
    "PlayModePanel",
    "TimeControlBar",
    "LanguageChooser",
    "PauseMenu",
    "DiplomacyPanel",
    "ChronicleList",
    "HistoryChartsPanel",
    "ReplayView",
    "ReplayTimeline",
    "VideoExportDialog",
    "CustomEventForm",
    "MusicControlPanel",
    "AutosaveControl",
    "EventBanner",
    "MapOptionsPanel",
    "ToggleSwitch",
    "CountryDetailPanel",
};

TEST(SwitchedToEnglish, TheOpenWorldScreensPanelsThatFollowSpeakEnglish) {
    WorldScreen s;
    Main& m = *s.screen;
    m.pause_menu()->_open_pause();
    m.pause_menu()->settings_button()->click();
    m.pause_menu()->settings_panel()->findChild<LanguageChooser*>()->button(Language::Code::English)->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m.pause_menu()->_close_pause();
    s.w.step(1.0);
    // Tool tips are worded as the pointer reaches them.
    for (QWidget* w : m.findChildren<QWidget*>()) {
        QHelpEvent hover(QEvent::ToolTip, QPoint(1, 1), w->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(w, &hover);
    }
    QToolTip::hideText();

    Walker walker;
    walker.skip = [](const QString& owner) { return !FOLLOWS.contains(owner) || PENDING.contains(owner); };
    walker.walk("after a switch", &m);
    m.pause_menu()->_open_pause();
    walker.walk("pause menu after a switch", m.pause_menu());
    walker.expect_none();
    Language::uninstall();
}

TEST_F(InEnglish, TheEndingCard) {
    WorldScreen s;
    s.w.settings().set_lapis_redstone_peace(true);
    s.game().place_new_country_at({5, 5}, Faction::Lapis)->tick_timer().stop();
    s.game().place_new_country_at({30, 30}, Faction::Redstone)->tick_timer().stop();
    s.game().crises().check_lapis_redstone_ending();
    ASSERT_NE(s.screen->ending_overlay(), nullptr);
    s.w.step(1.0);
    walker.walk("ending", s.screen->ending_overlay());
    walker.expect_none();
}
