// A draft run in a child process for the crash tests: it resumes the
// league's draft and picks the first free player for every slot until the
// draft is complete, printing each committed pick; with "undo" it undoes
// the picks one by one instead, printing each slot undone. The test kills
// it at random moments.
#include "app/Startup.h"
#include "base/League.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "SilentPrompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const bool undo = argc == 3 && qstrcmp(argv[2], "undo") == 0;
    if (argc != 2 && !undo)
        return 2;
    const QFileInfo file(QString::fromLocal8Bit(argv[1]));
    vork::League league;
    league.installPath = file.absolutePath() + QLatin1Char('/');
    vork::test::SilentPrompter prompter;
    if (vork::LeagueOpener::open(league, file.fileName(), prompter) != vork::LeagueOpener::Outcome::Opened)
        return 1;
    vork::DraftRoomHooks people;
    vork::DraftSession session(league, prompter, people);
    session.open(false);
    QTextStream out(stdout);
    if (undo) {
        while (const std::optional<vork::DraftSlot> slot = session.pickToUndo()) {
            if (session.undoLastPick(*slot) != vork::DraftSession::Result::Done)
                return 4;
            out << slot->overallPick << '\n';
            out.flush();
        }
        return 0;
    }
    vork::DraftPicks picks(league);
    const QList<vork::ListedPlayer> players = picks.players();
    qsizetype next = 0;
    while (!session.cursor().complete) {
        while (next < players.size() &&
               picks.find(players.at(next).lastName, players.at(next).firstName)->drafted())
            ++next;
        if (next == players.size())
            return 3;
        const int overall = session.cursor().overallPick;
        if (session.pickDue(players.at(next).picked()) != vork::DraftSession::Result::Done)
            return 4;
        out << overall << '\n';
        out.flush();
    }
    return 0;
}
