/*
 * Runs the live draft forward one slot at a time: a cursor describes the slot due, read from the
 * draft picks table, and each recorded pick or skip advances it inside a transaction while draft
 * info stores the new due pick. After a move by hand, runLoop keeps going past frozen slots and
 * slots the hooks pick for, stopping at a slot left to the user. Every public move is guarded
 * against re-entry, and listeners learn of changes through cursorChanged and draftCompleted.
 */
#include "draftroom/DraftSession.h"

#include "app/League.h"
#include "app/Prompter.h"
#include "db/Database.h"
#include "league/DraftState.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>
#include <QStringList>

namespace vork {

namespace {
const QString kEndOfDraft = QStringLiteral("End of draft");
const QString kErrorTitle = QStringLiteral("Error");
} // namespace

const QString DraftSession::kSkipComplete = QStringLiteral("Cannot skip a pick, draft is complete");
const QString DraftSession::kSelectComplete = QStringLiteral("Cannot select a player, draft is complete");
const QString DraftSession::kAlreadyPicked = QStringLiteral("This player has already been picked");

QString DraftSession::missingTeamMessage(const QString& team)
{
    return QStringLiteral(
               "ERROR - The fantasy team '%1' is in the draft order but does not exist.  Please add this "
               "team using the Fantasy Team screen, or create a new draft order.")
        .arg(team);
}

// Slots already passed, as an integer percent: at overall pick 13 of 120, 12*100/120 gives 10.
int DraftCursor::percentDone() const
{
    if (complete)
        return 100;
    if (overallPick <= 0 || totalOverallPicks <= 0)
        return 0;
    return (overallPick - 1) * 100 / totalOverallPicks;
}

DraftSession::DraftSession(League& league, Prompter& prompter, DraftRoomHooks& hooks)
    : m_league(league), m_prompter(prompter), m_hooks(hooks)
{}

// Refuses a second operation while one runs (a click let through by the
// events a message box or a computer pick runs).
class BusyGuard
{
public:
    // Only a guard that found the flag clear sets it and clears it on destruction; a nested guard
    // reports not entered and leaves the outer one's flag set.
    explicit BusyGuard(bool& busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~BusyGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    bool entered() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};

DraftSession::Result DraftSession::open(bool startingNewDraft)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    Database& db = m_league.database();
    m_hooks.draftChanged();
    m_cursor = {};
    m_stopped.clear();
    int due = DraftState::kFirstPick;
    if (startingNewDraft) {
        // A new draft only rewinds the stored due pick to the first slot; the slot rows are read
        // as they stand.
        db.exec(QStringLiteral("update [draft info] set [overall pick] = ?"), {DraftState::kFirstPick});
    } else {
        const DraftState state = DraftState::read(db);
        // A stored draft that is complete or not started runs no loop; the cleared cursor gets
        // only its complete flag.
        if (state.isComplete() || !state.started()) {
            m_cursor.complete = state.isComplete();
            emit cursorChanged();
            return Result::Done;
        }
        due = state.duePick();
    }
    readTotals();
    // When the due slot has no row, the draft is marked complete in its own transaction and the
    // completion is announced.
    if (!readSlot(due)) {
        Transaction transaction(db);
        completeDraft();
        transaction.commit();
        emit cursorChanged();
        announceComplete();
        return Result::Done;
    }
    // In an auction no team belongs to the slot, so only ordered drafts are checked; a missing
    // team returns without cursorChanged and without running the loop.
    if (!m_league.auctionStyle && !teamExists(m_cursor.teamPicking)) {
        m_prompter.inform(missingTeamMessage(m_cursor.teamPicking));
        return Result::MissingTeam;
    }
    emit cursorChanged();
    runLoop();
    return Result::Done;
}

DraftSession::Result DraftSession::pickDue(const PickedPlayer& player, double bid, const QString& team)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return Result::Refused;
    if (m_cursor.complete) {
        m_prompter.show({kSelectComplete, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    Database& db = m_league.database();
    // The player counts as taken when a row for him this season names a fantasy team; a Null team
    // fails the `<> ''` comparison and does not count.
    if (db.scalar(
              QStringLiteral("select count(*) from [Player info] where [Last Name] = ? and [First Name] = ? "
                             "and [Year] = ? and [Fantasy Team Name] <> ''"),
              {player.lastName, player.firstName, m_league.season()})
            .toInt() > 0) {
        m_prompter.show({kAlreadyPicked, kErrorTitle, Icon::Warning});
        return Result::Refused;
    }
    // Taken before the move, since commitMove reads the next slot into the cursor; in an auction
    // the bidding team is the picker.
    const QString picker = m_league.auctionStyle ? team : m_cursor.teamPicking;
    const bool completed = commitMove([&] { record(player, bid, m_league.auctionStyle ? team : QString()); },
                                      [&] { m_hooks.pickRecorded(picker, player); });
    // A pick by hand that does not end the draft lets the computer owners and frozen slots that
    // follow go before control returns.
    if (completed)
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
    // A skip is a move with no change: the slot stays empty and the cursor moves on.
    if (commitMove({}, {}))
        announceComplete();
    else
        runLoop();
    return Result::Done;
}

bool DraftSession::commitMove(const std::function<void()>& change, const std::function<void()>& committed)
{
    bool completed = false;
    {
        // The change and the move commit together; `committed` runs only after the transaction has
        // closed, then cursorChanged follows every move.
        Transaction transaction(m_league.database());
        if (change)
            change();
        completed = moveToNextSlot();
        transaction.commit();
    }
    if (committed)
        committed();
    emit cursorChanged();
    return completed;
}

void DraftSession::refresh()
{
    // Re-reads the slot due after changes made elsewhere, keeping the cursor's overall pick.
    m_hooks.draftChanged();
    if (m_cursor.complete)
        return;
    readTotals();
    if (!readSlot(m_cursor.overallPick)) {
        // The slot due is gone with the last slots of the order: nothing is
        // left to draft.
        Transaction transaction(m_league.database());
        completeDraft();
        transaction.commit();
        emit cursorChanged();
        announceComplete();
        return;
    }
    emit cursorChanged();
}

QString DraftSession::orderKind()
{
    static const QStringList kinds{QStringLiteral("Switchback"), QStringLiteral("Sequential"),
                                   QStringLiteral("Manual"), QStringLiteral("Random"),
                                   QStringLiteral("Auction")};
    const QString stored =
        m_league.database().scalar(QStringLiteral("select [draft order] from [draft info]")).toString();
    // A stored value outside the five known kinds gives an empty string.
    return kinds.contains(stored) ? stored : QString();
}

void DraftSession::readTotals()
{
    Database& db = m_league.database();
    // The last slot by overall pick gives both totals; with no slots the cursor keeps its earlier
    // totals.
    QSqlQuery q = db.query(QStringLiteral(
        "select [round], [overall pick] from [draft picks] order by [overall pick] desc limit 1"));
    if (q.next()) {
        m_cursor.totalRounds = q.value(0).toInt();
        m_cursor.totalOverallPicks = q.value(1).toInt();
    }
}

bool DraftSession::readSlot(int overall)
{
    Database& db = m_league.database();
    QSqlQuery q =
        db.query(QStringLiteral("select [round], [round pick], [fantasy team], [frozen], [player chosen] "
                                "from [draft picks] where [overall pick] = ?"),
                 {overall});
    // With no slot at this overall pick the cursor is left untouched and false tells callers the
    // order has ended.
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
    // Cleared first, so a team missing from fantasy team names picks by hand without a prompt.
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
    QSqlQuery next = db.query(
        QStringLiteral("select [fantasy team] from [draft picks] where [overall pick] = ?"), {overall + 1});
    // With no following slot the team on deck is "End of draft"; in an auction a following slot
    // leaves the earlier on-deck value.
    if (!next.next())
        m_cursor.teamOnDeck = kEndOfDraft;
    else if (!m_league.auctionStyle)
        m_cursor.teamOnDeck = next.value(0).toString();
    // Teams are counted as the highest round pick within this slot's round.
    m_cursor.totalTeams =
        db.scalar(QStringLiteral("select max([round pick]) from [draft picks] where [round] = ?"),
                  {m_cursor.round})
            .toInt();
    return true;
}

bool DraftSession::moveToNextSlot()
{
    // A successful readSlot has already moved the cursor, so the due pick stored below is the new
    // slot's number.
    if (!readSlot(m_cursor.overallPick + 1)) {
        completeDraft();
        return true;
    }
    m_league.database().exec(QStringLiteral("update [draft info] set [overall pick] = ?"),
                             {m_cursor.overallPick});
    return false;
}

void DraftSession::completeDraft()
{
    // Every field but complete is cleared; each caller wraps this in a transaction.
    m_cursor = {};
    m_cursor.complete = true;
    m_league.database().exec(QStringLiteral("update [draft info] set [overall pick] = ?"),
                             {DraftState::kComplete});
}

void DraftSession::announceComplete()
{
    m_prompter.inform(QStringLiteral("Draft Complete"), QStringLiteral("Draft"), Icon::Information);
    emit draftCompleted();
}

void DraftSession::runLoop()
{
    m_stopped.clear();
    // Each pass handles the slot due: a frozen slot is announced and passed, a slot the hooks pick
    // for is picked and committed, and any other slot ends the loop to wait for the user.
    while (!m_cursor.complete) {
        if (m_cursor.slotFrozen) {
            m_prompter.inform(QStringLiteral("%1 loses pick due to frozen player (%2)")
                                  .arg(m_cursor.teamPicking, m_cursor.frozenPlayer));
        } else if (m_hooks.picksFor(m_cursor)) {
            m_hooks.showPositionCounts(m_cursor);
            m_hooks.showDraftStatus(m_cursor);
            QString reason;
            const std::optional<PickedPlayer> player = m_hooks.makeComputerPick(m_cursor, &reason);
            // The computer owner could not pick: the reason is kept in m_stopped and shown, and
            // the loop stops at this same slot.
            if (!player) {
                m_stopped = reason;
                m_prompter.inform(reason, QStringLiteral("Recommended Pick"));
                break;
            }
            // Team and prompt are copied because commitMove replaces them with the next slot's
            // values; computer picks record a bid of 0.
            const QString team = m_cursor.teamPicking;
            const bool prompt = m_cursor.prompt;
            const bool completed =
                commitMove([&] { record(*player, 0.0, {}); }, [&] { m_hooks.pickRecorded(team, *player); });
            if (prompt)
                m_prompter.inform(QStringLiteral("The computer-controlled owner %1 picked: %2")
                                      .arg(team, player->displayName()));
            if (completed) {
                announceComplete();
                return;
            }
            continue;
        } else {
            break;
        }
        // A frozen slot is passed by.
        if (commitMove({}, {})) {
            announceComplete();
            return;
        }
    }
    // The slot left for the user gets its counts and status shown; a completed draft shows none.
    if (!m_cursor.complete) {
        m_hooks.showPositionCounts(m_cursor);
        m_hooks.showDraftStatus(m_cursor);
    }
}

bool DraftSession::teamExists(const QString& team)
{
    return FantasyTeams(m_league.database()).find(team).has_value();
}

void DraftSession::record(const PickedPlayer& player, double bid, const QString& auctionTeam)
{
    Database& db = m_league.database();
    // In an auction the buyer becomes the cursor's team, so the player row and the slot below both
    // name him, and only then is the slot's own fantasy team rewritten.
    if (!auctionTeam.isEmpty())
        m_cursor.teamPicking = auctionTeam;
    db.exec(
        QStringLiteral("Update [player info] set [bid_amount] = ?, [round] = ?, [overall pick] = ?, "
                       "[Fantasy Team Name] = ? where [last name] = ? and [first name] = ?"),
        {bid, m_cursor.round, m_cursor.overallPick, m_cursor.teamPicking, player.lastName, player.firstName});
    db.exec(QStringLiteral("Update [draft picks] set [last name] = ?, [first name] = ?, [player chosen] = ?, "
                           "[NFL Team] = ?, [position] = ? where [overall pick] = ?"),
            {player.lastName, player.firstName, player.displayName(), player.nflTeam, player.position,
             m_cursor.overallPick});
    if (!auctionTeam.isEmpty())
        db.exec(QStringLiteral("Update [draft picks] set [fantasy team] = ? where [overall pick] = ?"),
                {auctionTeam, m_cursor.overallPick});
}

} // namespace vork
