/*
 * Splits the generated league schema text into single statements and runs them all. It then stamps
 * the file with the current schema version, so a new file needs no upgrade steps.
 */
#include "db/Schema.h"

#include "db/Database.h"
#include "db/SchemaSql.h"
#include "db/SchemaVersion.h"

namespace vork {

QStringList leagueSchemaStatements()
{
    QStringList statements;
    QString current;
    const QStringList lines = QString::fromUtf8(generated::kLeagueSchemaSql).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        // Only whole lines starting with "--" are dropped. A statement ends at a line whose
        // trimmed text ends in ';', and any text after the last such line is not returned.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed();
            current.clear();
        }
    }
    return statements;
}

void createLeagueSchema(Database& db)
{
    Transaction transaction(db);
    for (const QString& statement : leagueSchemaStatements())
        db.exec(statement);
    SchemaVersion::stamp(db, SchemaVersion::current());
    // Reached only when every statement and the stamp have succeeded.
    transaction.commit();
}

} // namespace vork
