/*
 * Holds the keys, texts and headings of the commands in one static table and turns its rows into
 * window shortcuts. The static methods read the table: of() finds a row, and the text methods
 * format it for display, translating at the time of the call. An instance works on one host
 * widget: bind() makes a QAction from a row and wraps the handler, so that keys_allowed() is asked
 * when the key fires rather than when it is bound.
 */
#include "ui/Shortcuts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

QKeySequence key(QKeyCombination k) {
    return QKeySequence(k);
}
QKeySequence key(Qt::Key k) {
    return QKeySequence(QKeyCombination(k));
}

// Rows may share a letter but not a whole sequence: Z, Ctrl+Z and Ctrl+Shift+Z are three commands,
// while two active actions in one window with the same sequence are ambiguous to Qt and neither is
// triggered. A row without a final true does not repeat while its key is held. Speed commands are
// named by multiplier, not digit: Speed4 is on key 3, Speed16 on key 5.
std::vector<Shortcut> build_table() {
    // QT_TRANSLATE_NOOP marks the text for the translation tools and yields the source string
    // unchanged. Its context must stay "Shortcuts", the class name under which tr() looks it up
    // later.
    const char* general = QT_TRANSLATE_NOOP("Shortcuts", "通用");
    const char* time = QT_TRANSLATE_NOOP("Shortcuts", "时间");
    const char* camera = QT_TRANSLATE_NOOP("Shortcuts", "镜头");
    const char* tools = QT_TRANSLATE_NOOP("Shortcuts", "造物工具");
    // The help shows sections in the order of their first rows, not of these declarations: play
    // comes before tools.
    const char* play = QT_TRANSLATE_NOOP("Shortcuts", "游玩模式");
    // Speeds: 1-5 for the five speeds; the stop is Space.
    return {
        {Command::Help,
         {key(Qt::Key_F1), key(Qt::Key_Question)},
         QT_TRANSLATE_NOOP("Shortcuts", "显示/关闭快捷键帮助"),
         general},
        {Command::PauseMenu, {key(Qt::Key_Escape)}, QT_TRANSLATE_NOOP("Shortcuts", "打开/关闭暂停菜单"), general},
        {Command::QuickSave, {key(Qt::CTRL | Qt::Key_S)}, QT_TRANSLATE_NOOP("Shortcuts", "快速保存到存档 1"), general},
        {Command::QuickLoad, {key(Qt::CTRL | Qt::Key_L)}, QT_TRANSLATE_NOOP("Shortcuts", "读取存档 1"), general},
        {Command::QuickLoadAutosave,
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
         QT_TRANSLATE_NOOP("Shortcuts", "读取自动存档"),
         general},
        {Command::Undo, {key(Qt::CTRL | Qt::Key_Z)}, QT_TRANSLATE_NOOP("Shortcuts", "撤销上一步编辑"), general},
        {Command::Redo,
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), key(Qt::CTRL | Qt::Key_Y)},
         QT_TRANSLATE_NOOP("Shortcuts", "重做撤销的编辑"),
         general},
        {Command::History, {key(Qt::Key_H)}, QT_TRANSLATE_NOOP("Shortcuts", "打开/关闭世界编年史"), general},
        {Command::DiplomacyEditor, {key(Qt::Key_J)}, QT_TRANSLATE_NOOP("Shortcuts", "展开/收起外交编辑"), general},
        {Command::CollapsePalette,
         {key(Qt::Key_Backslash)},
         QT_TRANSLATE_NOOP("Shortcuts", "展开/收起工具面板"),
         general},
        {Command::Fullscreen, {key(Qt::Key_F11)}, QT_TRANSLATE_NOOP("Shortcuts", "全屏/窗口"), general},
        {Command::Screenshot, {key(Qt::Key_F12)}, QT_TRANSLATE_NOOP("Shortcuts", "截图保存到图片文件夹"), general},

        {Command::PauseResume, {key(Qt::Key_Space)}, QT_TRANSLATE_NOOP("Shortcuts", "暂停/继续"), time},
        {Command::Speed1, {key(Qt::Key_1)}, QT_TRANSLATE_NOOP("Shortcuts", "1× 速度"), time},
        {Command::Speed2, {key(Qt::Key_2)}, QT_TRANSLATE_NOOP("Shortcuts", "2× 速度"), time},
        {Command::Speed4, {key(Qt::Key_3)}, QT_TRANSLATE_NOOP("Shortcuts", "4× 速度"), time},
        {Command::Speed8, {key(Qt::Key_4)}, QT_TRANSLATE_NOOP("Shortcuts", "8× 速度"), time},
        {Command::Speed16, {key(Qt::Key_5)}, QT_TRANSLATE_NOOP("Shortcuts", "16× 速度"), time},
        {Command::SpeedUp,
         {key(Qt::Key_Period), key(Qt::Key_Greater)},
         QT_TRANSLATE_NOOP("Shortcuts", "加快一档"),
         time},
        {Command::SpeedDown, {key(Qt::Key_Comma), key(Qt::Key_Less)}, QT_TRANSLATE_NOOP("Shortcuts", "减慢一档"), time},

        {Command::ZoomIn,
         {key(Qt::Key_Plus), key(Qt::Key_Equal)},
         QT_TRANSLATE_NOOP("Shortcuts", "放大(也可用滚轮)"),
         camera,
         true},
        {Command::ZoomOut, {key(Qt::Key_Minus)}, QT_TRANSLATE_NOOP("Shortcuts", "缩小(也可用滚轮)"), camera, true},
        {Command::PanLeft,
         {key(Qt::Key_A), key(Qt::Key_Left)},
         QT_TRANSLATE_NOOP("Shortcuts", "镜头左移"),
         camera,
         true},
        {Command::PanRight,
         {key(Qt::Key_D), key(Qt::Key_Right)},
         QT_TRANSLATE_NOOP("Shortcuts", "镜头右移"),
         camera,
         true},
        {Command::PanUp, {key(Qt::Key_W), key(Qt::Key_Up)}, QT_TRANSLATE_NOOP("Shortcuts", "镜头上移"), camera, true},
        {Command::PanDown,
         {key(Qt::Key_S), key(Qt::Key_Down)},
         QT_TRANSLATE_NOOP("Shortcuts", "镜头下移"),
         camera,
         true},
        {Command::Dimension,
         {key(Qt::Key_V)},
         QT_TRANSLATE_NOOP("Shortcuts", "穿过眼前的传送门,切换所看的维度"),
         camera},

        {Command::PlayMode, {key(Qt::Key_Y)}, QT_TRANSLATE_NOOP("Shortcuts", "进入/退出游玩模式"), play},
        {Command::AttackLock, {key(Qt::Key_Q)}, QT_TRANSLATE_NOOP("Shortcuts", "锁定/解除攻击"), play},
        {Command::SkillAttack, {key(Qt::Key_R)}, QT_TRANSLATE_NOOP("Shortcuts", "技能攻击选中的敌方格子"), play},
        {Command::Skill1, {key(Qt::Key_Z)}, QT_TRANSLATE_NOOP("Shortcuts", "阵营技能一"), play},
        {Command::Skill2, {key(Qt::Key_X)}, QT_TRANSLATE_NOOP("Shortcuts", "阵营技能二"), play},
        {Command::Skill3, {key(Qt::Key_C)}, QT_TRANSLATE_NOOP("Shortcuts", "阵营技能三"), play},

        {Command::GroupOre, {key(Qt::Key_M)}, QT_TRANSLATE_NOOP("Shortcuts", "矿石阵营(再按切到下一个)"), tools},
        {Command::GroupNether, {key(Qt::Key_N)}, QT_TRANSLATE_NOOP("Shortcuts", "地狱阵营(再按切到下一个)"), tools},
        {Command::GroupEnd, {key(Qt::Key_T)}, QT_TRANSLATE_NOOP("Shortcuts", "末地阵营(再按切到下一个)"), tools},
        {Command::GroupDeepDark, {key(Qt::Key_K)}, QT_TRANSLATE_NOOP("Shortcuts", "深暗阵营(再按切到下一个)"), tools},
        {Command::NextFaction,
         {key(Qt::SHIFT | Qt::Key_Down)},
         QT_TRANSLATE_NOOP("Shortcuts", "阵营列表的下一个"),
         tools,
         true},
        {Command::PreviousFaction,
         {key(Qt::SHIFT | Qt::Key_Up)},
         QT_TRANSLATE_NOOP("Shortcuts", "阵营列表的上一个"),
         tools,
         true},
        {Command::ToolErase, {key(Qt::Key_E)}, QT_TRANSLATE_NOOP("Shortcuts", "擦除模式"), tools},
        {Command::ToolGrass, {key(Qt::Key_G)}, QT_TRANSLATE_NOOP("Shortcuts", "草方块(清空为空地)"), tools},
        {Command::ToolGrassRemove,
         {key(Qt::SHIFT | Qt::Key_G)},
         QT_TRANSLATE_NOOP("Shortcuts", "消除草方块(收回边界)"),
         tools},
        {Command::ToolPortal, {key(Qt::Key_P)}, QT_TRANSLATE_NOOP("Shortcuts", "地狱传送门"), tools},
        {Command::ToolEndPortal, {key(Qt::SHIFT | Qt::Key_P)}, QT_TRANSLATE_NOOP("Shortcuts", "末地传送门"), tools},
        {Command::ClearPortals,
         {key(Qt::CTRL | Qt::Key_Delete)},
         QT_TRANSLATE_NOOP("Shortcuts", "清除所有传送门"),
         tools},
        {Command::ToolPiglin, {key(Qt::Key_I)}, QT_TRANSLATE_NOOP("Shortcuts", "摆放猪灵"), tools},
        {Command::BrushSmaller, {key(Qt::Key_BracketLeft)}, QT_TRANSLATE_NOOP("Shortcuts", "笔刷缩小"), tools, true},
        {Command::BrushLarger, {key(Qt::Key_BracketRight)}, QT_TRANSLATE_NOOP("Shortcuts", "笔刷放大"), tools, true},
    };
}

// Whether the widget takes typed text, where a letter is a letter.
bool is_text_field(const QWidget* w) {
    if (!w) return false;
    // Judged by type, so a read-only field counts too. Spin boxes are listed because their inner
    // line edit hands the focus to the box; an editable combo box does the same.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* box = qobject_cast<const QComboBox*>(w);
    return box && box->isEditable();
}

}  // namespace

const std::vector<Shortcut>& Shortcuts::table() {
    // Built on the first call and kept until the program ends, so references and pointers to rows
    // stay valid. It holds source texts, so a change of language needs no rebuild.
    static const std::vector<Shortcut> rows = build_table();
    return rows;
}

const Shortcut& Shortcuts::of(Command command) {
    // A command added to the enum without a row would get the first one, Help, with its keys and
    // text.
    for (const Shortcut& s : table())
        if (s.command == command) return s;
    // Every command has a row; the table test holds it to that.
    return table().front();
}

QString Shortcuts::keys_text(Command command) {
    QStringList out;
    // NativeText follows the platform's naming: Redo reads "Ctrl+Shift+Z / Ctrl+Y" on Windows and
    // uses key symbols on macOS.
    for (const QKeySequence& k : of(command).keys) out << k.toString(QKeySequence::NativeText);
    return out.join(QStringLiteral(" / "));
}

QString Shortcuts::tip(const QString& what, Command command) {
    // The two-argument arg() fills both places in one pass, so a "%2" inside what is not replaced
    // by the keys.
    return tr("%1(快捷键 %2)").arg(what, keys_text(command));
}

QString Shortcuts::what(const Shortcut& row) {
    return tr(row.what);
}

QString Shortcuts::section(const Shortcut& row) {
    // ShortcutHelp::build_list() groups rows by this translated text, so two headings with the
    // same translation would merge into one block.
    return tr(row.section);
}

Shortcuts::Shortcuts(QWidget* host, std::function<bool()> dialog_open)
    : QObject(host), host_(host), dialog_open_(std::move(dialog_open)) {}

bool Shortcuts::keys_allowed() const {
    if (is_text_field(QApplication::focusWidget())) return false;
    // Asked of the whole application, not just the host: a modal window or popup opened elsewhere
    // in it stops the keys too.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    return !(dialog_open_ && dialog_open_());
}

void Shortcuts::bind(Command command, std::function<void()> handler) {
    const Shortcut& row = of(command);
    // The text is translated once, here; a later change of language does not alter it. The host
    // owns the action.
    auto* a = new QAction(what(row), host_);
    a->setShortcuts(row.keys);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setAutoRepeat(row.repeats);
    // With this as the connection's context, deleting the Shortcuts object cuts it, though the
    // action lives on with the host. handler is called without a test for empty, so it must be
    // callable.
    connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
        if (keys_allowed()) handler();
    });
    // Being the action's parent is not enough: its shortcut works once the action is added to a
    // widget.
    host_->addAction(a);
    // Bind a command once: a second call would replace this entry but leave the first action on
    // the host with the same keys, making them ambiguous.
    actions_[command] = a;
}

QAction* Shortcuts::action(Command command) const {
    // A command that was not bound gives null, so callers have to check.
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}
