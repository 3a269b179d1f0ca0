#pragma once

#include <functional>
#include <optional>
#include <QObject>
#include <QString>

namespace vork {

class Database;
class Prompter;
struct League;

// A player as a pick names him: by last and first name (every season's row
// of that name), with the position and NFL team the slot records.
struct PickedPlayer
{
    QString lastName;
    QString firstName;
    QString position;
    QString nflTeam;

    // "Last, First", as lists and slots show him.
    QString displayName() const { return lastName + QStringLiteral(", ") + firstName; }
};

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
};

// The live draft of one league: the cursor of the draft and the operations
// that move it. A pick and the move to the next slot are one transaction,
// so a pick is never lost or made twice whatever happens to the process.
class DraftSession : public QObject
{
    Q_OBJECT

public:
    DraftSession(League& league, Prompter& prompter, DraftRoomHooks& hooks);

    const DraftCursor& cursor() const { return m_cursor; }
    bool busy() const { return m_busy; }
    // Why the loop last stopped at a computer owner's slot, or empty.
    const QString& stoppedBecause() const { return m_stopped; }

    enum class Result
    {
        Done,
        Refused,    // a refusal was shown; nothing changed
        MissingTeam // the team due does not exist: the draft cannot go on
    };

    // Opens the draft: a new one at its first slot, or the one stored in
    // draft info; then runs the loop for the slot due.
    Result open(bool startingNewDraft);
    // The pick of the team on the clock, then the move and the loop. `team`
    // names the buyer in an auction (it becomes the slot's team too).
    Result pickDue(const PickedPlayer& player, double bid = 0.0, const QString& team = {});
    // "Sk&ip Pick".
    Result skip();
    // Reads the cursor again from the slot due (after the order changed).
    void refresh();
    // The kind of order Draft Mode's caption names: draft info's stored kind
    // when it is one the program makes, else empty.
    QString orderKind();

    static const QString kSkipComplete;
    static const QString kSelectComplete;
    static const QString kAlreadyPicked;
    static QString missingTeamMessage(const QString& team);

signals:
    void cursorChanged();
    void draftCompleted();

private:
    // Reads the slot `overall` into the cursor; false when there is none.
    bool readSlot(int overall);
    void readTotals();
    // One move to the next slot (inside the caller's transaction); true
    // when the draft became complete.
    bool moveToNextSlot();
    // `change` and the move as one transaction; `committed` runs after the
    // commit, before the cursor is announced. True when the draft completed.
    bool commitMove(const std::function<void()>& change, const std::function<void()>& committed);
    void completeDraft();
    void announceComplete();
    void runLoop();
    bool teamExists(const QString& team);
    void record(const PickedPlayer& player, double bid, const QString& auctionTeam);

    League& m_league;
    Prompter& m_prompter;
    DraftRoomHooks& m_hooks;
    DraftCursor m_cursor;
    QString m_stopped;
    bool m_busy = false;
};

} // namespace vork
