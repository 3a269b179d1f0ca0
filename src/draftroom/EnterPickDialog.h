#pragma once

#include "draftroom/DraftRoomContext.h"

#include <QDialog>

class QPushButton;

namespace vork {

class DraftRosterList;

// "Enter Pick for <team>" (Form12): the pick of the team on the clock,
// followed by the draft's move; modal over Draft Mode.
class EnterPickDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EnterPickDialog(const DraftRoomContext& room, QWidget* parent = nullptr);

    // "&Select": the pick of the selected player for the team on the clock.
    void select();
    // "&Add Player": the Add Player screen, then the list read again.
    void addPlayer();

    // The Draft Mode buttons the toolbar can press (their screens exist).
    static const QStringList& toolbarTargets();

signals:
    // A button of the draft toolbar: the Draft Mode button to press once
    // this screen has closed ("Enter_Pick", "Command3D1", ...).
    void draftModeButtonChosen(const QString& buttonName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCaption();
    // The team due has no row in the league: the draft cannot go on.
    void checkTeamPicking();

    DraftRoomContext m_room;
    DraftRosterList* m_list;
    bool m_checked = false;
    int m_shownPick = 0; // the slot the caption names
};

} // namespace vork
