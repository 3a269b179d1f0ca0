#pragma once

#include "exchange/ColumnMapping.h"
#include "exchange/PlayerMatcher.h"
#include "exchange/TableFile.h"
#include "scoring/FantasyPointUpdate.h"

#include <memory>
#include <optional>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace vork {

class Database;
class Progress;
class Prompter;

// What became of one row of the file in the preview.
enum class ImportRowKind
{
    Matched,   // a player of the league
    New,       // no such player: added with the file's position and team
    Ambiguous, // several players of that name: the user picks one (else skipped)
    Unmatched, // no such player, and no position to add him with: skipped
    Bad,       // a number that is no number, a team that is no team: skipped
    OtherSeason
};

struct ImportRow
{
    int line = 0;
    ImportRowKind kind = ImportRowKind::Bad;
    QString name; // as the file spells it
    QString position;
    QStringList teams;
    PlayerKey player; // matched: the league's player; new: the names he is added under
    QList<PlayerMatcher::Candidate> candidates;
    std::optional<PlayerKey> chosen; // an ambiguous row's pick
    QString note;                    // how he matched, or what is wrong
    QHash<QString, QVariant> values; // target -> value to write (null: keep)
};

struct ImportCounts
{
    int matched = 0;
    int added = 0;
    int ambiguous = 0;
    int unmatched = 0;
    int bad = 0;
    int otherSeasons = 0;
};

// A projections or statistics file of CSV or TSV imported into the rows of
// one season: read, columns mapped, rows matched to the league's players
// and shown before anything is written; then written in one transaction and
// the fantasy points updated.
class ProjectionImport
{
public:
    // `installPath` holds the remembered mappings and links.
    ProjectionImport(Database& db, const QString& installPath, int season);
    ~ProjectionImport();

    // Reads the file and takes the mapping remembered for its header, or
    // the one its captions suggest. DbError, NotATable.
    void load(const QString& path);
    const QString& path() const { return m_path; }
    const TableFile& table() const { return m_table; }
    bool mappingRemembered() const { return m_remembered; }
    ColumnMapping& mapping() { return m_mapping; }
    const ColumnMapping& mapping() const { return m_mapping; }

    int season() const { return m_season; }
    void setSeason(int season);

    // Matches every row with the mapping as it stands (mapping().missing() empty).
    void buildPreview();
    const QList<ImportRow>& rows() const { return m_rows; }
    ImportCounts counts() const;
    // The player an ambiguous row is about (nothing: the row is skipped).
    void choose(qsizetype row, std::optional<PlayerKey> player);

    enum class Outcome
    {
        Written,
        Cancelled
    };
    // Writes the preview's rows in one transaction under the write lock:
    // Cancel on `progress` rolls every row back. Then the fantasy point
    // update, which may be cancelled on its own. DbError on failure, with
    // nothing written.
    // `updatePoints` false leaves the update to a caller with more to write.
    Outcome apply(Progress& progress, Prompter& prompter, const FantasyPointUpdate::Options& points,
                  bool updatePoints = true);
    int rowsWritten() const { return m_written; }
    bool pointsUpdated() const { return m_pointsUpdated; }
    // Keeps the mapping for the next file with this header, and the links
    // made by choosing.
    void remember();

    // The preview as a text table: the mapping, the counts, then one line a
    // row (all rows, or those that need a look: not matched).
    QString previewText(bool allRows) const;

private:
    ImportRow readRow(const TableRow& row) const;

    Database& m_db;
    QString m_installPath;
    int m_season;
    QString m_path;
    TableFile m_table;
    ColumnMapping m_mapping;
    bool m_remembered = false;
    std::unique_ptr<TeamCodes> m_teams;
    std::unique_ptr<PlayerMatcher> m_matcher;
    QList<ImportRow> m_rows;
    QHash<QString, PlayerKey> m_linksMade;
    int m_written = 0;
    bool m_pointsUpdated = false;
};

QString kindName(ImportRowKind kind);

// The scripted import (vork-cli, the new season): reads, maps (the
// remembered mapping, then the map file's lines), matches; unless a dry
// run, writes and updates the points. Ambiguous rows are skipped.
struct ImportOptions
{
    QString mapFile;
    bool dryRun = false;
    QString installPath; // the remembered mappings; empty: the league's folder
    // A new season's file: its bye column, where it has one, also sets the
    // NFL teams' bye weeks (each team's most frequent week).
    bool teamByeWeeks = false;
    bool updatePoints = true; // false: the caller updates the fantasy points once it is done
};
struct ImportSummary
{
    ImportCounts counts;
    bool written = false;
    int rowsWritten = 0;
    bool pointsUpdated = false;
    QString preview;       // previewText: every row on a dry run, else those not matched
    QString notRemembered; // why the mapping could not be kept for next time (the rows are written)
    int teamByeWeeks = 0;  // NFL teams whose bye week the file set
};
// DbError, NotATable, MapFileError; a mapping without names is NotATable.
ImportSummary importTableFile(Database& db, const QString& file, int season, const ImportOptions& options,
                              Progress& progress, Prompter& prompter);

} // namespace vork
