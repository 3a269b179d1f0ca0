#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vork {

class Database;
class Progress;
class Prompter;
struct League;

// Brings a projection update file (.vkx) or another league database (.vrk)
// into the open league's Player info: each file row updates the league's row
// of the same player and season, or is added. The statistics of a row whose
// lock_stats is set stay as they are; the draft's columns are never written.
// An update file also brings the vendor's comments and its projections date.
class ProjectionMerge
{
public:
    enum class Source
    {
        UpdateFile,    // .vkx: player rows, comments and the projections date
        LeagueDatabase // .vrk: player rows only
    };
    enum class Outcome
    {
        Merged,
        Cancelled
    };
    struct Counts
    {
        int updated = 0;   // league rows the file changed (statsKept among them)
        int added = 0;     // players of the file the league did not have
        int statsKept = 0; // updated rows that kept their statistics (lock_stats)
    };

    ProjectionMerge(League& league, Prompter& prompter, Progress& progress);

    // The columns every file row brings, and those it brings only to a row
    // whose statistics are not locked.
    static const QStringList& identityColumns();
    static const QStringList& statisticsColumns();

    // The kind of file a path names, by its extension (.vkx is an update file).
    static Source sourceOf(const QString& path);
    // Whether `path` is the league database that is open (it may not be its own source).
    static bool isOpenLeague(const League& league, const QString& path);
    // Whole days from the update server's fixed counting origin to the
    // projections date, as text: what the stat update check compares with the
    // vendor's version ("0" without a date).
    static QString localVersion(const QDate& projectionsAsOf);

    // The comments the last update file brought (the first row), or empty.
    static QString leagueComment(Database& db);

    // Merges the file in one transaction under the write lock, with the
    // status window's progress; Cancel rolls every merged row back. With
    // `dryRun` the transaction is always rolled back: only the counts remain.
    // Errors throw DbError with nothing of the file kept.
    Outcome merge(const QString& path, Source source, bool dryRun = false);
    // The fantasy point update that follows a merge (it can be cancelled on its own).
    bool updateFantasyPoints();

    const Counts& counts() const { return m_counts; }

private:
    void mergeRows(qint64 total, bool& cancelled);
    void takeCommentsAndDate(QDate& projectionsDate);

    League& m_league;
    Prompter& m_prompter;
    Progress& m_progress;
    Counts m_counts;
};

} // namespace vork
