#pragma once

#include "draftroom/TeamBoardScreen.h"

namespace vork {

// "Projected Standings" (Form15): the teams by the projected points of their
// best starters, as the last computation stored them.
class ProjectedStandingsScreen : public TeamBoardScreen
{
    Q_OBJECT

public:
    explicit ProjectedStandingsScreen(const DraftRoomContext& room, QWidget* parent = nullptr);

protected:
    // The stored standings stay as computed until the next computation.
    void reload() override {}

private:
    void fill();

    QTableWidget* m_grid;
};

} // namespace vork
