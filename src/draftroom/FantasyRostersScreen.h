#pragma once

#include "draftroom/TeamBoards.h"
#include "draftroom/TeamBoardScreen.h"

#include <QMap>

class QRadioButton;

namespace vork {

// "Fantasy Rosters (with projected stats)" (Form14): one team's players with
// their projected statistics, its count per position and, in an auction,
// the salary it has left.
class FantasyRostersScreen : public TeamBoardScreen
{
    Q_OBJECT

public:
    explicit FantasyRostersScreen(const DraftRoomContext& room, QWidget* parent = nullptr);

    QString listCaption() const;
    // "Yearly Stats": the 3-Year Statistics window of the highlighted player.
    void yearlyStats();

    static const QStringList kColumns;

protected:
    void reload() override;
    void showTeam() override;

private:
    void fill(const TeamBoards::TeamRoster& roster);

    QLabel* m_caption;
    QTableWidget* m_list;
    QRadioButton* m_byPosition;
    QRadioButton* m_byRound;
    QLabel* m_salary = nullptr;
    QMap<QString, QLabel*> m_counts; // by position code
    QLabel* m_total;
    QList<TeamBoards::RosterRow> m_rows;
};

} // namespace vork
