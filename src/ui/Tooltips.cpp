#include "ui/Tooltips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

#include <optional>

#include "ui/Shortcuts.h"

namespace {

struct Tip {
    QString text;
    std::optional<Command> key;
};

QHash<QString, Tip> build_table() {
    QHash<QString, Tip> t;
    auto add = [&t](const char* name, const char* text, std::optional<Command> key = std::nullopt) {
        t.insert(QString::fromUtf8(name), Tip{QString::fromUtf8(text), key});
    };
    // --- the world screen: time, camera, menus ---
    add("speed_0", "暂停世界,国家停止发展", Command::PauseResume);
    add("speed_1", "正常速度", Command::Speed1);
    add("speed_2", "两倍速度", Command::Speed2);
    add("speed_3", "四倍速度", Command::Speed4);
    add("speed_4", "八倍速度", Command::Speed8);
    add("speed_5", "十六倍速度", Command::Speed16);
    add("zoom_in_button", "放大地图", Command::ZoomIn);
    add("zoom_out_button", "缩小地图", Command::ZoomOut);
    add("pan_left_button", "镜头向左移", Command::PanLeft);
    add("pan_right_button", "镜头向右移", Command::PanRight);
    add("pause_button", "打开暂停菜单:保存、设置、返回主菜单", Command::PauseMenu);
    add("history_button", "打开世界编年史:战争、和平、联盟与国家,可按类别筛选", Command::History);
    add("chronicle_close", "关闭编年史", Command::PauseMenu);
    add("charts_button", "查看世界历史图表:领土、人口、战争与结盟");
    add("charts_share", "各国领土占比随时间的变化");
    add("charts_population", "各国人口随时间的变化");
    add("charts_cells", "各国领土格数随时间的变化");
    add("charts_export_png", "把图表存成 PNG 图片");
    add("charts_export_csv", "把各国的历史数据存成 CSV 表格");
    add("charts_all", "显示全部国家");
    add("charts_none", "隐藏全部国家,再逐个勾选");
    add("charts_close", "关闭历史图表", Command::PauseMenu);
    add("replay_button", "世界回放:从头看整个世界的领土变迁");
    add("replay_menu_button", "世界回放:从头看整个世界的领土变迁");
    add("replay_layout_0", "回放主世界");
    add("replay_layout_1", "回放地狱");
    add("replay_layout_2", "回放末地");
    add("replay_layout_3", "三个维度并排回放");
    add("replay_play", "播放/暂停回放(空格)");
    add("replay_export", "把回放导出为视频");
    add("video_export_format", "视频格式: MP4 和 WebM 体积小,GIF 动图到处都能放");
    add("video_export_size", "视频的画面大小");
    add("video_export_rate", "每秒的帧数,越高越流畅,文件也越大");
    add("video_export_layout", "导出哪个维度,或者三界并排");
    add("video_export_from", "从这一刻(游戏时间)开始");
    add("video_export_to", "到这一刻(游戏时间)结束");
    add("video_export_length", "视频播放多长时间");
    add("video_export_browse", "选择视频保存的位置和文件名");
    add("video_export_start", "开始导出视频,导出时游戏照常可用");
    add("video_export_cancel", "停止导出,不留下半成品文件", Command::PauseMenu);
    add("video_export_close", "关闭导出(正在导出时会先取消)", Command::PauseMenu);
    add("replay_close", "关闭回放,回到世界", Command::PauseMenu);
    add("replay_timeline", "拖动到任意时刻;红线是宣战,绿线是停战,白点是灭国(←/→ 快退/快进)");
    add("cycle_badge", "当前是第几次轮回;点数字可以改");
    add("weather_badge", "当前天气;下雨时部分阵营会变强");
    add("dimension_badge", "正在查看的维度;穿过传送门可以切换", Command::Dimension);
    // --- the palette ---
    add("collapse_button", "收起/展开工具面板", Command::CollapsePalette);
    add("undo_button", "撤销上一步编辑", Command::Undo);
    add("redo_button", "重做刚撤销的编辑", Command::Redo);
    add("portal_button", "放置地狱传送门:以所点格子为左上角", Command::ToolPortal);
    add("end_portal_button", "放置末地传送门:以所点格子为左上角", Command::ToolEndPortal);
    add("clear_portals_button", "清除地图上所有传送门", Command::ClearPortals);
    add("piglin_button", "摆放猪灵:点一块有国家的地块", Command::ToolPiglin);
    add("erase_button", "擦除模式:点击清除格子上的国家", Command::ToolErase);
    add("grass_button", "草方块:把格子清空为空地,或在基岩外扩出陆地", Command::ToolGrass);
    add("grass_remove_button", "消除草方块:把空地还给荒野", Command::ToolGrassRemove);
    add("brush_slider", "笔刷大小,影响放置、擦除和草方块的范围", Command::BrushLarger);
    add("reset_world_button", "清空整张地图,进入下一次轮回");
    add("custom_event_open_button", "展开/收起自定义事件表单");
    add("custom_event_picture_switch", "事件是否带一张图片");
    add("custom_event_chooser", "选择事件用的内置图片");
    add("custom_event_file_button", "从本机选择一张图片或一段视频");
    add("custom_event_confirm", "按设定的延迟开始倒计时,到时弹出事件");
    // --- play mode ---
    add("play_button", "点地图上一个国家,由你来指挥它", Command::PlayMode);
    add("exit_button", "退出游玩模式,回到造物主模式", Command::PlayMode);
    add("attack_lock", "锁定后每次点击相邻的敌方格子都会进攻", Command::AttackLock);
    add("skill_attack_button", "对选中的敌方格子发动技能攻击", Command::SkillAttack);
    add("piglin_place_toggle", "在自己的领土上摆放猪灵", Command::ToolPiglin);
    for (const char* skill :
         {"water_button", "rain_button", "lava_button", "sharp_button", "protect_button", "volunteer_button",
          "crystal_button", "swift_sneak_button", "shrieker_button", "catalyst_button", "piglin_command_button"})
        add(skill, "本阵营的技能;Z、X、C 依次使用面板上的技能", Command::Skill1);
    add("lapis_ally_chooser", "选择一起作战的盟友");
    add("emerald_ally_chooser", "选择接受志愿军的盟友");
    // --- the diplomacy editor ---
    add("toggle_tab", "展开/收起外交编辑", Command::DiplomacyEditor);
    add("picker_a", "选择第一个国家");
    add("picker_b", "选择第二个国家");
    add("war_button", "强制两国开战");
    add("ally_button", "强制两国结盟");
    add("neutral_button", "强制两国中立");
    add("refresh_button", "重新读取地图上的国家");
    // --- the nation card ---
    add("rename_button", "给这个同盟改名");
    add("remove_button", "移除这个国家的全部领土");
    add("declare_war_button", "向这个国家宣战");
    add("sue_peace_button", "向这个国家求和");
    add("improve_button", "增进与这个国家的关系");
    add("worsen_button", "破坏与这个国家的关系");
    add("rename_cancel", "不改名,关闭");
    add("rename_ok", "保存新名字");
    add("🌀 传送该国家去地狱", "让整个国家通过传送门去另一个维度");
    add("🌌 传送该国家去末地", "让整个国家通过末地传送门去末地");
    add("🕊 与其停战", "与这个国家停战");
    // --- the pause menu and its settings ---
    add("continue_button", "关闭菜单,继续游戏", Command::PauseMenu);
    add("settings_button", "画面亮度、音乐和快捷键");
    add("save_button", "保存到存档 1", Command::QuickSave);
    add("title_button", "返回主菜单");
    add("quit_button", "退出游戏");
    add("back_button", "返回上一页");
    add("brightness_slider", "调整画面亮度");
    add("autosave_slider", "每隔多久自动保存一次");
    add("music_volume", "调整音乐音量");
    add("music_progress", "拖动跳到曲子的任意位置");
    add("⏮ 上一首", "播放上一首");
    add("⏸ 暂停", "暂停/继续播放音乐");
    add("▶ 继续", "暂停/继续播放音乐");
    add("下一首 ⏭", "播放下一首");
    add("📂 导入本地音频 (mp3 / ogg / wav)", "把本机的音乐加进播放列表");
    // --- the title screen ---
    add("start_button", "选择地图大小,开始新的世界");
    add("peace_switch", "打开后青金石与红石永远不会交战");
    add("land_share", "陆地占整张地图的比例");
    add("quick_nations", "开局时自动放下几个国家");
    add("quick_war", "开局时让所有国家互相开战");
    add("quick_fill", "开局时让国家填满全部陆地");
    add("▶ 开始游戏", "选择地图大小,开始新的世界");
    add("📂 存档选择", "读取或删除五个存档");
    add("⚙️ 设置", "画面亮度、音乐和快捷键");
    add("💛 致谢名单", "看看是谁做了这个游戏");
    add("📖 新手教程", "一页一页地讲解玩法");
    add("✕ 退出游戏", "退出游戏");
    add("迷你地图 16×16", "16×16 的地图开始");
    add("迷你地图 20×20", "20×20 的地图开始");
    add("小地图 30×30", "30×30 的地图开始");
    add("大地图 50×50", "50×50 的地图开始");
    add("100×100", "100×100 的地图开始");
    add("200×200", "200×200 的地图开始");
    add("512×512", "512×512 的地图开始");
    add("← 返回", "返回上一页", Command::PauseMenu);
    add("▶ 加载", "读取这个存档");
    add("🗑 删除", "删除这个存档");
    add("← 上一步", "上一页教程");
    add("下一步 →", "下一页教程");
    add("跳过,返回菜单", "结束教程,返回菜单");
    add("确定", "知道了,关闭提示");
    add("egg_button", "?");
    add("inspiration_badge", "灵感来源");
    add("author_badge", "作者");
    add("egg_close", "关闭,返回主菜单", Command::PauseMenu);
    add("close_button", "关闭", Command::PauseMenu);
    add("×", "关闭");
    add("✕", "关闭");
    return t;
}

const QHash<QString, Tip>& table() {
    static const QHash<QString, Tip> t = build_table();
    return t;
}

QString spoken(const Tip& tip) {
    return tip.key ? Shortcuts::tip(tip.text, *tip.key) : tip.text;
}

}  // namespace

QString Tooltips::for_widget(const QWidget* w) {
    if (!w) return {};
    const QString name = w->objectName();
    // Faction buttons are one row of the table each, named by the faction.
    if (name.startsWith(QLatin1String("faction_"))) {
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const QString faction = b ? b->text().trimmed() : QString();
        return Shortcuts::tip(QStringLiteral("选择%1阵营,然后点击地图空地放置国家").arg(faction), Command::NextFaction);
    }
    if (name.startsWith(QLatin1String("replay_speed_")))
        return QStringLiteral("以游戏时间的 %1 倍速回放").arg(name.mid(13));
    // By name, then by text; a few names serve two panels (the palette's
    // portal tools and the nation card's travel), and those go by text first.
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    const QString text = b ? b->text().trimmed() : QString();
    const bool shared_name = name == QLatin1String("portal_button") || name == QLatin1String("end_portal_button") ||
                             name == QLatin1String("close_button");
    for (const QString& key : shared_name ? QStringList{text, name} : QStringList{name, text}) {
        if (key.isEmpty()) continue;
        const auto it = table().find(key);
        if (it != table().end()) return spoken(*it);
    }
    return {};
}

void Tooltips::apply_one(QWidget* w, bool keep_own) {
    if (keep_own && !w->toolTip().isEmpty()) return;
    const QString tip = for_widget(w);
    if (!tip.isEmpty()) w->setToolTip(tip);
}

void Tooltips::apply(QWidget* root) {
    static Tooltips* late = [] {
        auto* f = new Tooltips(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    (void)late;
    if (!root) return;
    // The weather badge's tooltip belongs to the badge while it rains; on a
    // dry day it gets the table's on hover.
    auto set = [](QWidget* w) {
        if (w->objectName() != QLatin1String("weather_badge")) apply_one(w, false);
    };
    set(root);
    for (QWidget* w : root->findChildren<QWidget*>()) set(w);
}

bool Tooltips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) apply_one(static_cast<QWidget*>(watched), true);
    return false;
}
