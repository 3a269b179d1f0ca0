#pragma once

#include "stats/TeamSummary.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QHash>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace vork {

class EditableCellGrid;
class NflTeamList;
class Prompter;
struct League;

// "Team Summary" (TeamSummary): an NFL team's projections, editable in
// place, and the sums that show whether its passing matches its receiving.
class TeamSummaryScreen : public ManagedWindow
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> closed; // "&Done": the Statistics Menu again
        std::function<void(const QString& last, const QString& first)> yearlyStats;
    };

    TeamSummaryScreen(League& league, Prompter& prompter, Hooks hooks);

    void showTeam(const QString& code);
    // "&ReCalc": writes an edit still open, then sums again.
    void recalc();
    // "Yearly Stats" on the current row of a grid.
    void yearlyStats(TeamSummary::Grid grid);
    void done();

    EditableCellGrid* grid(TeamSummary::Grid grid) const;
    // The shown value of a total, by its name (pass_yards, diff_comp, total_eps...).
    QString total(const QString& name) const;

    // Wide enough for the grids' columns, within the screen: the size the
    // screen opens at.
    QSize sizeHint() const override;

private:
    void loadGrid(TeamSummary::Grid grid);
    void showTotals();
    void cellEdited(TeamSummary::Grid grid, QTableWidgetItem* item);
    void commitOpenEdit(QTableWidget* grid);

    League& m_league;
    Prompter& m_prompter;
    Hooks m_hooks;
    TeamSummary m_summary;
    NflTeamList* m_team;
    EditableCellGrid* m_players;
    EditableCellGrid* m_kickers;
    QList<TeamSummary::Row> m_playerRows;
    QList<TeamSummary::Row> m_kickerRows;
    QHash<QString, QLabel*> m_totals;
    bool m_loading = false;
};

} // namespace vork
