#pragma once

#include <QString>
#include <QStringList>

namespace vork {

// Repair and compact of a database file. The result is always written to a
// scratch file beside it first and checked; the original is replaced only
// when that copy is complete and sound. The original is held exclusively from
// before the copy until it has been replaced, so a change another program
// tries to make meanwhile either waits or fails as "locked"; it is never
// written into a file that is about to be replaced.
namespace DatabaseRepair {

struct Result
{
    bool damaged = false;   // the engine found damage in the original
    qint64 rowsCopied = 0;  // rows carried into the new file
    QStringList lostTables; // tables whose rows could not be read at all
};

// A sound file is compacted as it is; from a damaged one every row that can
// still be read is carried into a file rebuilt from the league schema, even
// when its own schema can no longer be read. Throws DbError when the file is
// not a league database or nothing can be read; `path` is then unchanged.
// The file keeps its permissions.
Result repairAndCompact(const QString& path);

// Only compacts: fails on a damaged file. Same replace rules as above.
void compact(const QString& path);

// Both refuse a read-only league before touching it: whoever made it so
// wants it kept as it is. Read-only is a mode with no write bit for anyone
// (the superuser may write any file, so being allowed to is not enough), or
// a file this process may not write; a missing file is not. The refusal is a
// DbError (70) carrying readOnlyMessage().
bool isReadOnly(const QString& path);
QString readOnlyMessage(const QString& path);

} // namespace DatabaseRepair
} // namespace vork
