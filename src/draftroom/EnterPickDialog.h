#pragma once

#include "draftroom/DraftRoomContext.h"

#include <QDialog>

namespace vork {

// "Enter Pick for <team>" (Form12): the pick of the team on the clock,
// followed by the draft's move; modal over Draft Mode.
class EnterPickDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EnterPickDialog(const DraftRoomContext& room, QWidget* parent = nullptr);

signals:
    // A button of the draft toolbar: the Draft Mode button to press once
    // this screen has closed ("Enter_Pick", "Command3D1", ...).
    void draftModeButtonChosen(const QString& buttonName);

private:
    DraftRoomContext m_room;
};

} // namespace vork
