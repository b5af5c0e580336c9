#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QWidget;

// Every key the game knows, in one table: the world screen binds its
// commands to it, the help overlay and the settings list it, and each
// control's tooltip names its key from it.
enum class Command {
    Help,
    PauseMenu,
    PauseResume,
    Speed1,
    Speed2,
    Speed4,
    Speed8,
    Speed16,
    SpeedUp,
    SpeedDown,
    ZoomIn,
    ZoomOut,
    PanLeft,
    PanRight,
    PanUp,
    PanDown,
    GroupOre,
    GroupNether,
    GroupEnd,
    GroupDeepDark,
    NextFaction,
    PreviousFaction,
    ToolErase,
    ToolGrass,
    ToolGrassRemove,
    ToolPortal,
    ToolEndPortal,
    ClearPortals,
    ToolPiglin,
    BrushSmaller,
    BrushLarger,
    Undo,
    Redo,
    Dimension,
    DiplomacyEditor,
    CollapsePalette,
    PlayMode,
    AttackLock,
    SkillAttack,
    Skill1,
    Skill2,
    Skill3,
    History,
    QuickSave,
    QuickLoad,
    QuickLoadAutosave,
    Fullscreen,
    Screenshot,
};

struct Shortcut {
    Command command;
    QList<QKeySequence> keys;
    // Source texts, shown through Shortcuts::what() and section() in the
    // language on at the time.
    const char* what;      // what the key does, as the help overlay says it
    const char* section;   // the heading it is listed under
    bool repeats = false;  // a held key goes on acting (camera moves, zoom)
};

class Shortcuts : public QObject {
    Q_OBJECT
public:
    // The whole table in the order it is shown.
    static const std::vector<Shortcut>& table();
    static const Shortcut& of(Command command);
    // The keys as a player reads them: "Ctrl+S", "1", "F1 / ?".
    static QString keys_text(Command command);
    // A tooltip that names what a control does and its key.
    static QString tip(const QString& what, Command command);
    // A row's texts as the player reads them.
    static QString what(const Shortcut& row);
    static QString section(const Shortcut& row);

    // Binds commands of the table to actions on `host`, live while the host's
    // window is active. A key does nothing while a text field has the focus,
    // while a dialog is open (a modal window, a drop-down, or whatever
    // `dialog_open` reports), or while its command has no handler.
    Shortcuts(QWidget* host, std::function<bool()> dialog_open);
    void bind(Command command, std::function<void()> handler);
    QAction* action(Command command) const;
    // Whether keys would act now.
    bool keys_allowed() const;

private:
    QWidget* host_;
    std::function<bool()> dialog_open_;
    std::map<Command, QAction*> actions_;
};
