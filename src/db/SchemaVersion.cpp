#include "db/SchemaVersion.h"

#include "db/Database.h"

namespace vork {

namespace {
// A write refused because the file or connection is read-only, or because
// no journal can be made beside a file in a read-only folder.
bool isNotWritable(const DbError& error)
{
    constexpr int readOnly = 8;
    return error.number() == EngineError::OtherBase + readOnly || error.number() == EngineError::InvalidPath;
}
} // namespace

const SchemaVersion::Steps& SchemaVersion::steps()
{
    static const Steps all{
        // Version 1 is the layout of data/schema/league.sql when versions began
        // to be recorded; files of version 0 already have it and are only stamped.
        {1, [](Database&) {}},
        // Auto-pick when time runs out; off in the leagues that had no choice.
        {2,
         [](Database& db) {
             if (!db.columns(QStringLiteral("league info"))
                      .contains(QStringLiteral("auto_pick"), Qt::CaseInsensitive))
                 db.exec(QStringLiteral(
                     "alter table [league info] add column [auto_pick] INTEGER NOT NULL DEFAULT 0"));
         }},
        // The pick clock kept in the file, so every program on the league
        // counts the same seconds: the slot it counts for, when its count
        // started (milliseconds since 1970, UTC), the round's seconds, and
        // the seconds left while paused.
        {3,
         [](Database& db) {
             const QStringList have = db.columns(QStringLiteral("draft info"));
             for (const char* column :
                  {"clock pick", "clock started", "clock seconds", "clock paused", "clock left"}) {
                 const QString name = QString::fromLatin1(column);
                 if (!have.contains(name, Qt::CaseInsensitive))
                     db.exec(
                         QStringLiteral("alter table [draft info] add column [%1] INTEGER NOT NULL DEFAULT 0")
                             .arg(name));
             }
         }},
    };
    return all;
}

int SchemaVersion::current()
{
    return current(steps());
}

int SchemaVersion::current(const Steps& steps)
{
    return steps.empty() ? 0 : steps.back().version;
}

int SchemaVersion::of(Database& db)
{
    return db.scalar(QStringLiteral("pragma user_version")).toInt();
}

void SchemaVersion::stamp(Database& db, int version)
{
    // A pragma takes no bound values; the number is formatted, never user text.
    db.exec(QStringLiteral("pragma user_version = %1").arg(version));
}

bool SchemaVersion::isTooNew(Database& db)
{
    return of(db) > current();
}

SchemaVersion::Outcome SchemaVersion::upgrade(Database& db, const Steps& steps)
{
    const int target = current(steps);
    const int found = of(db);
    if (found > target)
        return Outcome::TooNew;
    if (found == target)
        return Outcome::UpToDate;
    try {
        Transaction transaction(db);
        for (const Step& step : steps) {
            if (step.version > found)
                step.apply(db);
        }
        stamp(db, target);
        transaction.commit();
    } catch (const DbError& error) {
        if (isNotWritable(error))
            return Outcome::NotWritable;
        throw;
    }
    return Outcome::Upgraded;
}

QString SchemaVersion::tooNewTitle()
{
    return QStringLiteral("League From a Newer Version");
}

QString SchemaVersion::tooNewMessage(const QString& fileName)
{
    return QStringLiteral("The league database %1 was made by a newer version of VORK and can not be opened "
                          "by this one.  Please install the newer version of VORK to use this league.")
        .arg(fileName);
}

} // namespace vork
