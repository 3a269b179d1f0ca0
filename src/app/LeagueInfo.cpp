/*
 * Builds a plain-text report of a league database as a list of lines. It reads the first row of
 * the league settings table, counts players by season and position, lists the fantasy teams and
 * ends with the draft state from DraftState and the draft tables. Sections are separated by empty
 * lines, and a missing settings row drops only that section.
 */
#include "app/LeagueInfo.h"

#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftState.h"

namespace vork {

namespace {
QString yesNo(const QVariant& value)
{
    return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
}
} // namespace

QStringList describeLeague(Database& db)
{
    QStringList lines;
    const auto info = db.firstRow(QStringLiteral("league info"));
    if (info) {
        const auto v = [&info](const char* column) { return info->value(QString::fromLatin1(column)); };
        // Auto-pick is reported only outside an auction. A baselines setting of 2 means user
        // defined; any other value means computed.
        lines << QStringLiteral("League name:        %1").arg(v("league name").toString())
              << QStringLiteral("Season:             %1").arg(v("current year").toInt())
              << QStringLiteral("Draft rounds:       %1").arg(v("Draft Rounds").toString())
              << QStringLiteral("Auction:            %1 (minimum bid %2)")
                     .arg(yesNo(v("auction_style")))
                     .arg(v("minimum_bid").toDouble(), 0, 'f', 2)
              << QStringLiteral("Auto-pick:          %1")
                     .arg(v("auction_style").toBool() ? QStringLiteral("not used in an auction")
                                                      : yesNo(v("auto_pick")))
              << QStringLiteral("Team QB:            %1").arg(yesNo(v("team_qb")))
              << QStringLiteral("TE counted as WR:   %1").arg(yesNo(v("dont use te")))
              << QStringLiteral("Baselines:          %1")
                     .arg(v("fpb_calc").toInt() == 2 ? QStringLiteral("user defined")
                                                     : QStringLiteral("computed from owners and starters"))
              << QStringLiteral("Projections as of:  %1").arg(v("ProjectionsDate").toString());
    }

    lines << QString() << QStringLiteral("Players by season and position:");
    QSqlQuery rows = db.query(QStringLiteral("select [year], [position], count(*) from [Player info] "
                                             "group by [year], [position]"));
    QMap<int, QMap<QString, int>> bySeason;
    while (rows.next())
        bySeason[rows.value(0).toInt()][rows.value(1).toString().toUpper()] = rows.value(2).toInt();
    QString header = QStringLiteral("  Season");
    for (const QString& code : positionCodes())
        header += QStringLiteral("%1").arg(code, 6);
    lines << header + QStringLiteral("  Total");
    const QList<int> seasons = bySeason.keys();
    // QMap keeps keys sorted ascending, so walking them backwards lists the newest season first.
    for (auto season = seasons.crbegin(); season != seasons.crend(); ++season) {
        const QMap<QString, int>& counts = bySeason[*season];
        QString line = QStringLiteral("  %1  ").arg(*season);
        int total = 0;
        for (const QString& code : positionCodes())
            line += QStringLiteral("%1").arg(counts.value(code), 6);
        // The total sums every counted position, including any not in positionCodes(), so it can
        // exceed the sum of the shown columns. For example, QB 40 and RB 80 alone give 120.
        for (const int n : counts)
            total += n;
        lines << line + QStringLiteral("%1").arg(total, 7);
    }

    lines << QString() << QStringLiteral("Fantasy teams:");
    QSqlQuery teams =
        db.query(QStringLiteral("select [Team name], [owner], [computer], [draft position] "
                                "from [fantasy team names] order by [draft position], [Team name]"));
    int teamCount = 0;
    while (teams.next()) {
        ++teamCount;
        // Teams are sorted by draft position, then name. The computer mark and the draft position
        // are added only when set, as in "  Hawks  owner: X  draft position 3".
        lines << QStringLiteral("  %1  owner: %2%3%4")
                     .arg(teams.value(0).toString(), teams.value(1).toString(),
                          teams.value(2).toBool() ? QStringLiteral("  (computer)") : QString(),
                          teams.value(3).isNull()
                              ? QString()
                              : QStringLiteral("  draft position %1").arg(teams.value(3).toInt()));
    }
    if (teamCount == 0)
        lines << QStringLiteral("  (none)");

    lines << QString();
    const DraftState draft = DraftState::read(db);
    const int slotCount = db.scalar(QStringLiteral("select count(*) from [draft picks]")).toInt();
    const QString order = db.scalar(QStringLiteral("select [draft order] from [draft info]")).toString();
    QString state;
    switch (draft.phase()) {
    case DraftState::Phase::NotStarted:
        state = QStringLiteral("not started");
        break;
    case DraftState::Phase::Due:
        state = QStringLiteral("in progress, pick %1 due").arg(draft.duePick());
        break;
    case DraftState::Phase::Complete:
        state = QStringLiteral("complete");
        break;
    }
    // The order text is added only when set, e.g. "in progress, pick 17 due (160 pick slots)" when
    // the draft info holds no order.
    lines << QStringLiteral("Draft:              %1 (%2 pick slots%3)")
                 .arg(state, QString::number(slotCount),
                      order.isEmpty() ? QString() : QStringLiteral(", ") + order + QStringLiteral(" order"));
    return lines;
}

} // namespace vork
