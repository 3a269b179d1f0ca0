/*
 * Shows the local projection update screen: a file kind option, a folder tree and a list of
 * matching files. Each option carries its name patterns in a "pattern" property. Turning an option
 * on, or changing folder, refills the list from the current folder. Select builds the path from
 * the folder and the current item and hands a table to the import studio. For other files it
 * confirms and checks the file, runs applyProjectionFile and, after a committed update file, shows
 * its comments before returning to the menu. Cancel and a successful update both leave through
 * leave().
 */
#include "exchange/UpdateProjectionsScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "exchange/CommentsDialog.h"
#include "exchange/ProjectionMerge.h"
#include "exchange/ProjectionUpdateRun.h"
#include "ui/FolderTree.h"
#include "ui/WindowRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kTitle = QStringLiteral("Update Player Projections");
} // namespace

UpdateProjectionsScreen::UpdateProjectionsScreen(League& league, Prompter& prompter,
                                                 std::function<void()> backToMenu, ImportStudio importStudio)
    : m_league(league), m_prompter(prompter), m_backToMenu(std::move(backToMenu)),
      m_importStudio(std::move(importStudio))
{
    setObjectName(QStringLiteral("UpdProj"));
    setWindowTitle(QStringLiteral("Update Stat Projections"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    auto* frame = new QGroupBox(QStringLiteral("Choose the database type to get stats from"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_leagueDatabase = new QRadioButton(QStringLiteral("League Database ('vrk' extention)"), frame);
    m_leagueDatabase->setObjectName(QStringLiteral("optLeague"));
    // listFiles reads this property; a space separates several patterns, as in the table option's.
    m_leagueDatabase->setProperty("pattern", QStringLiteral("*.vrk"));
    m_updateFile = new QRadioButton(QStringLiteral("Player Database Update ('vkx' extention)"), frame);
    m_updateFile->setObjectName(QStringLiteral("optUpdate"));
    m_updateFile->setProperty("pattern", QStringLiteral("*.vkx"));
    // Checked before the toggled handlers are connected, so no list is built until setFolder runs.
    m_updateFile->setChecked(true);
    m_table =
        new QRadioButton(QStringLiteral("Projections or Statistics Table ('csv' or 'tsv' extention)"), frame);
    m_table->setObjectName(QStringLiteral("optTable"));
    m_table->setProperty("pattern", QStringLiteral("*.csv *.tsv"));
    // Only a program with the import studio reads tables.
    m_table->setVisible(static_cast<bool>(m_importStudio));
    auto* frameLayout = new QVBoxLayout(frame);
    // Only the option turned on refills the list; the one turned off sends toggled(false), which
    // is ignored.
    for (QRadioButton* option : {m_leagueDatabase, m_updateFile, m_table}) {
        frameLayout->addWidget(option);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                listFiles();
        });
    }

    auto* choose =
        new QLabel(QStringLiteral("Choose the file that contains the new player projections:"), this);
    m_folders = new FolderTree(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setMinimumSize(360, 300);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setMinimumSize(240, 300);
    m_files->setAccessibleName(QStringLiteral("Files"));
    connect(m_folders, &FolderTree::folderChanged, this, &UpdateProjectionsScreen::listFiles);
    // m_select is read only when an item is double-clicked, and by then the constructor has
    // created it.
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { m_select->click(); });
    auto* chosen = new QLabel(this);
    chosen->setObjectName(QStringLiteral("folder"));
    chosen->setTextFormat(Qt::PlainText);
    connect(m_folders, &FolderTree::folderChanged, chosen, &QLabel::setText);

    m_select = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    m_cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    connect(m_select, &QPushButton::clicked, this, [this] { select(); });
    connect(m_cancel, &QPushButton::clicked, this, &UpdateProjectionsScreen::leave);

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_folders, 3);
    lists->addWidget(m_files, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addSpacing(6);
    layout->addWidget(choose);
    layout->addLayout(lists, 1);
    layout->addWidget(chosen);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_select, m_cancel}));
    setTabOrder(m_leagueDatabase, m_updateFile);
    setTabOrder(m_updateFile, m_table);
    setTabOrder(m_table, m_folders);
    setTabOrder(m_folders, m_files);
    setTabOrder(m_files, m_select);
    setTabOrder(m_select, m_cancel);
    mapEnterEscape(this, m_select, m_cancel);

    // Starts in the league's install folder; setFolder also builds the first file list.
    setFolder(league.installPath);
    m_files->setFocus();
    centreOnScreen(this);
}

void UpdateProjectionsScreen::setFolder(const QString& folder)
{
    m_folders->setFolder(folder);
    listFiles();
}

void UpdateProjectionsScreen::listFiles()
{
    // Checked in the order table, update file, league database, with league database as the
    // fallback.
    const QRadioButton* option = m_table->isChecked()        ? m_table
                                 : m_updateFile->isChecked() ? m_updateFile
                                                             : m_leagueDatabase;
    QDir folder(m_folders->folder());
    // "*.csv *.tsv" splits into two name filters.
    folder.setNameFilters(option->property("pattern").toString().split(u' '));
    // Only readable files are listed, sorted by name regardless of case.
    folder.setFilter(QDir::Files | QDir::Readable);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    m_files->clear();
    m_files->addItems(folder.entryList());
    // The first file is made current so Select works without a click.
    if (m_files->count() > 0)
        m_files->setCurrentRow(0);
}

bool UpdateProjectionsScreen::select()
{
    const QListWidgetItem* item = m_files->currentItem();
    // Reached with an empty list or no current item.
    if (!item) {
        m_prompter.inform(QStringLiteral("Please select a file"));
        return false;
    }
    QString path = m_folders->folder();
    // A slash is added only when the folder lacks one, so a folder ending in '/' does not get a
    // second.
    if (!path.endsWith(u'/'))
        path += u'/';
    path += item->text();

    if (m_table->isChecked()) {
        // The studio shows the table before anything is written; this screen
        // stays for another file or Cancel.
        if (m_importStudio)
            m_importStudio(path);
        return false;
    }
    // Checked before the confirmation, so the open league is refused without a question.
    if (ProjectionMerge::isOpenLeague(m_league, path)) {
        m_prompter.show(
            {QStringLiteral("You have chosen the current database -- Please choose another database"),
             QStringLiteral("Error"), Icon::Warning});
        return false;
    }
    if (m_prompter.ask(QStringLiteral("Are you sure you want update the projections using the file ") + path +
                           QStringLiteral("?"),
                       kTitle) != Answer::Yes)
        return false;
    // Checked after the question, because the file may have gone meanwhile; the list is rebuilt
    // without it.
    if (!QFileInfo::exists(path)) {
        m_prompter.show({QStringLiteral("The file ") + path + QStringLiteral(" does not exist:"),
                         QStringLiteral("File Message"), Icon::Information});
        listFiles();
        return false;
    }
    // The option chosen, not the file's name, says whether comments and the
    // projections date come along.
    const ProjectionMerge::Source source = m_updateFile->isChecked()
                                               ? ProjectionMerge::Source::UpdateFile
                                               : ProjectionMerge::Source::LeagueDatabase;
    bool applied = false;
    // applied is written only inside the lambda, so if the command does not finish it, applied
    // stays false and the screen stays open.
    runCommand(m_prompter, m_league,
               [&] { applied = applyProjectionFile(m_league, m_prompter, this, path, source); });
    if (!applied)
        return false;
    m_prompter.show({QStringLiteral("Projections Updated."), kTitle, Icon::Information});
    // Only update files bring comments, so a league database skips the dialog.
    if (source == ProjectionMerge::Source::UpdateFile)
        runCommand(m_prompter, m_league, [&] { CommentsDialog::showFor(m_league, this); });
    leave();
    return true;
}

void UpdateProjectionsScreen::leave()
{
    // Copied before closeByProgram so the call does not depend on this window's members after it
    // closes.
    const std::function<void()> back = m_backToMenu;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork
