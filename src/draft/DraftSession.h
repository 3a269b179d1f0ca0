#pragma once

#include "draft/DraftBook.h"
#include "draft/DraftOrder.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QString>

namespace vork {

class Clock;
class Database;
class Prompter;
struct League;

// Where the draft stands, as Draft Mode shows it.
struct DraftCursor
{
    bool complete = false;
    int round = 0;
    int totalRounds = 0;
    int pick = 0;       // round pick of the slot due
    int totalTeams = 0; // highest round pick of the current round
    int overallPick = 0;
    int totalOverallPicks = 0;
    QString teamPicking;
    QString teamOnDeck; // "End of draft" after the last slot
    bool slotFrozen = false;
    QString frozenPlayer;  // player chosen of a frozen slot
    bool computer = false; // the team on the clock is computer-controlled
    bool prompt = false;   // ... and says what it picked
    // Why no pick can be made although the draft is not complete: another
    // program reset it, or left it in a state no pick may be made on.
    // Empty while a slot is due.
    QString halted;

    // Whole percent of the draft done before the slot due; 100 once complete.
    int percentDone() const;
    QString percentText() const { return QString::number(percentDone()) + QLatin1Char('%'); }
};

// What the draft loop asks of the computer owners and the status display,
// for the team on the clock. The defaults do nothing and choose no player.
class DraftRoomHooks
{
public:
    virtual ~DraftRoomHooks() = default;
    virtual void showPositionCounts(const DraftCursor&) {}
    virtual void showDraftStatus(const DraftCursor&) {}
    // Whether computer-controlled teams pick for themselves; until they can,
    // they are treated as human owners.
    virtual bool computerOwnersPick() const { return false; }
    // The player a computer owner takes for the slot due, or nothing with
    // the reason; the loop then stops at that slot.
    virtual std::optional<PickedPlayer> makeComputerPick(const DraftCursor&, QString* reason)
    {
        *reason = QStringLiteral("No player could be chosen.");
        return std::nullopt;
    }
    // The player the look-ahead recommendation ranks first for the team on
    // the clock (its roster limits kept), or nothing with the reason.
    virtual std::optional<PickedPlayer> recommendedPick(const DraftCursor&, QString* reason)
    {
        *reason = QStringLiteral("No player could be chosen.");
        return std::nullopt;
    }
    // Whether the team on the clock picks by itself.
    virtual bool picksFor(const DraftCursor& cursor) const { return cursor.computer && computerOwnersPick(); }
    // A pick was committed for `team` (by hand or by a computer owner).
    virtual void pickRecorded(const QString& team, const PickedPlayer& player)
    {
        (void)team;
        (void)player;
    }
    // The draft changed outside the session's own picks (picks of earlier
    // slots, corrections, the order): whatever was kept must be read again.
    virtual void draftChanged() {}
    // The loop passes a frozen slot by: true when the text was shown where
    // it needs no answer, so that the next team's time is not spent on a box.
    virtual bool frozenSlotPassed(const QString& text)
    {
        (void)text;
        return false;
    }
    // What the draft did by itself (an auto-pick on time-out): true when it
    // was told where it needs no answer.
    virtual bool announced(const QString& text)
    {
        (void)text;
        return false;
    }
};

// What "Start New Draft" was decided on: the rounds of a new auction order,
// and whether no draft had been started when the user was asked (nobody
// then agreed that one started since may go).
struct NewDraft
{
    int auctionRounds = 0;
    bool noDraftWhenAsked = false;
};

// The live draft of one league: the cursor of the draft and the operations
// that move it. A pick and the move to the next slot are one transaction,
// so a pick is never lost or made twice whatever happens to the process.
// The league file is the truth: another program may change the draft at
// any moment, so every write takes the write lock first, reads again what
// it was decided on, and writes nothing when that no longer holds.
class DraftSession : public QObject
{
    Q_OBJECT

public:
    DraftSession(League& league, Prompter& prompter, DraftRoomHooks& hooks);

    const DraftCursor& cursor() const { return m_cursor; }

    // The wall clock the league's pick clock is counted with (the system's
    // unless set); it must outlive the session.
    void setClock(const Clock& clock) { m_time = &clock; }
    // The pick clock as last read from the file or written here.
    const DraftClock& pickClock() const { return m_clock; }
    // The seconds left of the team on the clock now (0 when none counts).
    int secondsLeft() const;
    // The stored clock ran out for the slot due and is not paused.
    bool timeRanOut() const;
    bool busy() const { return m_busy; }
    // Why the loop last stopped at a computer owner's slot, or empty.
    const QString& stoppedBecause() const { return m_stopped; }

    enum class Result
    {
        Done,
        Refused,     // a refusal was shown; nothing changed
        MissingTeam, // the team due does not exist: the draft cannot go on
        Changed,     // another program changed the draft first: nothing was
                     // written, the draft was read again and the user told
        Ignored,     // nothing to do (auto-pick off, an auction, no team on the
                     // clock): nothing shown, nothing changed
        TermsChanged // the buyer's money or room changed first: nothing was
                     // written, the user was told; the questions are asked again
    };

    // Opens the draft to run it: a new one at its first slot (the previous
    // draft's picks released in the same transaction), or the one stored in
    // draft info; then runs the loop for the slot due. The file is checked
    // for damage once per session, and a draft in an impossible state is
    // refused with its faults.
    Result open(bool startingNewDraft, const NewDraft& newDraft = {});
    // Opens the draft to look at it: reads where it stands and writes nothing.
    Result openToRead();
    // The pick of the team on the clock, then the move and the loop. `team`
    // names the buyer in an auction (it becomes the slot's team too).
    // `seenPick` is the slot the user chose for (the cursor's when 0): the
    // pick is made only while that slot is still due.
    // `terms`, when given, are the figures the bid and maximum-draftees
    // questions were decided on: when the buyer's money left or count at the
    // position changed since so that a question would now be asked, nothing
    // is written and TermsChanged is returned with the user told.
    Result pickDue(const PickedPlayer& player, qint64 bidCents = 0, const QString& team = {},
                   int seenPick = 0, const std::optional<PickTerms>& terms = std::nullopt);
    // "Sk&ip Pick".
    Result skip();

    // "Undo Last Pick": the slot it would empty, walking back from the slot
    // due (from the end of a completed draft) and passing frozen slots by;
    // an empty slot there was skipped, and its undo makes it due again.
    // Nothing when no slot lies before the one due.
    std::optional<DraftSlot> pickToUndo();
    // The question naming that slot, asked before the undo.
    static QString undoQuestion(const DraftSlot& slot);
    // What was undone, for a status line or vork-cli.
    static QString undoneText(const DraftSlot& slot);
    // Releases the player of the slot (every season's row; in an auction his
    // bid goes back to the buyer's salary), empties it (and its team in an
    // auction) and makes it due again, in one transaction; a completed draft
    // reopens there. `seen` is the slot the user was asked about (pickToUndo
    // as read now when not given): the undo is made only while it is still
    // the last pick and the draft still stands as the cursor shows it. Runs
    // no loop, so a computer owner's pick can be undone too and a repeated
    // undo walks back slot by slot.
    Result undoLastPick(std::optional<DraftSlot> seen = std::nullopt);
    // Draft Mode is left: the league's count stands where it is (a clock
    // the user paused stays paused) ...
    Result holdClock();
    // ... and goes on from there when a Draft Mode opens again.
    Result resumeHeldClock();
    // After an undo the computer owner due waits: this lets it (and the
    // owners after it) pick. Ignored when no computer owner is due.
    Result resumeComputerPicks();

    // Whether the team on the clock is picked for when its time runs out:
    // the league's setting, never in an auction.
    bool autoPickOn() const;
    // Time ran out: the player the look-ahead recommendation ranks first is
    // picked for the team on the clock like any pick (one transaction with
    // the move, checked against other writers), the user is told, and the
    // loop goes on. Made only when the stored clock, read again inside the
    // pick's transaction, ran out for that slot and is not paused, so that
    // of all programs on the league one picks and none while paused.
    // Ignored (nothing shown) when it has not, when another program picked
    // first, when auto-pick is off or no team is on the clock (complete,
    // halted, a frozen slot); Refused, with the reason shown, when no
    // player can be chosen.
    Result autoPickDue();
    // "P&ause" (pauses, or goes on when paused) and "&Reset": each its own
    // small change under the write lock, made only while the clock and the
    // slot due are as read; otherwise nothing is written and the clock is
    // read again (Changed). Ignored when no slot is due.
    Result pauseClock();
    Result resetClock();
    // Reads the draft again as stored (after the order changed, or another
    // program committed); runs no loop and writes nothing.
    void refresh();
    // Reads the draft again when another program committed since it was
    // last read; true when it did. Does nothing while an operation runs.
    bool followOtherPrograms();
    // The kind of order Draft Mode's caption names: draft info's stored kind
    // when it is one the program makes, else empty.
    QString orderKind();

    static const QString kSkipComplete;
    static const QString kSelectComplete;
    static const QString kAlreadyPicked;
    static const QString kNothingToUndo;
    static const QString kUndoTitle;
    static QString missingTeamMessage(const QString& team);
    // "Time ran out: TEAM auto-picked Last, First".
    static QString autoPickedMessage(const QString& team, const PickedPlayer& player);

signals:
    void cursorChanged();
    void draftCompleted();
    // The draft was read again from the file: lists, counts and the message
    // area must be read again too.
    void draftReread();
    // Another program filled or passed by the slots `from` to `to` (overall
    // picks); sent before the cursor shows where the draft now stands.
    void movedByOtherProgram(int from, int to);
    // The pick clock was paused, resumed, reset or read again.
    void pickClockChanged();

private:
    // Reads the draft as stored into the cursor (no writes); the faults that
    // stop it, if any.
    QStringList readDraft();
    // Reads the slot `overall` into the cursor; false when there is none.
    bool readSlot(int overall);
    void readTotals();
    // One move to the next slot (inside the caller's transaction); true
    // when the draft became complete.
    bool moveToNextSlot();
    // Inside the write's transaction: what changed since the cursor `seen`
    // was read (the slot due, its team and player, the player still free);
    // empty when the write may go ahead.
    QString outsideChange(const DraftCursor& seen, const PickedPlayer* player);
    // `change` and the move as one transaction, made only while the cursor
    // `seen` still holds; `committed` runs after the commit, before the
    // cursor is announced. Done or Changed (the draft read again).
    struct Move
    {
        Result result = Result::Done;
        bool completed = false;
        QString change;     // what another program changed first
        bool terms = false; // ... of the buyer's money or room
    };
    // `onTimeOut`: an auto-pick, made only when the stored clock ran out;
    // Ignored otherwise, and when another program moved first.
    Move commitMove(const DraftCursor& seen, const PickedPlayer* player, const std::function<void()>& change,
                    const std::function<void()>& committed,
                    const std::optional<PickTerms>& terms = std::nullopt, bool onTimeOut = false);
    // After a pick or skip: the user told of another program's change, or
    // the draft completed, or the loop run for the slot now due.
    Result afterMove(const Move& move);
    // Tells the user what another program changed and where the draft stands now.
    void tellChanged(const QString& change);
    // Inside the undo's transaction: what changed since the cursor was read
    // and `seen` was chosen; empty when the undo may go ahead.
    QString undoChange(const DraftSlot& seen);
    void completeDraft();
    void announceComplete();
    // "Draft Complete", with the slots left empty named.
    QString completionMessage();
    void runLoop();
    // A refused step of the loop (the stored draft went wrong): told, and the loop stops.
    bool stopsLoop(const Move& move);
    bool teamExists(const QString& team);
    void record(const PickedPlayer& player, qint64 bidCents, const QString& auctionTeam);
    // Damage found before anything is written: the usual damaged-file error.
    void checkFileOnce();
    // `byOtherProgram`: the read follows another program's commit, whose
    // moves of the draft are announced as such.
    void rereadAndAnnounce(bool byOtherProgram = false);

    qint64 nowMs() const;
    // Inside the caller's transaction: the clock counts the slot due from
    // now with its round's seconds (paused stays paused), or none once
    // the draft is complete.
    void startClock();
    // The stored clock counts for another slot than the one due (a file of
    // an older program, an order changed): started for the slot due in a
    // small change of its own, by one program only.
    void startClockWhenStale();
    // Pause or reset: `next` made from the clock as read, written only while
    // it and the slot due still are.
    Result changeClock(const std::function<DraftClock(const DraftClock&)>& next);
    League& m_league;
    Prompter& m_prompter;
    DraftRoomHooks& m_hooks;
    DraftCursor m_cursor;
    QString m_stopped;
    qint64 m_dataVersion = -1; // of the file when the draft was last read
    bool m_busy = false;
    const Clock* m_time;
    DraftClock m_clock;
    bool m_runsClock = false; // opened to run the draft, not only to read it
};

} // namespace vork
