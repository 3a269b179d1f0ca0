#pragma once

#include <optional>
#include <QString>
#include <QTextStream>

namespace vork {

// The whole command-line job of importing a CSV or TSV file of projections
// (the league's season) or statistics (an earlier season) into a league:
// opens the league, prints the preview as a table (every row with
// `dryRun`, else the rows not matched), and unless `dryRun` writes it and
// updates the fantasy points. Ambiguous rows are listed and skipped.
// Returns the exit code; messages go to `err`.
int runCsvImport(const QString& leaguePath, const QString& file, std::optional<int> season,
                 const QString& mapFile, bool dryRun, QTextStream& out, QTextStream& err);

namespace cli {
struct Context;
// update-projections LEAGUE FILE.csv|FILE.tsv [--season YEAR] [--map FILE] [--dry-run]
int cmdImportTable(const Context& ctx, QStringList args);
} // namespace cli

} // namespace vork
