#pragma once

#include "draftroom/TeamBoardScreen.h"

namespace vork {

// "Bye Week Check" (Form28): for one team, per position in use and week,
// the players drafted, those available that week and the starters still
// needed; a week that needs starters is red.
class ByeWeekCheckScreen : public TeamBoardScreen
{
    Q_OBJECT

public:
    explicit ByeWeekCheckScreen(const DraftRoomContext& room, QWidget* parent = nullptr);

    static const QColor kNeeded;

protected:
    void reload() override;
    void showTeam() override;

private:
    QTableWidget* m_grid;
};

} // namespace vork
