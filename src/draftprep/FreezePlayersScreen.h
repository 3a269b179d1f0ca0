#pragma once

#include "draft/Keepers.h"
#include "draftprep/FreezePlayerDialog.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QList>

class QLabel;
class QTableWidget;

namespace vork {

class Prompter;
struct League;

// "Freeze Players" (Form29): the frozen players of each team, and the way
// to freeze players without the loss of a draft pick.
class FreezePlayersScreen : public ManagedWindow
{
    Q_OBJECT

public:
    // The frozen grid's columns, in their order.
    enum Column
    {
        NameColumn,
        PositionColumn,
        NflTeamColumn,
        FrozenRoundColumn,
        FirstStatColumn, // the eight stat columns follow
        FantasyPointsColumn = FirstStatColumn + 8,
        AdjustedPointsColumn,
        ColumnCount
    };

    // `leave` runs on Exit: back to the Draft Fantasy Teams Menu. An auction
    // league prices each keeper through `pricer`.
    FreezePlayersScreen(League& league, Prompter& prompter, std::function<void()> leave,
                        KeeperPricer pricer = defaultPricer(), QWidget* parent = nullptr);

    // The Bid Amount dialog with the bidder fixed to the team.
    static KeeperPricer defaultPricer();

    // Shows a team's frozen players; -1 keeps the chosen team and reads it again.
    void showTeam(int row = -1);
    QString team() const { return m_team; }
    // "&Freeze": the "Enter Player to Freeze" dialog for the chosen team.
    void freeze();
    // "&Un-Freeze All", after its question.
    void unfreezeAll();
    void yearlyStats();
    void exitScreen();

protected:
    bool event(QEvent* event) override;

private:
    void loadTeams();

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_leave;
    KeeperPricer m_pricer;
    QString m_team;
    QList<FrozenPlayer> m_players;
    QTableWidget* m_teams;
    QLabel* m_caption;
    QTableWidget* m_frozen;
};

} // namespace vork
