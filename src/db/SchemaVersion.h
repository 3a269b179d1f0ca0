#pragma once

#include <functional>
#include <QString>
#include <vector>

namespace vork {

class Database;

// The layout version a league (or master) file records in its header
// (`PRAGMA user_version`). Files made before versions were recorded read 0.
// A later change to the league schema adds a step here and the same change
// to data/schema/league.sql, so new files and upgraded files agree.
class SchemaVersion
{
public:
    // Brings a file from the version before `version` to `version`.
    struct Step
    {
        int version;
        std::function<void(Database&)> apply;
    };
    // In ascending order of version.
    using Steps = std::vector<Step>;

    static const Steps& steps();
    // The version this program writes: that of the last step.
    static int current();
    static int current(const Steps& steps);

    static int of(Database& db);
    static void stamp(Database& db, int version);
    // Made by a newer program: such a file is refused, never changed.
    static bool isTooNew(Database& db);

    enum class Outcome
    {
        UpToDate,
        Upgraded,
        TooNew,      // made by a newer program: left untouched
        NotWritable, // older, but the file can not be written now: used as it is
    };
    // Runs the steps a file lacks and stamps it, all in one transaction: a
    // failure leaves the file at its old version. A file that can not be
    // written (read-only file or connection) stays at its old version and is
    // upgraded when it is next opened writable; every step so far only adds
    // what a reader can do without.
    static Outcome upgrade(Database& db, const Steps& steps = SchemaVersion::steps());

    static QString tooNewTitle();
    static QString tooNewMessage(const QString& fileName);
};

} // namespace vork
