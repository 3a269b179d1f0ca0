/*
 * Builds the draft-results export lines from the database and writes them to a file. lines reads
 * each pick of the draft order, sorted by overall pick, then the season's keepers who hold no slot
 * of that order; write encodes the lines in the local 8-bit code page with CR LF ends and hands
 * the bytes to FileOps::writeWhole.
 */
#include "reports/DraftResultsExport.h"

#include "db/Database.h"
#include "db/FileOps.h"

#include <QIODevice>

namespace vork::DraftResultsExport {

namespace {

QString field(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

QString trueFalse(const QVariant& value)
{
    // Any non-zero value reads True; a null converts to 0 and reads False.
    return value.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QStringList lines(Database& db, int season)
{
    QStringList out;
    QSqlQuery picks = db.query(QStringLiteral(
        "select [round], [overall pick], [round pick], [fantasy team], [player chosen], [nfl team], "
        "[position], [frozen], [last name], [first name] from [draft picks] order by [overall pick]"));
    while (picks.next()) {
        QStringList fields;
        for (int i = 0; i < 10; ++i)
            fields << (i == 7 ? trueFalse(picks.value(i)) : field(picks.value(i)));
        out << fields.join(u'|');
    }
    // Keepers that use no slot of the draft order.
    QSqlQuery keepers =
        db.query(QStringLiteral("select [fantasy team name], [last name], [first name], [nfl team], "
                                "[position] from [player info] where [year] = ? and "
                                "[fantasy team name] is not null and [frozen] <> 0 and "
                                "ifnull([frozen round], 0) = 0 order by rowid"),
                 {season});
    // Each keeper gets 0 for round, overall pick and round pick, is always marked True for frozen,
    // and takes as its chosen player the last and first names joined by a comma.
    while (keepers.next()) {
        const QString last = field(keepers.value(1));
        const QString first = field(keepers.value(2));
        out << QStringList{QStringLiteral("0"),
                           QStringLiteral("0"),
                           QStringLiteral("0"),
                           field(keepers.value(0)),
                           last + QLatin1Char(',') + first,
                           field(keepers.value(3)),
                           field(keepers.value(4)),
                           QStringLiteral("True"),
                           last,
                           first}
                   .join(u'|');
    }
    return out;
}

void write(Database& db, int season, const QString& path)
{
    QByteArray bytes;
    for (const QString& line : lines(db, season))
        bytes += line.toLocal8Bit() + "\r\n";
    // The writer reports success only when every byte went out, so a short write fails the whole
    // file.
    FileOps::writeWhole(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

QString pathIn(const QString& folder, const QString& fileName)
{
    return folder.endsWith(u'/') ? folder + fileName : folder + u'/' + fileName;
}

} // namespace vork::DraftResultsExport
