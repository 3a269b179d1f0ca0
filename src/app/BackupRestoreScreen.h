#pragma once

#include "app/BackupRestore.h"
#include "ui/ManagedWindow.h"

#include <functional>

class QLabel;
class QPushButton;

namespace vork {

class FolderTree;
class Prompter;
struct League;

// "Backup" (Form20) and "Restore" (Form22): the folder to copy the league
// database to or from, chosen in a tree of this machine's folders.
class BackupRestoreScreen : public ManagedWindow
{
    Q_OBJECT

public:
    BackupRestoreScreen(BackupRestore::Direction direction, League& league, Prompter& prompter,
                        std::function<void()> leave);

    // "&Backup" or "&Restore" on the chosen folder; the screen is left once
    // the copy is done, and stays after a refusal or a failed copy.
    BackupRestore::Outcome copy();

private:
    void leave();
    // Every other window of the program: any may hold the league.
    void closeLeagueWindows();

    BackupRestore::Direction m_direction;
    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_leave;
    FolderTree* m_folders;
    QPushButton* m_action;
    QPushButton* m_cancel;
    bool m_copying = false;
};

} // namespace vork
