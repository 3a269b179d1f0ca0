// Faults that only show between processes: real vork-cli children on real
// files, beside writers, beside each other and killed mid-work.
#include "base/League.h"
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftFaults.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"
#include "SilentPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <unistd.h>

namespace vork {
namespace {

using test::TempInstall;

using CliRun = test::ChildRun;
using test::finishChild;
using test::runChild;
using test::startChild;

QStringList hiddenFiles(const TempInstall& install)
{
    return QDir(install.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
}

QStringList teamsOf(const QString& league)
{
    QStringList names;
    auto db = Database::open(league, OpenMode::ReadOnly);
    QSqlQuery q = db->query("select [Team name] from [fantasy team names]");
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Polls until `ready` holds or the child ends; true when it held first.
// (The state of a process is only updated by a wait, not by asking for it.)
bool waitWhileRunning(QProcess& process, const std::function<bool()>& ready)
{
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(0) && clock.elapsed() < 20000) {
        if (ready())
            return true;
        QThread::usleep(50);
    }
    return false;
}

// A journal whose header is written: its transaction was cut off in its commit.
bool hotJournal(const QString& journal)
{
    QFile file(journal);
    return file.open(QIODevice::ReadOnly) && file.read(1) == QByteArray(1, '\xd9');
}

// The draft has no fault, and beyond what draftFaults() checks of the
// current season: every filled slot's player, every season's row of him,
// carries the slot's team, round and overall pick, and no player is marked
// drafted in any season without a slot.
void expectPicksAgree(Database& db)
{
    QStringList faults;
    for (const DraftFault& fault : draftFaults(db))
        faults << fault.message;
    EXPECT_EQ(faults, QStringList());
    int filled = 0;
    for (const DraftSlot& slot : DraftOrder(db).allSlots()) {
        if (!slot.hasPlayer())
            continue;
        ++filled;
        QSqlQuery q = db.query("select [Fantasy Team Name], [round], [overall pick] from [Player info] "
                               "where [Last Name] = ? and [First Name] = ?",
                               {slot.lastName, slot.firstName});
        int rows = 0;
        while (q.next()) {
            ++rows;
            EXPECT_EQ(q.value(0).toString(), slot.fantasyTeam) << slot.playerChosen.toStdString();
            EXPECT_EQ(q.value(1).toInt(), slot.round) << slot.playerChosen.toStdString();
            EXPECT_EQ(q.value(2).toInt(), slot.overallPick) << slot.playerChosen.toStdString();
        }
        EXPECT_GT(rows, 0) << slot.playerChosen.toStdString();
    }
    EXPECT_EQ(db.scalar("select count(*) from (select distinct [Last Name], [First Name] from [Player info] "
                        "where [Fantasy Team Name] <> '')")
                  .toInt(),
              filled);
}

// Teams 1..12 in draft position order, a switchback order of `rounds` and
// its first slot due.
void addTeamsAndOrder(Database& db, int rounds)
{
    for (int team = 1; team <= 12; ++team)
        db.exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                {QString("Team %1").arg(team), team});
    SystemRandomSource random(1);
    DraftOrder(db).build(OrderKind::Switchback, rounds, 60, random);
    db.exec("update [draft info] set [overall pick] = 1");
}

// The draft of a child that never skips: every slot before the one due is
// filled, none from it on, and every pick agrees with its slot. `due` gets
// the slot due.
void expectFilledBeforeDue(const QString& league, int* due)
{
    auto db = Database::open(league, OpenMode::ReadOnly);
    ASSERT_TRUE(db->integrityProblems().isEmpty());
    *due = DraftState::read(*db).overallPick();
    for (const DraftSlot& slot : DraftOrder(*db).allSlots())
        ASSERT_EQ(slot.hasPlayer(), *due == DraftState::kComplete || slot.overallPick < *due)
            << "slot " << slot.overallPick << " with " << *due << " due";
    expectPicksAgree(*db);
}

// Where `now` first differs from `wanted`, for a failure's message.
std::string firstDifference(const QStringList& now, const QStringList& wanted)
{
    qsizetype line = 0;
    while (line < now.size() && line < wanted.size() && now.at(line) == wanted.at(line))
        ++line;
    return QString("line %1 is '%2', not '%3'")
        .arg(line)
        .arg(now.value(line), wanted.value(line))
        .toStdString();
}

// The draft as stored, a line each: the slot due, the order's kind, every
// slot, the rounds' time limits and the teams' draft positions.
QStringList draftOf(Database& db)
{
    QStringList lines{QString("due %1").arg(DraftState::read(db).overallPick()),
                      db.scalar("select [draft order] from [draft info]").toString()};
    for (const DraftSlot& s : DraftOrder(db).allSlots())
        lines << QString("%1|%2|%3|%4|%5")
                     .arg(s.overallPick)
                     .arg(s.round)
                     .arg(s.roundPick)
                     .arg(s.fantasyTeam, s.playerChosen);
    lines << db.scalar("select group_concat([round] || ':' || [time_per_pick], ' ') from "
                       "(select * from [time limits] order by [round])")
                 .toString();
    QSqlQuery q = db.query("select [Team name], [draft position] from [fantasy team names] order by rowid");
    while (q.next())
        lines << q.value(0).toString() + " drafts at " + q.value(1).toString();
    return lines;
}

// A write that reports success is in the file afterwards; one that does not
// says why (locked, or the file was replaced under it). Never lost silently.
TEST(ProcessSafety, CompactOrRepairBesideAWriterLosesNothing)
{
    TempInstall install;
    const QString league = install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    // Locked, as either path tells it: the error's own text or the common handler's.
    const auto saysLocked = [](const QString& err) {
        return err.contains("(#3000)") || err.contains("Database is already in use");
    };
    for (int i = 0; i < 6; ++i) {
        const QString team = QString("Zed%1").arg(i);
        QProcess compact;
        startChild(compact, root + QStringList{i % 2 ? "repair" : "compact", "Alpha"});
        const CliRun add = runChild(root + QStringList{"team", "add", "Alpha", team});
        const CliRun compacted = finishChild(compact);
        SCOPED_TRACE(add.err.toStdString() + compacted.err.toStdString());
        if (add.code == 0)
            EXPECT_TRUE(teamsOf(league).contains(team));
        else
            EXPECT_TRUE(saysLocked(add.err) || add.err.contains("replaced by another program"));
        EXPECT_TRUE(compacted.code == 0 || saysLocked(compacted.err));
    }
    EXPECT_EQ(hiddenFiles(install), QStringList());

    // A writer in the middle of its transaction: the compact waits, then
    // gives up as locked; the writer's change stands.
    {
        auto writer = Database::open(league, OpenMode::Shared);
        writer->beginTransaction();
        writer->exec("insert into [fantasy team names] ([Team name]) values ('Held')");
        const CliRun compacted = runChild(root + QStringList{"compact", "Alpha"});
        EXPECT_NE(compacted.code, 0);
        EXPECT_TRUE(saysLocked(compacted.err)) << compacted.err.toStdString();
        writer->commit();
    }
    EXPECT_TRUE(teamsOf(league).contains("Held"));
}

// Two leagues compacted at once in one folder: each keeps its own data.
TEST(ProcessSafety, TwoCompactsInOneFolderKeepTheirOwnLeagues)
{
    TempInstall install;
    const QStringList root{"--root", install.path()};
    const QStringList leagues{"Alpha", "Beta"};
    for (const QString& name : leagues) {
        auto db = Database::open(install.createLeague(name), OpenMode::Shared);
        db->exec("insert into [fantasy team names] ([Team name]) values (?)", {name + "Team"});
    }
    for (int round = 0; round < 3; ++round) {
        QProcess first, second;
        startChild(first, root + QStringList{round == 1 ? "repair" : "compact", "Alpha"});
        startChild(second, root + QStringList{"compact", "Beta"});
        const CliRun a = finishChild(first), b = finishChild(second);
        EXPECT_EQ(a.code, 0) << a.err.toStdString();
        EXPECT_EQ(b.code, 0) << b.err.toStdString();
    }
    for (const QString& name : leagues) {
        auto db = Database::open(install.file(name + ".vrk"), OpenMode::ReadOnly);
        EXPECT_EQ(db->scalar("select [league name] from [league info]").toString(), name);
        EXPECT_EQ(teamsOf(install.file(name + ".vrk")), QStringList{name + "Team"});
    }
    EXPECT_EQ(hiddenFiles(install), QStringList());
}

// A fantasy point update killed in the middle of a commit leaves a hot
// journal; every command works on the file afterwards.
TEST(ProcessSafety, EveryCommandWorksAfterACrashMidCommit)
{
    TempInstall install;
    const QString league = install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    {
        // More rows, so that the update's commits take long enough to be hit.
        auto db = Database::open(league, OpenMode::Shared);
        QStringList columns, values;
        for (const QString& column : db->columns("Player info")) {
            columns << bracket(column);
            values << (column.compare("Last Name", Qt::CaseInsensitive) == 0 ? "[Last Name] || ?"
                                                                             : bracket(column));
        }
        for (int copy = 1; copy <= 6; ++copy)
            db->exec(
                QString("insert into [Player info] (%1) select %2 from [Player info] where [year] = 2006 "
                        "and [Last Name] not like '%~%'")
                    .arg(columns.join(','), values.join(',')),
                {QString("~%1").arg(copy)});
    }
    // The journal is hot once its header is written, just before the commit
    // starts changing the file itself.
    const QString journal = league + "-journal";
    const auto hot = [&journal] { return hotJournal(journal); };
    bool crashed = false;
    // On a busy machine the moment is missed more often: more tries, not more waiting.
    for (int attempt = 0; attempt < 60 && !crashed; ++attempt) {
        QProcess update;
        startChild(update, root + QStringList{"update-points", "Alpha"});
        if (waitWhileRunning(update, hot))
            update.kill(); // SIGKILL: no chance to roll back
        update.waitForFinished();
        crashed = hot();
    }
    ASSERT_TRUE(crashed) << "the update was never caught in the middle of a commit";

    // Each command on its own copy of the crashed file, so each meets the hot journal.
    const QStringList commands{"info", "repair", "compact", "update-points"};
    for (const QString& command : commands) {
        const QString name = "Crash" + QString(command).remove('-');
        ASSERT_TRUE(QFile::copy(league, install.file(name + ".vrk")));
        ASSERT_TRUE(QFile::copy(journal, install.file(name + ".vrk-journal")));
        const CliRun run = runChild(root + QStringList{command, name});
        EXPECT_EQ(run.code, 0) << command.toStdString() << ": " << run.err.toStdString();
        auto db = Database::open(install.file(name + ".vrk"), OpenMode::ReadOnly);
        EXPECT_TRUE(db->integrityProblems().isEmpty()) << command.toStdString();
    }
}

// A killed "create --overwrite" leaves its scratch copy behind; the next
// create removes it.
TEST(ProcessSafety, KilledCreateLeavesNoScratchFileForLong)
{
    TempInstall install;
    install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    bool killed = false;
    for (int attempt = 0; attempt < 10 && !killed; ++attempt) {
        QProcess create;
        startChild(create, root + QStringList{"create", "Alpha", "--overwrite"});
        if (waitWhileRunning(create, [&] { return !hiddenFiles(install).isEmpty(); }))
            create.kill();
        create.waitForFinished();
        killed = !hiddenFiles(install).isEmpty();
    }
    ASSERT_TRUE(killed) << "create was never caught with its scratch file";
    const CliRun run = runChild(root + QStringList{"create", "Beta"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(hiddenFiles(install), QStringList());
}

// A folder the user cannot write to is named as such. A league the user
// cannot write, though its mode has write bits, is refused as read-only
// before that.
TEST(ProcessSafety, ReadOnlyFolderIsSaidPlainly)
{
    TempInstall install;
    const QString league = install.createLeague("Alpha");
    const QByteArray before = [&] {
        QFile f(league);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QFile::Permissions folderMode = QFile::permissions(install.path());
    ASSERT_TRUE(QFile::setPermissions(install.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther));
    QStringList args{"--root", install.path(), "compact", "Alpha"};
    QString program = QStringLiteral(VORK_CLI);
    const auto compact = [&] {
        QProcess process;
        startChild(process, args, program);
        return finishChild(process);
    };
    if (::geteuid() == 0) {
        // The superuser writes anywhere: run the child as an ordinary user,
        // to whom the superuser's league, writable by its owner alone, is
        // read-only.
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + args;
        program = "setpriv";
        ASSERT_TRUE(QFile::setPermissions(league, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::ReadOther));
        const CliRun refused = compact();
        EXPECT_NE(refused.code, 0);
        EXPECT_TRUE(refused.err.contains("The league " + league + " is read-only; nothing was changed."))
            << refused.err.toStdString();
        ASSERT_TRUE(QFile::setPermissions(league, QFile::permissions(league) | QFile::WriteGroup |
                                                      QFile::WriteOther));
    }
    const CliRun run = compact();
    QFile::setPermissions(install.path(), folderMode);
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.err.contains("is not writable")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("draftnew.mdb"));
    QFile after(league);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// A draft killed at any moment (kill -9) keeps exactly its committed picks:
// each pick and the move to the next slot are one transaction.
TEST(ProcessSafety, AKilledDraftKeepsEveryCommittedPickAndNoOther)
{
    TempInstall install;
    const QString league = install.createLeague("Alpha");
    {
        auto db = Database::open(league, OpenMode::Shared);
        addTeamsAndOrder(*db, 16);
    }
    const auto checkInvariants = [&league](int* due) { expectFilledBeforeDue(league, due); };

    QRandomGenerator random(20061213);
    int kills = 0;
    int due = 1;
    for (int run = 0; run < 200 && due != DraftState::kComplete; ++run) {
        QProcess child;
        startChild(child, {league}, QStringLiteral(VORK_DRAFT_CHILD));
        // Let it commit a few picks, then kill it at a random moment of the next.
        const int picks = random.bounded(1, 8);
        int seen = 0;
        while (child.state() == QProcess::Running && seen < picks) {
            child.waitForReadyRead(5000);
            seen += int(child.readAllStandardOutput().count('\n'));
        }
        if (child.state() == QProcess::Running) {
            QThread::usleep(random.bounded(0, 4000));
            child.kill(); // SIGKILL: no chance to roll back
            ++kills;
        }
        child.waitForFinished();
        const int before = due;
        ASSERT_NO_FATAL_FAILURE(checkInvariants(&due)) << "after run " << run;
        EXPECT_GE(due == DraftState::kComplete ? 999 : due, before);
    }
    EXPECT_EQ(due, DraftState::kComplete);
    EXPECT_GE(kills, 10);
}

// Undoing picks one after another, killed at any moment (kill -9): each undo
// is whole or not there at all. A half undo would show as a slot emptied
// with the draft still after it, a player freed from a filled slot, or a
// slot due that still holds its pick.
TEST(ProcessSafety, AKilledUndoIsWholeOrNotThereAtAll)
{
    TempInstall install;
    const QString league = install.file("Alpha.vrk");
    {
        League opened;
        install.openLeague(opened, "Alpha");
        addTeamsAndOrder(opened.database(), 6);
        test::SilentPrompter prompter;
        DraftRoomHooks people;
        DraftSession session(opened, prompter, people);
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
        const QList<ListedPlayer> players = DraftPicks(opened).players();
        for (qsizetype i = 0; !session.cursor().complete; ++i)
            ASSERT_EQ(session.pickDue(players.at(i).picked()), DraftSession::Result::Done);
    }
    const QString journal = league + "-journal";
    QRandomGenerator random(20061215);
    int kills = 0;
    int unfinished = 0; // killed inside an undo's transaction
    int due = DraftState::kComplete;
    for (int run = 0; run < 200 && due != 1; ++run) {
        QProcess child;
        startChild(child, {league, "undo"}, QStringLiteral(VORK_DRAFT_CHILD));
        const int undos = random.bounded(1, 8);
        int seen = 0;
        while (child.state() == QProcess::Running && seen < undos) {
            child.waitForReadyRead(5000);
            seen += int(child.readAllStandardOutput().count('\n'));
        }
        if (child.state() == QProcess::Running) {
            QThread::usleep(random.bounded(0, 4000));
            child.kill(); // SIGKILL: no chance to roll back
            ++kills;
            unfinished += QFile::exists(journal);
        }
        child.waitForFinished();
        const int before = due;
        ASSERT_NO_FATAL_FAILURE(expectFilledBeforeDue(league, &due)) << "after run " << run;
        EXPECT_LE(due, before);
    }
    EXPECT_EQ(due, 1);
    EXPECT_GE(kills, 10);
    // Most kills land inside an undo, but how many depends on the machine's
    // speed (a sanitizer build may catch none): recorded, not required.
    RecordProperty("kills", kills);
    RecordProperty("killsInsideAnUndo", unfinished);
}

// Starting a new draft and each change of the order are one transaction: a
// child killed at any moment (kill -9) leaves the draft as it was or as the
// whole change left it, never part-way (say, no picks left but the slot due
// still the old one), and every pick agrees with its slot.
TEST(ProcessSafety, AKilledStartOrOrderChangeIsWholeOrNotThereAtAll)
{
    TempInstall install;
    const QString league = install.file("Alpha.vrk");
    {
        // 12 teams, 16 rounds, 80 picks made: each change has many rows to
        // write, so that the kills find it at work.
        League opened;
        install.openLeague(opened, "Alpha");
        Database& db = opened.database();
        for (int team = 1; team <= 12; ++team)
            db.exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                    {QString("Team %1").arg(team), team});
        SystemRandomSource random(1);
        DraftOrder(db).build(OrderKind::Switchback, 16, 60, random);
        db.exec("update [draft info] set [overall pick] = 1");
        test::SilentPrompter prompter;
        DraftRoomHooks people;
        DraftSession session(opened, prompter, people);
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
        const QList<ListedPlayer> players = DraftPicks(opened).players();
        for (qsizetype i = 0; i < 80; ++i)
            ASSERT_EQ(session.pickDue(players.at(i).picked()), DraftSession::Result::Done);
    }
    const QString kept = install.file("kept.db");
    ASSERT_TRUE(QFile::copy(league, kept));
    const QString journal = league + "-journal";
    const auto restore = [&] {
        QFile::remove(journal);
        QFile::remove(league);
        return QFile::copy(kept, league);
    };
    // Opening it rolls back whatever a killed child left unfinished.
    const auto stored = [&league] {
        auto db = Database::open(league, OpenMode::ReadOnly);
        EXPECT_EQ(db->integrityProblems(), QStringList());
        expectPicksAgree(*db);
        return draftOf(*db);
    };

    const QStringList root{"--root", install.path()};
    const QList<QStringList> changes{
        {"draft", "Alpha", "start", "--yes"},
        {"order", "Alpha", "--add-slot", "40"},
        {"order", "Alpha", "--delete-slot", "40"},
        {"order", "Alpha", "--kind", "switchback", "--rounds", "16", "--yes"},
        {"order", "Alpha", "--add-round", "1"},
    };
    QRandomGenerator random(20061214);
    int kills = 0;
    int unfinished = 0; // killed inside the change's transaction
    int inCommit = 0;   // ... while the commit was writing the file
    const auto writing = [&journal] { return QFile::exists(journal); };
    const auto hot = [&journal] { return hotJournal(journal); };
    for (const QStringList& change : changes) {
        SCOPED_TRACE(change.join(' ').toStdString());
        ASSERT_TRUE(restore());
        const QStringList before = stored();
        // Run whole once: what it leaves, and how long it writes for (from
        // its first journal to its end), the span the kills are spread over.
        QProcess whole;
        startChild(whole, root + change);
        QElapsedTimer clock;
        if (waitWhileRunning(whole, writing))
            clock.start();
        const CliRun run = finishChild(whole);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const int span = clock.isValid() ? int(clock.nsecsElapsed() / 1000) + 1 : 1;
        const QStringList after = stored();
        ASSERT_NE(after, before);
        for (int attempt = 0; attempt < 4; ++attempt) {
            ASSERT_TRUE(restore());
            QProcess child;
            startChild(child, root + change);
            // At a random moment of its writing, or every other time just
            // as a commit starts changing the file itself.
            const bool inItsCommit = attempt % 2 == 1;
            if (inItsCommit ? waitWhileRunning(child, hot) : waitWhileRunning(child, writing)) {
                QThread::usleep(random.bounded(inItsCommit ? 500 : span));
                child.kill(); // SIGKILL: no chance to roll back
            }
            child.waitForFinished();
            if (child.exitStatus() == QProcess::CrashExit) {
                ++kills;
                unfinished += QFile::exists(journal);
                inCommit += hot();
            }
            const QStringList now = stored();
            EXPECT_TRUE(now == before || now == after)
                << "attempt " << attempt << " left it part-way; as it was: " << firstDifference(now, before)
                << "; wholly changed: " << firstDifference(now, after);
        }
    }
    // Most kills land inside the change, but how many depends on the
    // machine's speed: recorded, not required.
    RecordProperty("kills", kills);
    RecordProperty("killsInsideTheChange", unfinished);
    RecordProperty("killsInItsCommit", inCommit);
}

} // namespace
} // namespace vork
