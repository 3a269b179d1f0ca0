// Draft Mode's team boards: Fantasy Rosters, Projected Standings, Position
// Counts and Bye Week Check.
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "draftroom/ByeWeekCheckScreen.h"
#include "draftroom/DraftModeScreen.h"
#include "draftroom/FantasyRostersScreen.h"
#include "draftroom/PositionCountsScreen.h"
#include "draftroom/ProjectedStandingsScreen.h"
#include "draftroom/TeamBoards.h"
#include "ui/BusyCursor.h"
#include "ui/StatusWindow.h"

#include <memory>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace vork {

void DraftModeScreen::runBoard(const std::function<QDialog*()>& make)
{
    // Opens nothing unless sessionIdle holds.
    if (!sessionIdle())
        return;
    std::unique_ptr<QDialog> board;
    {
        BusyCursor busy;
        // Building the board can read the league; runCommand reports a failure and nothing opens.
        // The busy cursor lasts only while the board is built, not while it is shown.
        if (!runCommand(m_prompter, m_league, [&] { board.reset(make()); }))
            return;
    }
    QString chosen;
    if (auto* withToolbar = qobject_cast<TeamBoardScreen*>(board.get()))
        connect(withToolbar, &TeamBoardScreen::draftModeButtonChosen, this,
                [&chosen](const QString& name) { chosen = name; });
    board->exec();
    board.reset();
    // The toolbar's button is pressed once the board has gone.
    if (!chosen.isEmpty()) {
        // Deferred to the event loop, so the click comes after runBoard has returned; a button
        // hidden or disabled by then is not pressed.
        QTimer::singleShot(0, this, [this, chosen] {
            QPushButton* b = button(chosen);
            if (b && b->isEnabled() && b->isVisible())
                b->click();
        });
    }
}

DraftRoomContext DraftModeScreen::boardRoom()
{
    return {m_league, m_prompter, *m_session, [] { return false; }, m_endProgram};
}

void DraftModeScreen::openFantasyRosters()
{
    runBoard([this] { return new FantasyRostersScreen(boardRoom(), this); });
}

void DraftModeScreen::openPositionCounts()
{
    runBoard([this] { return new PositionCountsScreen(boardRoom(), this); });
}

void DraftModeScreen::openByeWeekCheck()
{
    runBoard([this] { return new ByeWeekCheckScreen(boardRoom(), this); });
}

void DraftModeScreen::openProjectedStandings()
{
    if (!sessionIdle())
        return;
    bool computed = false;
    {
        // Draft Mode takes no input until the computation has ended, however it ends.
        setEnabled(false);
        const auto enabled = qScopeGuard([this] { setEnabled(true); });
        BusyCursor busy;
        StatusWindow status(this);
        status.showLinesOnly();
        computed = runCommand(m_prompter, m_league, [&] { TeamBoards::computeStandings(m_league, status); });
    }
    // The standings board opens only after a successful computation, once the block above has
    // re-enabled the screen and closed the status window.
    if (computed)
        runBoard([this] { return new ProjectedStandingsScreen(boardRoom(), this); });
}

} // namespace vork
