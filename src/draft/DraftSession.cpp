/*
 * Runs the live draft from the stored draft: `readDraft` loads the slot due, the totals, the pick
 * clock and any halting faults into `m_cursor`, and every move (a pick, a skip, a frozen slot
 * passed, an auto-pick, an undo) is written in one transaction. Before writing, `commitMove`
 * checks the stored draft's faults and whatever another program changed since the cursor was read,
 * and refuses the move instead of writing when either is found. After a pick by a person,
 * `afterMove` either announces completion or hands over to `runLoop`, which makes computer owners'
 * picks until a person is due. `m_dataVersion` records the data version the cursor was read at;
 * `followOtherPrograms` and `runLoop` reread whenever it differs. `BusyGuard` on `m_busy` refuses
 * any entry point called while another is running.
 */
#include "draft/DraftSession.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "core/Clock.h"
#include "core/Money.h"
#include "db/Database.h"
#include "draft/BusyGuard.h"
#include "draft/DraftFaults.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "draft/DraftState.h"
#include "draft/OutsideChange.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>
#include <QStringList>

namespace vork {

namespace {
// Shown as the team on deck when the slot due is the last one.
const QString kEndOfDraft = QStringLiteral("End of draft");
const QString kErrorTitle = QStringLiteral("Error");
const QString kChangedTitle = QStringLiteral("Draft Changed");
// How many changes by other programs `runLoop` follows before it gives up and returns control to
// the screen.
constexpr int kMaxOutsideChanges = 50;
} // namespace

const QString DraftSession::kSkipComplete = QStringLiteral("Cannot skip a pick, draft is complete");
const QString DraftSession::kSelectComplete = QStringLiteral("Cannot select a player, draft is complete");
const QString DraftSession::kAlreadyPicked = QStringLiteral("This player has already been picked");
const QString DraftSession::kNothingToUndo = QStringLiteral("There is no pick to undo.");
const QString DraftSession::kUndoTitle = QStringLiteral("Undo Last Pick");

namespace {
// The slot an undo empties when `due` is due (kComplete once complete): the
// nearest before it that is not frozen.
std::optional<DraftSlot> slotBefore(Database& db, int due)
{
    // `ifnull` counts a slot whose frozen flag is null as not frozen. Example: with pick 12 due,
    // 11 frozen and 10 not, the result is 10.
    const QVariant overall =
        db.scalar(QStringLiteral("select max([overall pick]) from [draft picks] where [overall pick] < ? "
                                 "and ifnull([frozen], 0) = 0"),
                  {due});
    // With no earlier unfrozen slot the SQL max is null, which means there is nothing to undo.
    if (overall.isNull())
        return std::nullopt;
    return DraftOrder(db).slot(overall.toInt());
}

// "Overall Pick #12 (Round 1, Team)"; an auction's skipped slot has no team.
QString slotName(const DraftSlot& slot)
{
    // The three-argument `arg` fills every marker in one pass, so a team name that contains text
    // such as "%2" is not replaced a second time.
    return slot.fantasyTeam.isEmpty()
               ? QStringLiteral("Overall Pick #%1 (Round %2)").arg(slot.overallPick).arg(slot.round)
               : QStringLiteral("Overall Pick #%1 (Round %2, %3)")
                     .arg(QString::number(slot.overallPick), QString::number(slot.round), slot.fantasyTeam);
}
} // namespace

QString DraftSession::missingTeamMessage(const QString& team)
{
    return QStringLiteral(
               "ERROR - The fantasy team '%1' is in the draft order but does not exist.  Please add this "
               "team using the Fantasy Team screen, or create a new draft order.")
        .arg(team);
}

QString DraftSession::autoPickedMessage(const QString& team, const PickedPlayer& player)
{
    return QStringLiteral("Time ran out: %1 auto-picked %2").arg(team, player.displayName());
}

QString DraftSession::undoQuestion(const DraftSlot& slot)
{
    // A slot with no player was skipped.
    if (!slot.hasPlayer())
        return QStringLiteral("Undo the skip of %1?").arg(slotName(slot));
    return QStringLiteral("Undo %1: %2?").arg(slotName(slot), slot.playerChosen);
}

QString DraftSession::undoneText(const DraftSlot& slot)
{
    if (!slot.hasPlayer())
        return QStringLiteral("Undid the skip of %1").arg(slotName(slot));
    return QStringLiteral("Undid %1: %2").arg(slotName(slot), slot.playerChosen);
}

// Integer percent of slots already passed. Example: pick 13 due of 120 gives 12*100/120 = 10, and
// pick 1 gives 0.
int DraftCursor::percentDone() const
{
    if (complete)
        return 100;
    // Guards the division when no slot has been read or the order is empty.
    if (overallPick <= 0 || totalOverallPicks <= 0)
        return 0;
    return (overallPick - 1) * 100 / totalOverallPicks;
}

namespace {
const Clock& systemClock()
{
    // Built once on first use and never destroyed before the program ends, so `m_time` may keep
    // pointing at it.
    static const SystemClock clock;
    return clock;
}
} // namespace

DraftSession::DraftSession(League& league, Prompter& prompter, DraftRoomHooks& hooks)
    : m_league(league), m_prompter(prompter), m_hooks(hooks), m_time(&systemClock())
{}

void DraftSession::checkFileOnce()
{
    // The connection's own check before its first write, run before the
    // draft opens so that damage is named before anything is shown.
    m_league.database().checkBeforeWriting();
}

// Rebuilds the cursor from the file and returns the faults that halt the draft; those same faults,
// joined, are also stored in `m_cursor.halted`.
QStringList DraftSession::readDraft()
{
    Database& db = m_league.database();
    m_hooks.draftChanged();
    // Taken before the reads, so a commit that lands while reading still shows as a change on the
    // next look.
    m_dataVersion = db.dataVersion();
    // Cleared so that fields of the previous slot never outlive a complete, halted or reread
    // draft.
    m_cursor = {};
    m_clock = DraftClock::read(db);
    // A position that cannot be read is no "no draft": it halts below, named.
    const StoredDraftState stored = DraftState::readStored(db);
    const DraftState state = stored.state;
    // A complete draft has no slot due, so no totals or slot are read.
    if (stored.sound() && state.isComplete()) {
        m_cursor.complete = true;
        return {};
    }
    // No draft is a halt without faults: `open` then returns Done with the halt shown on the
    // cursor rather than in an error box.
    if (stored.noDraft()) {
        m_cursor.halted = DraftMenuChecks::kNoDraftInProgress;
        return {};
    }
    QStringList faults;
    for (const DraftFault& fault : draftFaults(db)) {
        // A missing team on the clock has a message of its own, below.
        if (stopsNothing(fault.kind))
            continue;
        if (fault.kind != DraftFault::Kind::MissingTeam || fault.overallPick != state.duePick())
            faults << fault.message;
    }
    if (!faults.isEmpty()) {
        // Newlines here for the cursor's status; callers join the returned list with blank lines
        // for the error box.
        m_cursor.halted = faults.join(QLatin1Char('\n'));
        return faults;
    }
    readTotals();
    readSlot(state.duePick());
    return {};
}

void DraftSession::rereadAndAnnounce(bool byOtherProgram)
{
    const DraftCursor before = m_cursor;
    readDraft();
    // A cursor counts as running when it has a slot due and is neither complete nor halted.
    const auto running = [](const DraftCursor& c) {
        return !c.complete && c.halted.isEmpty() && c.overallPick > 0;
    };
    // Reports the slots passed meanwhile. Example: with 10 due before and 13 due now, it emits
    // (10, 12).
    if (byOtherProgram && running(before) && running(m_cursor) && m_cursor.overallPick > before.overallPick)
        emit movedByOtherProgram(before.overallPick, m_cursor.overallPick - 1);
    emit cursorChanged();
    emit draftReread();
    emit pickClockChanged();
}

DraftSession::Result DraftSession::open(bool startingNewDraft, const NewDraft& newDraft)
{
    // While another call holds `m_busy`, this one is refused without touching the draft.
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    checkFileOnce();
    Database& db = m_league.database();
    m_stopped.clear();
    QStringList faults;
    if (startingNewDraft) {
        // The release of the previous draft and the first slot due are one change.
        QString change;
        {
            Transaction transaction(db);
            const DraftState stored = DraftState::read(db);
            // The screen found no draft when it asked, yet one has started since, so it is treated
            // as an outside change and nothing is released.
            if (newDraft.noDraftWhenAsked && stored.started()) {
                // Nobody was asked whether that draft may go.
                change = OutsideChange::draftMoved(0, stored);
            } else if (DraftBook book(m_league); !(change = book.faults()).isEmpty()) {
                faults << change;
                // A fault is not an outside change; clearing it keeps the flow on the error path
                // below.
                change.clear();
            } else {
                DraftOrder order(db);
                if (m_league.auctionStyle)
                    order.buildAuction(newDraft.auctionRounds);
                book.releaseForNewDraft(m_league.auctionStyle);
                book.setDue(DraftState::kFirstPick);
                // Read inside the transaction so the new draft's faults are found before anything
                // is committed; with faults, the commit is skipped.
                faults = readDraft();
                if (faults.isEmpty()) {
                    startClock();
                    transaction.commit();
                }
            }
        }
        if (!change.isEmpty()) {
            rereadAndAnnounce();
            tellChanged(change);
            return Result::Changed;
        }
    } else {
        faults = readDraft();
    }
    // For a new draft the cursor may hold the uncommitted draft, so it is read again from the file
    // before the error is shown.
    if (!faults.isEmpty()) {
        if (startingNewDraft)
            readDraft();
        emit cursorChanged();
        m_prompter.show({faults.join(QStringLiteral("\n\n")), kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    // Set even for a complete or halted draft, which still returns Done.
    m_runsClock = true;
    if (m_cursor.complete || !m_cursor.halted.isEmpty()) {
        emit cursorChanged();
        return Result::Done;
    }
    // In an auction the cursor names no team, so only drafts by order check that the team due
    // exists.
    if (!m_league.auctionStyle && !teamExists(m_cursor.teamPicking)) {
        m_prompter.inform(missingTeamMessage(m_cursor.teamPicking));
        return Result::MissingTeam;
    }
    // Opened again, the count goes on where it stood.
    startClockWhenStale();
    emit cursorChanged();
    // Lets computer owners pick until a person is due.
    runLoop();
    return Result::Done;
}

// Reads and shows the draft without the file check, the clock or the computer loop.
DraftSession::Result DraftSession::openToRead()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    const QStringList faults = readDraft();
    emit cursorChanged();
    if (!faults.isEmpty()) {
        m_prompter.show({faults.join(QStringLiteral("\n\n")), kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    return Result::Done;
}

DraftSession::Result DraftSession::pickDue(const PickedPlayer& player, qint64 bidCents, const QString& team,
                                           int seenPick, const std::optional<PickTerms>& terms)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    if (m_cursor.complete) {
        m_prompter.show({kSelectComplete, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    if (!m_cursor.halted.isEmpty()) {
        m_prompter.show({m_cursor.halted, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    // The screen was chosen on has not shown the draft as it is since: the
    // pick is checked against the slot it showed.
    DraftCursor seen = m_cursor;
    // Clearing the team makes the commit's checks compare against the slot the screen showed, and
    // the move is refused when that slot is no longer the one due.
    if (seenPick > 0 && seenPick != m_cursor.overallPick) {
        seen.overallPick = seenPick;
        seen.teamPicking.clear();
    }
    Database& db = m_league.database();
    // Checked before the transaction against this season's rows with any fantasy team named.
    if (db.scalar(
              QStringLiteral("select count(*) from [Player info] where [Last Name] = ? and [First Name] = ? "
                             "and [Year] = ? and [Fantasy Team Name] <> ''"),
              {player.lastName, player.firstName, m_league.season()})
            .toInt() > 0) {
        m_prompter.show({kAlreadyPicked, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    // In an auction the chosen buyer is told as picker; otherwise it is the slot's team.
    const QString picker = m_league.auctionStyle ? team : seen.teamPicking;
    const Move move = commitMove(
        seen, &player, [&] { record(player, bidCents, m_league.auctionStyle ? team : QString()); },
        [&] { m_hooks.pickRecorded(picker, player); }, terms);
    return afterMove(move);
}

// Maps a move to what the user sees: Ignored is silent, Changed and TermsChanged say what moved,
// Refused shows the fault, and Done either announces completion or continues with computer picks.
DraftSession::Result DraftSession::afterMove(const Move& move)
{
    if (move.result == Result::Ignored)
        return Result::Ignored;
    if (move.result == Result::Changed || move.result == Result::TermsChanged) {
        tellChanged(move.change);
        return move.result;
    }
    if (move.result == Result::Refused) {
        m_prompter.show({move.change, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    if (move.completed)
        announceComplete();
    else
        runLoop();
    return Result::Done;
}

DraftSession::Result DraftSession::skip()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    if (m_cursor.complete) {
        m_prompter.show({kSkipComplete, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    if (!m_cursor.halted.isEmpty()) {
        m_prompter.show({m_cursor.halted, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    // With no player and no write, the slot is left empty and the draft moves on.
    const Move move = commitMove(m_cursor, nullptr, {}, {});
    return afterMove(move);
}

DraftSession::Result DraftSession::resumeComputerPicks()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    // Nothing to resume when the hooks report that no computer picks for the slot due.
    if (m_cursor.complete || !m_cursor.halted.isEmpty() || !m_hooks.picksFor(m_cursor))
        return Result::Ignored;
    runLoop();
    return Result::Done;
}

// Nothing can be undone while the draft is halted.
std::optional<DraftSlot> DraftSession::pickToUndo()
{
    if (!m_cursor.halted.isEmpty())
        return std::nullopt;
    return slotBefore(m_league.database(), m_cursor.complete ? DraftState::kComplete : m_cursor.overallPick);
}

// Empty when the stored draft is still where this cursor saw it and `seen` is still the nearest
// unfrozen slot before the one due; otherwise it describes the difference.
QString DraftSession::undoChange(const DraftSlot& seen)
{
    Database& db = m_league.database();
    const DraftState now = DraftState::read(db);
    // The cursor saw a complete draft, but the file has reopened it or holds no started draft.
    if (m_cursor.complete && !now.isComplete())
        return now.started() ? OutsideChange::draftReopened(now) : OutsideChange::draftMoved(0, now);
    if (!m_cursor.complete && now != DraftState::due(m_cursor.overallPick))
        return OutsideChange::draftMoved(m_cursor.overallPick, now);
    if (QString change = DraftBook(m_league).slotChange(seen); !change.isEmpty())
        return change;
    // A slot between it and the one due was filled or unfrozen meanwhile.
    const std::optional<DraftSlot> last = slotBefore(db, now.overallPick());
    // Example: with `seen` at 10 and 12 due, slot 11 unfrozen meanwhile makes 11 the last slot, so
    // the undo is refused.
    if (!last || last->overallPick != seen.overallPick)
        return OutsideChange::orderChanged(seen.overallPick);
    return {};
}

DraftSession::Result DraftSession::undoLastPick(std::optional<DraftSlot> seen)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    if (!m_cursor.halted.isEmpty()) {
        m_prompter.show({m_cursor.halted, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    checkFileOnce();
    if (!seen)
        seen = pickToUndo();
    if (!seen) {
        m_prompter.show({kNothingToUndo, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    Database& db = m_league.database();
    QString change;
    QString refusal;
    // On a database error the cursor is realigned with the file and the error is rethrown; a
    // second failure while rereading is swallowed so the first one propagates.
    try {
        Transaction transaction(db);
        DraftBook book(m_league);
        refusal = book.faults();
        if (refusal.isEmpty())
            change = undoChange(*seen);
        if (refusal.isEmpty() && change.isEmpty()) {
            if (seen->hasPlayer())
                book.release(seen->lastName, seen->firstName);
            // In an auction the buyer named the slot's team; the next bid names it again.
            book.emptySlot(seen->overallPick, m_league.auctionStyle);
            // The emptied slot becomes the one due.
            book.setDue(seen->overallPick);
            // The team whose pick was undone has its round's time again.
            m_clock = DraftClock::read(db).startedFor(seen->overallPick,
                                                      DraftClock::secondsFor(db, seen->round), nowMs());
            book.setClock(m_clock);
            transaction.commit();
        }
    } catch (const DbError&) {
        try {
            rereadAndAnnounce();
        } catch (const DbError&) {
        }
        throw;
    }
    // The released player is back on the lists, and a completed draft reopened.
    rereadAndAnnounce();
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    if (!change.isEmpty()) {
        tellChanged(change);
        return Result::Changed;
    }
    return Result::Done;
}

// Auctions never auto-pick.
bool DraftSession::autoPickOn() const
{
    return m_league.autoPick && !m_league.auctionStyle;
}

DraftSession::Result DraftSession::autoPickDue()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    // A frozen slot is passed by `runLoop`, not auto-picked.
    if (!autoPickOn() || m_cursor.complete || !m_cursor.halted.isEmpty() || m_cursor.slotFrozen ||
        m_cursor.overallPick <= 0 || !timeRanOut())
        return Result::Ignored;
    const DraftCursor seen = m_cursor;
    QString reason;
    const std::optional<PickedPlayer> player = m_hooks.recommendedPick(seen, &reason);
    if (!player) {
        m_prompter.inform(QStringLiteral("Time ran out: no player could be auto-picked for %1.\n\n%2")
                              .arg(seen.teamPicking, reason),
                          kAppTitle, Icon::Information);
        return Result::Refused;
    }
    // `onTimeOut` turns a pick made first by another program, or a clock changed meanwhile, into a
    // silent Ignored.
    const Move move = commitMove(
        seen, &*player, [&] { record(*player, 0, {}); },
        [&] {
            m_hooks.pickRecorded(seen.teamPicking, *player);
            // The message is shown in a box only when the hooks did not announce it.
            if (const QString told = autoPickedMessage(seen.teamPicking, *player); !m_hooks.announced(told))
                m_prompter.inform(told, kAppTitle, Icon::Information);
        },
        std::nullopt, true);
    return afterMove(move);
}

// Checked in the transaction; it returns the first difference found, with the slot's own fate
// reported before the draft's position.
QString DraftSession::outsideChange(const DraftCursor& seen, const PickedPlayer* player)
{
    Database& db = m_league.database();
    const DraftState now = DraftState::read(db);
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    // What became of the slot first: another program's pick is what the
    // user most needs to know of.
    const QString expected = seen.slotFrozen ? seen.frozenPlayer : QString();
    if (slot && slot->playerChosen != expected) {
        if (!seen.slotFrozen)
            return OutsideChange::slotFilled(*slot);
        // The copy carries the player the screen expected, so the message can show the old and new
        // players.
        DraftSlot before = *slot;
        before.playerChosen = expected;
        return OutsideChange::slotPlayerChanged(before, *slot);
    }
    if (now != DraftState::due(seen.overallPick))
        return OutsideChange::draftMoved(seen.overallPick, now);
    if (!slot)
        return OutsideChange::slotGone(seen.overallPick);
    // Renumbered around it (a slot added or deleted before it): the same
    // overall pick is another round's slot now.
    if (slot->round != seen.round || slot->roundPick != seen.pick)
        return OutsideChange::orderChanged(seen.overallPick);
    // Team names are compared with `FantasyTeams::sameName`, not as exact strings.
    if (!m_league.auctionStyle && !FantasyTeams::sameName(slot->fantasyTeam, seen.teamPicking))
        return OutsideChange::slotTeamChanged(*slot);
    if (player)
        return DraftBook(m_league).playerChange(*player);
    return {};
}

// The order of checks sets the result: faults give Refused, an outside change gives Changed, a
// clock that has not run out on a time-out gives Ignored, changed terms give TermsChanged, and
// otherwise the write is made.
DraftSession::Move DraftSession::commitMove(const DraftCursor& seen, const PickedPlayer* player,
                                            const std::function<void()>& change,
                                            const std::function<void()>& committed,
                                            const std::optional<PickTerms>& terms, bool onTimeOut)
{
    Move move;
    try {
        Transaction transaction(m_league.database());
        DraftBook book(m_league);
        if (move.change = book.faults(); !move.change.isEmpty()) {
            move.result = Result::Refused;
        } else if (move.change = outsideChange(seen, player); !move.change.isEmpty()) {
            // Another program's auto-pick of the same slot came first: it
            // is followed like any commit, with nothing to tell.
            move.result = onTimeOut ? Result::Ignored : Result::Changed;
        } else if (onTimeOut && !DraftClock::read(m_league.database()).ranOutFor(seen.overallPick, nowMs())) {
            // Paused, reset or given more time by another program meanwhile.
            move.result = Result::Ignored;
        } else if (terms && !(move.change = book.termsChange(*terms)).isEmpty()) {
            move.result = Result::TermsChanged;
        } else {
            // The write goes to the slot the checks were made on, so `change` and `moveToNextSlot`
            // work from `seen`.
            m_cursor = seen;
            if (change)
                change();
            // Advances and stamps the next slot due inside the same transaction, so the pick and
            // the new due slot are committed together.
            move.completed = moveToNextSlot();
            transaction.commit();
        }
    } catch (const DbError&) {
        // Nothing was written: the cursor goes back to the draft as stored.
        try {
            rereadAndAnnounce();
        } catch (const DbError&) {
        }
        throw;
    }
    if (move.result != Result::Done) {
        // Refused because another program moved the draft first.
        rereadAndAnnounce(true);
        return move;
    }
    // Runs only after the commit, so announcements never describe a pick that was rolled back.
    if (committed)
        committed();
    emit cursorChanged();
    return move;
}

void DraftSession::tellChanged(const QString& change)
{
    // Callers have already reread, so `nowShowing` describes the draft as it now stands.
    m_prompter.show({change + OutsideChange::nowShowing(m_cursor), kChangedTitle, Icon::Warning});
}

void DraftSession::refresh()
{
    // Completion is announced only on the step from running to complete.
    const bool wasComplete = m_cursor.complete;
    rereadAndAnnounce();
    if (!wasComplete && m_cursor.complete)
        announceComplete();
    startClockWhenStale();
}

bool DraftSession::followOtherPrograms()
{
    // Skipped while another operation is running; the next poll looks again.
    if (m_busy)
        return false;
    BusyGuard guard(m_busy);
    try {
        if (m_league.database().dataVersion() == m_dataVersion)
            return false;
        const bool wasComplete = m_cursor.complete;
        rereadAndAnnounce(true);
        if (!wasComplete && m_cursor.complete)
            announceComplete();
        startClockWhenStale();
        return true;
    } catch (const DbError&) {
        // Locked for a moment, or closed: the next look tries again.
        m_dataVersion = -1;
        return false;
    }
}

QString DraftSession::orderKind()
{
    static const QStringList kinds{QStringLiteral("Switchback"), QStringLiteral("Sequential"),
                                   QStringLiteral("Manual"), QStringLiteral("Random"),
                                   QStringLiteral("Auction")};
    const QString stored =
        m_league.database().scalar(QStringLiteral("select [draft order] from [draft info]")).toString();
    // An unrecognised stored value gives an empty string.
    return kinds.contains(stored) ? stored : QString();
}

// The last slot's round and overall pick are the totals. Example: 12 teams over 15 rounds gives
// round 15 and 180 picks. With no rows they stay 0.
void DraftSession::readTotals()
{
    Database& db = m_league.database();
    QSqlQuery q = db.query(QStringLiteral(
        "select [round], [overall pick] from [draft picks] order by [overall pick] desc limit 1"));
    if (q.next()) {
        m_cursor.totalRounds = q.value(0).toInt();
        m_cursor.totalOverallPicks = q.value(1).toInt();
    }
}

// False when no slot has that overall pick, which `moveToNextSlot` takes as the end of the draft.
bool DraftSession::readSlot(int overall)
{
    Database& db = m_league.database();
    QSqlQuery q =
        db.query(QStringLiteral("select [round], [round pick], [fantasy team], [frozen], [player chosen] "
                                "from [draft picks] where [overall pick] = ?"),
                 {overall});
    if (!q.next())
        return false;
    m_cursor.overallPick = overall;
    m_cursor.round = q.value(0).toInt();
    m_cursor.pick = q.value(1).toInt();
    // In an auction the next bid names the buyer.
    if (!m_league.auctionStyle)
        m_cursor.teamPicking = q.value(2).toString();
    m_cursor.slotFrozen = q.value(3).toInt() != 0;
    m_cursor.frozenPlayer = q.value(4).toString();
    // Reset first so that a team with no row reads as a person without prompts.
    m_cursor.computer = false;
    m_cursor.prompt = false;
    if (!m_league.auctionStyle) {
        QSqlQuery team = db.query(
            QStringLiteral("select [computer], [prompt] from [fantasy team names] where [Team name] = ?"),
            {m_cursor.teamPicking});
        if (team.next()) {
            m_cursor.computer = team.value(0).toInt() != 0;
            m_cursor.prompt = team.value(1).toInt() != 0;
        }
    }
    // The next slot's team, or "End of draft" when no slot follows; in an auction the team on deck
    // is never set from this row.
    QSqlQuery next = db.query(
        QStringLiteral("select [fantasy team] from [draft picks] where [overall pick] = ?"), {overall + 1});
    if (!next.next())
        m_cursor.teamOnDeck = kEndOfDraft;
    else if (!m_league.auctionStyle)
        m_cursor.teamOnDeck = next.value(0).toString();
    // The highest pick in the round is taken as the number of teams picking in it.
    m_cursor.totalTeams =
        db.scalar(QStringLiteral("select max([round pick]) from [draft picks] where [round] = ?"),
                  {m_cursor.round})
            .toInt();
    return true;
}

// Reads the next slot into the cursor and stores it as due; after the last slot the draft is
// completed instead. The pick clock restarts in both cases.
bool DraftSession::moveToNextSlot()
{
    if (!readSlot(m_cursor.overallPick + 1)) {
        completeDraft();
        startClock();
        return true;
    }
    DraftBook(m_league).setDue(m_cursor.overallPick);
    startClock();
    return false;
}

void DraftSession::completeDraft()
{
    // A complete cursor keeps no slot fields.
    m_cursor = {};
    m_cursor.complete = true;
    DraftBook(m_league).complete();
}

void DraftSession::announceComplete()
{
    m_prompter.inform(completionMessage(), QStringLiteral("Draft"), Icon::Information);
    emit draftCompleted();
}

QString DraftSession::completionMessage()
{
    // A draft may end with slots passed by; the commissioner fills them later.
    constexpr int kListed = 10;
    QSqlQuery q = m_league.database().query(
        QStringLiteral("select [overall pick], [round], [fantasy team] from [draft picks] "
                       "where ifnull([player chosen], '') = '' order by [overall pick]"));
    QStringList listed;
    int skipped = 0;
    while (q.next()) {
        // Every empty slot is counted, but only the first ten are listed. Example: 13 empty slots
        // list ten and add "and 3 more".
        if (++skipped > kListed)
            continue;
        const QString team = q.value(2).toString();
        listed << (team.isEmpty() ? QStringLiteral("    Overall pick %1 (Round %2)")
                                        .arg(q.value(0).toString(), q.value(1).toString())
                                  : QStringLiteral("    Overall pick %1 (Round %2, %3)")
                                        .arg(q.value(0).toString(), q.value(1).toString(), team));
    }
    QString text = QStringLiteral("Draft Complete");
    if (skipped == 0)
        return text;
    text += skipped == 1 ? QStringLiteral("\n\n1 skipped slot is still empty:\n")
                         : QStringLiteral("\n\n%1 skipped slots are still empty:\n").arg(skipped);
    text += listed.join(QLatin1Char('\n'));
    if (skipped > kListed)
        text += QStringLiteral("\n    and %1 more").arg(skipped - kListed);
    text += skipped == 1 ? QStringLiteral("\n\nIt can be filled from View/Modify Picks.")
                         : QStringLiteral("\n\nThey can be filled from View/Modify Picks.");
    return text;
}

// Only a refusal, meaning a stored fault, stops the loop; changes by another program are followed.
bool DraftSession::stopsLoop(const Move& move)
{
    if (move.result != Result::Refused)
        return false;
    // The stored draft went wrong under the loop: nothing more is written.
    m_stopped = move.change;
    m_prompter.show({move.change, kErrorTitle, Icon::Warning});
    return true;
}

void DraftSession::runLoop()
{
    m_stopped.clear();
    Database& db = m_league.database();
    // Each change by another program costs one read of the draft; a file
    // that keeps changing under every step stops the loop instead.
    int changes = 0;
    while (!m_cursor.complete && m_cursor.halted.isEmpty()) {
        // Another program's commits are seen before each step, so its picks
        // are not drafted again and its order is the one followed.
        if (db.dataVersion() != m_dataVersion) {
            if (++changes > kMaxOutsideChanges)
                break;
            rereadAndAnnounce(true);
            continue;
        }
        if (m_cursor.slotFrozen) {
            const QString passed = QStringLiteral("%1 loses pick due to frozen player (%2)")
                                       .arg(m_cursor.teamPicking, m_cursor.frozenPlayer);
            // The message goes to a box only when the hooks did not show it.
            if (!m_hooks.frozenSlotPassed(passed))
                m_prompter.inform(passed);
            // A frozen slot is passed by.
            const Move move = commitMove(m_cursor, nullptr, {}, {});
            if (stopsLoop(move))
                return;
            // Another program moved first; the loop continues from the draft as reread.
            if (move.result == Result::Changed) {
                if (++changes > kMaxOutsideChanges)
                    break;
                continue;
            }
            if (move.completed) {
                announceComplete();
                return;
            }
        } else if (m_hooks.picksFor(m_cursor)) {
            m_hooks.showPositionCounts(m_cursor);
            m_hooks.showDraftStatus(m_cursor);
            QString reason;
            const std::optional<PickedPlayer> player = m_hooks.makeComputerPick(m_cursor, &reason);
            // The computer found no player, so the loop stops with the reason kept in `m_stopped`.
            if (!player) {
                m_stopped = reason;
                m_prompter.inform(reason, QStringLiteral("Recommended Pick"));
                break;
            }
            const DraftCursor seen = m_cursor;
            // The owner's word comes once the pick is stored and before the
            // screen moves on, so it shows one slot at a time.
            const Move move = commitMove(
                seen, &*player, [&] { record(*player, 0, {}); },
                [&] {
                    m_hooks.pickRecorded(seen.teamPicking, *player);
                    if (seen.prompt)
                        m_prompter.inform(QStringLiteral("The computer-controlled owner %1 picked: %2")
                                              .arg(seen.teamPicking, player->displayName()));
                });
            if (stopsLoop(move))
                return;
            // Another program was first: the owner due chooses again from
            // the draft as it is now.
            if (move.result == Result::Changed) {
                if (++changes > kMaxOutsideChanges)
                    break;
                continue;
            }
            if (move.completed) {
                announceComplete();
                return;
            }
        } else {
            // A person is due, so control returns to the screen.
            break;
        }
    }
    if (!m_cursor.halted.isEmpty()) {
        // Another program reset the draft, or left it where no pick can be made.
        m_stopped = m_cursor.halted;
        m_prompter.show({m_cursor.halted, kErrorTitle, Icon::Warning});
        return;
    }
    // Refreshes the counts and status for the person due, also after the loop gives up on outside
    // changes.
    if (!m_cursor.complete) {
        m_hooks.showPositionCounts(m_cursor);
        m_hooks.showDraftStatus(m_cursor);
    }
}

bool DraftSession::teamExists(const QString& team)
{
    return FantasyTeams(m_league.database()).find(team).has_value();
}

void DraftSession::record(const PickedPlayer& player, qint64 bidCents, const QString& auctionTeam)
{
    // In an auction the buyer becomes the slot's team before it is written.
    if (!auctionTeam.isEmpty())
        m_cursor.teamPicking = auctionTeam;
    // Only the round, the round pick and the overall pick come from the cursor; the team and bid
    // are passed to `place` separately.
    DraftSlot slot;
    slot.round = m_cursor.round;
    slot.roundPick = m_cursor.pick;
    slot.overallPick = m_cursor.overallPick;
    DraftBook(m_league).place(slot, player, m_cursor.teamPicking, bidCents);
}

} // namespace vork
