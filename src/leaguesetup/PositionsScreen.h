/*
 * Declares the Player Positions window, whose m_rows holds the limits read from the database, one
 * entry per grid row, with m_loading set while the grid is being filled.
 */
#pragma once

#include "league/PositionLimits.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QList>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace vork {

class Prompter;
struct League;

// "Player Positions" (Positions).
class PositionsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    PositionsScreen(League& league, Prompter& prompter, std::function<void()> closed);

    void setTightEndsAsReceivers(bool on);
    void setTeamQB(bool on);
    bool exitScreen();
    QTableWidget* grid() const { return m_grid; }

private:
    void load();
    void writeRow(int row);

    League& m_league;
    Prompter& m_prompter;
    // Called after the screen has closed itself through Exit; it may be empty.
    std::function<void()> m_closed;
    PositionLimits m_limits;
    QList<PositionLimits::Row> m_rows;
    QTableWidget* m_grid;
    QCheckBox* m_te;
    QCheckBox* m_teamQb;
    QLabel* m_status;
    // Set while the grid or the boxes are filled by the program.
    bool m_loading = false;
};

} // namespace vork
