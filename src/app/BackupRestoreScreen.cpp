/*
 * Builds the backup or restore screen for the league database and runs the copy on the folder
 * picked in a folder tree. The constructor wires the action button to copy() and Cancel to
 * leave(). copy() hands the folder to a BackupRestore command, which is given closeLeagueWindows()
 * to call before closing, and leaves the screen only after a Copied outcome. m_copying blocks a
 * second copy while one is running. leave() closes the screen, then calls the caller's callback.
 */
#include "app/BackupRestoreScreen.h"

#include "app/HelpWindow.h"
#include "base/League.h"
#include "ui/BusyCursor.h"
#include "ui/FolderTree.h"
#include "ui/WindowRoutines.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

BackupRestoreScreen::BackupRestoreScreen(BackupRestore::Direction direction, League& league,
                                         Prompter& prompter, std::function<void()> leave)
    : m_direction(direction), m_league(league), m_prompter(prompter), m_leave(std::move(leave))
{
    const bool backup = direction == BackupRestore::Direction::Backup;
    setObjectName(backup ? QStringLiteral("Form20") : QStringLiteral("Form22"));
    setWindowTitle(backup ? QStringLiteral("Backup") : QStringLiteral("Restore"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();
    setProperty("helpPage", QStringLiteral("index.html#tools"));

    auto* heading = new QLabel(
        backup ? QStringLiteral("Backup the database ") + league.leagueFileName + QStringLiteral(" to:")
               : QStringLiteral("Restore the database ") + league.leagueFileName + QStringLiteral(" from:"),
        this);
    heading->setObjectName(QStringLiteral("Label1"));
    // Plain text, so a league file name is shown as it is and never read as markup.
    heading->setTextFormat(Qt::PlainText);
    m_folders = new FolderTree(this);
    m_folders->setObjectName(QStringLiteral("ssDir1"));
    m_folders->setMinimumSize(420, 320);
    heading->setBuddy(m_folders);
    auto* chosen = new QLabel(this);
    chosen->setObjectName(QStringLiteral("folder"));
    chosen->setTextFormat(Qt::PlainText);
    // The label under the tree follows the tree's current folder, so the user sees the folder that
    // copy() will use.
    connect(m_folders, &FolderTree::folderChanged, chosen, &QLabel::setText);
    m_action = makeButton(QStringLiteral("Command3D1"),
                          backup ? QStringLiteral("&Backup") : QStringLiteral("&Restore"), this);
    m_cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    connect(m_action, &QPushButton::clicked, this, &BackupRestoreScreen::copy);
    connect(m_cancel, &QPushButton::clicked, this, &BackupRestoreScreen::leave);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_folders, 1);
    layout->addWidget(chosen);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_action, m_cancel}));
    setTabOrder(m_folders, m_action);
    setTabOrder(m_action, m_cancel);
    // Enter and Escape are mapped to the action and cancel buttons.
    mapEnterEscape(this, m_action, m_cancel);

    // Anywhere but the install folder: the home folder to begin with.
    m_folders->setFolder(QDir::homePath());
    m_folders->setFocus();
    centreOnScreen(this);
}

BackupRestore::Outcome BackupRestoreScreen::copy()
{
    // A second press while the first copy asks or works starts nothing; nor
    // does a press before any folder was chosen.
    if (m_copying || m_folders->folder().isEmpty())
        return BackupRestore::Outcome::Refused;
    m_copying = true;
    // The command can show prompts and close windows. If the screen is destroyed meanwhile, this
    // pointer turns null and no member is touched afterwards.
    const QPointer<BackupRestoreScreen> alive(this);
    BackupRestore command(m_league, m_prompter, m_direction);
    command.setBeforeClosing([this] { closeLeagueWindows(); });
    BackupRestore::Outcome outcome;
    {
        // The busy cursor covers only the run, so it is back to normal before the screen leaves.
        BusyCursor busy;
        outcome = command.run(m_folders->folder());
    }
    if (!alive)
        return outcome;
    m_copying = false;
    if (outcome == BackupRestore::Outcome::Copied)
        leave();
    return outcome;
}

void BackupRestoreScreen::closeLeagueWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The screen running the copy, hidden windows and the help window are left as they are.
        if (window == this || !window->isVisible() || qobject_cast<HelpWindow*>(window))
            continue;
        if (auto* managed = qobject_cast<ManagedWindow*>(window))
            managed->closeByProgram();
        else
            window->close();
    }
}

void BackupRestoreScreen::leave()
{
    // Copied first: closing may destroy the screen and this member with it, while the local copy
    // stays callable.
    const std::function<void()> back = m_leave;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork
