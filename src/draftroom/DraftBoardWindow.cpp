/*
 * Shows the draft board in a window of its own and keeps it current by three routes: the session's
 * signals, a callback on the league database's draft changes, and a timer that compares the file's
 * data version. Each route ends in reload, which reads the whole board and hands it, with the
 * clock and the league file's base name, to the view. Otherwise the timer refreshes only the
 * clock. The view repaints through one painter object that keeps laid-out text between paints. F11
 * and Escape move between full screen, the earlier window state and leaving.
 */
#include "draftroom/DraftBoardWindow.h"

#include "base/League.h"
#include "db/DbError.h"
#include "draft/DraftBook.h"
#include "draft/DraftSession.h"
#include "draftroom/DraftBoardPainter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

DraftBoardView::DraftBoardView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("board"));
    // Tells Qt that the paint event covers the whole widget, so the background is not erased
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
}

void DraftBoardView::setBoard(DraftBoardModel board, const BoardClock& clock, const QString& title)
{
    m_board = std::move(board);
    m_clock = clock;
    m_title = title;
    update();
}

void DraftBoardView::setClock(const BoardClock& clock)
{
    // Only a change in the seconds or the pause state repaints; the follow timer calls this every
    // 250 ms, so an unchanged clock costs no paint.
    if (clock.secondsLeft == m_clock.secondsLeft && clock.paused == m_clock.paused)
        return;
    m_clock = clock;
    update();
}

void DraftBoardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.paint(painter, size(), m_board, m_clock, m_title);
}

DraftBoardWindow::DraftBoardWindow(League& league, DraftSession* session, std::function<BoardClock()> clock,
                                   std::function<void()> leave, QWidget* parent)
    : ManagedWindow(parent), m_league(league), m_clock(std::move(clock)), m_leave(std::move(leave))
{
    setObjectName(QStringLiteral("DraftBoard"));
    setWindowTitle(QStringLiteral("Draft Board"));
    m_view = new DraftBoardView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The whole screen it opens on, less the desktop's panels: it is read
    // from across a room (room-size type needs it at 1920 x 1080). Restored,
    // it keeps most of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.85);
    setWindowState(windowState() | Qt::WindowMaximized);
    if (session) {
        connect(session, &DraftSession::cursorChanged, this, &DraftBoardWindow::reload);
        connect(session, &DraftSession::draftReread, this, &DraftBoardWindow::reload);
    }
    // This program's own changes from any screen (a keeper frozen, a trade,
    // an order edit), which the file's data version does not show; one
    // reading after each commit however many changes it made.
    if (m_league.db) {
        // Kept so the destructor unfollows the same connection it followed, even if the league has
        // since opened another file.
        m_followed = m_league.db.get();
        // The callback can outlive this window; the guarded pointer turns null then, and the
        // callback does nothing.
        QPointer<DraftBoardWindow> self(this);
        m_follower = DraftBook::follow(*m_followed, [self](const QList<DraftChange>&) {
            // m_reloadDue stays true until reload runs, so notices arriving before then queue
            // nothing more.
            if (!self || self->m_reloadDue)
                return;
            self->m_reloadDue = true;
            // A zero-delay timer moves the reading out of the notice's call, to the next turn of
            // the event loop.
            QTimer::singleShot(0, self, [self] {
                if (self && self->m_reloadDue)
                    self->reload();
            });
        });
    }
    m_follow = new QTimer(this);
    m_follow->setInterval(kFollowIntervalMs);
    connect(m_follow, &QTimer::timeout, this, &DraftBoardWindow::follow);
    m_follow->start();
    // The first reading, so the board shows before the first timer tick.
    reload();
}

DraftBoardWindow::~DraftBoardWindow()
{
    // The league may have been closed or another opened meanwhile.
    if (m_followed && m_league.db.get() == m_followed)
        DraftBook::unfollow(*m_followed, m_follower);
}

void DraftBoardWindow::reload()
{
    // Cleared at the start, so any notice from here on queues a fresh reading.
    m_reloadDue = false;
    if (!m_league.db)
        return;
    try {
        Database& db = m_league.database();
        // The version is taken before the board is read, so a commit landing between the two shows
        // as a new version on the next look and is read again rather than missed.
        m_dataVersion = db.dataVersion();
        // A null clock callback gives a default BoardClock.
        m_view->setBoard(DraftBoardModel::read(db, m_league.season()), m_clock ? m_clock() : BoardClock{},
                         QFileInfo(m_league.leagueFileName).completeBaseName());
    } catch (const DbError&) {
        // Another program holds the file for a moment: the next look reads it.
        m_dataVersion = -1;
    }
}

void DraftBoardWindow::follow()
{
    if (!m_league.db)
        return;
    // A failed look keeps the stored version and skips the clock too, until a look succeeds.
    qint64 version = m_dataVersion;
    try {
        version = m_league.database().dataVersion();
    } catch (const DbError&) {
        return;
    }
    // A changed version means some program committed: read the whole board, which takes the clock
    // as well; otherwise only the clock, which setClock repaints just when it changed.
    if (version != m_dataVersion)
        reload();
    else if (m_clock)
        m_view->setClock(m_clock());
}

void DraftBoardWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        // m_wasMaximized, recorded on entering full screen, restores the state the window had
        // before.
        if (m_wasMaximized)
            showMaximized();
        else
            showNormal();
        return;
    }
    m_wasMaximized = isMaximized();
    showFullScreen();
}

void DraftBoardWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        toggleFullScreen();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape steps back one level: out of full screen first, and only from a windowed board
        // does it leave.
        if (isFullScreen())
            toggleFullScreen();
        else
            leave();
        return;
    }
    ManagedWindow::keyPressEvent(event);
}

void DraftBoardWindow::userClosed()
{
    // Stopping the timer keeps follow from reading the league after the user has closed the
    // window.
    m_follow->stop();
    if (m_leave)
        m_leave();
}

void DraftBoardWindow::leave()
{
    m_follow->stop();
    // Taken into a local before closing, so the callback still runs after the window has closed
    // without reading this object's member.
    const std::function<void()> back = m_leave;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork
