#pragma once

#include <QComboBox>

namespace vork {

class Database;

// "NFL Team:" (nfl_team): the NFL teams by name, the list showing code and
// name, the box the code. Typing a code finds the team.
class NflTeamList : public QComboBox
{
    Q_OBJECT

public:
    NflTeamList(Database& db, QWidget* parent = nullptr);

    // The chosen team's code; empty while none is chosen.
    QString code() const;
    // Chooses a team by its code; false when there is none.
    bool choose(const QString& code);

    void showPopup() override;
};

} // namespace vork
