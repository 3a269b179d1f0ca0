#pragma once

#include "draftroom/PlayerBoards.h"

#include <optional>
#include <QTableView>

namespace vork {

class PlayerBoardModel;
class Prompter;
struct League;

// The grid of the player boards: one row a player, drafted ones in grey. A
// double click asks for the board's select; a right click opens the
// player's yearly stats.
class PlayerBoardList : public QTableView
{
    Q_OBJECT

public:
    // `withFantasyTeam` adds the "fantasy team name" column.
    PlayerBoardList(League& league, Prompter& prompter, bool withFantasyTeam, QWidget* parent = nullptr);

    // Shows new rows, on the first row.
    void setPlayers(QList<BoardPlayer> players);
    int rowCount() const;
    const BoardPlayer& playerAt(int row) const;
    std::optional<BoardPlayer> currentPlayer() const;
    // Wide enough for every column, where the screen allows.
    void fitWidth();
    // The 3-Year Statistics window of the current player (QB, RB, WR, TE and K only).
    void yearlyStats();

signals:
    void selectPressed();

private:
    League& m_league;
    Prompter& m_prompter;
    PlayerBoardModel* m_model;
};

} // namespace vork
