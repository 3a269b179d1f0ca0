#pragma once

#include "exchange/LeagueImport.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vork {

class FolderTree;
class Prompter;
struct League;

// "Import League Info" (ImportLeagueInfo): another league file chosen from
// a folder tree and the list of its league files, and the groups of tables
// to copy from it into the open league.
class ImportLeagueInfoScreen : public ManagedWindow
{
    Q_OBJECT

public:
    ImportLeagueInfoScreen(League& league, Prompter& prompter, std::function<void()> leave);

    // "&Import": true when the league was imported (the screen has closed).
    bool importChosen();
    // The files listed for the chosen folder, as the list shows them.
    QStringList listedFiles() const;

private:
    void listFiles(const QString& folder);
    QList<LeagueImport::Group> chosenGroups() const;
    void leave();

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_leave;
    FolderTree* m_folders;
    QListWidget* m_files;
    QList<std::pair<LeagueImport::Group, QCheckBox*>> m_boxes;
    QPushButton* m_import;
    QPushButton* m_cancel;
    bool m_busy = false;
};

} // namespace vork
