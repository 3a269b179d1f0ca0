#pragma once

#include "draftroom/DraftRoomContext.h"
#include "draftroom/PlayerBoards.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace vork {

class PlayerBoardList;

// "Players Remaining" (Form13): the free players, filtered by position and
// NFL team, in the order chosen, with one season's statistics; "&Select"
// records the pick of the team on the clock. Modal over Draft Mode.
class PlayersRemainingScreen : public QDialog
{
    Q_OBJECT

public:
    explicit PlayersRemainingScreen(const DraftRoomContext& room, QWidget* parent = nullptr);

    // "&Select": the pick of the selected player for the team on the clock.
    void select();
    // "All" checks every box of a position in use, "None" clears every box.
    void checkAll(bool on);
    // Reads the list again for the filters shown.
    void reload();

    RemainingFilter filter() const;
    PlayerBoardList* list() const { return m_list; }

signals:
    // A button of the draft toolbar: the Draft Mode button to press once
    // this screen has closed.
    void draftModeButtonChosen(const QString& buttonName);

private:
    void chooseOrder(int index);

    DraftRoomContext m_room;
    PlayerBoardList* m_list;
    QList<QCheckBox*> m_positions;
    QComboBox* m_order;
    QComboBox* m_nflTeam;
    QList<QRadioButton*> m_seasons;
    QPushButton* m_select;
    int m_shownPick = 0; // the slot due when the list was read
};

} // namespace vork
