#pragma once

#include "ui/ManagedWindow.h"

#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace vork {

class FolderTree;
class Prompter;
struct League;

// "Update Stat Projections" (UpdProj), the Local method: a projection update
// file or another league database chosen on disk and merged into the league.
// A projections or statistics table (.csv, .tsv) goes to the import studio
// instead, when the program has one.
class UpdateProjectionsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    using ImportStudio = std::function<void(const QString& path)>;

    UpdateProjectionsScreen(League& league, Prompter& prompter, std::function<void()> backToMenu,
                            ImportStudio importStudio = {});

    // The folder whose files are listed (the install folder to begin with).
    void setFolder(const QString& folder);
    // "&Select": false when nothing was merged (the screen stays).
    bool select();

private:
    void listFiles();
    void leave();

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_backToMenu;
    ImportStudio m_importStudio;
    QRadioButton* m_leagueDatabase;
    QRadioButton* m_updateFile;
    QRadioButton* m_table;
    FolderTree* m_folders;
    QListWidget* m_files;
    QPushButton* m_select;
    QPushButton* m_cancel;
};

} // namespace vork
