#pragma once

#include "draftroom/DraftBoardModel.h"
#include "draftroom/DraftBoardPainter.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QPointer>

class QTimer;

namespace vork {

class Database;
class DraftSession;
struct League;

// The widget the board is painted on.
class DraftBoardView : public QWidget
{
    Q_OBJECT

public:
    explicit DraftBoardView(QWidget* parent = nullptr);
    void setBoard(DraftBoardModel board, const BoardClock& clock, const QString& title);
    void setClock(const BoardClock& clock);
    const DraftBoardModel& board() const { return m_board; }
    const BoardClock& clock() const { return m_clock; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DraftBoardModel m_board;
    BoardClock m_clock;
    QString m_title;
    DraftBoardPainter m_painter;
};

// "Draft Board": the whole draft on a screen the room can see. It follows
// the draft by itself: the session's moves, and what any program commits
// to the league file. F11 switches full screen; Escape leaves full screen,
// then the window.
class DraftBoardWindow : public ManagedWindow
{
    Q_OBJECT

public:
    // `session` (may be null) announces this program's own moves;
    // `clock` reads the pick clock, its seconds and whether it is paused
    // (null: no clock shown); `leave` runs once the window is gone.
    DraftBoardWindow(League& league, DraftSession* session, std::function<BoardClock()> clock,
                     std::function<void()> leave, QWidget* parent = nullptr);
    ~DraftBoardWindow() override;

    static constexpr int kFollowIntervalMs = 250;

    DraftBoardView* view() const { return m_view; }
    // Reads the board from the league file again.
    void reload();
    // What the timer does: the board again when another program committed,
    // and the clock's seconds.
    void follow();
    void toggleFullScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void userClosed() override;

private:
    void leave();

    League& m_league;
    std::function<BoardClock()> m_clock;
    std::function<void()> m_leave;
    DraftBoardView* m_view;
    QTimer* m_follow;
    qint64 m_dataVersion = -1;
    Database* m_followed = nullptr; // the connection whose draft changes it follows
    int m_follower = 0;
    bool m_reloadDue = false;
    bool m_wasMaximized = false;
};

} // namespace vork
