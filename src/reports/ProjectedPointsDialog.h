#pragma once

#include "reports/ReportDialog.h"
#include "reports/TempPlayers.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace vork {

class NumericEdit;

// "Projected Fantasy Points" (form9): the season's players ranked by their
// points, all together, by position or by NFL team, cut to the top N.
class ProjectedPointsDialog : public ReportDialog
{
    Q_OBJECT

public:
    ProjectedPointsDialog(League& league, Prompter& prompter, std::function<void()> leave);

    // The options as chosen; the count is the number in the box (empty: 0).
    TempPlayers::Projected options() const;
    // The spinner's arrows: up stops at 100, down at 1.
    void stepCount(int step);

protected:
    void runReport() override;

private:
    void reportByChosen(QRadioButton* option);
    void sortChosen(QRadioButton* option);
    void showCount(bool shown);

    QList<QRadioButton*> m_by;    // All, Position, Team/Pos
    QList<QRadioButton*> m_sorts; // Fantasy Points, Adjusted Fantasy Points, Player Name
    QLabel* m_printTop;
    NumericEdit* m_count;
    QToolButton* m_up;
    QToolButton* m_down;
    QLabel* m_players;
    QCheckBox* m_condensed;
    QCheckBox* m_frozen;
    QCheckBox* m_drafted;
    QCheckBox* m_zeroPoints;
};

} // namespace vork
