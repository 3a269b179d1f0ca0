/*
 * Lets the user pick another league file (*.vrk) from a folder tree and a file list, tick which
 * groups of tables to take, and import them into the open league. A change of folder refills the
 * file list. Import has LeagueImport::checkChoice check the choice, then runs
 * LeagueImport::runChecked under a busy cursor and a status window, reports success and leaves.
 * m_busy drops repeated presses while an import runs, and leave() closes the window before calling
 * the back-to-menu callback.
 */
#include "exchange/ImportLeagueInfoScreen.h"

#include "base/DiskErrors.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/FolderTree.h"
#include "ui/StatusWindow.h"
#include "ui/WindowRoutines.h"

#include <optional>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

namespace {
// The boxes' control names, in the groups' order.
const char* boxName(LeagueImport::Group group)
{
    switch (group) {
    case LeagueImport::Group::LeagueInformation:
        return "Check3D2";
    case LeagueImport::Group::FantasyTeams:
        return "Check3D1";
    case LeagueImport::Group::PlayerPositions:
        return "Check3D4";
    case LeagueImport::Group::ScoringSystem:
        return "Check3D5";
    case LeagueImport::Group::DraftOrder:
        return "Check3D3";
    case LeagueImport::Group::Rosters:
        // Rosters takes the name returned after the switch, which also serves any value the switch
        // does not list.
        break;
    }
    return "SSCheck1";
}
} // namespace

ImportLeagueInfoScreen::ImportLeagueInfoScreen(League& league, Prompter& prompter,
                                               std::function<void()> leave)
    : m_league(league), m_prompter(prompter), m_leave(std::move(leave))
{
    setObjectName(QStringLiteral("ImportLeagueInfo"));
    setWindowTitle(LeagueImport::title());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    auto* choose = new QLabel(QStringLiteral("Choose a VORK league database:"), this);
    m_folders = new FolderTree(this);
    m_folders->setObjectName(QStringLiteral("SSDir1"));
    m_folders->setMinimumSize(360, 300);
    choose->setBuddy(m_folders);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("SSFile1"));
    m_files->setMinimumSize(220, 300);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every folder the tree reports refills the file list from scratch.
    connect(m_folders, &FolderTree::folderChanged, this, &ImportLeagueInfoScreen::listFiles);

    auto* frame = new QGroupBox(QStringLiteral("Select Information to Import"), this);
    auto* boxes = new QVBoxLayout(frame);
    // One check box per group, stored with its group in m_boxes in allGroups' order, which
    // chosenGroups and the tab order below both follow.
    for (const LeagueImport::Group group : LeagueImport::allGroups()) {
        auto* box = new QCheckBox(LeagueImport::caption(group), frame);
        box->setObjectName(QString::fromLatin1(boxName(group)));
        boxes->addWidget(box);
        m_boxes.append({group, box});
    }
    boxes->addStretch(1);

    m_import = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Import"), this);
    m_cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    connect(m_import, &QPushButton::clicked, this, &ImportLeagueInfoScreen::importChosen);
    connect(m_cancel, &QPushButton::clicked, this, &ImportLeagueInfoScreen::leave);
    // A double click on a file presses "&Import".
    connect(m_files, &QListWidget::itemDoubleClicked, m_import, &QPushButton::click);

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_folders, 3);
    lists->addWidget(m_files, 2);
    lists->addWidget(frame, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choose);
    layout->addLayout(lists, 1);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_import, m_cancel}));
    // Tab order runs folders, files, each box in group order, then Import and Cancel.
    setTabOrder(m_folders, m_files);
    QWidget* previous = m_files;
    for (const auto& [group, box] : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_import);
    setTabOrder(m_import, m_cancel);
    mapEnterEscape(this, m_import, m_cancel);

    // The install folder to begin with; one that is gone leaves the tree as it is.
    m_folders->setFolder(league.installPath);
    // Lists the files of whatever folder the tree ended on; an empty folder value leaves the list
    // empty.
    listFiles(m_folders->folder());
    m_files->setFocus();
    centreOnScreen(this);
}

void ImportLeagueInfoScreen::listFiles(const QString& folder)
{
    m_files->clear();
    // No folder chosen: the list stays cleared.
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    // Only readable files matching *.vrk, sorted by name without regard to case.
    dir.setNameFilters({QStringLiteral("*.vrk")});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    m_files->addItems(dir.entryList());
}

QStringList ImportLeagueInfoScreen::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i)
        names << m_files->item(i)->text();
    return names;
}

QList<LeagueImport::Group> ImportLeagueInfoScreen::chosenGroups() const
{
    QList<LeagueImport::Group> groups;
    for (const auto& [group, box] : m_boxes) {
        if (box->isChecked())
            groups << group;
    }
    return groups;
}

bool ImportLeagueInfoScreen::importChosen()
{
    // A second press (a double click, Enter held) while one runs is dropped.
    if (m_busy)
        return false;
    m_busy = true;
    const QString folder = m_folders->folder();
    const QListWidgetItem* item = m_files->currentItem();
    // A current item that is not selected counts as no file, so checkChoice receives an empty
    // name.
    const QString fileName = item && item->isSelected() ? item->text() : QString();
    const std::optional<QString> source = LeagueImport::checkChoice(m_prompter, m_league, folder, fileName);
    // checkChoice gives nothing when the choice cannot be imported; m_busy is released so the user
    // can choose again.
    if (!source) {
        m_busy = false;
        return false;
    }
    bool imported = false;
    {
        // The busy cursor sits in an optional so quiet can drop it early; runChecked receives
        // quiet to take down the status window and cursor when it needs to, and it is called once
        // more afterwards in case it was not.
        std::optional<BusyCursor> busy(std::in_place);
        StatusWindow status(this);
        status.begin(QStringLiteral("Import League Database"), QStringLiteral("Importing League Info"), {});
        status.showLinesOnly();
        const auto quiet = [&] {
            status.finish();
            busy.reset();
        };
        imported = LeagueImport::runChecked(m_prompter, m_league, *source, chosenGroups(),
                                            DiskErrors::driveOf(folder), quiet);
        quiet();
    }
    // m_busy is cleared before the outcome is checked, so a failed import leaves the screen open
    // and usable.
    m_busy = false;
    if (!imported)
        return false;
    m_prompter.inform(QStringLiteral("League database successfully imported"), LeagueImport::title(),
                      Icon::Information);
    leave();
    return true;
}

void ImportLeagueInfoScreen::leave()
{
    // The callback is copied first so it can still be called in case closing the window destroys
    // this screen and m_leave with it.
    const std::function<void()> back = m_leave;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork
