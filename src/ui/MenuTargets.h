#pragma once

#include <functional>
#include <QHash>
#include <QList>
#include <QString>

class QWidget;

namespace vork {

// The form names of the menus, under which each subsystem registers its targets.
namespace Menus {
inline const QString kMain = QStringLiteral("Form1");
inline const QString kLeagueMaintenance = QStringLiteral("leaguemenu");
inline const QString kScoring = QStringLiteral("ScoringMenu");
inline const QString kStatistics = QStringLiteral("statmenu");
inline const QString kDatabaseTools = QStringLiteral("Form21");
inline const QString kDraft = QStringLiteral("Form2");
inline const QString kReporting = QStringLiteral("Form5");
} // namespace Menus

class Clock;
class ManagedWindow;
class Prompter;
class RandomSource;
struct League;

// What the shell hands a menu target when the user chooses it.
struct MenuContext
{
    League& league;
    Prompter& prompter;
    Clock& clock;
    RandomSource& random;
    QWidget* menu;                                 // the menu chosen from; parent of a command's dialogs
    std::function<void()> backToMenu;              // shows that menu again; a screen calls it when left
    std::function<void(const QString& page)> help; // shows a help page
    std::function<QWidget*()> screenInFront;       // the screen now up (parent of a screen's dialogs)
    std::function<void()> endProgram;              // closes the league database and ends the program
};

// Which menus there are and where each of their buttons leads. Each subsystem
// registers its own targets, so the shell knows no screen but its own.
class MenuTargets
{
public:
    struct Button
    {
        QString name; // control name
        QString caption;
    };
    struct Menu
    {
        QString formName;
        QString caption;
        QList<Button> buttons; // in screen order; a button nobody registered stays disabled
        QString helpPage;
    };

    // A screen the menu hands over to; it calls backToMenu when left. A
    // factory whose checks refuse returns nullptr and the menu stays.
    using ScreenFactory = std::function<ManagedWindow*(const MenuContext&)>;
    // A command that runs while the menu stays.
    using Command = std::function<void(const MenuContext&)>;
    // A menu that holds more than buttons builds its own window; it is handed
    // each of its buttons with what choosing it does (empty: not there yet).
    struct ButtonAction
    {
        QString name;
        QString caption;
        std::function<void()> action;
    };
    using MenuWindowFactory = std::function<ManagedWindow*(const MenuContext&, const QList<ButtonAction>&)>;

    struct Target
    {
        enum class Kind
        {
            Menu,
            Screen,
            Command
        };
        Kind kind;
        QString menu; // Kind::Menu: the form name of the menu to show
        ScreenFactory screen;
        Command command;
    };

    void addMenu(const Menu& menu);
    void addMenuLink(const QString& menu, const QString& button, const QString& targetMenu);
    void addScreen(const QString& menu, const QString& button, ScreenFactory make);
    void addCommand(const QString& menu, const QString& button, Command run);
    void addMenuWindow(const QString& formName, MenuWindowFactory make);

    const Menu* menu(const QString& formName) const;
    const Target* target(const QString& menu, const QString& button) const;
    // The window of a menu that builds its own, or nullptr for a column of buttons.
    const MenuWindowFactory* menuWindow(const QString& formName) const;

private:
    void add(const QString& menu, const QString& button, Target target);

    QHash<QString, Menu> m_menus;
    QHash<QString, Target> m_targets; // by "menu/button"
    QHash<QString, MenuWindowFactory> m_menuWindows;
};

} // namespace vork
