/*
 * Builds a master league database from a folder of CSV seed files. seedFiles fixes which file
 * fills which table, and in what order. load inserts every row through one insert statement per
 * file, inside a single transaction. buildMaster creates the schema, loads the seeds, compacts the
 * file and moves it into place.
 */
#include "db/SeedLoader.h"

#include "db/Csv.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>

namespace vork::SeedLoader {

const QList<QPair<QString, QString>>& seedFiles()
{
    static const QList<QPair<QString, QString>> files{
        {QStringLiteral("nfl_team_names.csv"), QStringLiteral("NFL team names")},
        {QStringLiteral("player_info.csv"), QStringLiteral("Player info")},
        {QStringLiteral("positions.csv"), QStringLiteral("positions")},
        {QStringLiteral("scoring_system.csv"), QStringLiteral("scoring system")},
        {QStringLiteral("league_info.csv"), QStringLiteral("league info")},
        {QStringLiteral("draft_info.csv"), QStringLiteral("draft info")},
        {QStringLiteral("comments.csv"), QStringLiteral("comments")},
        {QStringLiteral("defaultdb.csv"), QStringLiteral("defaultdb")},
    };
    return files;
}

int load(Database& db, const QString& seedDir)
{
    int written = 0;
    Transaction transaction(db);
    for (const auto& [file, table] : seedFiles()) {
        const QList<QStringList> rows = Csv::readFile(QDir(seedDir).filePath(file));
        // A file that yields no rows is skipped, leaving its table empty.
        if (rows.isEmpty())
            continue;
        const QStringList& header = rows.first();
        QStringList columns;
        QStringList marks;
        for (const QString& column : header) {
            columns << bracket(column);
            marks << QStringLiteral("?");
        }
        // One statement per file, with one placeholder per header column, reused for every row.
        const QString sql =
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(bracket(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QStringList& row = rows.at(r);
            if (row.size() != header.size())
                throw DbError(EngineError::OtherBase,
                              QStringLiteral("%1 line %2: %3 fields, %4 expected")
                                  .arg(file, QString::number(r + 1), QString::number(row.size()),
                                       QString::number(header.size())));
            QVariantList values;
            for (const QString& field : row)
                values << (field.isEmpty() ? QVariant() : QVariant(field));
            db.exec(sql, values);
            // The count spans all seed files, not one table.
            ++written;
        }
    }
    transaction.commit();
    return written;
}

void buildMaster(const QString& seedDir, const QString& targetPath)
{
    // Built beside the target and moved into place, so a failed build never
    // leaves a half-filled master database.
    const QString scratch = FileOps::scratchPathBeside(targetPath);
    try {
        {
            auto db = Database::create(scratch);
            createLeagueSchema(*db);
            load(*db, seedDir);
            // vacuum rebuilds the file compactly after the bulk inserts.
            db->exec(QStringLiteral("vacuum"));
        }
        FileOps::replaceFile(scratch, targetPath);
    } catch (...) {
        // Any failure, including a failed replace, removes the scratch file and rethrows; the
        // target is only ever changed by the rename.
        QFile::remove(scratch);
        throw;
    }
}

} // namespace vork::SeedLoader
