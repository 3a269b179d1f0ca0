/*
 * Rebuilds the [temp players] table that the ranking reports print from. fillSeason copies the
 * season's Player info rows in, and each report's fill method then deletes rows inside its own
 * transaction. Both fill methods apply their exclusion rules first and only then call keepTop, so
 * each top-N cut ranks only the rows left after the exclusions. keepTop puts a column name into
 * its SQL text only after isRankColumn has accepted it.
 */
#include "reports/TempPlayers.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"

namespace vork {

namespace {

// The ranking columns a cut may use; nothing else is ever written into the statements.
bool isRankColumn(const QString& column)
{
    // Only these two exact spellings pass; for any other name keepTop returns without touching the
    // table.
    return column == u"fantasy points" || column == u"adjusted fantasy points";
}

} // namespace

Database& TempPlayers::db() const
{
    return m_league.database();
}

void TempPlayers::fillSeason()
{
    Transaction transaction(db());
    db().exec(QStringLiteral("delete from [temp players]"));
    db().exec(QStringLiteral("insert into [temp players] select * from [player info] where [year] = ?"),
              {m_league.season()});
    transaction.commit();
}

void TempPlayers::keepTop(const QString& rankColumn, int count, const QString& position)
{
    if (!isRankColumn(rankColumn) || count <= 0)
        return;
    // In the select, the position's '?' comes before the offset's; in the delete, it comes after
    // the threshold's. That is why the two parameter lists are built in opposite orders.
    const QString ofPosition = position.isEmpty() ? QString() : QStringLiteral(" and [position] = ?");
    QVariantList params;
    if (!position.isEmpty())
        params << position;
    // The value of the last row kept; ties with it stay, as the cut lies just below it.
    const QVariant last = db().scalar(QStringLiteral("select [%1] from [temp players] where 1 = 1%2 "
                                                     "order by [%1] desc limit 1 offset ?")
                                          .arg(rankColumn, ofPosition),
                                      params + QVariantList{count - 1});
    if (!last.isValid() || last.isNull())
        return; // fewer rows than the count: all stay
    // With count 3 and points 10, 9, 8, 8, 7, offset 2 reads 8 and the delete removes rows below
    // 7.999, which leaves 10, 9, 8, 8.
    db().exec(QStringLiteral("delete from [temp players] where [%1] < ?%2").arg(rankColumn, ofPosition),
              QVariantList{last.toDouble() - 0.001} + params);
}

void TempPlayers::fillProjected(const Projected& options)
{
    fillSeason();
    Transaction transaction(db());
    if (!m_league.teamQB)
        db().exec(QStringLiteral("delete from [temp players] where [last name] = 'Team QB'"));
    if (!options.frozen)
        db().exec(QStringLiteral("delete from [temp players] where [frozen] <> 0"));
    if (!options.drafted)
        db().exec(QStringLiteral("delete from [temp players] where [Fantasy Team Name] <> ''"));
    // A position is dropped only when the league's max-draftees map has an entry for it that
    // allows none; a code missing from the map keeps its rows.
    for (const QString& code : positionCodes()) {
        if (!m_league.maxDraftees.value(code).allowsAny() && m_league.maxDraftees.contains(code))
            db().exec(QStringLiteral("delete from [temp players] where [position] = ?"), {code});
    }
    if (!options.zeroPoints)
        db().exec(QStringLiteral("delete from [temp players] where [fantasy points] = 0"));
    const QString rank = options.sort == Projected::Sort::FantasyPoints
                             ? QStringLiteral("fantasy points")
                             : QStringLiteral("adjusted fantasy points");
    // A Name sort or By::Team applies no cut, so every row that survived the exclusions above
    // stays.
    if (options.sort != Projected::Sort::Name && options.by == Projected::By::All) {
        keepTop(rank, options.top);
    } else if (options.sort != Projected::Sort::Name && options.by == Projected::By::Position) {
        for (const QString& code : positionCodes())
            keepTop(rank, options.top, code);
    }
    transaction.commit();
}

void TempPlayers::fillQuickReference()
{
    fillSeason();
    Transaction transaction(db());
    // With a team quarterback, the list ranks the Team QB rows in place of individual
    // quarterbacks; without one, the Team QB rows go.
    if (!m_league.teamQB)
        db().exec(QStringLiteral("delete from [temp players] where [last name] = 'Team QB'"));
    else
        db().exec(QStringLiteral(
            "delete from [temp players] where [position] = 'QB' and [last name] <> 'Team QB'"));
    for (const char* code : {"ST", "TO", "DL", "LB", "DB", "HC"})
        db().exec(QStringLiteral("delete from [temp players] where [position] = ?"),
                  {QString::fromLatin1(code)});
    // Positions that remain after the deletes but are not named here keep every row.
    const std::pair<const char*, int> counts[] = {{"QB", 32}, {"RB", 60}, {"WR", 60}, {"TE", 32}, {"K", 32}};
    for (const auto& [code, count] : counts)
        keepTop(QStringLiteral("fantasy points"), count, QString::fromLatin1(code));
    transaction.commit();
}

} // namespace vork
