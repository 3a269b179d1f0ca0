#pragma once

#include "ui/ManagedWindow.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace vork {

class FolderTree;
class Prompter;
struct League;

// "Export Draft Results" (ExportDraftResults): the draft's results to a
// text file in a folder the user picks, under a name the user types.
class ExportDraftResultsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    ExportDraftResultsScreen(League& league, Prompter& prompter, std::function<void()> leave);

    // "&Export": false when nothing was written (the screen stays).
    bool exportResults();

private:
    void leave();

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_leave;
    FolderTree* m_folders;
    QLineEdit* m_fileName;
    QPushButton* m_export;
    QPushButton* m_cancel;
};

} // namespace vork
