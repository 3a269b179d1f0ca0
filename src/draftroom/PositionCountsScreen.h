#pragma once

#include "draftroom/TeamBoardScreen.h"

#include <QMap>

namespace vork {

// "Position Counts" (Form23): per team and position in use, the players
// drafted, the starters still needed and the draftees still allowed; below,
// the league's drafted players per position.
class PositionCountsScreen : public TeamBoardScreen
{
    Q_OBJECT

public:
    explicit PositionCountsScreen(const DraftRoomContext& room, QWidget* parent = nullptr);

protected:
    void reload() override;

private:
    QTableWidget* m_grid;
    QMap<QString, QLabel*> m_drafted; // by position code
    QMap<QString, QLabel*> m_shares;
    QLabel* m_total;
};

} // namespace vork
