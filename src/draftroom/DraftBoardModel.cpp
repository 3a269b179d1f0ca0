/*
 * Builds the draft board: one column per team in draft position, with keeper rows first and then
 * one row per round. read() takes the order kind and the due pick from draft info, keepers from
 * Player info, and every slot from draft picks. It then fills m_cells row-major, at row * columns
 * + column, with optional cards. For an ordered draft, place() lays each round into its row; for
 * an auction, placeBought() stacks each team's purchases down its column. card, cellOf, rowLabel
 * and remaining read the finished grid.
 */
#include "draftroom/DraftBoardModel.h"

#include "db/Database.h"
#include "draft/BidRules.h"
#include "draft/DraftOrder.h"
#include "draft/Keepers.h"
#include "league/FantasyTeams.h"

#include <QHash>
#include <QSqlQuery>

namespace vork {

namespace {
// Draft info keeps this once the last slot is done.
constexpr int kCompleteMark = 999;
} // namespace

// A star: it reads at a distance, and no position's code is one.
const QString BoardCard::kKeeperMark = QStringLiteral("\u2605");

QString BoardCard::pickLabel() const
{
    // Overall pick 0 marks a keeper that cost no pick. Otherwise round 3, round pick 7 reads
    // "3.07".
    if (overallPick == 0)
        return kKeeperMark;
    return QStringLiteral("%1.%2").arg(round).arg(roundPick, 2, 10, QLatin1Char('0'));
}

QString BoardCard::playerName() const
{
    if (firstName.isEmpty())
        return lastName;
    return firstName + QLatin1Char(' ') + lastName;
}

QString DraftBoardModel::rowLabel(int row) const
{
    // With 2 keeper rows, rows 0 and 1 show the star and row 2 reads "1".
    if (row < m_keeperRows)
        return BoardCard::kKeeperMark;
    return QString::number(row - m_keeperRows + 1);
}

const BoardCard* DraftBoardModel::card(int row, int column) const
{
    // Out-of-range coordinates and empty cells both give null.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const std::optional<BoardCard>& cell = m_cells.at(row * columnCount() + column);
    return cell ? &*cell : nullptr;
}

std::optional<Cents> DraftBoardModel::remaining(int column) const
{
    // Salaries exist only for an auction, one per team in column order.
    if (!m_auction || column < 0 || column >= m_remaining.size())
        return std::nullopt;
    return m_remaining.at(column);
}

std::optional<std::pair<int, int>> DraftBoardModel::cellOf(int overallPick) const
{
    // The scan runs in storage order, so the first matching card wins. With 10 columns, index 23
    // gives row 2, column 3.
    for (int i = 0; i < m_cells.size(); ++i)
        if (m_cells.at(i) && m_cells.at(i)->overallPick == overallPick)
            return std::make_pair(i / columnCount(), i % columnCount());
    return std::nullopt;
}

DraftBoardModel DraftBoardModel::read(Database& db, int season)
{
    DraftBoardModel board;
    board.m_teams = DraftOrder(db).teamsByDraftPosition();
    {
        QSqlQuery q = db.query(QStringLiteral("select [draft order], [overall pick] from [draft info]"));
        // Only the first draft info row is read. Without one, the kind stays empty, nothing is due
        // and the board is not complete.
        if (q.next()) {
            board.m_orderKind = q.value(0).toString();
            const int due = q.value(1).toInt();
            // Once complete, m_due is 0, and every slot counts as before the due pick.
            board.m_complete = due == kCompleteMark;
            board.m_due = board.m_complete ? 0 : due;
        }
    }
    board.m_auction = board.m_orderKind.compare(QStringLiteral("Auction"), Qt::CaseInsensitive) == 0;
    if (board.m_auction)
        for (const QString& team : std::as_const(board.m_teams))
            board.m_remaining.append(BidRules::remainingSalary(db, team, season));

    // Keepers that cost no pick: as many rows as the team with the most.
    QHash<QString, QList<BoardCard>> keepers;
    {
        QSqlQuery q = db.query(QStringLiteral("select [Fantasy Team Name], [Last Name], [First Name], "
                                              "[Position], [NFL Team], [bid_amount] from [Player info] "
                                              "where [Year] = ? and [round] = ? and [Frozen] <> 0 "
                                              "order by [sort key], [fantasy points] desc"),
                               {season, Keepers::kKeeperRound});
        while (q.next()) {
            BoardCard c;
            c.team = q.value(0).toString();
            c.lastName = q.value(1).toString();
            c.firstName = q.value(2).toString();
            c.position = q.value(3).toString();
            c.nflTeam = q.value(4).toString();
            c.keeper = true;
            // Keeper prices are kept only in an auction, and only when a bid is recorded.
            if (board.m_auction && !q.value(5).isNull())
                c.price = centsOf(q.value(5).toDouble());
            // Keepers are grouped under FantasyTeams::nameKey so that spellings the key treats as
            // equal share one column.
            keepers[FantasyTeams::nameKey(c.team)].append(c);
        }
    }
    // The team with the most keepers sets the number of keeper rows; other teams leave their lower
    // keeper cells empty.
    for (const QList<BoardCard>& list : std::as_const(keepers))
        board.m_keeperRows = std::max(board.m_keeperRows, int(list.size()));

    QList<QList<BoardCard>> rounds;
    QList<BoardCard> bought;
    int auctionRounds = 0;
    {
        // An auction's price is the bid on the player's row of the season.
        QSqlQuery q = db.query(
            board.m_auction
                ? QStringLiteral("select d.[round], d.[round pick], d.[overall pick], d.[fantasy team], "
                                 "d.[last name], d.[first name], d.[position], d.[nfl team], d.[frozen], "
                                 "(select max(p.[bid_amount]) from [Player info] p where p.[Year] = ? "
                                 "and p.[Last Name] = d.[last name] and p.[First Name] = d.[first name]), "
                                 "(select max(p.[fantasy team name]) from [Player info] p where p.[Year] = ? "
                                 "and p.[Last Name] = d.[last name] and p.[First Name] = d.[first name]) "
                                 "from [draft picks] d order by d.[overall pick]")
                : QStringLiteral("select d.[round], d.[round pick], d.[overall pick], d.[fantasy team], "
                                 "d.[last name], d.[first name], d.[position], d.[nfl team], d.[frozen], "
                                 "null, (select max(p.[fantasy team name]) from [Player info] p where "
                                 "p.[Year] = ? and p.[Last Name] = d.[last name] and p.[First Name] = "
                                 "d.[first name]) from [draft picks] d order by d.[overall pick]"),
            board.m_auction ? QVariantList{season, season} : QVariantList{season});
        while (q.next()) {
            BoardCard c;
            c.round = q.value(0).toInt();
            c.roundPick = q.value(1).toInt();
            c.overallPick = q.value(2).toInt();
            c.team = q.value(3).toString();
            c.lastName = q.value(4).toString();
            c.firstName = q.value(5).toString();
            c.position = q.value(6).toString();
            c.nflTeam = q.value(7).toString();
            c.keeper = q.value(8).toInt() != 0;
            // Slots with a round or overall pick below 1 are dropped from the board.
            if (c.round < 1 || c.overallPick < 1)
                continue;
            // Traded since: the slot keeps the team that drafted him.
            if (const QString now = q.value(10).toString();
                c.hasPlayer() && !now.isEmpty() && !FantasyTeams::sameName(now, c.team))
                c.tradedTo = now;
            // With pick 25 due, picks 1 to 24 are before the due pick.
            const bool beforeDue = board.m_complete || c.overallPick < board.m_due;
            if (board.m_auction) {
                // An auction's row count starts from the highest round in draft picks.
                auctionRounds = std::max(auctionRounds, c.round);
                if (!q.value(9).isNull())
                    c.price = centsOf(q.value(9).toDouble());
                // Nobody bought it yet: there is no column to show it in.
                if (c.hasPlayer() && !c.team.isEmpty())
                    bought.append(c);
            } else {
                c.onClock = c.overallPick == board.m_due;
                // Passed by: a slot before the one due (or any once complete) left empty.
                c.skipped = !c.hasPlayer() && beforeDue;
                // The round list grows to the round number, so a round with no slots still takes
                // an empty row.
                if (rounds.size() < c.round)
                    rounds.resize(c.round);
                rounds[c.round - 1].append(c);
            }
            // The last pick is the highest-numbered non-keeper slot with a player that lies before
            // the due pick.
            if (c.hasPlayer() && !c.keeper && beforeDue &&
                (!board.m_lastPick || board.m_lastPick->overallPick < c.overallPick))
                board.m_lastPick = c;
        }
    }
    board.m_rounds = int(rounds.size());
    if (board.m_auction) {
        // As many rows as the order has rounds (a roster's size), or as the
        // team that bought most.
        board.m_rounds = auctionRounds;
        QHash<QString, int> perTeam;
        for (const BoardCard& c : std::as_const(bought))
            board.m_rounds = std::max(board.m_rounds, ++perTeam[FantasyTeams::nameKey(c.team)]);
    }

    // All cells start empty; keepers and slots are then written into them.
    board.m_cells.resize(board.rowCount() * board.columnCount());
    for (int column = 0; column < board.columnCount(); ++column) {
        // Keepers of a team not in the draft order find no column and are left off the board.
        const QList<BoardCard> kept = keepers.value(FantasyTeams::nameKey(board.m_teams.at(column)));
        for (int row = 0; row < kept.size(); ++row)
            board.m_cells[row * board.columnCount() + column] = kept.at(row);
    }
    for (int r = 0; r < rounds.size(); ++r)
        board.place(rounds.at(r), board.m_keeperRows + r);
    board.placeBought(bought);
    return board;
}

void DraftBoardModel::placeBought(const QList<BoardCard>& bought)
{
    const int columns = columnCount();
    // Each column's next free row starts just under its keepers. Cards arrive in overall-pick
    // order, so a column lists a team's purchases in the order they were bought.
    QList<int> next(columns, m_keeperRows);
    for (const BoardCard& c : bought) {
        for (int column = 0; column < columns; ++column) {
            if (!FantasyTeams::sameName(c.team, m_teams.at(column)))
                continue;
            const int row = next[column]++;
            // A purchase beyond the last row, or one for a team with no column, is not shown.
            if (row < rowCount())
                m_cells[row * columns + column] = c;
            break;
        }
    }
}

void DraftBoardModel::place(QList<BoardCard> slotsOfRound, int row)
{
    const int columns = columnCount();
    if (columns == 0)
        return;
    const auto cell = [&](int column) -> std::optional<BoardCard>& {
        return m_cells[row * columns + column];
    };
    // Where an order the program builds puts a round pick; -1 when its
    // rounds follow no pattern.
    const bool switchback = m_orderKind.compare(QStringLiteral("Switchback"), Qt::CaseInsensitive) == 0;
    const bool sequential = m_orderKind.compare(QStringLiteral("Sequential"), Qt::CaseInsensitive) == 0;
    const auto natural = [&](const BoardCard& c) {
        if ((!switchback && !sequential) || c.roundPick < 1 || c.roundPick > columns)
            return -1;
        // In a switchback draft with 10 columns, round 2 pick 1 goes to column 9 and round 3 pick
        // 1 goes to column 0. In a sequential draft, pick n always goes to column n - 1.
        return switchback && c.round % 2 == 0 ? columns - c.roundPick : c.roundPick - 1;
    };
    const auto put = [&](int column, BoardCard c) {
        // A card marked away sits under a column that is not its own team's.
        c.awayFromColumn = !FantasyTeams::sameName(c.team, m_teams.at(column));
        cell(column) = c;
    };
    QList<BoardCard> left;
    // A team's own slot where the order put it first; then each slot under
    // its team, then where the order would put it, then anywhere free.
    for (const BoardCard& c : std::as_const(slotsOfRound)) {
        const int at = natural(c);
        if (at >= 0 && !cell(at) && FantasyTeams::sameName(c.team, m_teams.at(at)))
            put(at, c);
        else
            left.append(c);
    }
    // The leftovers of the first pass become the second pass's input, and `left` starts empty
    // again.
    slotsOfRound = std::exchange(left, {});
    for (const BoardCard& c : std::as_const(slotsOfRound)) {
        int at = -1;
        for (int column = 0; column < columns && at < 0; ++column)
            if (FantasyTeams::sameName(c.team, m_teams.at(column)))
                at = column;
        // Only the first slot of a team that holds two slots in the round can take its own column;
        // the other moves to the last pass.
        if (at >= 0 && !cell(at))
            put(at, c);
        else
            left.append(c);
    }
    for (const BoardCard& c : std::as_const(left)) {
        int at = natural(c);
        // When the natural column is unknown or taken, the first free column from the left is
        // used.
        if (at < 0 || cell(at)) {
            at = -1;
            for (int column = 0; column < columns && at < 0; ++column)
                if (!cell(column))
                    at = column;
        }
        // More slots in the round than teams: the board shows those it can.
        if (at >= 0)
            put(at, c);
    }
}

} // namespace vork
