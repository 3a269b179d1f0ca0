#pragma once

#include "draftroom/DraftRoomContext.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vork {

// What the team boards over Draft Mode share: modal, no close box, placed
// across the top of the screen, left through "E&xit" (Escape presses it),
// the draft toolbar when asked for, and drawn again when another program
// commits to the league file.
class TeamBoardScreen : public QDialog
{
    Q_OBJECT

public:
    TeamBoardScreen(const DraftRoomContext& room, bool withToolbar, QWidget* parent = nullptr);

signals:
    // A button of the draft toolbar: the Draft Mode button to press once
    // this board has closed.
    void draftModeButtonChosen(const QString& buttonName);

protected:
    // Reads the board again (under the error trap).
    virtual void reload() = 0;
    void showEvent(QShowEvent* event) override;

    // The board's own layout, under the toolbar.
    QHBoxLayout* toolbar() const { return m_toolbar; }
    QPushButton* exitButton() const { return m_exit; }
    // A read-only grid of whole rows.
    QTableWidget* makeGrid(const QString& name, const QStringList& headings);
    // The raised caption over a grid.
    QLabel* makeCaption();
    // "Fantasy Team Name:" with its list of teams (in draft position order)
    // and "&Prev"/"&Next"; a choice calls showTeam().
    QHBoxLayout* makeTeamChooser();
    virtual void showTeam() {}
    // Fills the team list and shows `team`; without one the team shown
    // stays (the first team when none is shown yet).
    void chooseTeam(const QString& team);
    QString currentTeam() const;
    void stepTeam(int step);

    DraftRoomContext m_room;
    QComboBox* m_teams = nullptr;

private:
    QHBoxLayout* m_toolbar = nullptr;
    QPushButton* m_exit;
    bool m_placed = false;
};

// The team the boards start on: the team on the clock while a draft (not an
// auction) goes on, else none.
QString teamOnTheClock(const DraftRoomContext& room);

} // namespace vork
