/*
 * Provides the base for the team-board dialogs: modal, with a title bar but no close button, and
 * with Exit bound to Escape. It optionally adds a draft toolbar whose choice closes the dialog and
 * then re-emits the chosen button's name. Subclasses lay out widgets from makeGrid, makeCaption,
 * the toolbar and the exit button, and supply reload(), which runs through runCommand whenever the
 * session signals draftReread. makeTeamChooser creates the team combo box; chooseTeam, currentTeam
 * and stepTeam work on it, and each change of team ends in showTeam().
 */
#include "draftroom/TeamBoardScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "draft/DraftSession.h"
#include "draftroom/DraftToolbar.h"
#include "draftroom/TeamBoards.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace vork {

// Returns empty for an auction league, a complete draft or a halted draft; otherwise it returns
// the cursor's team picking.
QString teamOnTheClock(const DraftRoomContext& room)
{
    const DraftCursor& cursor = room.session.cursor();
    if (room.league.auctionStyle || cursor.complete || !cursor.halted.isEmpty())
        return {};
    return cursor.teamPicking;
}

TeamBoardScreen::TeamBoardScreen(const DraftRoomContext& room, bool withToolbar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_room(room)
{
    setModal(true);
    if (withToolbar) {
        m_toolbar = new QHBoxLayout;
        auto* toolbar = new DraftToolbar(room.league, this);
        // The dialog is rejected first, so it is already closed when listeners act on the chosen
        // Draft Mode button.
        connect(toolbar, &DraftToolbar::draftModeButtonChosen, this, [this](const QString& target) {
            reject();
            emit draftModeButtonChosen(target);
        });
        m_toolbar->addWidget(toolbar);
    }
    m_exit = makeButton(QStringLiteral("Exit_Button"), QStringLiteral("E&xit"), this);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // No button is mapped to Enter, only Exit to Escape.
    mapEnterEscape(this, nullptr, m_exit);
    // What another program committed shows at once.
    const auto redraw = [this] { runCommand(m_room.prompter, m_room.league, [this] { reload(); }); };
    connect(&room.session, &DraftSession::draftReread, this, redraw);
}

void TeamBoardScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_placed confines placeAcrossTop to the first show, so a later show keeps the position the
    // dialog already has.
    if (m_placed)
        return;
    m_placed = true;
    placeAcrossTop(this);
}

QTableWidget* TeamBoardScreen::makeGrid(const QString& name, const QStringList& headings)
{
    auto* grid = new QTableWidget(0, int(headings.size()), this);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // Row height is the font height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QLabel* TeamBoardScreen::makeCaption()
{
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("SSDataGrid1Caption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    return caption;
}

QHBoxLayout* TeamBoardScreen::makeTeamChooser()
{
    m_teams = new QComboBox(this);
    m_teams->setObjectName(QStringLiteral("SSDataCombo1"));
    m_teams->setMinimumContentsLength(24);
    m_teams->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* label = new QLabel(QStringLiteral("Fantasy Team Name:"), this);
    label->setBuddy(m_teams);
    auto* prev = makeButton(QStringLiteral("Command3D12"), QStringLiteral("&Prev"), this);
    auto* next = makeButton(QStringLiteral("Command3D11"), QStringLiteral("&Next"), this);
    connect(prev, &QPushButton::clicked, this, [this] { stepTeam(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepTeam(1); });
    // activated is emitted only on a user's choice, not on setCurrentIndex, so chooseTeam's own
    // refill does not trigger a second showTeam().
    connect(m_teams, &QComboBox::activated, this,
            [this] { runCommand(m_room.prompter, m_room.league, [this] { showTeam(); }); });
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_teams);
    row->addWidget(prev);
    row->addWidget(next);
    return row;
}

void TeamBoardScreen::chooseTeam(const QString& team)
{
    // An empty argument keeps the team shown now; it is read before clear() empties the box.
    const QString wanted = team.isEmpty() ? currentTeam() : team;
    const QStringList names = TeamBoards::teams(m_room.league);
    m_teams->clear();
    m_teams->addItems(names);
    // The index is -1 when there are no teams, and 0 when the wanted name is not in the list
    // because indexOf gives -1.
    m_teams->setCurrentIndex(names.isEmpty() ? -1 : std::max(0, int(names.indexOf(wanted))));
    showTeam();
}

QString TeamBoardScreen::currentTeam() const
{
    // Gives an empty name when no team chooser has been made.
    return m_teams ? m_teams->currentText() : QString();
}

// The neighbour comes from TeamBoards::stepTeam over the box's names in order. When that gives
// back the current team, nothing is redrawn.
void TeamBoardScreen::stepTeam(int step)
{
    QStringList names;
    for (int i = 0; i < m_teams->count(); ++i)
        names << m_teams->itemText(i);
    const QString team = TeamBoards::stepTeam(names, currentTeam(), step);
    if (team == currentTeam())
        return;
    m_teams->setCurrentIndex(int(names.indexOf(team)));
    runCommand(m_room.prompter, m_room.league, [this] { showTeam(); });
}

} // namespace vork
