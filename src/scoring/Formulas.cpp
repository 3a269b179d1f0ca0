/*
 * Maps the statistic and scoring-constant columns of the league database onto PlayerStats and
 * ScoringConstants, and computes fantasy points from them. Two static tables pair each column name
 * with a member pointer. Their order is the column order that columns(), fromRecord and fromQuery
 * rely on, so a record must hold those columns one after another from firstColumn. scoreRow picks
 * the team formula for DT and ST and the player formula for any other position. adjustedPoints
 * then subtracts the scoring system's baseline, in the current season only.
 */
#include "scoring/Formulas.h"

#include <QVariant>

namespace vork {

namespace {
// A list of (column name, pointer to a double member of T). One table of this type drives both the
// column list and the reading of a row, so the two cannot drift apart.
template <typename T> using Fields = QList<std::pair<QString, double T::*>>;

const Fields<PlayerStats>& statFields()
{
    // The order of these entries is the column order: columns() lists the names in it, and
    // fromRecord and fromQuery read column firstColumn + i into entry i, so inserting or moving an
    // entry shifts every later member.
    static const Fields<PlayerStats> fields{
        {QStringLiteral("passing yards"), &PlayerStats::passingYards},
        {QStringLiteral("rushing yards"), &PlayerStats::rushingYards},
        {QStringLiteral("receiving yards"), &PlayerStats::receivingYards},
        {QStringLiteral("passing tds"), &PlayerStats::passingTds},
        {QStringLiteral("rushing tds"), &PlayerStats::rushingTds},
        {QStringLiteral("receiving tds"), &PlayerStats::receivingTds},
        {QStringLiteral("passing attempts"), &PlayerStats::passingAttempts},
        {QStringLiteral("passing completions"), &PlayerStats::passingCompletions},
        {QStringLiteral("interceptions"), &PlayerStats::interceptions},
        {QStringLiteral("rushing attempts"), &PlayerStats::rushingAttempts},
        {QStringLiteral("receiving completions"), &PlayerStats::receivingCompletions},
        {QStringLiteral("passing two-point conversions"), &PlayerStats::passing2pt},
        {QStringLiteral("rushing two-point conversions"), &PlayerStats::rushing2pt},
        {QStringLiteral("receiving two-point conversions"), &PlayerStats::receiving2pt},
        {QStringLiteral("extra points"), &PlayerStats::extraPoints},
        {QStringLiteral("extra point attempts"), &PlayerStats::extraPointAttempts},
        {QStringLiteral("FG17-29"), &PlayerStats::fg17},
        {QStringLiteral("FG30-39"), &PlayerStats::fg30},
        {QStringLiteral("FG40-49"), &PlayerStats::fg40},
        {QStringLiteral("FG50-99"), &PlayerStats::fg50},
        {QStringLiteral("fields goals"), &PlayerStats::fieldGoals},
        {QStringLiteral("field goal attempts"), &PlayerStats::fieldGoalAttempts},
    };
    return fields;
}

const Fields<ScoringConstants>& constantFields()
{
    // Same positional rule as statFields, for a scoring system row; fpAdjustment is the 31st
    // entry, so it is read from column firstColumn + 30.
    static const Fields<ScoringConstants> fields{
        {QStringLiteral("Passing TD"), &ScoringConstants::passingTd},
        {QStringLiteral("Rushing TD"), &ScoringConstants::rushingTd},
        {QStringLiteral("Receiving TD"), &ScoringConstants::receivingTd},
        {QStringLiteral("Field Goal 17-29"), &ScoringConstants::fg17},
        {QStringLiteral("Field Goal 30-39"), &ScoringConstants::fg30},
        {QStringLiteral("Field Goal 40-49"), &ScoringConstants::fg40},
        {QStringLiteral("Field Goal 50-99"), &ScoringConstants::fg50},
        {QStringLiteral("Extra Point"), &ScoringConstants::extraPoint},
        {QStringLiteral("Missed FG"), &ScoringConstants::missedFg},
        {QStringLiteral("Missed EP"), &ScoringConstants::missedEp},
        {QStringLiteral("Passing 2-pointer"), &ScoringConstants::passing2pt},
        {QStringLiteral("Rushing 2-pointer"), &ScoringConstants::rushing2pt},
        {QStringLiteral("Receiving 2-pointer"), &ScoringConstants::receiving2pt},
        {QStringLiteral("Passing Attempts"), &ScoringConstants::passingAttempts},
        {QStringLiteral("Passing Completions"), &ScoringConstants::passingCompletions},
        {QStringLiteral("Passing Interceptions"), &ScoringConstants::passingInterceptions},
        {QStringLiteral("Rushing Attempts"), &ScoringConstants::rushingAttempts},
        {QStringLiteral("Receiving Completions"), &ScoringConstants::receivingCompletions},
        {QStringLiteral("Passing points"), &ScoringConstants::passingPoints},
        {QStringLiteral("Passing per yard"), &ScoringConstants::passingPerYard},
        {QStringLiteral("Rushing points"), &ScoringConstants::rushingPoints},
        {QStringLiteral("Rushing per yard"), &ScoringConstants::rushingPerYard},
        {QStringLiteral("Receiving points"), &ScoringConstants::receivingPoints},
        {QStringLiteral("Receiving per yard"), &ScoringConstants::receivingPerYard},
        {QStringLiteral("c1 points"), &ScoringConstants::c1Points},
        {QStringLiteral("c1 per yard"), &ScoringConstants::c1PerYard},
        {QStringLiteral("c2 points"), &ScoringConstants::c2Points},
        {QStringLiteral("c2 per yard"), &ScoringConstants::c2PerYard},
        {QStringLiteral("c3 points"), &ScoringConstants::c3Points},
        {QStringLiteral("c3 per yard"), &ScoringConstants::c3PerYard},
        {QStringLiteral("fp_adjustment"), &ScoringConstants::fpAdjustment},
    };
    return fields;
}

template <typename T> QStringList namesOf(const Fields<T>& fields)
{
    QStringList names;
    for (const auto& field : fields)
        names << field.first;
    return names;
}

template <typename T> T readFields(const Fields<T>& fields, const QSqlRecord& record, int firstColumn)
{
    T out;
    for (qsizetype i = 0; i < fields.size(); ++i)
        out.*(fields.at(i).second) = record.value(firstColumn + static_cast<int>(i)).toDouble();
    return out;
}

// A yardage term: points once for every `perYard` yards; 0 disables it.
double yardage(double points, double yards, double perYard)
{
    // Example: points 1, yards 250 and perYard 25 give 1 × 10 = 10. The ratio is not rounded, so
    // 255 yards give 10.2.
    return perYard == 0 ? 0 : points * (yards / perYard);
}
} // namespace

const QStringList& PlayerStats::columns()
{
    static const QStringList names = namesOf(statFields());
    return names;
}

PlayerStats PlayerStats::fromRecord(const QSqlRecord& record, int firstColumn)
{
    return readFields(statFields(), record, firstColumn);
}

// Reads each member by its column name instead of its position, calling the lookup once per entry
// of statFields, in that order.
PlayerStats PlayerStats::fromLookup(const std::function<double(const QString& column)>& valueOf)
{
    PlayerStats out;
    for (const auto& [column, member] : statFields())
        out.*member = valueOf(column);
    return out;
}

// Same positional mapping as fromRecord, read straight from the query's current row; the query
// must already be positioned on a valid row.
PlayerStats PlayerStats::fromQuery(const QSqlQuery& query, int firstColumn)
{
    PlayerStats out;
    const auto& fields = statFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        out.*(fields.at(i).second) = query.value(firstColumn + static_cast<int>(i)).toDouble();
    return out;
}

const QStringList& ScoringConstants::columns()
{
    static const QStringList names = namesOf(constantFields());
    return names;
}

ScoringConstants ScoringConstants::fromRecord(const QSqlRecord& record, int firstColumn)
{
    return readFields(constantFields(), record, firstColumn);
}

// Adds the yardage terms and each counting statistic times its constant, and subtracts
// interceptions, missed field goals and missed extra points, whose constants are kept positive.
// The combined terms c1, c2 and c3 count a yard again on top of its own passing, rushing or
// receiving term, so one rushing yard can score in up to four terms.
PlayerScore playerFormula(const PlayerStats& p, const ScoringConstants& s)
{
    const double c1 = yardage(s.c1Points, p.passingYards + p.rushingYards + p.receivingYards, s.c1PerYard);
    const double c2 = yardage(s.c2Points, p.rushingYards + p.receivingYards, s.c2PerYard);
    const double c3 = yardage(s.c3Points, p.passingYards + p.rushingYards, s.c3PerYard);
    const double pass = yardage(s.passingPoints, p.passingYards, s.passingPerYard);
    const double rec = yardage(s.receivingPoints, p.receivingYards, s.receivingPerYard);
    const double rush = yardage(s.rushingPoints, p.rushingYards, s.rushingPerYard);

    PlayerScore score;
    // Made field goals are recomputed from the four distance buckets and returned, so for player
    // positions they replace the row's own fieldGoals column.
    score.fieldGoals = p.fg17 + p.fg30 + p.fg40 + p.fg50;
    const double fg = p.fg17 * s.fg17 + p.fg30 * s.fg30 + p.fg40 * s.fg40 + p.fg50 * s.fg50;
    // Misses are attempts minus makes: 5 attempts with 4 made give 1 miss, which takes 1 ×
    // missedFg off the total. The counts are not clamped, so fewer attempts than makes give a
    // negative miss count and add points.
    const double missedFg = p.fieldGoalAttempts - score.fieldGoals;
    const double missedEp = p.extraPointAttempts - p.extraPoints;

    double total = c1 + c2;
    total += c3;
    total += pass;
    total += rec;
    total += rush;
    total += fg;
    total += p.passingTds * s.passingTd;
    total += p.receivingTds * s.receivingTd;
    total += p.rushingTds * s.rushingTd;
    total += p.extraPoints * s.extraPoint;
    total += p.passing2pt * s.passing2pt;
    total += p.receiving2pt * s.receiving2pt;
    total += p.rushing2pt * s.rushing2pt;
    total += p.passingAttempts * s.passingAttempts;
    total += p.passingCompletions * s.passingCompletions;
    total -= p.interceptions * s.passingInterceptions;
    total += p.rushingAttempts * s.rushingAttempts;
    total += p.receivingCompletions * s.receivingCompletions;
    total -= missedFg * s.missedFg;
    total -= missedEp * s.missedEp;
    score.fantasyPoints = total;
    return score;
}

double teamFormula(const PlayerStats& p, const ScoringConstants& s)
{
    // Each team statistic is paired with one fixed scoring constant whose name need not match it
    // (passingAttempts × passingTd, passingCompletions × rushingTd, and so on). The four partial
    // sums are only grouped for reading and add up to the plain total, so changing a pair here
    // changes every DT and ST score.
    const double touchdowns = p.passingAttempts * s.passingTd + p.passingCompletions * s.rushingTd +
                              p.passingYards * s.receivingTd + p.interceptions * s.fg17 +
                              p.passingTds * s.fg30 + p.passing2pt * s.fg40;
    const double pointsAllowed = p.receivingCompletions * s.receiving2pt +
                                 p.receivingYards * s.passingPoints + p.receivingTds * s.passingPerYard +
                                 p.receiving2pt * s.rushingPoints + p.extraPoints * s.rushingPerYard +
                                 p.extraPointAttempts * s.receivingPoints;
    const double yardageAllowed = p.fieldGoals * s.receivingPerYard +
                                  p.fieldGoalAttempts * s.passingAttempts + p.fg17 * s.passingCompletions +
                                  p.fg30 * s.passingInterceptions + p.fg40 * s.rushingAttempts;
    const double others = p.rushingAttempts * s.fg50 + p.rushingYards * s.extraPoint +
                          p.rushingTds * s.passing2pt + p.rushing2pt * s.rushing2pt;
    return ((touchdowns + pointsAllowed) + yardageAllowed) + others;
}

bool isUnscoredPosition(const QString& code)
{
    static const QStringList unscored{QStringLiteral("TO"), QStringLiteral("DL"), QStringLiteral("LB"),
                                      QStringLiteral("DB"), QStringLiteral("HC")};
    // The match ignores case, so "dl" counts as unscored too.
    return unscored.contains(code, Qt::CaseInsensitive);
}

bool usesTeamFormula(const QString& code)
{
    return code.compare(QLatin1String("DT"), Qt::CaseInsensitive) == 0 ||
           code.compare(QLatin1String("ST"), Qt::CaseInsensitive) == 0;
}

PlayerScore scoreRow(const QString& position, const PlayerStats& p, const ScoringConstants& s)
{
    // Team rows report the row's stored fieldGoals unchanged, while player rows get the sum of
    // their four distance columns from playerFormula.
    if (usesTeamFormula(position))
        return {teamFormula(p, s), p.fieldGoals};
    return playerFormula(p, s);
}

double adjustedPoints(double fantasyPoints, int year, int currentYear, const ScoringConstants& s)
{
    // Example: 120 points with fpAdjustment 20 give 100 in the current season. Any other year
    // gives 0, not the unadjusted points.
    return year == currentYear ? fantasyPoints - s.fpAdjustment : 0.0;
}

} // namespace vork
