#pragma once

#include <QString>
#include <QStringList>

namespace vork {

// Repair and compact of a database file. The result is always written to a
// new file first; the original is replaced only when that file is complete.
namespace DatabaseRepair {

struct Result
{
    bool damaged = false;   // the engine found damage in the original
    qint64 rowsCopied = 0;  // rows carried into the new file
    QStringList lostTables; // tables whose rows could not be read at all
};

// Writes a sound, compact copy of `source` to the new file `target`. A sound
// file is compacted as it is; from a damaged one every row that can still be
// read is carried over. Throws DbError when nothing can be read.
Result salvageInto(const QString& source, const QString& target);

// salvageInto a scratch file, then the scratch file replaces `path`. On any
// failure the scratch file is removed and `path` is left exactly as it was.
Result repairAndCompact(const QString& path, const QString& scratch);

// Only compacts: fails on a damaged file. Same replace rules as above.
void compact(const QString& path, const QString& scratch);

} // namespace DatabaseRepair
} // namespace vork
