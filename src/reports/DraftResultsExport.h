#pragma once

#include <QString>
#include <QStringList>

namespace vork {

class Database;

// The draft's results as a plain text file for other programs: a line for
// each slot of the draft order, then one for each keeper kept without the
// loss of a pick; ten fields joined by "|", no quoting, an empty field for
// nothing, lines ending in CR LF.
namespace DraftResultsExport {

// The lines, without their ends, of the league's `season`.
QStringList lines(Database& db, int season);

// Writes the lines to `path` whole or not at all (a scratch file beside it
// replaces it once complete). A DbError names what went wrong.
void write(Database& db, int season, const QString& path);

// `fileName` in `folder`, with one separator between them.
QString pathIn(const QString& folder, const QString& fileName);

} // namespace DraftResultsExport
} // namespace vork
