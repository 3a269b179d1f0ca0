#pragma once

#include <QDialog>
#include <QList>

class QTableWidget;

namespace vork {

class NflTeamList;
class Prompter;
struct League;

// "Depth Chart" (DepthChart): an NFL team's QB, RB, WR, TE and K in depth
// order, the players already drafted in red. Opened from Draft Mode.
class DepthChartScreen : public QDialog
{
    Q_OBJECT

public:
    DepthChartScreen(League& league, Prompter& prompter, QWidget* parent = nullptr);

    // Shows the lists of the team with this code.
    void showTeam(const QString& code);
    // The list of a position (QB, RB, WR, TE or K).
    QTableWidget* list(const QString& position) const;

private:
    void load();

    League& m_league;
    Prompter& m_prompter;
    NflTeamList* m_team;
    QList<QTableWidget*> m_lists; // in the order of DepthChart::positions()
};

} // namespace vork
