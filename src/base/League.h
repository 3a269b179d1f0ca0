#pragma once

#include "core/DrafteeLimit.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <memory>
#include <QDate>
#include <QMap>
#include <QString>

namespace vork {

// The current year a league database stores (0 when it names none): the season
// its draft, its lists and its points are of.
int storedSeason(Database& db);
// Whether a league database holds player rows of a season.
bool holdsSeason(Database& db, int season);

// The program-wide values: what start-up and OpenLeague load and many
// screens read. One object lives for the whole run.
struct League
{
    QString installPath;    // ends with a separator
    QString leagueFileName; // file name only, as listed by the chooser
    QString leaguePath;     // installPath + leagueFileName
    std::unique_ptr<Database> db;

    int currentYear = 0;
    bool dontUseTE = false;
    bool teamQB = false;
    int fpbCalc = 1;
    bool auctionStyle = false;
    Cents minimumBid = 0;
    bool autoPick = false; // a pick is made for a team whose time runs out (not in auctions)
    QDate projectionsAsOf;
    QMap<QString, DrafteeLimit> maxDraftees; // by position code
    QMap<QString, int> minStarters;          // by position code
    int reportOutput = 1;
    int reportCopies = 1;
    int recommendationBasis = 0;
    QString remainingListOrder; // Players Remaining's last "Sort By:" choice, for this run
    // The connection and data version at which the stored draft was last
    // found sound; read again only after another program commits.
    const Database* draftCheckedDb = nullptr;
    qint64 draftCheckedVersion = -1;

    // The season in play: the league's current year, as loaded, or as the
    // open league stores it when its values were not loaded.
    int season() const { return currentYear ? currentYear : storedSeason(database()); }

    // The season tabs and choices of history: the season and the three before it, newest first.
    QList<int> seasonAndHistory() const;

    QString masterPath() const { return installPath + QStringLiteral("draft.mdb"); }
    QString pathOf(const QString& fileName) const { return installPath + fileName; }
    void closeLeague() { db.reset(); }
    // The open league database; a command that runs while none is open fails
    // with a clear error.
    Database& database() const
    {
        if (!db)
            throw DbError(EngineError::ObjectInvalid,
                          QStringLiteral("No league database is open. Please restart the application."));
        return *db;
    }
};

} // namespace vork
