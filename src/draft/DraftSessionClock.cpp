// The draft session's share of the league's pick clock: read from the file,
// started with each move, paused, held, resumed and reset in checked writes.
#include "base/League.h"
#include "core/Clock.h"
#include "db/Database.h"
#include "draft/BusyGuard.h"
#include "draft/DraftBook.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"

namespace vork {

// Milliseconds since the epoch from the session's wall clock, so every pick-clock figure here is
// counted on the same time base.
qint64 DraftSession::nowMs() const
{
    return m_time->now().toMSecsSinceEpoch();
}

// Returns 0 when the draft is complete or halted, when there is no slot due, or when the stored
// clock counts another slot than the one due (for example a clock left on pick 12 while pick 13 is
// due) until startClockWhenStale restarts it.
int DraftSession::secondsLeft() const
{
    if (m_cursor.complete || !m_cursor.halted.isEmpty() || m_cursor.overallPick <= 0 ||
        m_clock.overallPick != m_cursor.overallPick)
        return 0;
    return m_clock.secondsLeft(nowMs());
}

// Never true while the draft is halted or complete, whatever the stored clock says.
bool DraftSession::timeRanOut() const
{
    return m_cursor.halted.isEmpty() && !m_cursor.complete &&
           m_clock.ranOutFor(m_cursor.overallPick, nowMs());
}

// Starts from the clock read inside the caller's transaction rather than m_clock, so a pause
// stored by another program carries over. A complete draft or no slot gets a clock for slot 0 with
// 0 seconds. Nothing is committed here; the caller's transaction must commit.
void DraftSession::startClock()
{
    Database& db = m_league.database();
    const DraftClock stored = DraftClock::read(db);
    m_clock =
        m_cursor.complete || m_cursor.overallPick <= 0
            ? stored.startedFor(0, 0, nowMs())
            : stored.startedFor(m_cursor.overallPick, DraftClock::secondsFor(db, m_cursor.round), nowMs());
    DraftBook(m_league).setClock(m_clock);
}

void DraftSession::startClockWhenStale()
{
    // Only a session opened to run the draft restarts the clock; one opened just to read leaves it
    // as stored.
    if (!m_runsClock || m_cursor.complete || !m_cursor.halted.isEmpty() || m_cursor.overallPick <= 0 ||
        m_clock.overallPick == m_cursor.overallPick)
        return;
    Database& db = m_league.database();
    const DraftClock seen = m_clock;
    {
        Transaction transaction(db);
        DraftBook book(m_league);
        // Another program started it first, or moved the draft: its clock stands.
        if (!book.clockChange(seen).isEmpty() ||
            DraftState::read(db) != DraftState::due(m_cursor.overallPick))
            return;
        startClock();
        transaction.commit();
    }
    emit pickClockChanged();
}

// BusyGuard refuses a second operation while one runs. `next` gets the clock as last read, moved
// to the slot due first if it counted another slot, and m_clock takes the result only after the
// commit.
DraftSession::Result DraftSession::changeClock(const std::function<DraftClock(const DraftClock&)>& next)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    if (m_cursor.complete || !m_cursor.halted.isEmpty() || m_cursor.overallPick <= 0)
        return Result::Ignored;
    Database& db = m_league.database();
    const DraftClock seen = m_clock;
    bool changed = false;
    {
        Transaction transaction(db);
        DraftBook book(m_league);
        changed = !book.clockChange(seen).isEmpty() ||
                  DraftState::read(db) != DraftState::due(m_cursor.overallPick);
        if (!changed) {
            // A clock left on another slot counts this one from now first.
            const DraftClock base =
                seen.overallPick == m_cursor.overallPick
                    ? seen
                    : seen.startedFor(m_cursor.overallPick, DraftClock::secondsFor(db, m_cursor.round),
                                      nowMs());
            const DraftClock after = next(base);
            book.setClock(after);
            transaction.commit();
            m_clock = after;
        }
    }
    // rereadAndAnnounce runs outside the transaction, after it has ended.
    if (changed) {
        // Another program paused, reset or moved first: its clock is shown,
        // which is what the user sees next; nothing needs an answer.
        rereadAndAnnounce();
        return Result::Changed;
    }
    emit pickClockChanged();
    return Result::Done;
}

DraftSession::Result DraftSession::pauseClock()
{
    const qint64 now = nowMs();
    // Toggles: a paused clock is resumed and a running one paused, at the moment the user acted.
    return changeClock([now](const DraftClock& c) { return c.paused ? c.resumedAt(now) : c.pausedAt(now); });
}

DraftSession::Result DraftSession::holdClock()
{
    const qint64 now = nowMs();
    return changeClock([now](const DraftClock& c) { return c.heldAt(now); });
}

DraftSession::Result DraftSession::resumeHeldClock()
{
    // Ignored when the clock as last read is not held; the lambda also returns an unheld base
    // unchanged.
    if (!m_clock.held)
        return Result::Ignored;
    const qint64 now = nowMs();
    return changeClock([now](const DraftClock& c) { return c.held ? c.resumedAt(now) : c; });
}

DraftSession::Result DraftSession::resetClock()
{
    const qint64 now = nowMs();
    // The seconds come from the cursor's round. c.overallPick is already the slot due, because
    // changeClock moves the base clock there first.
    const int seconds = DraftClock::secondsFor(m_league.database(), m_cursor.round);
    return changeClock([&](const DraftClock& c) { return c.startedFor(c.overallPick, seconds, now); });
}

} // namespace vork
