// Draft commands of several programs at once on one league file: real
// vork-cli children racing each other. Whatever order their writes land
// in, no pick is lost or made twice, and a command that could not do its
// work says so instead of writing over another's.
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftFaults.h"
#include "draft/DraftOrder.h"
#include "TempInstall.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <signal.h>

namespace vork {
namespace {

using test::TempInstall;

constexpr int kTeams = 12;
constexpr int kRounds = 16;
constexpr int kSlots = kTeams * kRounds;
constexpr int kComplete = 999;

using CliRun = test::ChildRun; // code -1: crashed, hung or never started
using test::finishChild;
using test::startChild;

// The draft as stored: the pick due, the slots, and the filled slots'
// players ("Last, First") by overall pick.
struct Board
{
    int due = 0;
    int slotCount = 0;
    int unassigned = 0; // the first slot without a team, 0 when every slot has one
    QMap<int, QString> players;
};

// What must hold of a league's draft however many programs wrote it: the
// problems found, none when it is sound. Beyond draftFaults(), which judges
// the current season: every season's row of a slot's player carries the
// slot, no player of any season is drafted without a slot, and no pick
// stands after the slot due.
QStringList draftProblems(const QString& league)
{
    QStringList problems;
    auto db = Database::open(league, OpenMode::ReadOnly);
    // One read transaction: the draft of one moment, whoever writes meanwhile.
    Transaction moment(*db);
    problems << db->integrityProblems();
    for (const DraftFault& fault : draftFaults(*db))
        problems << fault.message;
    QSet<QString> onSlots; // "last|first"
    int lastFilled = 0;    // of the slots that are not frozen
    QSqlQuery q = db->query("select [overall pick], [round], [fantasy team], [last name], [first name], "
                            "[player chosen], [frozen] from [draft picks] order by [overall pick]");
    while (q.next()) {
        const int overall = q.value(0).toInt();
        if (q.value(5).toString().isEmpty())
            continue;
        const QString last = q.value(3).toString(), first = q.value(4).toString();
        const QString name = last + ", " + first;
        onSlots.insert((last + '|' + first).toLower());
        if (q.value(6).toInt() == 0)
            lastFilled = std::max(lastFilled, overall);
        // Every season's row of the name carries the slot.
        QSqlQuery rows = db->query("select [Fantasy Team Name], [round], [overall pick] from [Player info] "
                                   "where [Last Name] = ? and [First Name] = ?",
                                   {last, first});
        while (rows.next()) {
            if (rows.value(0).toString().compare(q.value(2).toString(), Qt::CaseInsensitive) != 0 ||
                rows.value(1).toInt() != q.value(1).toInt() || rows.value(2).toInt() != overall) {
                problems << QString("%1 is on slot #%2 (%3, round %4) but his row says '%5', round %6, #%7")
                                .arg(name)
                                .arg(overall)
                                .arg(q.value(2).toString())
                                .arg(q.value(1).toInt())
                                .arg(rows.value(0).toString(), rows.value(1).toString(),
                                     rows.value(2).toString());
                break;
            }
        }
    }
    // Drafted without a slot (keepers frozen without losing a pick aside).
    QSqlQuery marked =
        db->query("select distinct [Last Name], [First Name], [Fantasy Team Name] from "
                  "[Player info] where [Fantasy Team Name] <> '' and ifnull([round], 0) <> 99");
    while (marked.next()) {
        if (!onSlots.contains((marked.value(0).toString() + '|' + marked.value(1).toString()).toLower()))
            problems << QString("%1, %2 belongs to %3 but is on no slot")
                            .arg(marked.value(0).toString(), marked.value(1).toString(),
                                 marked.value(2).toString());
    }
    const int due = db->scalar("select [overall pick] from [draft info]").toInt();
    if (due != kComplete && due != 0 && due < lastFilled)
        problems << QString("the pick due is #%1 with #%2 filled").arg(due).arg(lastFilled);
    return problems;
}

// A league of 12 teams with a switchback order of 16 rounds, its draft
// started at slot 1, and the vork-cli commands on it.
class RaceLeague
{
public:
    RaceLeague() : m_path(m_install.createLeague("Race"))
    {
        auto db = Database::open(m_path, OpenMode::Shared);
        for (int team = 1; team <= kTeams; ++team)
            db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                     {QString("Team %1").arg(team), team});
        SystemRandomSource random(1);
        DraftOrder(*db).build(OrderKind::Switchback, kRounds, 60, random);
        db->exec("update [draft info] set [overall pick] = 1");
    }

    const QString& path() const { return m_path; }
    QStringList draft(const QStringList& args) const
    {
        return QStringList{"--root", m_install.path(), "draft", "Race"} + args;
    }
    QStringList order(const QStringList& args) const
    {
        return QStringList{"--root", m_install.path(), "order", "Race"} + args;
    }
    QStringList freeze(const QStringList& args) const
    {
        return QStringList{"--root", m_install.path(), "freeze", "Race"} + args;
    }
    QStringList unfreeze(const QStringList& args) const
    {
        return QStringList{"--root", m_install.path(), "unfreeze", "Race"} + args;
    }
    QStringList pick(const QString& player) const { return draft({"pick", player, "--override"}); }
    QStringList startOver() const { return draft({"start", "--yes"}); }

    // One command on its own; its failure is a failure of the test's set-up.
    void run(const QStringList& args) const
    {
        const CliRun done = test::runChild(args);
        EXPECT_EQ(done.code, 0) << args.join(' ').toStdString() << ": " << done.err.toStdString();
    }

    Board board() const
    {
        Board board;
        auto db = Database::open(m_path, OpenMode::ReadOnly);
        board.due = db->scalar("select [overall pick] from [draft info]").toInt();
        QSqlQuery q =
            db->query("select [overall pick], [player chosen], [fantasy team] from [draft picks] order by 1");
        while (q.next()) {
            ++board.slotCount;
            if (!q.value(1).toString().isEmpty())
                board.players.insert(q.value(0).toInt(), q.value(1).toString());
            if (q.value(2).toString().isEmpty() && !board.unassigned)
                board.unassigned = q.value(0).toInt();
        }
        return board;
    }
    void setDue(int overall) const
    {
        auto db = Database::open(m_path, OpenMode::Shared);
        db->exec("update [draft info] set [overall pick] = ?", {overall});
    }
    void makeComputerOwners(const QStringList& teams) const
    {
        auto db = Database::open(m_path, OpenMode::Shared);
        for (const QString& team : teams)
            db->exec("update [fantasy team names] set [computer] = 1 where [Team name] = ?", {team});
    }

    // Undrafted players as "Last, First", best first: each name one
    // player's, so that the name a command is given means one row a season.
    QStringList freePlayers(int count, const QString& position = {}) const
    {
        QStringList names;
        auto db = Database::open(m_path, OpenMode::ReadOnly);
        QSqlQuery q = db->query(
            "select [Last Name], [First Name] from [Player info] where [year] = 2006 and "
            "[Position] in ('QB', 'RB', 'WR', 'TE', 'K') and (ifnull(?, '') = '' or [Position] = ?) and "
            "ifnull([Fantasy Team Name], '') = '' and "
            "[Last Name] <> 'Team QB' and instr([Last Name], ',') = 0 "
            "group by [Last Name], [First Name] having count(*) = 1 "
            "order by max([fantasy points]) desc, [Last Name], [First Name] limit ?",
            {position, position, count});
        while (q.next())
            names << q.value(0).toString() + ", " + q.value(1).toString();
        return names;
    }

private:
    TempInstall m_install;
    QString m_path;
};

// A player a child says it put on a slot (overall 0: it does not say which).
struct Claim
{
    int overall = 0;
    QString player;
};

// The picks a child reports having written: "TEAM picked X" with the
// status after it, "Overall Pick #N: TEAM - X", and auto's lines.
QList<Claim> claimsOf(const CliRun& run)
{
    static const QRegularExpression picked("^.+ picked (.+)$", QRegularExpression::MultilineOption);
    static const QRegularExpression next("overall (\\d+) of");
    static const QRegularExpression entered("^Overall Pick #(\\d+): .+ - (.+)$",
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression chose("^(\\d+)\\|\\d+\\|[^|]*\\|([^|]+)\\|",
                                          QRegularExpression::MultilineOption);
    QList<Claim> claims;
    if (const auto m = picked.match(run.out); m.hasMatch() && run.code == 0) {
        // No frozen slot and no computer owner here: the status shows the slot after the pick.
        const auto after = next.match(run.out);
        claims << Claim{after.hasMatch() ? after.captured(1).toInt() - 1 : 0, m.captured(1)};
    }
    if (const auto m = entered.match(run.out); m.hasMatch() && run.code == 0)
        claims << Claim{m.captured(1).toInt(), m.captured(2)};
    for (auto it = chose.globalMatch(run.out); it.hasNext();) {
        const auto m = it.next();
        claims << Claim{m.captured(1).toInt(), m.captured(2)};
    }
    // Auto prints its choice before writing it: a failed run's last choice
    // was never written.
    if (run.code != 0 && chose.match(run.out).hasMatch())
        claims.removeLast();
    return claims;
}

// A failed command exits 1 with a message; anything else is a crash, a
// usage error or a silent failure.
QStringList exitProblems(const QString& label, const CliRun& run)
{
    if (run.code == 0 || (run.code == 1 && !run.err.trimmed().isEmpty()))
        return {};
    return {QString("%1 exited %2 saying '%3'").arg(label).arg(run.code).arg(run.err.trimmed())};
}

struct RaceCase
{
    const char* name;
    // Puts the draft where the race starts and gives the two commands; the
    // first is the one caught in the middle of its write.
    std::function<std::array<QStringList, 2>(const RaceLeague&)> prepare;
    // The first command starts the draft over, leaving this pick due
    // (1: start, 0: a new order); -1: it does not.
    int startsOverAt = -1;
};

void PrintTo(const RaceCase& race, std::ostream* os)
{
    *os << race.name;
}

// The problems with what the two children said they did, given the board after them.
QStringList claimProblems(const RaceCase& race, const std::array<QString, 2>& labels,
                          const std::array<CliRun, 2>& runs, const Board& board)
{
    QStringList problems;
    const std::array<QList<Claim>, 2> claims{claimsOf(runs[0]), claimsOf(runs[1])};
    if (race.startsOverAt >= 0 && runs[0].code == 0) {
        // The draft started over: a pick that read the draft before that
        // cannot land after it; one that read it after picks at slot 1.
        QMap<int, QString> standing;
        for (const Claim& c : claims[1]) {
            if (race.startsOverAt == 1 && c.overall == 1)
                standing.insert(1, c.player);
        }
        const int due = race.startsOverAt == 0 ? 0 : 1 + int(standing.size());
        if (board.players != standing || board.due != due)
            problems << QString("after starting over %1 slots are filled (%2) and #%3 is due")
                            .arg(board.players.size())
                            .arg(QStringList(board.players.values()).join("; "))
                            .arg(board.due);
        return problems;
    }
    for (int i = 0; i < 2; ++i) {
        for (const Claim& c : claims[i]) {
            const int at = c.overall ? c.overall : board.players.key(c.player, 0);
            if (board.players.value(at) != c.player)
                problems << QString("%1 put %2 on #%3, which holds '%4'")
                                .arg(labels[i], c.player)
                                .arg(c.overall)
                                .arg(board.players.value(at));
        }
    }
    for (const Claim& a : claims[0]) {
        for (const Claim& b : claims[1]) {
            if (a.player == b.player)
                problems << QString("both commands picked %1 (#%2 and #%3)")
                                .arg(a.player)
                                .arg(a.overall)
                                .arg(b.overall);
            else if (a.overall && a.overall == b.overall)
                problems
                    << QString("both commands filled #%1 (%2 and %3)").arg(a.overall).arg(a.player, b.player);
        }
    }
    return problems;
}

// Runs the two commands with the first caught in the middle of a write: it
// is stopped while it holds the write lock (its journal is there) and the
// second starts meanwhile, reading the draft as it was before that write
// and then waiting for the lock. After a random pause, longer or shorter
// than the second needs to get there, the first goes on. A writer put
// aside by the system at that moment does the same.
std::array<CliRun, 2> runCaught(const std::array<QStringList, 2>& args, const QString& league,
                                QRandomGenerator& random)
{
    // Well within the 500 ms a command waits for the lock.
    constexpr int kPauseMsAtMost = 200;
    std::array<QProcess, 2> children;
    bool stopped = false;
    if (startChild(children[0], args[0])) {
        const QString journal = league + "-journal";
        QElapsedTimer clock;
        clock.start();
        while (!stopped && !children[0].waitForFinished(0) && clock.elapsed() < 20000) {
            stopped = QFileInfo::exists(journal) && ::kill(pid_t(children[0].processId()), SIGSTOP) == 0;
            if (!stopped)
                QThread::usleep(100);
        }
    }
    startChild(children[1], args[1]);
    if (stopped) {
        QThread::msleep(random.bounded(kPauseMsAtMost + 1));
        ::kill(pid_t(children[0].processId()), SIGCONT);
    }
    return {finishChild(children[0]), finishChild(children[1])};
}

// "pick" of "--root DIR draft LEAGUE pick ...", "order" of "--root DIR order LEAGUE ...", and so on.
QString commandOf(const QStringList& args)
{
    return args.value(2) == "draft" ? args.value(4) : args.value(2);
}

// Keeps the draft away from its end, where the picks raced for run out.
void keepSlotsAhead(const RaceLeague& league, int needed)
{
    const int due = league.board().due;
    if (due == kComplete || due == 0 || due > kSlots - needed)
        league.run(league.startOver());
}

// The two-process races: each case run round after round from the board
// the last left, every round checked.
const RaceCase kRaces[] = {
    {"PickVsPickDifferentPlayers",
     [](const RaceLeague& league) {
         keepSlotsAhead(league, 2);
         const QStringList players = league.freePlayers(2);
         return std::array{league.pick(players.value(0)), league.pick(players.value(1))};
     }},
    {"PickVsPickSamePlayer",
     [](const RaceLeague& league) {
         keepSlotsAhead(league, 2);
         const QString player = league.freePlayers(1).value(0);
         return std::array{league.pick(player), league.pick(player)};
     }},
    {"EnterEarlierSlotVsPick",
     // The same player: slot 5 and the slot due are different rows, so only
     // the player can be raced for.
     [](const RaceLeague& league) {
         keepSlotsAhead(league, 2);
         const Board board = league.board();
         if (board.players.contains(5))
             league.run(league.draft({"remove", "5"}));
         if (board.due <= 5)
             league.setDue(6);
         const QString player = league.freePlayers(1).value(0);
         return std::array{league.draft({"enter", "5", player, "--override"}), league.pick(player)};
     }},
    {"StartOverVsPick",
     [](const RaceLeague& league) {
         keepSlotsAhead(league, 2);
         // Past slot 1, so that a pick read before the start over is told from one read after.
         if (league.board().due < 3)
             league.setDue(3);
         return std::array{league.startOver(), league.pick(league.freePlayers(1).value(0))};
     },
     1},
    {"NewOrderVsPick",
     [](const RaceLeague& league) {
         keepSlotsAhead(league, 2);
         return std::array{
             league.order({"--kind", "switchback", "--rounds", QString::number(kRounds), "--yes"}),
             league.pick(league.freePlayers(1).value(0))};
     },
     0},
    {"AutoAllVsPick",
     [](const RaceLeague& league) {
         // A fresh draft with its last 8 slots left, which auto fills.
         league.run(league.startOver());
         league.setDue(kSlots - 7);
         return std::array{league.draft({"auto", "--all"}), league.pick(league.freePlayers(1).value(0))};
     }},
    {"AutoAllVsAutoAll",
     [](const RaceLeague& league) {
         league.run(league.startOver());
         league.setDue(kSlots - 7);
         return std::array{league.draft({"auto", "--all"}), league.draft({"auto", "--all"})};
     }},
};

class DraftRace : public ::testing::TestWithParam<RaceCase>
{
};

TEST_P(DraftRace, NoPickIsLostOrDoubled)
{
    const RaceCase& prepared = GetParam();
    RaceLeague league;
    QRandomGenerator random(20061213);
    constexpr int kRoundsAtMost = 30;
    constexpr qint64 kBudgetMs = 5000;
    QElapsedTimer clock;
    clock.start();
    int rounds = 0, broken = 0;
    QStringList firstProblems;
    for (; rounds < kRoundsAtMost && clock.elapsed() < kBudgetMs; ++rounds) {
        const std::array<QStringList, 2> args = prepared.prepare(league);
        const std::array<QString, 2> labels{commandOf(args[0]) + " (first)",
                                            commandOf(args[1]) + " (second)"};
        const std::array<CliRun, 2> runs = runCaught(args, league.path(), random);
        QStringList problems = exitProblems(labels[0], runs[0]) + exitProblems(labels[1], runs[1]);
        problems << claimProblems(prepared, labels, runs, league.board()) << draftProblems(league.path());
        if (problems.isEmpty())
            continue;
        ++broken;
        if (firstProblems.size() < 6)
            firstProblems << QString("round %1: %2").arg(rounds + 1).arg(problems.mid(0, 3).join(" / "));
        // A broken draft would break every later round too: start it over.
        league.run(league.startOver());
    }
    EXPECT_EQ(broken, 0) << prepared.name << ": " << broken << " of " << rounds << " rounds broke\n"
                         << firstProblems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TwoWriters, DraftRace, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<RaceCase>& param) { return param.param.name; });

// One round of a race for a team's money, its room at a position or the
// slot due: the two commands, in either order, and what must hold after them
// given the league as it was before.
struct TermsRound
{
    std::array<QStringList, 2> args;
    std::function<QStringList(const RaceLeague&, const std::array<CliRun, 2>&)> check;
};

struct TermsRace
{
    const char* name;
    std::function<void(const RaceLeague&)> setUp; // once, before the first round
    std::function<TermsRound(const RaceLeague&, QRandomGenerator&)> prepare;
    int rounds; // at most, if the time allows
};

void PrintTo(const TermsRace& race, std::ostream* os)
{
    *os << race.name;
}

QVariant scalarOf(const RaceLeague& league, const QString& sql, const QVariantList& values = {})
{
    return Database::open(league.path(), OpenMode::ReadOnly)->scalar(sql, values);
}

// The auction's buyer: what it spent of the season and how many it holds.
constexpr const char* kBuyer = "Team 1";
constexpr int kLeftBeforeCents = 5000;
constexpr int kBidCents = 4000;

std::pair<int, int> spentAndCount(const RaceLeague& league)
{
    auto db = Database::open(league.path(), OpenMode::ReadOnly);
    QSqlQuery q = db->query("select round(ifnull(sum([bid_amount]), 0) * 100), count(*) from [Player info] "
                            "where [year] = 2006 and [Fantasy Team Name] = ?",
                            {QString(kBuyer)});
    q.next();
    return {q.value(0).toInt(), q.value(1).toInt()};
}

int kickersOf(const RaceLeague& league, const QString& team)
{
    return scalarOf(league,
                    "select count(*) from [Player info] where [year] = 2006 and [Fantasy Team Name] = ? "
                    "and [Position] = 'K'",
                    {team})
        .toInt();
}

QString dueTeam(const RaceLeague& league)
{
    return scalarOf(league, "select [fantasy team] from [draft picks] where [overall pick] = "
                            "(select [overall pick] from [draft info])")
        .toString();
}

// Of two commands that could not both be done without a question neither
// was allowed to answer Yes: one did its work, the other exited 1 saying why.
QStringList oneLanded(const std::array<CliRun, 2>& runs)
{
    if ((runs[0].code == 0) == (runs[1].code == 0))
        return {QString("both exited %1 and %2 ('%3' / '%4')")
                    .arg(runs[0].code)
                    .arg(runs[1].code)
                    .arg(runs[0].err.trimmed(), runs[1].err.trimmed())};
    return {};
}

void setUpAuction(const RaceLeague& league)
{
    {
        auto db = Database::open(league.path(), OpenMode::Shared);
        db->exec("update [league info] set [auction_style] = 1, [minimum_bid] = 1");
        // No roster maximum: only the money stops the buyer.
        db->exec("update [positions] set [max_draftees] = 'U'");
    }
    league.run(league.draft({"start", "--rounds", QString::number(kRounds), "--yes"}));
}

// The buyer has $50 left, and a purchase of $40 is raced by another: one
// lands, and the money left never falls below nothing.
TermsRound auctionRound(const RaceLeague& league,
                        const std::function<QStringList(const QString& player)>& second)
{
    const int due = league.board().due;
    if (due == kComplete || due > kSlots - 2)
        league.run(league.draft({"start", "--rounds", QString::number(kRounds), "--yes"}));
    const auto [spent, count] = spentAndCount(league);
    Database::open(league.path(), OpenMode::Shared)
        ->exec("update [fantasy team names] set [team_salary] = ? where [Team name] = ?",
               {(spent + kLeftBeforeCents) / 100.0, QString(kBuyer)});
    const QStringList players = league.freePlayers(2);
    TermsRound round;
    round.args = {league.draft({"pick", players.value(0), "--team", kBuyer, "--bid", "40"}),
                  second(players.value(1))};
    round.check = [spent, count](const RaceLeague& after, const std::array<CliRun, 2>& runs) {
        QStringList problems = oneLanded(runs);
        const auto [spentNow, countNow] = spentAndCount(after);
        if (spentNow > spent + kLeftBeforeCents)
            problems << QString("%1 has %2 cents left").arg(kBuyer).arg(spent + kLeftBeforeCents - spentNow);
        if (spentNow != spent + kBidCents || countNow != count + 1)
            problems << QString("%1 bought %2 players for %3 cents")
                            .arg(kBuyer)
                            .arg(countNow - count)
                            .arg(spentNow - spent);
        return problems;
    };
    return round;
}

// A team with one kicker where two are the most it may have, on the clock.
// The kickers frozen by the last round are let go; a team that drafted its
// second kicker already is passed by.
TermsRound kickerRound(const RaceLeague& league)
{
    QString team;
    for (int tries = 0; team.isEmpty(); ++tries) {
        keepSlotsAhead(league, 2);
        if (tries == kTeams)
            league.run(league.startOver());
        if (scalarOf(league, "select count(*) from [Player info] where [round] = 99").toInt() > 0)
            league.run(league.unfreeze({"--all"}));
        const QString due = dueTeam(league);
        const int kickers = kickersOf(league, due);
        if (kickers >= 2) {
            league.setDue(league.board().due + 1);
            continue;
        }
        if (kickers == 0)
            league.run(league.freeze({due, league.freePlayers(1, "K").value(0)}));
        team = due;
    }
    const QStringList free = league.freePlayers(2, "K");
    TermsRound round;
    round.args = {league.draft({"pick", free.value(0)}), league.freeze({team, free.value(1)})};
    round.check = [team](const RaceLeague& after, const std::array<CliRun, 2>& runs) {
        QStringList problems = oneLanded(runs);
        if (const int held = kickersOf(after, team); held > 2)
            problems << QString("%1 holds %2 kickers").arg(team).arg(held);
        return problems;
    };
    return round;
}

// The slot due is the first of a round, and a slot before it is deleted:
// the slot due moves back to the number of the last round's last slot.
TermsRound deleteEarlierRound(const RaceLeague& league, QRandomGenerator& random)
{
    keepSlotsAhead(league, 2 * kTeams);
    const auto nextRound = [&] {
        return scalarOf(league,
                        "select min([overall pick]) from [draft picks] where [round pick] = 1 and "
                        "[overall pick] > ?",
                        {league.board().due})
            .toInt();
    };
    int due = nextRound();
    if (due == 0) { // the slots deleted so far took the last round
        league.run(league.startOver());
        due = nextRound();
    }
    league.setDue(due);
    struct Due
    {
        QString team;
        int round = 0;
    };
    const Due before{
        dueTeam(league),
        scalarOf(league, "select [round] from [draft picks] where [overall pick] = ?", {due}).toInt()};
    const QString player = league.freePlayers(1).value(0);
    TermsRound round;
    round.args = {league.draft({"pick", player}),
                  league.order({"--delete-slot", QString::number(1 + random.bounded(due - 1))})};
    round.check = [before, player](const RaceLeague& after, const std::array<CliRun, 2>& runs) {
        QStringList problems;
        if (runs[1].code != 0)
            problems << QString("the slot was not deleted: %1").arg(runs[1].err.trimmed());
        if (runs[0].code != 0) {
            if (!runs[0].err.contains("another program"))
                problems << QString("the pick was refused saying '%1'").arg(runs[0].err.trimmed());
            return problems;
        }
        // Landed: on the slot that was due, wherever it is now.
        auto db = Database::open(after.path(), OpenMode::ReadOnly);
        QSqlQuery q = db->query("select [fantasy team], [round] from [draft picks] where [player chosen] = ?",
                                {player});
        if (!q.next() || q.value(0).toString() != before.team || q.value(1).toInt() != before.round)
            problems << QString("%1 was due for %2 in round %3 but landed for '%4' in round %5")
                            .arg(player, before.team)
                            .arg(before.round)
                            .arg(q.value(0).toString())
                            .arg(q.value(1).toInt());
        return problems;
    };
    return round;
}

const TermsRace kTermsRaces[] = {
    {"AuctionPickVsPickForTheSameTeam", setUpAuction,
     [](const RaceLeague& league, QRandomGenerator&) {
         // Raced for the money and for the slot due.
         return auctionRound(league, [&](const QString& other) {
             return league.draft({"pick", other, "--team", kBuyer, "--bid", "40"});
         });
     },
     20},
    {"AuctionPickVsPricedKeeper", setUpAuction,
     [](const RaceLeague& league, QRandomGenerator&) {
         // A keeper takes no slot: only the money is raced for.
         return auctionRound(league, [&](const QString& other) {
             return league.freeze({kBuyer, other, "--bid", "40"});
         });
     },
     20},
    {"KickerPickVsKickerKeeper",
     [](const RaceLeague& league) {
         Database::open(league.path(), OpenMode::Shared)
             ->exec("update [positions] set [max_draftees] = '2' where [code] = 'K'");
     },
     [](const RaceLeague& league, QRandomGenerator&) { return kickerRound(league); }, 10},
    {"PickVsDeleteEarlierSlot", [](const RaceLeague&) {}, deleteEarlierRound, 10},
};

class DraftTermsRace : public ::testing::TestWithParam<TermsRace>
{
};

// Either command may be the one caught in the middle of its write: each
// round draws which. Whichever lands first, the other is checked inside its
// write against what it read and refused if a question would now be asked.
TEST_P(DraftTermsRace, NoQuestionIsPassedBy)
{
    const TermsRace& race = GetParam();
    RaceLeague league;
    race.setUp(league);
    QRandomGenerator random(20061214);
    // Bounds a slow machine's run; an ordinary one runs every round.
    constexpr qint64 kBudgetMs = 8000;
    QElapsedTimer clock;
    clock.start();
    int rounds = 0, broken = 0;
    QStringList firstProblems;
    for (; rounds < race.rounds && clock.elapsed() < kBudgetMs; ++rounds) {
        const TermsRound round = race.prepare(league, random);
        const bool swapped = random.bounded(2) == 1;
        std::array<CliRun, 2> runs =
            runCaught(swapped ? std::array{round.args[1], round.args[0]} : round.args, league.path(), random);
        if (swapped)
            std::swap(runs[0], runs[1]);
        QStringList problems =
            exitProblems(commandOf(round.args[0]), runs[0]) + exitProblems(commandOf(round.args[1]), runs[1]);
        problems << round.check(league, runs) << draftProblems(league.path());
        if (problems.isEmpty())
            continue;
        ++broken;
        if (firstProblems.size() < 6)
            firstProblems << QString("round %1 (%2 first): %3")
                                 .arg(rounds + 1)
                                 .arg(commandOf(round.args[swapped ? 1 : 0]))
                                 .arg(problems.mid(0, 3).join(" / "));
    }
    RecordProperty("rounds", rounds);
    EXPECT_EQ(broken, 0) << race.name << ": " << broken << " of " << rounds << " rounds broke\n"
                         << firstProblems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TwoWriters, DraftTermsRace, ::testing::ValuesIn(kTermsRaces),
                         [](const ::testing::TestParamInfo<TermsRace>& param) { return param.param.name; });

// Several writers making random draft changes for a few seconds: whatever
// each did or was refused, the draft is sound after them.
TEST(ManyWriters, RandomDraftChangesLeaveASoundDraft)
{
    RaceLeague league;
    // Computer owners pick for themselves whenever the draft moves to them.
    league.makeComputerOwners({"Team 2", "Team 4", "Team 6", "Team 8", "Team 10", "Team 12"});
    // Past its first slots (as if skipped), so that the draft's end comes
    // within the run: auto for every team, completion, a new start.
    league.setDue(kSlots - 45);
    QRandomGenerator random(1213);
    constexpr int kWriters = 4;
    constexpr int kCommandsAtMost = 160;
    // The count bounds it on a machine of ordinary speed; fewer commands
    // race too rarely to show much.
    constexpr qint64 kBudgetMs = 15000;
    std::array<QProcess, kWriters> writers;
    std::array<QStringList, kWriters> running; // the command each runs, empty once it is done
    const QStringList players = league.freePlayers(150);
    Board board = league.board();

    const auto nextCommand = [&]() -> QStringList {
        const int due = board.due;
        const int active = due == kComplete ? board.slotCount : due;
        const QString player = players.at(random.bounded(int(players.size())));
        const auto earlier = [&] { return QString::number(1 + random.bounded(std::max(1, active - 1))); };
        const auto filled = [&] {
            const QList<int> taken = board.players.keys();
            return taken.isEmpty() ? QStringLiteral("1")
                                   : QString::number(taken.at(random.bounded(int(taken.size()))));
        };
        // An added slot has no team until one is set; the draft stops there.
        if (board.unassigned && random.bounded(2))
            return league.order({"--set-team", QString::number(board.unassigned),
                                 QString("Team %1").arg(1 + random.bounded(kTeams))});
        if (due == kComplete || due == 0)
            return random.bounded(3) ? league.startOver()
                                     : league.draft({"enter", earlier(), player, "--override"});
        if (due > board.slotCount - 8 && random.bounded(3) == 0)
            return league.draft({"auto", "--all"});
        // Anywhere in the order: before filled slots, at the slot due, after it.
        const auto anySlot = [&] {
            return QString::number(1 + random.bounded(std::max(1, board.slotCount)));
        };
        switch (random.bounded(12)) {
        case 0:
        case 1:
        case 2:
            return league.pick(player);
        case 3:
            return league.draft({"skip"});
        case 4:
            return league.draft({"enter", earlier(), player, "--override"});
        case 5:
            return league.draft({"correct", filled(), player});
        case 6:
            return league.draft({"remove", filled()});
        case 7:
            return league.draft({"auto"});
        case 8:
            return league.order({"--add-slot", anySlot()});
        case 9:
            return league.order({"--delete-slot", anySlot()});
        case 10:
            return league.order({"--set-team", QString::number(board.slotCount - random.bounded(3)),
                                 QString("Team %1").arg(1 + random.bounded(kTeams))});
        default:
            return league.draft({"status"});
        }
    };

    QElapsedTimer clock;
    clock.start();
    int launched = 0, failed = 0;
    QStringList problems;
    const auto startNext = [&](int w) {
        if (launched >= kCommandsAtMost || clock.elapsed() >= kBudgetMs) {
            running[w].clear();
            return;
        }
        try {
            board = league.board();
        } catch (const DbError&) {
            // Locked by a writer for longer than a read waits: the last board will do.
        }
        running[w] = nextCommand();
        // Every state a writer leaves is sound, so the draft is looked at
        // while they write too, always before a start over hides the past.
        if (commandOf(running[w]) == "start" || launched % 20 == 0) {
            try {
                problems << draftProblems(league.path());
            } catch (const DbError&) {
                // Locked for longer than a read waits: looked at later.
            }
        }
        startChild(writers[w], running[w]);
        ++launched;
    };
    for (int w = 0; w < kWriters; ++w)
        startNext(w);
    for (bool any = true; any;) {
        any = false;
        for (int w = 0; w < kWriters; ++w) {
            if (running[w].isEmpty())
                continue;
            any = true;
            // A command still running its whole wait after the others
            // stopped starting is hung: the wait for it fails the test.
            if (writers[w].state() != QProcess::NotRunning && !writers[w].waitForFinished(0) &&
                clock.elapsed() < kBudgetMs + test::kChildEndsWithinMs)
                continue;
            const CliRun run = finishChild(writers[w], 0);
            failed += run.code != 0;
            problems << exitProblems(running[w].mid(2).join(' '), run);
            startNext(w);
        }
        // Polled, not waited for one by one: a writer done is replaced at once.
        QThread::msleep(1);
    }
    problems << draftProblems(league.path());
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty()) << launched << " commands, " << failed << " refused:\n"
                                    << problems.mid(0, 12).join('\n').toStdString();
}

} // namespace
} // namespace vork
