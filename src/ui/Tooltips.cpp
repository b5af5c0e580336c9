/*
 * Finds a control's tooltip in a fixed table of source texts, by object name or by the text the
 * control shows, and translates it at the moment of use. apply() fills a whole widget tree at
 * once; an event filter on the application, installed at first use, serves controls made later
 * when the pointer rests on them and drops the table's tips when the language changes. Both paths
 * go through for_widget, which builds the faction, replay speed and map size tips itself before it
 * turns to the table. A dynamic property records the text the table gave, so the filter can tell
 * its own tooltips from those set elsewhere.
 */
#include "ui/Tooltips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

#include <optional>

#include "ui/Shortcuts.h"

namespace {

// What the table holds is the source text; it is translated when shown, so a
// change of language needs nothing rebuilt.
struct Tip {
    // Points at a string literal, so nothing has to own or free it.
    const char* text;
    // Left empty where the tip has no command; spoken() then returns the translated text alone.
    std::optional<Command> key;
};

struct Table {
    // Keyed by the control's objectName, matched whole and case-sensitively, so renaming a control
    // means renaming its row.
    QHash<QString, Tip> by_name;
    // Rows found by the text a control shows, keyed by the source text its
    // owner passes to tr().
    QHash<QString, Tip> by_text;
};

// QT_TRANSLATE_NOOP marks a literal for the translation tools and hands it back unchanged, so the
// rows hold source text. A key added twice keeps its last row, because QHash::insert replaces the
// earlier value.
Table build_table() {
    Table t;
    auto add = [&t](const char* name, const char* text, std::optional<Command> key = std::nullopt) {
        t.by_name.insert(QString::fromUtf8(name), Tip{text, key});
    };
    // The key has to equal the text given to tr() exactly, emoji and inner spaces included.
    // Lookups use the trimmed button text, so a key with spaces at either end would not be found.
    auto add_text = [&t](const char* shown, const char* text, std::optional<Command> key = std::nullopt) {
        t.by_text.insert(QString::fromUtf8(shown), Tip{text, key});
    };
    // --- the world screen: time, camera, menus ---
    add("speed_0", QT_TRANSLATE_NOOP("Tooltips", "暂停世界,国家停止发展"), Command::PauseResume);
    add("speed_1", QT_TRANSLATE_NOOP("Tooltips", "正常速度"), Command::Speed1);
    add("speed_2", QT_TRANSLATE_NOOP("Tooltips", "两倍速度"), Command::Speed2);
    // The number in the name is the button's index in TimeControlBar::OPTIONS, not its factor:
    // speed_3 is the 4× button and so goes with Speed4.
    add("speed_3", QT_TRANSLATE_NOOP("Tooltips", "四倍速度"), Command::Speed4);
    add("speed_4", QT_TRANSLATE_NOOP("Tooltips", "八倍速度"), Command::Speed8);
    add("speed_5", QT_TRANSLATE_NOOP("Tooltips", "十六倍速度"), Command::Speed16);
    add("zoom_in_button", QT_TRANSLATE_NOOP("Tooltips", "放大地图"), Command::ZoomIn);
    add("zoom_out_button", QT_TRANSLATE_NOOP("Tooltips", "缩小地图"), Command::ZoomOut);
    add("pan_left_button", QT_TRANSLATE_NOOP("Tooltips", "镜头向左移"), Command::PanLeft);
    add("pan_right_button", QT_TRANSLATE_NOOP("Tooltips", "镜头向右移"), Command::PanRight);
    add("pause_button", QT_TRANSLATE_NOOP("Tooltips", "打开暂停菜单:保存、设置、返回主菜单"), Command::PauseMenu);
    add("history_button", QT_TRANSLATE_NOOP("Tooltips", "打开世界编年史:战争、和平、联盟与国家,可按类别筛选"),
        Command::History);
    add("chronicle_close", QT_TRANSLATE_NOOP("Tooltips", "关闭编年史"), Command::PauseMenu);
    add("charts_button", QT_TRANSLATE_NOOP("Tooltips", "查看世界历史图表:领土、人口、战争与结盟"));
    add("charts_share", QT_TRANSLATE_NOOP("Tooltips", "各国领土占比随时间的变化"));
    add("charts_population", QT_TRANSLATE_NOOP("Tooltips", "各国人口随时间的变化"));
    add("charts_cells", QT_TRANSLATE_NOOP("Tooltips", "各国领土格数随时间的变化"));
    add("charts_export_png", QT_TRANSLATE_NOOP("Tooltips", "把图表存成 PNG 图片"));
    add("charts_export_csv", QT_TRANSLATE_NOOP("Tooltips", "把各国的历史数据存成 CSV 表格"));
    add("charts_all", QT_TRANSLATE_NOOP("Tooltips", "显示全部国家"));
    add("charts_none", QT_TRANSLATE_NOOP("Tooltips", "隐藏全部国家,再逐个勾选"));
    add("charts_close", QT_TRANSLATE_NOOP("Tooltips", "关闭历史图表"), Command::PauseMenu);
    add("replay_button", QT_TRANSLATE_NOOP("Tooltips", "世界回放:从头看整个世界的领土变迁"));
    add("replay_menu_button", QT_TRANSLATE_NOOP("Tooltips", "世界回放:从头看整个世界的领土变迁"));
    add("replay_layout_0", QT_TRANSLATE_NOOP("Tooltips", "回放主世界"));
    add("replay_layout_1", QT_TRANSLATE_NOOP("Tooltips", "回放地狱"));
    add("replay_layout_2", QT_TRANSLATE_NOOP("Tooltips", "回放末地"));
    add("replay_layout_3", QT_TRANSLATE_NOOP("Tooltips", "三个维度并排回放"));
    // The key is written into the text itself and no command is passed, so Shortcuts::tip takes no
    // part in this row; the timeline's row below does the same.
    add("replay_play", QT_TRANSLATE_NOOP("Tooltips", "播放/暂停回放(空格)"));
    add("replay_export", QT_TRANSLATE_NOOP("Tooltips", "把回放导出为视频"));
    add("video_export_format", QT_TRANSLATE_NOOP("Tooltips", "视频格式: MP4 和 WebM 体积小,GIF 动图到处都能放"));
    add("video_export_size", QT_TRANSLATE_NOOP("Tooltips", "视频的画面大小"));
    add("video_export_rate", QT_TRANSLATE_NOOP("Tooltips", "每秒的帧数,越高越流畅,文件也越大"));
    add("video_export_layout", QT_TRANSLATE_NOOP("Tooltips", "导出哪个维度,或者三界并排"));
    add("video_export_from", QT_TRANSLATE_NOOP("Tooltips", "从这一刻(游戏时间)开始"));
    add("video_export_to", QT_TRANSLATE_NOOP("Tooltips", "到这一刻(游戏时间)结束"));
    add("video_export_length", QT_TRANSLATE_NOOP("Tooltips", "视频播放多长时间"));
    add("video_export_browse", QT_TRANSLATE_NOOP("Tooltips", "选择视频保存的位置和文件名"));
    add("video_export_start", QT_TRANSLATE_NOOP("Tooltips", "开始导出视频,导出时游戏照常可用"));
    add("video_export_cancel", QT_TRANSLATE_NOOP("Tooltips", "停止导出,不留下半成品文件"), Command::PauseMenu);
    add("video_export_close", QT_TRANSLATE_NOOP("Tooltips", "关闭导出(正在导出时会先取消)"), Command::PauseMenu);
    add("replay_close", QT_TRANSLATE_NOOP("Tooltips", "关闭回放,回到世界"), Command::PauseMenu);
    add("replay_timeline",
        QT_TRANSLATE_NOOP("Tooltips", "拖动到任意时刻;红线是宣战,绿线是停战,白点是灭国(←/→ 快退/快进)"));
    add("cycle_badge", QT_TRANSLATE_NOOP("Tooltips", "当前是第几次轮回;点数字可以改"));
    add("weather_badge", QT_TRANSLATE_NOOP("Tooltips", "当前天气;下雨时部分阵营会变强"));
    add("dimension_badge", QT_TRANSLATE_NOOP("Tooltips", "正在查看的维度;穿过传送门可以切换"), Command::Dimension);
    // --- the palette ---
    add("collapse_button", QT_TRANSLATE_NOOP("Tooltips", "收起/展开工具面板"), Command::CollapsePalette);
    add("undo_button", QT_TRANSLATE_NOOP("Tooltips", "撤销上一步编辑"), Command::Undo);
    add("redo_button", QT_TRANSLATE_NOOP("Tooltips", "重做刚撤销的编辑"), Command::Redo);
    add("portal_button", QT_TRANSLATE_NOOP("Tooltips", "放置地狱传送门:以所点格子为左上角"), Command::ToolPortal);
    add("end_portal_button", QT_TRANSLATE_NOOP("Tooltips", "放置末地传送门:以所点格子为左上角"),
        Command::ToolEndPortal);
    add("clear_portals_button", QT_TRANSLATE_NOOP("Tooltips", "清除地图上所有传送门"), Command::ClearPortals);
    add("piglin_button", QT_TRANSLATE_NOOP("Tooltips", "摆放猪灵:点一块有国家的地块"), Command::ToolPiglin);
    add("erase_button", QT_TRANSLATE_NOOP("Tooltips", "擦除模式:点击清除格子上的国家"), Command::ToolErase);
    add("grass_button", QT_TRANSLATE_NOOP("Tooltips", "草方块:把格子清空为空地,或在基岩外扩出陆地"),
        Command::ToolGrass);
    add("grass_remove_button", QT_TRANSLATE_NOOP("Tooltips", "消除草方块:把空地还给荒野"), Command::ToolGrassRemove);
    // A row holds a single command, so the slider's tip is tied to the larger-brush one only.
    add("brush_slider", QT_TRANSLATE_NOOP("Tooltips", "笔刷大小,影响放置、擦除和草方块的范围"), Command::BrushLarger);
    add("reset_world_button", QT_TRANSLATE_NOOP("Tooltips", "清空整张地图,进入下一次轮回"));
    add("custom_event_open_button", QT_TRANSLATE_NOOP("Tooltips", "展开/收起自定义事件表单"));
    add("custom_event_picture_switch", QT_TRANSLATE_NOOP("Tooltips", "事件是否带一张图片"));
    add("custom_event_chooser", QT_TRANSLATE_NOOP("Tooltips", "选择事件用的内置图片"));
    add("custom_event_file_button", QT_TRANSLATE_NOOP("Tooltips", "从本机选择一张图片或一段视频"));
    add("custom_event_confirm", QT_TRANSLATE_NOOP("Tooltips", "按设定的延迟开始倒计时,到时弹出事件"));
    // --- play mode ---
    add("play_button", QT_TRANSLATE_NOOP("Tooltips", "点地图上一个国家,由你来指挥它"), Command::PlayMode);
    add("exit_button", QT_TRANSLATE_NOOP("Tooltips", "退出游玩模式,回到造物主模式"), Command::PlayMode);
    add("attack_lock", QT_TRANSLATE_NOOP("Tooltips", "锁定后每次点击相邻的敌方格子都会进攻"), Command::AttackLock);
    add("skill_attack_button", QT_TRANSLATE_NOOP("Tooltips", "对选中的敌方格子发动技能攻击"), Command::SkillAttack);
    add("piglin_place_toggle", QT_TRANSLATE_NOOP("Tooltips", "在自己的领土上摆放猪灵"), Command::ToolPiglin);
    // These buttons share one text and the Skill1 command, whichever skill they stand for. A new
    // skill button needs its object name in this list to get the same tip.
    for (const char* skill :
         {"water_button", "rain_button", "lava_button", "sharp_button", "protect_button", "volunteer_button",
          "crystal_button", "swift_sneak_button", "shrieker_button", "catalyst_button", "piglin_command_button"})
        add(skill, QT_TRANSLATE_NOOP("Tooltips", "本阵营的技能;Z、X、C 依次使用面板上的技能"), Command::Skill1);
    add("lapis_ally_chooser", QT_TRANSLATE_NOOP("Tooltips", "选择一起作战的盟友"));
    add("emerald_ally_chooser", QT_TRANSLATE_NOOP("Tooltips", "选择接受志愿军的盟友"));
    // --- the diplomacy editor ---
    add("toggle_tab", QT_TRANSLATE_NOOP("Tooltips", "展开/收起外交编辑"), Command::DiplomacyEditor);
    add("picker_a", QT_TRANSLATE_NOOP("Tooltips", "选择第一个国家"));
    add("picker_b", QT_TRANSLATE_NOOP("Tooltips", "选择第二个国家"));
    add("war_button", QT_TRANSLATE_NOOP("Tooltips", "强制两国开战"));
    add("ally_button", QT_TRANSLATE_NOOP("Tooltips", "强制两国结盟"));
    add("neutral_button", QT_TRANSLATE_NOOP("Tooltips", "强制两国中立"));
    add("refresh_button", QT_TRANSLATE_NOOP("Tooltips", "重新读取地图上的国家"));
    // --- the nation card ---
    add("rename_button", QT_TRANSLATE_NOOP("Tooltips", "给这个同盟改名"));
    add("remove_button", QT_TRANSLATE_NOOP("Tooltips", "移除这个国家的全部领土"));
    add("declare_war_button", QT_TRANSLATE_NOOP("Tooltips", "向这个国家宣战"));
    add("sue_peace_button", QT_TRANSLATE_NOOP("Tooltips", "向这个国家求和"));
    add("improve_button", QT_TRANSLATE_NOOP("Tooltips", "增进与这个国家的关系"));
    add("worsen_button", QT_TRANSLATE_NOOP("Tooltips", "破坏与这个国家的关系"));
    add("rename_cancel", QT_TRANSLATE_NOOP("Tooltips", "不改名,关闭"));
    add("rename_ok", QT_TRANSLATE_NOOP("Tooltips", "保存新名字"));
    add_text("🌀 传送该国家去地狱", QT_TRANSLATE_NOOP("Tooltips", "让整个国家通过传送门去另一个维度"));
    add_text("🌌 传送该国家去末地", QT_TRANSLATE_NOOP("Tooltips", "让整个国家通过末地传送门去末地"));
    add_text("🕊 与其停战", QT_TRANSLATE_NOOP("Tooltips", "与这个国家停战"));
    // --- the pause menu and its settings ---
    add("continue_button", QT_TRANSLATE_NOOP("Tooltips", "关闭菜单,继续游戏"), Command::PauseMenu);
    add("settings_button", QT_TRANSLATE_NOOP("Tooltips", "画面亮度、音乐和快捷键"));
    add("save_button", QT_TRANSLATE_NOOP("Tooltips", "保存到存档 1"), Command::QuickSave);
    add("title_button", QT_TRANSLATE_NOOP("Tooltips", "返回主菜单"));
    add("quit_button", QT_TRANSLATE_NOOP("Tooltips", "退出游戏"));
    add("back_button", QT_TRANSLATE_NOOP("Tooltips", "返回上一页"));
    add("brightness_slider", QT_TRANSLATE_NOOP("Tooltips", "调整画面亮度"));
    add("autosave_slider", QT_TRANSLATE_NOOP("Tooltips", "每隔多久自动保存一次"));
    add("music_volume", QT_TRANSLATE_NOOP("Tooltips", "调整音乐音量"));
    add("music_progress", QT_TRANSLATE_NOOP("Tooltips", "拖动跳到曲子的任意位置"));
    add_text("⏮ 上一首", QT_TRANSLATE_NOOP("Tooltips", "播放上一首"));
    // Both labels lead to the same tip, so a control whose text switches between pause and
    // continue is found in either state.
    add_text("⏸ 暂停", QT_TRANSLATE_NOOP("Tooltips", "暂停/继续播放音乐"));
    add_text("▶ 继续", QT_TRANSLATE_NOOP("Tooltips", "暂停/继续播放音乐"));
    add_text("下一首 ⏭", QT_TRANSLATE_NOOP("Tooltips", "播放下一首"));
    add_text("📂 导入本地音频 (mp3 / ogg / wav)", QT_TRANSLATE_NOOP("Tooltips", "把本机的音乐加进播放列表"));
    // --- the title screen ---
    add("start_button", QT_TRANSLATE_NOOP("Tooltips", "选择地图大小,开始新的世界"));
    add("peace_switch", QT_TRANSLATE_NOOP("Tooltips", "打开后青金石与红石永远不会交战"));
    add("land_share", QT_TRANSLATE_NOOP("Tooltips", "陆地占整张地图的比例"));
    add("quick_nations", QT_TRANSLATE_NOOP("Tooltips", "开局时自动放下几个国家"));
    add("quick_war", QT_TRANSLATE_NOOP("Tooltips", "开局时让所有国家互相开战"));
    add("quick_fill", QT_TRANSLATE_NOOP("Tooltips", "开局时让国家填满全部陆地"));
    add_text("▶ 开始游戏", QT_TRANSLATE_NOOP("Tooltips", "选择地图大小,开始新的世界"));
    add_text("📂 存档选择", QT_TRANSLATE_NOOP("Tooltips", "读取或删除五个存档"));
    add_text("⚙️ 设置", QT_TRANSLATE_NOOP("Tooltips", "画面亮度、音乐和快捷键"));
    add_text("💛 致谢名单", QT_TRANSLATE_NOOP("Tooltips", "看看是谁做了这个游戏"));
    add_text("📖 新手教程", QT_TRANSLATE_NOOP("Tooltips", "一页一页地讲解玩法"));
    add_text("✕ 退出游戏", QT_TRANSLATE_NOOP("Tooltips", "退出游戏"));
    add_text("← 返回", QT_TRANSLATE_NOOP("Tooltips", "返回上一页"), Command::PauseMenu);
    add_text("▶ 加载", QT_TRANSLATE_NOOP("Tooltips", "读取这个存档"));
    add_text("🗑 删除", QT_TRANSLATE_NOOP("Tooltips", "删除这个存档"));
    add_text("← 上一步", QT_TRANSLATE_NOOP("Tooltips", "上一页教程"));
    add_text("下一步 →", QT_TRANSLATE_NOOP("Tooltips", "下一页教程"));
    add_text("跳过,返回菜单", QT_TRANSLATE_NOOP("Tooltips", "结束教程,返回菜单"));
    add_text("确定", QT_TRANSLATE_NOOP("Tooltips", "知道了,关闭提示"));
    add("egg_button", QT_TRANSLATE_NOOP("Tooltips", "?"));
    add("inspiration_badge", QT_TRANSLATE_NOOP("Tooltips", "灵感来源"));
    add("author_badge", QT_TRANSLATE_NOOP("Tooltips", "作者"));
    add("egg_close", QT_TRANSLATE_NOOP("Tooltips", "关闭,返回主菜单"), Command::PauseMenu);
    add("close_button", QT_TRANSLATE_NOOP("Tooltips", "关闭"), Command::PauseMenu);
    // The multiplication sign here and the U+2715 cross in the next row are different characters;
    // matching is exact, so each needs its own row.
    add_text("×", QT_TRANSLATE_NOOP("Tooltips", "关闭"));
    add_text("✕", QT_TRANSLATE_NOOP("Tooltips", "关闭"));
    return t;
}

// Built on the first call and not changed afterwards. The lookups hand out pointers to its rows
// and shown_by_context() keeps some of them, so adding rows later could leave those pointers
// dangling.
const Table& table() {
    static const Table t = build_table();
    return t;
}

// Translates on every call, so the result is in the language on now. With a command,
// Shortcuts::tip makes the final string from the translated text and that command.
QString spoken(const Tip& tip) {
    const QString text = Tooltips::tr(tip.text);
    return tip.key ? Shortcuts::tip(text, *tip.key) : text;
}

// The text rows as one context shows them in the language on now: a text
// a class passed to tr() is translated in that class's name. Made once per
// context and language (the filter below drops them on a change).
QHash<QString, QHash<QString, const Tip*>>& shown_by_context() {
    // Maps a class name to that class's translated texts, each pointing at its row in the static
    // table. Clearing it drops only the translations; the rows stay.
    static QHash<QString, QHash<QString, const Tip*>> cache;
    return cache;
}

// The returned reference lies inside the cache and may not survive the next insertion or a clear,
// so use it before asking for another context.
const QHash<QString, const Tip*>& shown_in(const char* context) {
    auto& cache = shown_by_context();
    const QString key = QString::fromLatin1(context);
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QHash<QString, const Tip*> shown;
    // translate() gives back the source text when the context has no translation for it, so such
    // rows stay findable under their Chinese text. If two rows translate alike, one replaces the
    // other, and the hash's unspecified order decides which.
    for (auto row = table().by_text.cbegin(); row != table().by_text.cend(); ++row) {
        const QByteArray source = row.key().toUtf8();
        shown.insert(QCoreApplication::translate(context, source.constData()), &row.value());
    }
    return *cache.insert(key, shown);
}

// The row of a control found by its text: the text itself, as Chinese has
// it, or the text as translated by any class the control sits in (the one
// that made it is among them).
const Tip* by_text(const QWidget* w, const QString& text) {
    // Tried first because it needs no translation: a match here spares the walk below and the maps
    // it would build.
    const auto exact = table().by_text.find(text);
    if (exact != table().by_text.end()) return &*exact;
    // A button's label is usually translated in the class of the panel that made it, not in
    // QPushButton's name, so the walk climbs through the parents. The nearest object, and within
    // it the most derived class, wins.
    for (const QObject* o = w; o; o = o->parent()) {
        // For a plain QPushButton this tries QPushButton and QAbstractButton, then stops at
        // QWidget and moves on to the parent. A parent that is no widget stops at QObject instead.
        for (const QMetaObject* m = o->metaObject();
             m && m != &QWidget::staticMetaObject && m != &QObject::staticMetaObject; m = m->superClass()) {
            // The first lookup that meets a class translates all text rows for it; later ones in
            // the same language reuse that map.
            const auto& shown = shown_in(m->className());
            const auto it = shown.find(text);
            if (it != shown.end()) return *it;
        }
    }
    return nullptr;
}

// The tooltip the table gave a control, to tell it from one its panel set.
constexpr const char* FROM_TABLE = "tooltip_from_table";

}  // namespace

// Answers an empty string for a null widget or when no rule fits. The rules run in order and the
// first that applies returns, so a name starting with faction_ or replay_speed_ does not reach the
// table.
QString Tooltips::for_widget(const QWidget* w) {
    if (!w) return {};
    watch();
    const QString name = w->objectName();
    // Faction buttons are one row of the table each, named by the faction.
    if (name.startsWith(QLatin1String("faction_"))) {
        // A widget of another kind gives a null button, and the faction's place in the sentence
        // stays empty.
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const QString faction = b ? b->text().trimmed() : QString();
        return Shortcuts::tip(tr("选择%1阵营,然后点击地图空地放置国家").arg(faction), Command::NextFaction);
    }
    // 13 is the length of "replay_speed_": replay_speed_4 leaves "4" for the sentence. Changing
    // the prefix means changing this number too.
    if (name.startsWith(QLatin1String("replay_speed_"))) return tr("以游戏时间的 %1 倍速回放").arg(name.mid(13));
    // The map sizes of the title screen say their size.
    const QVariant map_w = w->property("map_width"), map_h = w->property("map_height");
    // An unset property reads as an invalid QVariant, so both must be set for this rule. Widths
    // and heights fill %1 and %2 in turn: 200 and 100 give a tip that begins with 200×100.
    if (map_w.isValid() && map_h.isValid()) return tr("%1×%2 的地图开始").arg(map_w.toInt()).arg(map_h.toInt());
    // By name, then by text; a few names serve two panels (the palette's
    // portal tools and the nation card's travel), and those go by text first.
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    // Anything but a button has an empty text here and can be found by its name only.
    const QString text = b ? b->text().trimmed() : QString();
    // For these names the text decides first. A portal_button showing the nation card's travel
    // text gets the travel tip, while one whose text has no row falls back to the palette tool's
    // tip.
    const bool shared_name = name == QLatin1String("portal_button") || name == QLatin1String("end_portal_button") ||
                             name == QLatin1String("close_button");
    const auto named = [&]() -> const Tip* {
        const auto it = table().by_name.find(name);
        return it == table().by_name.end() ? nullptr : &*it;
    };
    // An empty text has no row, and stopping here spares the climb through every parent's classes.
    const auto shown = [&]() -> const Tip* { return text.isEmpty() ? nullptr : by_text(w, text); };
    const Tip* tip = shared_name ? shown() : named();
    // The second try uses whichever way was not used first, so a control without a known name can
    // still be found by its text.
    if (!tip) tip = shared_name ? named() : shown();
    return tip ? spoken(*tip) : QString();
}

// apply() passes keep_own as false and replaces a tooltip already there; the event filter passes
// true and only fills an empty one. When the table has nothing, the control's present tooltip
// stays in both cases. The widget must not be null.
void Tooltips::apply_one(QWidget* w, bool keep_own) {
    if (keep_own && !w->toolTip().isEmpty()) return;
    const QString tip = for_widget(w);
    if (tip.isEmpty()) return;
    w->setToolTip(tip);
    // Keeps the exact string just set. If a panel sets another tooltip later, the two differ and
    // the language change leaves the panel's text alone.
    w->setProperty(FROM_TABLE, tip);
}

void Tooltips::watch() {
    // The initialiser runs once, so calling watch() again installs no second filter. The
    // application object must exist by the first call, as it becomes the filter's parent and the
    // object being watched.
    static Tooltips* late = [] {
        auto* f = new Tooltips(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    (void)late;
}

// Installs the filter before the null test, so even a call without a root turns on the tips for
// controls made later.
void Tooltips::apply(QWidget* root) {
    watch();
    if (!root) return;
    // The weather badge's tooltip belongs to the badge while it rains; on a
    // dry day it gets the table's on hover.
    auto set = [](QWidget* w) {
        if (w->objectName() != QLatin1String("weather_badge")) apply_one(w, false);
    };
    set(root);
    // findChildren searches all levels below the root, not just its direct children. It sees only
    // widgets that exist now; later ones get their tip from the event filter.
    for (QWidget* w : root->findChildren<QWidget*>()) set(w);
}

// Sees the events of every object in the application's main thread, so it tests the type first and
// does little for the rest. It returns false throughout, so each event still reaches its receiver.
bool Tooltips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The cached maps are keyed by text in the old language, so they would miss the new
        // labels. Only the application's own event clears them; those sent to single widgets do
        // not.
        if (watched == qApp) shown_by_context().clear();
        // The control's own text may not have changed yet (this filter comes
        // first); the next rest of the pointer on it asks the table again.
        auto* w = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        // Emptying the tooltip is what lets it be renewed: apply_one with keep_own leaves any
        // non-empty one as it is, so the old language would stay on screen.
        if (w && !w->toolTip().isEmpty() && w->toolTip() == w->property(FROM_TABLE).toString())
            w->setToolTip(QString());
    }
    // Runs before the widget handles the event, so a tip set here already shows on this first
    // hover.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) apply_one(static_cast<QWidget*>(watched), true);
    return false;
}
