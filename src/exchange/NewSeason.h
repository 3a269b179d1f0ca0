#pragma once

#include <functional>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vork {

class Database;
class Progress;
class Prompter;

// A league file for the next season made from last season's league, which
// is only read: its settings, teams, positions, scoring and (when asked) its
// rosters as keepers come over as Import League Info copies them; the draft
// order is emptied; the player rows of the old season and the two before it
// become the history, and the new season's rows start as last season's
// statistics unless a projections file gives them.
class NewSeason
{
public:
    // Reads a file of player numbers into the new league's rows of `season`
    // (projections of the new season, statistics of the old one).
    using FileImport = std::function<void(Database& db, const QString& file, int season)>;

    struct Request
    {
        QString oldLeague;    // path of last season's league file
        QString newLeague;    // path of the file to make (replaced when it exists)
        int season = 0;       // the new season: the old league's season + 1
        bool keepers = false; // last season's rosters kept as keepers
        QString projections;  // optional file of the new season's projections
        QString statistics;   // optional file of the old season's real results
        QString installPath;  // where the NFL schedules the program ships are found
    };
    struct Result
    {
        bool made = false;     // false when the points were cancelled: no file was made
        int players = 0;       // rows of the new season
        bool byeWeeks = false; // every NFL team has a bye week
        QStringList warnings;  // said to the user once the file is made
    };

    // Reads CSV and TSV files through the import studio's scripted import
    // (ambiguous rows skipped); with `teamByeWeeks`, a bye column also sets
    // the NFL teams' bye weeks. A file that is no table is a DbError.
    static FileImport tableFiles(const QString& installPath, Prompter& prompter, Progress& progress,
                                 bool teamByeWeeks);

    NewSeason(FileImport projections = {}, FileImport statistics = {})
        : m_projections(std::move(projections)), m_statistics(std::move(statistics))
    {}

    // Whether files of projections or statistics can be read yet.
    bool readsProjections() const { return bool(m_projections); }
    bool readsStatistics() const { return bool(m_statistics); }

    // The name a new season's file is offered under: the old name with the
    // new season in place of the old one, or added to it ("Sample 2026").
    static QString defaultName(const QString& oldName, int oldSeason, int newSeason);
    // The refusal of a request before anything is made, or empty.
    QString problem(const Request& request) const;
    // The bye weeks the program ships for `season` (team code -> week), from
    // nflbyes<season>.csv in the install folder; empty when there is none.
    static QMap<QString, int> shippedByeWeeks(const QString& installPath, int season);
    static QString shippedByeWeeksFile(const QString& installPath, int season);
    static const QString& projectionsComment();
    static QString noByeWeeksWarning(int season);

    // Makes the new file: prepared beside its target and moved into place
    // only when complete (the fantasy points computed), so a failure leaves
    // no file behind and the old one is never written. Throws DbError.
    Result create(const Request& request, Prompter& prompter, Progress& progress) const;

private:
    void fill(Database& db, const Request& request, int oldSeason, Result& result) const;

    FileImport m_projections;
    FileImport m_statistics;
};

} // namespace vork
