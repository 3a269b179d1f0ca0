#pragma once

#include <optional>
#include <QMap>
#include <QString>
#include <QVariant>

namespace vork {

class Database;
struct League;

// The one league info row as the League Info screen edits it, and the NFL
// teams' bye weeks.
class LeagueSettings
{
public:
    using Values = QMap<QString, QVariant>; // column -> value

    explicit LeagueSettings(Database& db) : m_db(db) {}

    Values load() const;
    // The validation, then the write: the year must lie in 1980..2006; empty
    // seconds and an empty minimum bid become 0. Returns the refusal, if any.
    std::optional<QString> save(Values& values);
    // Reloads what other screens read: baseline rule, auction setting, minimum bid.
    void reload(League& league) const;
    void setByeWeek(const QString& teamCode, int week);

    static QString secondsColumn(int n) { return QStringLiteral("t%1seconds").arg(n); }
    static QString playColumn(int n) { return QStringLiteral("t%1play").arg(n); }
    static QString soundColumn(int n) { return QStringLiteral("t%1sound").arg(n); }

private:
    Database& m_db;
};

} // namespace vork
