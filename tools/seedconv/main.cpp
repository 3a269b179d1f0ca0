/*
 * Command-line tool that loads the NFL tables from NFLDIR into an NflConverter, writes the seed
 * files into SEEDDIR, then reports counts; it returns 2 on bad usage and 1 when either step throws
 * DbError.
 */
#include "db/DbError.h"
#include "NflConverter.h"

#include <QCoreApplication>
#include <QTextStream>

// vork-seedconv NFLDIR SEEDDIR: writes the player and team seed files.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    // Index 0 is the program itself, so three entries means exactly NFLDIR and SEEDDIR.
    if (args.size() != 3) {
        err << "usage: vork-seedconv NFLDIR SEEDDIR\n";
        return 2;
    }
    try {
        vork::NflConverter converter;
        converter.load(args.at(1));
        converter.writeSeeds(args.at(2));
        QTextStream(stdout) << "Wrote " << converter.players().size() << " player rows and "
                            << converter.teams().size() << " teams, current season "
                            << converter.currentSeason() << '\n';
        return 0;
    } catch (const vork::DbError& error) {
        err << "error: " << error.description() << '\n';
        return 1;
    }
}
