/*
 * Finds the master databases in an install folder and reads the season each one holds. installed
 * opens each file whose name fits the pattern read-only and keeps the first file it meets for each
 * positive season, so of two files with the same season the one earlier in name order wins. pathOf
 * searches that newest-first list.
 */
#include "app/Masters.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <algorithm>
#include <QDir>
#include <QRegularExpression>

namespace vork {

QList<Masters::Master> Masters::installed(const QString& installPath)
{
    // Only draft.mdb, or "draft" followed by exactly four digits and ".mdb", gets through; a name
    // such as draft_old.mdb passes the glob but is skipped here.
    static const QRegularExpression kName(QStringLiteral("^draft(\\d{4})?\\.mdb$"));
    QList<Master> masters;
    const QStringList names =
        QDir(installPath).entryList({QStringLiteral("draft*.mdb")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (!kName.match(name).hasMatch())
            continue;
        const QString path = QDir(installPath).filePath(name);
        try {
            // The season is the one the file holds, whatever its name says.
            const auto db = Database::open(path, OpenMode::ReadOnly);
            const int season = storedSeason(*db);
            if (season > 0 && std::none_of(masters.cbegin(), masters.cend(),
                                           [season](const Master& m) { return m.season == season; }))
                masters << Master{season, path};
        } catch (const DbError&) {
            // Not a readable master: it offers no season.
        }
    }
    // The list is sorted by season, highest first, so pathOf with season 0 returns the master
    // holding the highest season.
    std::sort(masters.begin(), masters.end(),
              [](const Master& a, const Master& b) { return a.season > b.season; });
    return masters;
}

QString Masters::pathOf(const QString& installPath, int season)
{
    for (const Master& master : installed(installPath)) {
        if (season == 0 || master.season == season)
            return master.path;
    }
    return {};
}

} // namespace vork
